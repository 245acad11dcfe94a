// The document: layout of the whole page, drawing, queries, hover and selection.

#include "htmlview/document/SectionList.h"

#include <algorithm>
#include <cctype>

#include "htmlview/document/Block.h"
#include "htmlview/document/FontObj.h"
#include "htmlview/document/Section.h"
#include "htmlview/images/Placeholders.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

TSectionList::TSectionList()
    : TCellBasic(this, ckPage, nullptr),
      FStyles(std::make_shared<TStyleList>()),
      FDefaultPicture(MakeDefaultImage()),
      FErrorPicture(MakeErrorImage()) {}

TSectionList::~TSectionList() {
  // Destruction goes through Clear(), which empties the non-owning lists (links, objects, draw
  // list, positions, IDs) before the sections they point into are released.
  Clear();
}

void TSectionList::AddID(const std::string& Name, TIDObject* Obj) {
  // An empty name or a null object registers nothing; std::map::emplace leaves an existing key
  // untouched, so a later duplicate is dropped.
  if (Name.empty() || !Obj) return;
  FIDs.emplace(UpperCase(Name), Obj);
}

TIDObject* TSectionList::FindID(const std::string& Name) const {
  // The name is upper-cased exactly as in AddID, so lookups ignore case; an unknown name gives
  // nullptr.
  auto It = FIDs.find(UpperCase(Name));
  return It == FIDs.end() ? nullptr : It->second;
}

TIDObject* TSectionList::Own(std::unique_ptr<TIDObject> Obj) {
  // The returned pointer stays valid as FOwned grows, because only the unique_ptr moves, not the
  // object.
  FOwned.push_back(std::move(Obj));
  return FOwned.back().get();
}

int TSectionList::NextCursor(int Length) {
  // Hands out consecutive ranges: with FCursor at 0, a section of length 10 gets 0 and the next
  // one starts at 10.
  const int Start = FCursor;
  FCursor += Length;
  return Start;
}

void TSectionList::RegisterObject(TInlineObject* Obj) {
  FObjects.push_back(Obj);
  // Form controls are also kept in their own list; a host is given only when the control has none.
  if (auto* C = dynamic_cast<TFormControlObj*>(Obj)) {
    FFormControls.push_back(C);
    if (!C->Host) C->Host = ControlHost;
  }
  // Panels get the same host but are not added to FFormControls; Draw finds them by scanning
  // FObjects.
  if (auto* P = dynamic_cast<TPanelObj*>(Obj); P && !P->Host) P->Host = ControlHost;
}

void TSectionList::LoadBackgroundImage() {
  // A CSS "url(...)" value goes through CssUrlName; anything else is only trimmed.
  const std::string Name = BackgroundImageUrl.find("url(") != std::string::npos ? CssUrlName(BackgroundImageUrl)
                                                                                 : Trim(BackgroundImageUrl);
  // The reference is reset only when the name differs from its current source, so repeated layouts
  // keep what it already holds.
  if (Name != FBackgroundImage.Src()) FBackgroundImage.Reset(Name);
  // With an empty name the picture is only reset, never loaded.
  if (!Name.empty()) FBackgroundImage.Load(*this);
}

void TSectionList::RememberDelayed(TImageObj* Image) {
  // The key is trimmed and upper-cased; a multimap keeps several images that share one source.
  FDelayed.emplace(UpperCase(Trim(Image->Attrs().Src)), Image);
}

std::vector<TImageObj*> TSectionList::DelayedImages(const std::string& Name) const {
  std::vector<TImageObj*> Out;
  // Same trimming and upper-casing as RememberDelayed, so the match ignores case and surrounding
  // spaces.
  auto [First, Last] = FDelayed.equal_range(UpperCase(Trim(Name)));
  for (auto It = First; It != Last; ++It) Out.push_back(It->second);
  return Out;
}

std::vector<TImageObj*> TSectionList::TakeDelayedImages(const std::string& Name) {
  std::vector<TImageObj*> Out = DelayedImages(Name);
  // Erasing by key removes every image remembered under that name at once.
  FDelayed.erase(UpperCase(Trim(Name)));
  return Out;
}

ThtmlForm* TSectionList::AddForm(std::unique_ptr<ThtmlForm> Form) {
  FForms.push_back(std::move(Form));
  return FForms.back().get();
}

TMapItem* TSectionList::AddMap(std::unique_ptr<TMapItem> Map) {
  // The stored name is upper-cased so that FindMap ignores case.
  Map->MapName = UpperCase(Map->MapName);
  FMaps.push_back(std::move(Map));
  return FMaps.back().get();
}

const TMapItem* TSectionList::FindMap(const std::string& Name) const {
  const std::string N = UpperCase(Name);
  // Linear search; with duplicate names the first map added wins.
  for (const auto& M : FMaps)
    if (M->MapName == N) return M.get();
  return nullptr;
}

void TSectionList::RemoveFailed(std::unique_ptr<TSectionBase> Piece, const std::string& Message) {
  // The piece is moved here rather than destroyed, and stays until Clear().
  FFailed.push_back(std::move(Piece));
  if (OnInfoMessage) OnInfoMessage(Message);
}

int TSectionList::DoLogic(TCanvas* Canvas, int Y, int Width, int ClientHeight, int& ScrollWidth) {
  // The cycle number goes up by one on every layout.
  ++FCycle;
  // Floats register themselves in the draw list during layout, so it is emptied first.
  FDrawList.clear();
  LoadBackgroundImage();
  Canvas->SetTextJustification(0, 0);
  TIndentManager IMgr;
  // The outermost block spans 0..Width; nested blocks and floats narrow it.
  IMgr.PushBlock(0, Width);
  TLayoutArgs A;
  A.Canvas = Canvas;
  A.IMgr = &IMgr;
  A.ClientHeight = ClientHeight;
  int MaxWidth = 0;
  FHeight = TCellBasic::DoLogic(A, 0, Y, Width, MaxWidth);
  // Content drawn below the flow (floats, for instance) still counts toward the height.
  FHeight = std::max(FHeight, DrawBottom() - Y);
  // For example Width 800 and widest content 950 give a ScrollWidth of 950; narrower content still
  // gives 800.
  ScrollWidth = std::max(Width, MaxWidth);
  for (auto& S : FItems)
    if (auto* Body = dynamic_cast<TBodyBlock*>(S.get())) ScrollWidth = std::max(ScrollWidth, Body->ScrollWidth);
  for (TInlineObject* O : FObjects) {
    // Animations start again from their first frame; hover images stay as they are.
    if (auto* I = dynamic_cast<TImageObj*>(O); I && I->Image() && I->Image()->Animated() && !I->Attrs().Active)
      I->Image()->Restart();
    // A control that this layout did not place is hidden by its host.
    if (auto* C = dynamic_cast<TFormControlObj*>(O); C && !C->Placed && C->Host) C->Host->HideControl(*C);
  }
  // The position list is collected on the first layout only; later layouts keep it.
  if (FPositionList.empty()) TCellBasic::AddToPositionList(FPositionList);
  return FHeight;
}

void TSectionList::Draw(TCanvas* Canvas, const TRect& ARect, int ClipWidth, int X, int Y) {
  TDrawArgs Args;
  Args.Clip = ARect;
  Args.ClipWidth = ClipWidth;
  Args.XOffset = X;
  // Draw coordinates are shifted by the document's own offset minus the caller's Y.
  Args.YOffset = FYOffset - Y;
  // Shown flags are cleared first; drawing sets them for what is visible, and the loops after
  // drawing hide the rest.
  for (TFormControlObj* C : FFormControls) C->Shown = false;
  for (TInlineObject* O : FObjects)
    if (auto* P = dynamic_cast<TPanelObj*>(O)) P->Shown = false;
  // The saver restores the canvas state when Draw returns.
  TCanvasStateSaver Save(Canvas);
  TCellBasic::Draw(Canvas, Args);
  // Floats are drawn after the cell's text so they lie on top of it.
  for (TInlineObject* O : FDrawList) O->Draw(Canvas, Args);
  for (TFormControlObj* C : FFormControls) C->HideIfUnplaced();
  // Panels out of sight are hidden as form controls are.
  for (TInlineObject* O : FObjects)
    if (auto* P = dynamic_cast<TPanelObj*>(O); P && !P->Shown && P->Host) P->Host->HidePanel(*P);
}

void TSectionList::SetYOffset(int Value) {
  // Negative offsets are clamped to 0.
  FYOffset = std::max(0, Value);
}

int TSectionList::GetURL(TCanvas* Canvas, int X, int Y, TLinkHit& Hit) {
  int Flags = TCellBasic::GetURL(Canvas, X, Y, Hit);
  // Without a title from the hit, body titles are used; the loop does not stop, so the last body
  // with a title wins.
  if (!(Flags & guTitle))
    for (auto& S : FItems)
      if (auto* Body = dynamic_cast<TBodyBlock*>(S.get()); Body && !Body->Title.empty()) {
        Hit.Title = Body->Title;
        Flags |= guTitle;
      }
  // Reset on each call so HoverChanged() reports only this call's change.
  FHoverChanged = false;
  // Without the guUrl flag a null run is passed, which clears any hovered link.
  if (LinksActive) FHoverChanged = SetActiveLink(Flags & guUrl ? Hit.LinkRun : nullptr);
  // Image hover is tracked even when LinksActive is false.
  if (SetActiveImage(dynamic_cast<TImageObj*>(Hit.Image))) FHoverChanged = true;
  return Flags;
}

namespace {

bool SameLink(const TFontObj* A, const TFontObj* B) {
  // Runs without a URL target never count as the same link.
  if (!A || !B || !A->UrlTarget || !B->UrlTarget) return false;
  if (A->UrlTarget == B->UrlTarget) return true;
  // ID 0 means no ID, so two distinct targets with ID 0 are different links.
  return A->UrlTarget->ID != 0 && A->UrlTarget->ID == B->UrlTarget->ID;
}

} // namespace

bool TSectionList::SetActiveLink(TFontObj* Run) {
  // The same run again changes nothing.
  if (Run == FActiveLink) return false;
  // Moving between pieces of one link only updates the pointer; the colours are already right, so
  // no repaint is reported.
  if (Run && FActiveLink && SameLink(Run, FActiveLink)) {
    FActiveLink = Run;
    return false;
  }
  // All pieces of a link are next to each other in the link list.
  auto SetGroup = [&](TFontObj* R, bool Hover) {
    // A run missing from the link list is recoloured on its own.
    auto It = std::find(FLinkList.begin(), FLinkList.end(), R);
    if (It == FLinkList.end()) {
      R->SetHover(Hover);
      return;
    }
    auto First = It;
    while (First != FLinkList.begin() && SameLink(*(First - 1), R)) --First;
    for (auto P = First; P != FLinkList.end() && SameLink(*P, R); ++P) (*P)->SetHover(Hover);
  };
  if (FActiveLink) SetGroup(FActiveLink, false);
  FActiveLink = Run;
  if (Run) SetGroup(Run, true);
  return true;
}

bool TSectionList::SetActiveImage(TImageObj* Image) {
  if (Image == FActiveImage) return false;
  // A repaint is reported only when the old or the new image has Active set in its attributes.
  const bool Repaint = (FActiveImage && FActiveImage->Attrs().Active) || (Image && Image->Attrs().Active);
  if (FActiveImage) FActiveImage->SetHover(false, false);
  FActiveImage = Image;
  if (Image) Image->SetHover(true, FButtonDown);
  return Repaint;
}

void TSectionList::SetButtonDown(bool Down) {
  FButtonDown = Down;
  // The current hover image is told the new button state at once.
  if (FActiveImage) FActiveImage->SetHover(true, Down);
}

bool TSectionList::CancelActives() {
  // Taken before clearing, since both setters null the pointers.
  const bool Had = FActiveLink != nullptr || FActiveImage != nullptr;
  SetActiveLink(nullptr);
  SetActiveImage(nullptr);
  return Had;
}

void TSectionList::MarkVisited(const std::function<bool(const TUrlTarget&)>& IsVisited) {
  // Only runs not yet visited are changed; already visited ones are left alone.
  for (TFontObj* R : FLinkList)
    if (R->UrlTarget && IsVisited(*R->UrlTarget) && !R->Visited()) R->SetVisited(true);
}

bool TSectionList::PtInObject(int X, int Y, TFloatingObj*& Obj, int& IX, int& IY) {
  // Floats are tested first with half-open boxes: DrawX 10 and ObjWidth 20 cover X 10..29.
  for (TInlineObject* O : FDrawList)
    if (auto* F = dynamic_cast<TFloatingObj*>(O); F && X >= F->DrawX && X < F->DrawX + F->ObjWidth &&
                                                  Y >= F->DrawY && Y < F->DrawY + F->ObjHeight) {
      // IX and IY are relative to the object's top-left corner.
      Obj = F, IX = X - F->DrawX, IY = Y - F->DrawY;
      return true;
    }
  return TCellBasic::PtInObject(X, Y, Obj, IX, IY);
}

int TSectionList::FindCursor(TCanvas* Canvas, int X, int Y, int& XR, int& YR, int& CaretHt, bool& InText) {
  // InText starts false, so it stays false when no cell sets it.
  InText = false;
  return TCellBasic::FindCursor(Canvas, X, Y, XR, YR, CaretHt, InText);
}

int TSectionList::FindCursor(TCanvas* Canvas, int X, int Y, bool& InText) {
  int XR = 0, YR = 0, Ht = 0;
  return FindCursor(Canvas, X, Y, XR, YR, Ht, InText);
}

int TSectionList::PosToY(int Pos) {
  return TCellBasic::PosToY(Pos);
}

bool TSectionList::CursorToXY(TCanvas* Canvas, int Pos, int& X, int& Y) {
  return TCellBasic::CursorToXY(Canvas, Pos, X, Y);
}

bool TSectionList::GetChAtPos(int Pos, char& Ch, TInlineObject*& Obj) {
  return TCellBasic::GetChAtPos(Pos, Ch, Obj);
}

namespace {

bool IsWordChar(char C) {
  const unsigned char U = static_cast<unsigned char>(C);
  // Bytes are tested unsigned: '7' and 'a' count, '-' does not, and byte 233 counts because it is
  // at least 192.
  return std::isdigit(U) || (U < 128 && std::isalpha(U)) || U >= 192;
}

} // namespace

bool TSectionList::GetWordAtCursor(TCanvas* Canvas, int X, int Y, int& Start, int& End, std::string& Word) {
  bool InText = false;
  const int Pos = FindCursor(Canvas, X, Y, InText);
  char Ch = 0;
  TInlineObject* Obj = nullptr;
  // Needs a position on text whose character is itself a word character.
  if (Pos < 0 || !InText || !GetChAtPos(Pos, Ch, Obj) || !IsWordChar(Ch)) return false;
  // Character positions run on from one section into the next: a word ends where its
  // line ends.
  const int LineY = PosToY(Pos);
  auto InWord = [&](int P) { return GetChAtPos(P, Ch, Obj) && IsWordChar(Ch) && PosToY(P) == LineY; };
  Start = Pos;
  while (Start > 0 && InWord(Start - 1)) --Start;
  End = Start;
  Word.clear();
  while (InWord(End)) Word += Ch, ++End;
  return true;
}

std::string TSectionList::SelectedText() {
  std::string Buffer;
  // Nothing is copied without a selection; trailing newlines are then stripped.
  if (HasSelection()) TCellBasic::CopyToBuffer(Buffer);
  while (!Buffer.empty() && Buffer.back() == '\n') Buffer.pop_back();
  return Buffer;
}

bool TSectionList::AdvanceAnimations(uint64_t TimeMs) {
  // No animation runs while images are hidden.
  if (!ViewImages) return false;
  bool Changed = false;
  for (TInlineObject* O : FObjects) {
    auto* I = dynamic_cast<TImageObj*>(O);
    // Only placed images that are animating now take a step.
    if (!I || !I->Placed || !I->AnimatesNow()) continue;
    TRect Part;
    if (!I->Image()->AdvanceTo(TimeMs, Part)) continue;
    Changed = true;
    // The changed part of the picture is mapped to the image's box; an empty box is not reported.
    if (const TRect Box = I->PictureToBox(Part); OnInvalidate && !Box.IsEmpty()) OnInvalidate(Box);
  }
  return Changed;
}

bool TSectionList::HasAnimations() const {
  // Uses CanAnimate rather than AnimatesNow, so the timer keeps running for images that may
  // animate later.
  return ViewImages && std::any_of(FObjects.begin(), FObjects.end(), [](TInlineObject* O) {
           auto* I = dynamic_cast<TImageObj*>(O);
           return I && I->Placed && I->CanAnimate();
         });
}

void TSectionList::Clear() {
  // Hover pointers are dropped before the objects they point at are released.
  FActiveLink = nullptr;
  FActiveImage = nullptr;
  FLinkList.clear();
  FObjects.clear();
  FFormControls.clear();
  FDrawList.clear();
  FPositionList.clear();
  FIDs.clear();
  FItems.clear();
  FFailed.clear();
  FOwned.clear();
  FForms.clear();
  FMaps.clear();
  // Counters start from 0 again so the next build numbers positions and sections afresh.
  FCursor = 0;
  FSectionCount = 0;
  FYOffset = 0;
  FHeight = 0;
  FSelB = FSelE = 0;
  CaretPos = 0;
  Background = clBtnFace;
  FBackgroundImage.Reset({});
  BackgroundImageUrl.clear();
  FDelayed.clear();
}

std::string TSectionList::LayoutDump(bool WithFontRuns) const {
  std::string Out = "Document h=" + std::to_string(FHeight) + "\n";
  // The mutable flag is read by the sections' Dump through DumpsFontRuns() and is set back to
  // false afterwards.
  FDumpFontRuns = WithFontRuns;
  TCellBasic::Dump(Out, 2);
  FDumpFontRuns = false;
  return Out;
}

} // namespace sumtrace
