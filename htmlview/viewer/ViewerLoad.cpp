// Loading a page: the steps around reading it (defaults, events, layout, scrolling to
// the top), files, META refresh, clearing, and laying out again after a resize.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "htmlview/document/Block.h"
#include "htmlview/document/FontObj.h"
#include "htmlview/document/Section.h"
#include "htmlview/parse/HtmlParser.h"
#include "htmlview/viewer/HTMLViewer.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Screen.h"

namespace sumtrace {

namespace {

// Runs Fn when the scope is left, also by an exception.
template <class F>
class TFinally {
public:
  // Fn is moved in and runs once, from the destructor.
  explicit TFinally(F Fn) : FFn(std::move(Fn)) {}
  ~TFinally() { FFn(); }
  // Not copyable, so no copy can run the action a second time.
  TFinally(const TFinally&) = delete;
  TFinally& operator=(const TFinally&) = delete;

private:
  F FFn;
};

std::string ReadWholeFile(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  // Opened in binary so the bytes reach the parser unchanged. A file that cannot be opened throws
  // EInOutError.
  if (!In) throw EInOutError("Can't locate file: " + Name);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

} // namespace

void THTMLViewer::SetProcessing(bool Value) {
  if (Value == FProcessing) return;
  FProcessing = Value;
  // Setting the same value again raises nothing. While the component is still loading, the flag
  // changes but OnProcessing is not raised.
  if (OnProcessing && !ComponentState().Contains(csLoading)) OnProcessing(this, Value);
}

void THTMLViewer::Progress(ThtProgressStage Stage, int Percent) {
  if (OnProgress) OnProgress(this, Stage, Percent);
}

void THTMLViewer::PrepareDocument() {
  TStyleDefaults D;
  D.DefFontName = FFontName;
  D.DefPreFontName = FPreFontName;
  D.MarginWidth = FMarginWidth;
  D.MarginHeight = FMarginHeight;
  D.CharSet = FCharSet;
  // Links are underlined unless htNoLinkUnderline is set.
  D.UnderlineLinks = !FOptions.Contains(htNoLinkUnderline);
  D.DefOverLinkColor = FOverColor;
  D.DefVisitedLinkColor = FVisitedColor;
  D.DefHotSpotColor = FHotSpotColor;
  D.DefFontColor = FFontColor;
  D.DefFontSize = FFontSize;
  TSectionList& Doc = *FSectionList;
  Doc.SetPreFontName(FPreFontName);
  Doc.LinksActive = FOptions.Contains(htOverLinksActive);
  Doc.PrintTableBackground = FOptions.Contains(htPrintTableBackground);
  Doc.PrintMonoBlack = FOptions.Contains(htPrintMonochromeBlack);
  Doc.ShowDummyCaret = FOptions.Contains(htShowDummyCaret);
  Doc.ViewImages = FViewImages;
  // The styles are set up again from these defaults before every document, so changed properties
  // take effect at the next load.
  Doc.Styles().Initialize(D);
  Doc.Background = FBackground;
}

void THTMLViewer::BeginLoad() {
  // Reset so that a refresh from the previous page is not reported for this one.
  FRefreshDelay = 0;
  // A load reports its layout progress from 75; ReformatDocument starts it from 0.
  FSectionList->ProgressStart = 75;
  Progress(psStarting, 0);
  // Controls are freed before the section list, because their maps and handlers point at its
  // objects.
  FControlHost.Clear();
  FSectionList->Clear();
  // Each cached picture is one load older; those unused for too long go.
  FImages.AgeCache();
  PrepareDocument();
  // The base starts as the explicit one; FinishLoad replaces it with a BASE the page gave.
  FBase = FBaseEx;
  FCaretPos = 0;
  // -1 means no selection.
  FSelAnchor = -1;
  // A new page stops the sound of the last one.
  if (OnSoundRequest) OnSoundRequest(this, "", 0, true);
}

void THTMLViewer::ParseText(const std::string& Source, THtmlDocumentInfo& Info) {
  THtmlParseHandlers H;
  H.OnMeta = [this](const std::string& HttpEq, const std::string& Name, const std::string& Content) {
    MetaHandler(HttpEq, Name, Content);
  };
  H.OnSound = [this](const std::string& Src, int Loop, bool Terminate) {
    if (OnSoundRequest) OnSoundRequest(this, Src, Loop, Terminate);
  };
  H.OnInclude = [this](const std::string& Command, TStrings* Params, std::string& Buffer) {
    if (OnInclude) OnInclude(this, Command, Params, Buffer);
  };
  // The stream hook exists only while the program handles OnhtStreamRequest. A null stream from
  // the handler reports failure to the parser.
  if (OnhtStreamRequest)
    H.OnStreamRequest = [this](const std::string& Url, std::string& Text) {
      TMemoryStream* Stream = nullptr;
      OnhtStreamRequest(this, Url, Stream);
      if (!Stream) return false;
      // The stream's whole content becomes the text.
      Text.assign(reinterpret_cast<const char*>(Stream->Memory()), static_cast<size_t>(Stream->Size()));
      return true;
    };
  H.ExpandUrl = [this](const std::string& Url) { return ExpandUrl(Url); };
  H.OnProgress = [this](int Percent) { Progress(psRunning, Percent); };
  const THtmlParseResult R = ParseHtmlText(Source, *FSectionList, H);
  Info.Title = R.Title;
  Info.Base = R.Base;
  Info.BaseTarget = R.BaseTarget;
}

void THTMLViewer::FinishLoad(const THtmlDocumentInfo& Info, bool FromFile) {
  FTitle = Info.Title;
  // An empty BASE from the page falls back to the explicit base.
  FBase = Info.Base.empty() ? FBaseEx : Info.Base;
  FBaseTarget = Info.BaseTarget;
  // The guard clears the flag even if layout throws. LayoutDocument also sets and clears the flag
  // itself, so it is already false when LayoutDocument returns.
  FLayoutRunning = true;
  {
    TFinally Done([this] { FLayoutRunning = false; });
    // The layout fetches the pictures, the page's background first.
    LayoutDocument();
  }
  ScrollToY(0);
  FHScrollBar->SetPosition(0);
  FPaintPanel->Invalidate();
  // Text and built documents forget the current file and count as HTML.
  if (!FromFile) {
    FCurrentFile.clear();
    FCurrentFileType = HTMLType;
  }
}

void THTMLViewer::LoadWith(const std::function<void(THtmlDocumentInfo& Info)>& Fill, bool FromFile) {
  // A load started during another one, for example from an event handler, is silently ignored.
  if (FProcessing) return;
  SetProcessing(true);
  {
    // psEnding and clearing the flag happen even if Fill or the layout throws.
    TFinally Done([this] {
      Progress(psEnding, 100);
      SetProcessing(false);
    });
    BeginLoad();
    THtmlDocumentInfo Info;
    Fill(Info);
    if (OnParseEnd) OnParseEnd(this);
    FinishLoad(Info, FromFile);
  }
  // The refresh is reported only after the processing flag is cleared, so its handler may start
  // another load.
  if (FRefreshDelay > 0 && OnMetaRefresh) OnMetaRefresh(this, FRefreshDelay, FRefreshURL);
}

void THTMLViewer::LoadHtmlText(const std::string& Source) {
  LoadWith(
      [&](THtmlDocumentInfo& Info) {
        // The source kept is the text as given, before OnParseBegin can rewrite the copy that is
        // parsed.
        FDocumentSource = Source;
        std::string Text = Source;
        if (OnParseBegin) OnParseBegin(this, Text);
        ParseText(Text, Info);
      },
      false);
}

void THTMLViewer::LoadDocument(const TDocumentBuilder& Build) {
  LoadWith(
      [&](THtmlDocumentInfo& Info) {
        // A built document has no source text.
        FDocumentSource.clear();
        Build(*FSectionList, Info);
      },
      false);
}

void THTMLViewer::LoadHtmlFile(const std::string& FileName) { LoadFile(FileName, HTMLType); }
void THTMLViewer::LoadTextFile(const std::string& FileName) { LoadFile(FileName, TextType); }
void THTMLViewer::LoadImageFile(const std::string& FileName) { LoadFile(FileName, ImgType); }

void THTMLViewer::LoadFile(const std::string& FileName, ThtmlFileType Kind) {
  if (FProcessing) return;
  std::string Name = FileName, Anchor;
  // Text after the first '#' is an anchor. For example, "page.htm#top" loads page.htm and then
  // jumps to "top".
  if (const size_t Hash = FileName.find('#'); Hash != std::string::npos) {
    Name = FileName.substr(0, Hash);
    Anchor = FileName.substr(Hash + 1);
  }
  std::error_code Ec;
  // An empty name, or a path that is not a regular file, throws before any state changes.
  if (Name.empty() || !std::filesystem::is_regular_file(Name, Ec)) throw EInOutError("Can't locate file: " + Name);
  const std::string Full = std::filesystem::absolute(Name, Ec).lexically_normal().string();

  // The old page's file, kind, title, position and form contents are taken before the load
  // replaces them, for the history entry.
  const std::string OldFile = FCurrentFile, OldTitle = FTitle;
  const ThtmlFileType OldKind = FCurrentFileType;
  const int64_t OldPos = Position();
  std::vector<std::string> OldForms = FControlHost.SavedContents(FSectionList->FormControlList());
  const TCursor SavedCursor = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  {
    TFinally Restore([&] { Screen->SetCursor(SavedCursor); });
    // Image files are not read here; the image document refers to the picture by its full path.
    const std::string Text = Kind == ImgType ? std::string() : ReadWholeFile(Name);
    // Relative names in the page resolve against its folder while it is read.
    FCurrentFile = Full;
    FCurrentFileType = Kind;
    LoadWith(
        [&](THtmlDocumentInfo& Info) {
          FDocumentSource = Text;
          if (Kind == HTMLType) {
            std::string Source = Text;
            if (OnParseBegin) OnParseBegin(this, Source);
            ParseText(Source, Info);
          } else if (Kind == TextType) {
            ParsePlainText(Text, *FSectionList);
          } else {
            BuildImageDocument(Full);
          }
        },
        true);
    // The jump comes after LoadWith has scrolled to the top.
    if (!Anchor.empty()) JumpToAnchor(Anchor);
    FPaintPanel->Invalidate();
  }
  // History grows only when the file or its kind changed, so reloading the same file adds no
  // entry.
  if (OldFile != FCurrentFile || OldKind != FCurrentFileType)
    BumpHistory(OldFile, OldTitle, OldPos, OldKind, std::move(OldForms));
}

void THTMLViewer::BuildImageDocument(const std::string& Src) {
  // A page made of one IMG element, as the parser would build it.
  TSectionList& Doc = *FSectionList;
  TPropStack Stack;
  // Properties are stacked as default, then body, then img, so the image section inherits as it
  // would in a parsed page.
  Stack.Push(Doc.Styles().DefaultProps());
  Stack.Push(Doc.Styles().ElementProps(Stack, "body", "", "", ""));
  auto Body = std::make_unique<TBodyBlock>(&Doc, Stack.Last());
  // The cell pointer is taken before Body is moved into the document.
  TCellBasic* Cell = &Body->MyCell;
  Doc.Add(std::move(Body));
  Stack.Push(Doc.Styles().ElementProps(Stack, "img", "", "", ""));
  auto Section = std::make_unique<TSection>(Cell, Stack.Last());
  TImageAttrs A;
  A.Src = Src;
  Section->AddObject(std::make_unique<TImageObj>(A), 0);
  Section->Finish();
  Cell->Add(std::move(Section));
}

void THTMLViewer::MetaHandler(const std::string& HttpEq, const std::string& Name, const std::string& Content) {
  // OnMeta is raised for every META element, whatever its kind.
  if (OnMeta) OnMeta(this, HttpEq, Name, Content);
  // A refresh is examined only when OnMetaRefresh is handled.
  if (!OnMetaRefresh || !SameText(HttpEq, "refresh")) return;
  const size_t Semi = Content.find(';');
  int64_t Delay = -1;
  // The delay is the text before the first ';'. For example, "5; URL=next.htm" gives 5. A delay
  // that is not a number, or is negative, drops the tag.
  if (!TryStrToInt(Semi == std::string::npos ? Content : Content.substr(0, Semi), Delay)) Delay = -1;
  if (Delay < 0) return;
  const int At = Pos("URL=", UpperCase(Content));
  // The URL is everything after the first "URL=" in any letter case, "next.htm" in the example.
  // Pos is 1-based, hence At - 1.
  FRefreshURL = At > 0 ? Content.substr(static_cast<size_t>(At - 1 + 4)) : std::string();
  // Clamped to at least 1, so a delay of 0 is still reported by LoadWith, which needs a value
  // above 0.
  FRefreshDelay = static_cast<int>(std::clamp<int64_t>(Delay, 1, 0x7FFFFFFF));
}

void THTMLViewer::ClearDocument() {
  if (FProcessing) return;
  // The timers stop first, so no hover or animation tick reaches the emptied document.
  FHoverTimer->SetEnabled(false);
  FAnimationTimer->SetEnabled(false);
  FControlHost.Clear();
  FSectionList->Clear();
  // BeginLoad only ages the cache; this empties it entirely.
  FImages.ClearCache();
  PrepareDocument();
  FBase.clear();
  FBaseEx.clear();
  FBaseTarget.clear();
  FTitle.clear();
  FScrollHeight = 0;
  FMaxHScroll = 0;
  // The page size is kept, while the position and the range go to 0.
  FVScrollBar->SetParams32(0, FVScrollBar->Page32(), 0, 0);
  FVScrollBar->SetVisible(false);
  FHScrollBar->SetVisible(false);
  FCaretPos = 0;
  FSelAnchor = -1;
  if (OnSoundRequest) OnSoundRequest(this, "", 0, true);
  Invalidate();
}

void THTMLViewer::LayoutDocument() {
  FMaxHScroll = 0;
  FLayoutRunning = true;
  TFinally Done([this] { FLayoutRunning = false; });
  // The layout measures with a canvas of its own, so no window is needed for it.
  const int Allowance = FBorderStyle == htNone ? 1 : 3;
  int LayoutWidth = Width() - Allowance;
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) LayoutWidth -= FBarThickness;
  // Animation is stopped during layout and restarts only if the new layout has animations.
  FAnimationTimer->SetEnabled(false);
  int ScrollWidth = 0;
  // A negative width is laid out as 0.
  FScrollHeight = FSectionList->DoLogic(&FMeasure, 0, std::max(0, LayoutWidth), FPaintPanel->Height(), ScrollWidth);
  FMaxHScroll = ScrollWidth;
  MarkVisitedLinks();
  UpdateScrollBars();
  // A platform I-beam cursor is replaced by the viewer's thick one.
  if (Cursor() == crIBeam) SetCursor(ThickIBeamCursor);
  FAnimationTimer->SetEnabled(FSectionList->HasAnimations());
}

void THTMLViewer::ReformatDocument() {
  if (FProcessing) return;
  SetProcessing(true);
  TFinally Done([this] {
    Progress(psEnding, 100);
    SetProcessing(false);
  });
  // Saved relative to a position entry, so the same content stays at the top after the layout
  // changes heights.
  const int64_t Pos = Position();
  FSectionList->ProgressStart = 0;
  Progress(psStarting, 0);
  LayoutDocument();
  SetPosition(Pos);
}

bool THTMLViewer::InsertImage(const std::string& Src, TMemoryStream& Stream) {
  // The images waiting for Src are taken from the document. If none are waiting, Stream is not
  // read.
  const std::vector<TImageObj*> Waiting = FSectionList->TakeDelayedImages(Src);
  if (Waiting.empty()) return false;
  // Each image gets a picture of its own (the first decodes it into the cache; an
  // animated one already shown is copied for the next).
  for (TImageObj* Image : Waiting)
    Image->SetImage(FImages.ImageFromStream(Image->Attrs().Src, Image->Attrs().Transp, Stream).Image);
  if (FProcessing) return true;   // the layout under way sizes them
  // The position is kept across the new layout, since the new picture may change heights.
  const int64_t Pos = Position();
  LayoutDocument();
  SetPosition(Pos);
  FPaintPanel->Invalidate();
  return true;
}

int64_t THTMLViewer::Position() {
  // Without an entry at or above the top, the plain pixel top is returned. Otherwise the high 32
  // bits hold the entry's index plus one and the low 32 bits the distance below it. For example,
  // entry 2 at y 300 with top 340 gives (3 << 32) | 40.
  const int Top = VScrollBarPosition();
  const auto& List = FSectionList->PositionList();
  int64_t Found = -1;
  for (size_t I = 0; I < List.size(); ++I)
    if (List[I]->YPosition() <= Top) Found = static_cast<int64_t>(I);
  if (Found < 0) return Top;
  const int64_t Distance = Top - List[static_cast<size_t>(Found)]->YPosition();
  return ((Found + 1) << 32) | (Distance & 0xFFFFFFFF);
}

void THTMLViewer::SetPosition(int64_t Value) {
  // A value with no high part is a plain pixel top. A high part beyond the list's end, for example
  // from another document, scrolls to 0.
  const int64_t Entry = Value >> 32;
  const auto& List = FSectionList->PositionList();
  if (Entry > 0 && Entry <= static_cast<int64_t>(List.size()))
    ScrollToY(List[static_cast<size_t>(Entry - 1)]->YPosition() + static_cast<int>(Value & 0xFFFFFFFF));
  else
    ScrollToY(static_cast<int>(Entry > 0 ? 0 : Value));
}

void THTMLViewer::Resize() {
  TWinControl::Resize();
  // Nothing happens before a document exists or while the component is loading.
  if (!FSectionList || ComponentState().Contains(csLoading)) return;
  // During a load only the bars are updated; ReformatDocument would return without laying out
  // while processing.
  if (FProcessing)
    UpdateScrollBars();
  else
    ReformatDocument();
  // A document shorter than the panel goes back to the top; otherwise the bar's current position
  // is applied again.
  if (FScrollHeight < FPaintPanel->Height())
    ScrollToY(0);
  else
    ScrollToY(VScrollBarPosition());
  ClampHorizontal();
}

void THTMLViewer::MarkVisitedLinks() {
  // With no visited URLs, no link is changed.
  if (FVisited.empty()) return;
  FSectionList->MarkVisited([this](const TUrlTarget& U) { return IsVisitedUrl(U.Url); });
}

} // namespace sumtrace
