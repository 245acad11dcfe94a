// Following links: what a click does when its owner leaves it to the viewer, turning
// URLs into file names, anchors, the visited list and the history.

#include <algorithm>
#include <filesystem>

#include "htmlview/document/FontObj.h"
#include "htmlview/viewer/HTMLViewer.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

namespace {

// The test ignores case and is false when S is shorter than the prefix.
bool StartsWithText(const std::string& S, const std::string& Prefix) {
  return S.size() >= Prefix.size() && SameText(S.substr(0, Prefix.size()), Prefix);
}

// A web address (or any other scheme) that is not a file URL.
bool IsWebAddress(const std::string& S) {
  const size_t Scheme = S.find("://");
  return Scheme != std::string::npos && Scheme > 0 && Pos("FILE://", UpperCase(S)) == 0;
}

// A non-hex character gives -1, which DecodePercent tests before it decodes.
int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// "%xx" becomes the character it names (not at the very start).
std::string DecodePercent(const std::string& S) {
  std::string Out;
  Out.reserve(S.size());
  for (size_t I = 0; I < S.size(); ++I) {
    // A '%' needs two hex digits after it: "a%20b" becomes "a b". A '%' at index 0, or one
    // followed by too few or non-hex characters, is copied unchanged.
    if (I > 0 && S[I] == '%' && I + 2 < S.size() && HexValue(S[I + 1]) >= 0 && HexValue(S[I + 2]) >= 0) {
      Out += static_cast<char>(HexValue(S[I + 1]) * 16 + HexValue(S[I + 2]));
      I += 2;
    } else {
      Out += S[I];
    }
  }
  return Out;
}

// A URL as a file name before it is joined to anything: decoded, without "file://".
// FileUrl tells whether it was a file URL.
std::string UrlToFileName(const std::string& URL, bool& FileUrl) {
  std::string S = DecodePercent(URL);
  FileUrl = false;
  if (S.find('/') != std::string::npos && StartsWithText(S, "file://")) {
    S.erase(0, 7);
    FileUrl = true;
  }
  return Trim(S);
}

std::string FullPath(const std::string& Name) {
  std::error_code Ec;
  // When absolute() fails, the name is kept as it is. lexically_normal then folds "." and "..", so
  // "/a/b/../c.htm" becomes "/a/c.htm".
  std::filesystem::path P = std::filesystem::absolute(Name, Ec);
  if (Ec) P = Name;
  return P.lexically_normal().string();
}

// The folder part of a base (a base naming a page stands for the page's folder).
std::string BaseFolder(const std::string& Base) {
  // A base ending in '/' is already a folder and is kept whole.
  return !Base.empty() && Base.back() == '/' ? Base : ExtractFilePath(Base);
}

} // namespace

// The cases are tried in order: web addresses are returned unchanged, then the server root is
// applied, then rooted names, then a "DosPath" base, then any other base, and finally the current
// file's folder.
std::string THTMLViewer::ExpandUrl(const std::string& URL) const {
  if (IsWebAddress(URL)) return URL;
  bool FileUrl = false;
  std::string S = UrlToFileName(URL, FileUrl);
  // A name from the server's root: the root is put in front of it.
  if (!FileUrl && !FServerRoot.empty() && S.size() >= 1 && S[0] == '/' && !(S.size() >= 2 && S[1] == '/'))
    S = FServerRoot + S;
  // A name starting with "//" is returned as it is. One with a single leading '/' is normalised as
  // an absolute path.
  if (!S.empty() && S[0] == '/') return S.size() >= 2 && S[1] == '/' ? S : FullPath(S);
  if (SameText(FBase, "DosPath")) return FullPath(S);
  if (!FBase.empty()) {
    // With a web base, the name is appended to the base's folder and is not normalised.
    if (IsWebAddress(FBase)) return BaseFolder(FBase) + S;
    bool BaseIsFileUrl = false;
    const std::string Base = UrlToFileName(FBase, BaseIsFileUrl);
    return FullPath(BaseFolder(Base) + S);
  }
  // With no base, the name is relative to the folder of the page being shown.
  return FullPath(ExtractFilePath(FCurrentFile) + S);
}

// A leading '#' is dropped and IDs are looked up in upper case. An empty name fails. On success
// the view scrolls the anchor to the top, moves to the left edge, and records the anchor as
// visited.
bool THTMLViewer::JumpToAnchor(const std::string& Name) {
  std::string N = Name;
  if (!N.empty() && N[0] == '#') N.erase(0, 1);
  TIDObject* Obj = N.empty() ? nullptr : FSectionList->FindID(UpperCase(N));
  if (!Obj) return false;
  ScrollToY(Obj->YPosition());
  SetHScrollBarPosition(0);
  AddVisited(FCurrentFile + "#" + N);
  return true;
}

void THTMLViewer::HotSpotAction() {
  const std::string URL = FURL;
  bool Handled = false;
  // The handler takes the click over by setting Handled, and then the viewer does nothing more.
  if (OnHotSpotClick) OnHotSpotClick(this, URL, Handled);
  if (Handled) return;

  // The place before moving is saved so that BumpHistory can store where the view came from.
  const std::string OldFile = FCurrentFile, OldTitle = FTitle;
  const ThtmlFileType OldKind = FCurrentFileType;
  const int64_t OldPos = Position();
  // For a link inside the page, the history is bumped only if the anchor exists.
  if (!URL.empty() && URL[0] == '#') {
    if (JumpToAnchor(URL.substr(1))) {
      BumpHistory(OldFile, OldTitle, OldPos, OldKind);
      AddVisited(FCurrentFile + URL);
    }
    return;
  }
  std::string Name = URL, Anchor;
  if (const size_t Hash = URL.find('#'); Hash != std::string::npos) {
    Name = URL.substr(0, Hash);
    Anchor = URL.substr(Hash);
  }
  Name = ExpandUrl(Name);
  // A web address is for a browser; the viewer shows files only.
  if (IsWebAddress(Name)) return;
  // The extension is upper-cased and cut to five characters for the checks below. Other extensions
  // are ignored.
  const std::string Ext = UpperCase(ExtractFileExt(Name)).substr(0, 5);
  if (Ext == ".HTM" || Ext == ".HTML") {
    // Another page is loaded together with its anchor. The same page only jumps, and it adds
    // history only when the anchor is found.
    if (Name != FCurrentFile) {
      LoadHtmlFile(Name + Anchor);
      AddVisited(Name + Anchor);
    } else if (JumpToAnchor(Anchor)) {
      BumpHistory(OldFile, OldTitle, OldPos, OldKind);
      AddVisited(Name + Anchor);
    }
  } else if (Ext == ".BMP" || Ext == ".GIF" || Ext == ".JPG" || Ext == ".JPEG" || Ext == ".PNG") {
    LoadImageFile(Name);
  }
}

bool THTMLViewer::IsVisitedUrl(const std::string& LinkUrl) const {
  // Links are expanded the same way AddVisited expands them, and compared without regard to case.
  const std::string Full = !LinkUrl.empty() && LinkUrl[0] == '#' ? FCurrentFile + LinkUrl : ExpandUrl(LinkUrl);
  return std::any_of(FVisited.begin(), FVisited.end(), [&](const std::string& V) { return SameText(V, Full); });
}

void THTMLViewer::AddVisited(const std::string& URL) {
  // A limit of zero or less turns the visited list off.
  if (FVisitedMaxCount <= 0) return;
  auto Same = [&](const std::string& V) { return SameText(V, URL); };
  auto It = std::find_if(FVisited.begin(), FVisited.end(), Same);
  // An address that is already the newest entry changes nothing.
  if (It == FVisited.begin() && It != FVisited.end()) return;
  // An address found further down is moved to the front. A new one first marks every document link
  // that expands to it, and repaints only if some link matched.
  if (It != FVisited.end()) {
    FVisited.erase(It);
  } else {
    bool Changed = false;
    FSectionList->MarkVisited([&](const TUrlTarget& U) {
      const std::string& L = U.Url;
      const bool Match = SameText(!L.empty() && L[0] == '#' ? FCurrentFile + L : ExpandUrl(L), URL);
      Changed = Changed || Match;
      return Match;
    });
    if (Changed) FPaintPanel->Invalidate();
  }
  FVisited.insert(FVisited.begin(), URL);
  // The list is trimmed from its end, which drops the oldest entries.
  if (static_cast<int>(FVisited.size()) > FVisitedMaxCount) FVisited.resize(static_cast<size_t>(FVisitedMaxCount));
}

void THTMLViewer::BumpHistory(const std::string& OldFile, const std::string& OldTitle, int64_t OldPos,
                              ThtmlFileType OldKind, std::vector<std::string> FormData) {
  // Nothing is recorded when history is off, when no file is loaded, or when file, kind and
  // position are all unchanged.
  if (FHistoryMaxCount < 1 || FCurrentFile.empty()) return;
  if (OldFile == FCurrentFile && OldKind == FCurrentFileType && OldPos == Position()) return;
  // Index 0 is the newest entry. The current slot gets the old place, and the forward entries
  // before it are dropped. With [C,B,A] at index 1 and a move to D, the list becomes [B,A] and
  // then [D,B,A].
  if (!FHistory.empty() && FHistoryIndex < static_cast<int>(FHistory.size())) {
    const size_t I = static_cast<size_t>(FHistoryIndex);
    PositionObj& Entry = *FPositionHistory[I];
    // Form contents are stored only when the file itself changed.
    if (OldFile != FCurrentFile) Entry.FormData = std::move(FormData);
    FHistory[I] = OldFile;
    FTitleHistory[I] = OldTitle;
    Entry.Pos = OldPos;
    Entry.FileType = OldKind;
    // Going somewhere new drops the way forward.
    FHistory.erase(FHistory.begin(), FHistory.begin() + FHistoryIndex);
    FTitleHistory.erase(FTitleHistory.begin(), FTitleHistory.begin() + FHistoryIndex);
    FPositionHistory.erase(FPositionHistory.begin(), FPositionHistory.begin() + FHistoryIndex);
  }
  FHistoryIndex = 0;
  auto Entry = std::make_unique<PositionObj>();
  Entry->Pos = Position();
  Entry->FileType = FCurrentFileType;
  FHistory.insert(FHistory.begin(), FCurrentFile);
  FTitleHistory.insert(FTitleHistory.begin(), FTitle);
  FPositionHistory.insert(FPositionHistory.begin(), std::move(Entry));
  const size_t Max = static_cast<size_t>(FHistoryMaxCount);
  // All three lists are cut together so their indexes stay aligned.
  if (FHistory.size() > Max) {
    FHistory.resize(Max);
    FTitleHistory.resize(Max);
    FPositionHistory.resize(Max);
  }
  if (OnHistoryChange) OnHistoryChange(this);
}

// An index outside the list gives nullptr.
const PositionObj* THTMLViewer::PositionHistory(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FPositionHistory.size())) return nullptr;
  return FPositionHistory[static_cast<size_t>(Index)].get();
}

void THTMLViewer::ClearHistory() {
  const bool Had = !FHistory.empty();
  FHistory.clear();
  FTitleHistory.clear();
  FPositionHistory.clear();
  FHistoryIndex = 0;
  // The event fires only if there was history to clear.
  if (Had && OnHistoryChange) OnHistoryChange(this);
}

} // namespace sumtrace
