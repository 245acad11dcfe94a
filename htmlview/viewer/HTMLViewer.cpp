// The viewer: its parts, its published properties and their setters, focus and the
// posted messages.

#include "htmlview/viewer/HTMLViewer.h"

#include <algorithm>

#include "htmlview/document/FontObj.h"
#include "htmlview/viewer/ViewerCursors.h"
#include "platform/core/ClassBuilder.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace sumtrace {

const TEnumNames HTMLBorderStyleNames = {"htFocused", "htNone", "htSingle"};
const TEnumNames ScrollStyleNames = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
const TEnumNames HtOptionNames = {"htOverLinksActive",      "htNoLinkUnderline", "htPrintTableBackground",
                                  "htPrintMonochromeBlack", "htShowDummyCaret",  "htShowVScroll"};

// Name lists for the Enum and Set entries of StaticClass below, one name for each value of the
// property.
const TClassInfo& THTMLViewer::StaticClass() {
  using C = THTMLViewer;
  // Built once, as a function-local static. Each entry pairs a streamed name with its getter,
  // setter and default, and the defaults match the field initializers in the header (Width and
  // Height 150, DefFontSize 12, VisitedMaxCount 50). The Text and Float entries carry no default.
  static const TClassInfo Info =
      TClassBuilder<C>("THTMLViewer", &TWinControl::StaticClass())
          .Creatable()
          .Integer("Width", &C::Width, &C::SetWidth, 150)
          .Integer("Height", &C::Height, &C::SetHeight, 150)
          .Color("DefBackground", &C::DefBackground, &C::SetDefBackground, clBtnFace)
          .Enum("BorderStyle", &C::BorderStyle, &C::SetBorderStyle, HTMLBorderStyleNames, htFocused)
          .Integer("HistoryMaxCount", &C::HistoryMaxCount, &C::SetHistoryMaxCount, 0)
          .Text("DefFontName", &C::DefFontName, &C::SetDefFontName)
          .Text("DefPreFontName", &C::DefPreFontName, &C::SetDefPreFontName)
          .Integer("DefFontSize", &C::DefFontSize, &C::SetDefFontSize, 12)
          .Color("DefFontColor", &C::DefFontColor, &C::SetDefFontColor, clBtnText)
          .Color("DefHotSpotColor", &C::DefHotSpotColor, &C::SetDefHotSpotColor, clBlue)
          .Color("DefVisitedLinkColor", &C::DefVisitedLinkColor, &C::SetDefVisitedLinkColor, clPurple)
          .Color("DefOverLinkColor", &C::DefOverLinkColor, &C::SetDefOverLinkColor, clBlue)
          .Integer("VisitedMaxCount", &C::VisitedMaxCount, &C::SetVisitedMaxCount, 50)
          .Integer("ImageCacheCount", &C::ImageCacheCount, &C::SetImageCacheCount, 5)
          .Boolean("ViewImages", &C::ViewImages, &C::SetViewImages, true)
          .Boolean("NoSelect", &C::NoSelect, &C::SetNoSelect, false)
          .Enum("ScrollBars", &C::ScrollBars, &C::SetScrollBars, ScrollStyleNames, ssBoth)
          .Integer("CharSet", &C::CharSet, &C::SetCharSet, 1)
          .Integer("MarginHeight", &C::MarginHeight, &C::SetMarginHeight, 5)
          .Integer("MarginWidth", &C::MarginWidth, &C::SetMarginWidth, 10)
          .Text("ServerRoot", &C::ServerRoot, &C::SetServerRoot)
          .Float("PrintMarginLeft", &C::PrintMarginLeft, &C::SetPrintMarginLeft)
          .Float("PrintMarginRight", &C::PrintMarginRight, &C::SetPrintMarginRight)
          .Float("PrintMarginTop", &C::PrintMarginTop, &C::SetPrintMarginTop)
          .Float("PrintMarginBottom", &C::PrintMarginBottom, &C::SetPrintMarginBottom)
          .Set("htOptions", &C::htOptions, &C::SethtOptions, HtOptionNames,
               ThtmlViewerOptions{htPrintTableBackground, htPrintMonochromeBlack}.Bits())
          .Event("OnHotSpotCovered", &C::OnHotSpotCovered)
          .Event("OnHotSpotClick", &C::OnHotSpotClick)
          .Event("OnProcessing", &C::OnProcessing)
          .Event("OnProgress", &C::OnProgress)
          .Event("OnParseBegin", &C::OnParseBegin)
          .Event("OnParseEnd", &C::OnParseEnd)
          .Event("OnMeta", &C::OnMeta)
          .Event("OnMetaRefresh", &C::OnMetaRefresh)
          .Event("OnSoundRequest", &C::OnSoundRequest)
          .Event("OnInclude", &C::OnInclude)
          .Event("OnBitmapRequest", &C::OnBitmapRequest)
          .Event("OnImageRequest", &C::OnImageRequest)
          .Event("OnhtStreamRequest", &C::OnhtStreamRequest)
          .Event("OnImageClick", &C::OnImageClick)
          .Event("OnImageOver", &C::OnImageOver)
          .Event("OnRightClick", &C::OnRightClick)
          .Event("OnMouseDouble", &C::OnMouseDouble)
          .Event("OnHistoryChange", &C::OnHistoryChange)
          .Event("OnFormSubmit", &C::OnFormSubmit)
          .Event("OnObjectClick", &C::OnObjectClick)
          .Event("OnObjectFocus", &C::OnObjectFocus)
          .Event("OnObjectBlur", &C::OnObjectBlur)
          .Event("OnObjectChange", &C::OnObjectChange)
          .Event("OnPanelCreate", &C::OnPanelCreate)
          .Event("OnPanelDestroy", &C::OnPanelDestroy)
          .Event("OnPanelPrint", &C::OnPanelPrint)
          .Event("OnPrintHeader", &C::OnPrintHeader)
          .Event("OnPrintFooter", &C::OnPrintFooter)
          .Event("OnScript", &C::OnScript);
  return Info;
}
SUMTRACE_REGISTER_CLASS(THTMLViewer)

THTMLViewer::THTMLViewer(TComponent* AOwner) : TWinControl(AOwner), FImages(this), FControlHost(this) {
  // Registers the viewer's own cursors with the screen before any part of the viewer is made or
  // given a cursor.
  RegisterViewerCursors();
  SetTabStop(true);
  // 150 by 150 matches the published Width and Height defaults.
  SetBounds(Left(), Top(), 150, 150);
  // FBackground already holds its initializer (clBtnFace) here, because member initializers run
  // before the constructor body.
  SetColor(FBackground);
  // Over text the pointer is an I-beam; the first layout turns it into the viewer's
  // thick one.
  SetCursor(crIBeam);

  // The border panel fills the client area; per the header it only draws the one-line frame.
  FBorderPanel = new TPanel(this);
  FBorderPanel->SetBevelOuter(bvNone);
  FBorderPanel->SetBevelInner(bvNone);
  FBorderPanel->SetParentColor(true);
  FBorderPanel->SetParent(this);
  FBorderPanel->SetAlign(alClient);

  FPaintPanel = new TPaintPanel(this, this);
  FPaintPanel->SetBevelOuter(bvNone);
  FPaintPanel->SetBevelInner(bvNone);
  FPaintPanel->SetParentColor(true);
  FPaintPanel->SetParentFont(false);
  // Inset by one pixel on each side to leave room for the frame: at 150 by 150 the panel sits at
  // (1,1) and is 148 by 148. UpdateFrame moves it when the border style changes.
  FPaintPanel->SetBounds(1, 1, Width() - 2, Height() - 2);
  FPaintPanel->SetParent(this);

  // The vertical position lives in this bar even while it is hidden. Its small change of 16 is
  // also the step that ScrollVertical scrolls by pixels instead of repainting.
  FVScrollBar = new T32ScrollBar(this);
  FVScrollBar->SetKind(sbVertical);
  FVScrollBar->SetSmallChange(16);
  FVScrollBar->SetVisible(false);
  FVScrollBar->SetTabStop(false);
  FVScrollBar->SetParent(this);
  // Read once here and used for both bars.
  FBarThickness = FVScrollBar->Width();
  // Pos is passed by reference, so VScrollBarScroll can change the position the bar ends at.
  FVScrollBar->OnScroll = [this](TObject* Sender, TScrollCode Code, int& Pos) { VScrollBarScroll(Sender, Code, Pos); };

  FHScrollBar = new TScrollBar(this);
  FHScrollBar->SetKind(sbHorizontal);
  FHScrollBar->SetSmallChange(15);
  FHScrollBar->SetVisible(false);
  FHScrollBar->SetTabStop(false);
  FHScrollBar->SetParent(this);
  FHScrollBar->OnChange = [this](TObject* Sender) { HScrollBarChange(Sender); };

  // The document is made after the paint panel because its OnInvalidate callback draws on
  // FPaintPanel.
  FSectionList = std::make_unique<TSectionList>();
  FSectionList->ViewImages = true;
  FSectionList->ControlHost = &FControlHost;
  FSectionList->ImageProvider = &FImages;
  FSectionList->OnInfoMessage = [](const std::string& Text) { ShowInfoMessage(Text); };
  // Progress from the document is always reported as the running stage.
  FSectionList->OnProgress = [this](int Percent) { Progress(psRunning, Percent); };
  FSectionList->OnScript = [this](const std::string& Name, const std::string& Language, const std::string& Script) {
    if (OnScript) OnScript(this, Name, Language, Script);
  };
  // An animated picture changed its frame: its place in the view is painted again.
  FSectionList->OnInvalidate = [this](const TRect& R) {
    // The rectangle is in document coordinates and is shifted by the scroll positions into panel
    // coordinates: a frame at (100,500) with the view scrolled down 400 and not across is
    // invalidated at (100,100).
    FPaintPanel->InvalidateRect(R.Offset(-HScrollBarPosition(), -VScrollBarPosition()));
  };

  // Both timers start disabled; the pointer code and the animation code turn them on.
  FHoverTimer = new TTimer(this);
  FHoverTimer->SetEnabled(false);
  FHoverTimer->SetInterval(200);
  FHoverTimer->OnTimer = [this](TObject* Sender) { HoverTimerTimer(Sender); };

  FAnimationTimer = new TTimer(this);
  FAnimationTimer->SetEnabled(false);
  FAnimationTimer->SetInterval(50);
  FAnimationTimer->OnTimer = [this](TObject* Sender) { AnimationTimerTimer(Sender); };

  // Runs last, once the document, the parts and the timers exist, and hands the document its
  // defaults.
  PrepareDocument();
}

THTMLViewer::~THTMLViewer() {
  // Automatic scrolling and both timers are stopped first, so no tick runs while the controls and
  // the document are being cleared.
  StopAutoScroll();
  FHoverTimer->SetEnabled(false);
  FAnimationTimer->SetEnabled(false);
  FControlHost.Clear();
  FSectionList->Clear();
}

// --- properties ---

void THTMLViewer::SetDefBackground(TColor Value) {
  FBackground = Value;
  // While a load or reformat runs, only the stored value changes; the document, the control colour
  // and the paint are left alone.
  if (FProcessing) return;
  FSectionList->Background = Value;
  SetColor(Value);
  FPaintPanel->Invalidate();
}

void THTMLViewer::ColorChanged() {
  TWinControl::ColorChanged();
  // The paint panel is opaque and takes its parent's colour, so it is repainted on any colour
  // change.
  FPaintPanel->Invalidate();
}

void THTMLViewer::SetBorderStyle(THTMLBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The paint panel moves in or out of the frame with it.
  UpdateScrollBars();
  UpdateFrame();
}

void THTMLViewer::SetHistoryMaxCount(int Value) {
  // Negative values are ignored. Lowering the maximum clears the whole history rather than
  // trimming it (10 to 5 empties it); raising it keeps every entry.
  if (Value < 0 || Value == FHistoryMaxCount) return;
  const bool Lower = Value < FHistoryMaxCount;
  FHistoryMaxCount = Value;
  if (Lower) ClearHistory();
}

void THTMLViewer::SetDefPreFontName(const std::string& Value) {
  FPreFontName = Value;
  FSectionList->SetPreFontName(Value);
}

void THTMLViewer::SetVisitedMaxCount(int Value) {
  // A negative count becomes 0. Zero empties the list and unmarks every visited link run,
  // repainting only if some were marked. A smaller positive count keeps the first Value entries:
  // 50 entries set to 20 keeps entries 0 to 19.
  Value = std::max(0, Value);
  FVisitedMaxCount = Value;
  if (Value == 0) {
    FVisited.clear();
    bool Changed = false;
    for (TFontObj* Run : FSectionList->LinkList())
      if (Run->Visited()) {
        Run->SetVisited(false);
        Changed = true;
      }
    if (Changed) FPaintPanel->Invalidate();
  } else if (static_cast<int>(FVisited.size()) > Value) {
    FVisited.resize(static_cast<size_t>(Value));
  }
}

void THTMLViewer::SetImageCacheCount(int Value) {
  // Clamped to 0..20 by the cache, which frees what the lower count no longer keeps.
  FImages.SetImageCacheCount(Value);
}

void THTMLViewer::SetViewImages(bool Value) {
  // A change requested during processing is dropped, not deferred. The hourglass is put back on
  // both the normal and the throwing path.
  if (Value == FViewImages || FProcessing) return;
  const TCursor Saved = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  try {
    FViewImages = Value;
    FSectionList->ViewImages = Value;
    // With an empty document there is nothing to lay out, and only the repaint happens.
    if (!FSectionList->Items().empty()) {
      // The layout fetches the pictures not had yet, and sizes the images for their
      // pictures or for the default image.
      const int64_t Pos = Position();
      LayoutDocument();
      SetPosition(Pos);
    }
    FPaintPanel->Invalidate();
  } catch (...) {
    Screen->SetCursor(Saved);
    throw;
  }
  Screen->SetCursor(Saved);
}

void THTMLViewer::SetNoSelect(bool Value) {
  if (Value == FNoSelect) return;
  FNoSelect = Value;
  if (Value) {
    // The selection is emptied and the anchor set to -1, so no earlier drag anchor survives.
    FSectionList->SetSelection(0, 0);
    FSelAnchor = -1;
    FPaintPanel->Invalidate();
  }
}

void THTMLViewer::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  // While streaming, the layout is skipped; Loaded later settles the bars and the frame.
  if (ComponentState().Contains(csLoading)) return;
  // Processing is set around the layout, so setters that check it (SetDefBackground,
  // SetViewImages) stay out. It is reset on both paths.
  SetProcessing(true);
  try {
    LayoutDocument();
  } catch (...) {
    SetProcessing(false);
    throw;
  }
  SetProcessing(false);
  FPaintPanel->Invalidate();
}

void THTMLViewer::SetServerRoot(const std::string& Value) {
  std::string S = Trim(Value);
  while (!S.empty() && S.back() == '/') S.pop_back();
  FServerRoot = S;
}

void THTMLViewer::SethtOptions(ThtmlViewerOptions Value) {
  FOptions = Value;
  // htNoLinkUnderline and htShowVScroll are not passed to the document here; they are only kept in
  // FOptions.
  FSectionList->LinksActive = Value.Contains(htOverLinksActive);
  FSectionList->PrintTableBackground = Value.Contains(htPrintTableBackground);
  FSectionList->PrintMonoBlack = Value.Contains(htPrintMonochromeBlack);
  FSectionList->ShowDummyCaret = Value.Contains(htShowDummyCaret);
}

void THTMLViewer::SetBase(const std::string& Value) {
  // FBaseEx keeps the owner's value while FBase is the one in use, which a document's BASE may
  // replace.
  FBaseEx = Value;
  FBase = Value;
}

void THTMLViewer::SetHScrollBarPosition(int Value) {
  FHScrollBar->SetPosition(Value);
  // The position is clamped to the horizontal range after it is set, then the whole panel is
  // repainted.
  ClampHorizontal();
  FPaintPanel->Invalidate();
}

// --- selection ---

int THTMLViewer::SelStart() const { return FSectionList->SelB(); }

// Never negative: a selection end before its start (start 10, end 4) gives 0.
int THTMLViewer::SelLength() const { return std::max(0, FSectionList->SelE() - FSectionList->SelB()); }

std::string THTMLViewer::SelText() { return FSectionList->SelectedText(); }

// --- focus, messages ---

void THTMLViewer::DoEnter() {
  TWinControl::DoEnter();
  // Each focus change refreshes the frame after the inherited handling.
  UpdateFrame();
}

void THTMLViewer::DoExit() {
  TWinControl::DoExit();
  UpdateFrame();
}

void THTMLViewer::Loaded() {
  TWinControl::Loaded();
  // Settles the bars and frame for properties set while csLoading held, since their setters
  // skipped that work.
  UpdateScrollBars();
  UpdateFrame();
}

void THTMLViewer::SubmitForm(const std::string& Action, const std::string& Target, const std::string& EncType,
                             const std::string& Method, const std::vector<std::string>& Results) {
  // Only one request is kept. A second submit before the message is handled overwrites the first,
  // and both posted messages then report the second.
  FSubmit = {Action, Target, EncType, Method, Results};
  PostMessage(WM_FORMSUBMIT);
}

void THTMLViewer::HandleMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_FORMSUBMIT:
      if (OnFormSubmit) {
        // The results are copied into a string list that lives only for the handler call; the
        // handler gets its address.
        TStringList Results;
        for (const std::string& R : FSubmit.Results) Results.Add(R);
        OnFormSubmit(this, FSubmit.Action, FSubmit.Target, FSubmit.EncType, FSubmit.Method, &Results);
      }
      break;
    case WM_MOUSESCROLL:
      // Each posted WM_MOUSESCROLL runs one pass of automatic scrolling.
      AutoScrollPass();
      break;
    default:
      TWinControl::HandleMessage(Message);
      break;
  }
}

void THTMLViewer::AnimationTimerTimer(TObject*) {
  // Nothing happens unless a frame advanced. The timer stops only once a pass finds that no
  // animations remain.
  if (!FSectionList->AdvanceAnimations(Application->TickCount())) return;
  if (!FSectionList->HasAnimations()) FAnimationTimer->SetEnabled(false);
}

} // namespace sumtrace
