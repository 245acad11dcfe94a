// Vertical stacks of pieces: layout, drawing and the queries that go down the tree.

#include <algorithm>

#include "htmlview/document/Block.h"
#include "htmlview/document/Section.h"
#include "htmlview/document/SectionList.h"

namespace sumtrace {

// A piece without a parent cell has no document.
TSectionBase::TSectionBase(TCellBasic* Parent) : FDoc(Parent ? Parent->Doc() : nullptr), FParent(Parent) {}

TCellBasic::TCellBasic(TSectionList* Doc, TCellKind Kind, TSectionBase* Owner)
    : FDoc(Doc), FKind(Kind), FOwner(Owner) {}

TSectionBase* TCellBasic::Add(std::unique_ptr<TSectionBase> Item) {
  if (!Item) return nullptr;
  // A section is finished before the emptiness test, so the test judges its final content.
  if (auto* S = dynamic_cast<TSection*>(Item.get()); S && !S->Finished()) S->Finish();
  // Empty items are destroyed and nullptr is returned; Added runs only for kept ones, which the
  // cell then owns.
  if (Item->IsEmpty()) return nullptr;
  Item->Added();
  FItems.push_back(std::move(Item));
  return FItems.back().get();
}

namespace {

// Two adjacent vertical margins become one: the larger of two positive ones, the
// sum of a positive and a negative one, the more negative of two negative ones.
int Collapse(int A, int B) {
  // Examples: 20 and 10 give 20; 20 and -5 give 15; -5 and -8 give -8.
  if (A >= 0 && B >= 0) return std::max(A, B);
  if (A < 0 && B < 0) return std::min(A, B);
  return A + B;
}

} // namespace

int TCellBasic::DoLogic(const TLayoutArgs& A, int X, int Y, int AWidth, int& MaxWidth) {
  // Margins first: automatic ones decided, adjacent ones collapsed.
  TBlock* Prev = nullptr;
  for (size_t I = 0; I < FItems.size(); ++I) {
    auto* B = dynamic_cast<TBlock*>(FItems[I].get());
    // Anything that is not a block breaks the chain, so margins only collapse between directly
    // adjacent blocks.
    if (!B) {
      Prev = nullptr;
      continue;
    }
    B->ConvertBox(AWidth);
    int& Top = B->Box.Margin[0];
    int& Bottom = B->Box.Margin[2];
    if (Top == AutoParagraph) {
      const bool FirstInCell = I == 0 && FKind != ckPage && FKind != ckBody;
      const bool ListAfterText = FKind == ckListItem && I > 0 && dynamic_cast<TSection*>(FItems[I - 1].get()) &&
                                 (B->TagName == "ul" || B->TagName == "ol");
      // No top space for the first block of a cell other than a page or body, nor for a UL or OL
      // right after text in a list item.
      Top = FirstInCell || ListAfterText ? 0 : AutoParagraphMargin;
    }
    if (Bottom == AutoParagraph) Bottom = AutoParagraphMargin;
    if (Top == Auto) Top = 0;
    if (Bottom == Auto) Bottom = 0;
    if (Prev && B->Floating == ANone && Prev->Floating == ANone) {
      // The previous bottom margin is merged into this top margin and then zeroed, so the gap is
      // counted once. Floats neither collapse nor pass the chain on.
      Top = Collapse(Prev->Box.Margin[2], Top);
      Prev->Box.Margin[2] = 0;
    }
    Prev = B->Floating == ANone ? B : nullptr;
  }
  int Cur = Y;
  FDrawBottom = Y;
  for (size_t I = 0; I < FItems.size();) {
    TSectionBase* S = FItems[I].get();
    int H;
    try {
      H = S->DrawLogic(A, X, Cur, AWidth, MaxWidth);
    } catch (const EProcessError& E) {
      FDoc->RemoveFailed(std::move(FItems[I]), E.Message());
      FItems.erase(FItems.begin() + static_cast<long>(I));
      continue;
    }
    // Floats return height 0, so their drawn extent is taken from YDraw and DrawHeight; the return
    // value counts only the flowing height.
    FDrawBottom = std::max({FDrawBottom, Cur + H, S->YDraw + S->DrawHeight});
    Cur += H;
    ++I;
  }
  return Cur - Y;
}

int TCellBasic::Draw(TCanvas* Canvas, const TDrawArgs& Args) {
  int Bottom = 0;
  for (auto& S : FItems) {
    // Items are assumed to be in increasing YDraw order, so the first one below the visible area
    // ends drawing.
    if (S->YDraw > Args.DocBottom()) break;
    // Items lying wholly above the visible area are skipped, including what their floats draw
    // below them.
    if (S->YDraw + std::max(S->SectionHeight, S->DrawHeight) < Args.DocTop()) continue;
    Bottom = std::max(Bottom, S->Draw(Canvas, Args));
  }
  return Bottom;
}

namespace {

bool Covers(const TSectionBase& S, int Y) {
  // Half-open: Y at the item's bottom belongs to the next item.
  return Y >= S.YDraw && Y < S.YDraw + std::max(S.SectionHeight, S.DrawHeight);
}

} // namespace

int TCellBasic::GetURL(TCanvas* Canvas, int X, int Y, TLinkHit& Hit) {
  for (auto& S : FItems)
    if (Covers(*S, Y))
      if (const int Flags = S->GetURL(Canvas, X, Y, Hit)) return Flags;
  return 0;
}

bool TCellBasic::PtInObject(int X, int Y, TFloatingObj*& Obj, int& IX, int& IY) {
  for (auto& S : FItems)
    if (Covers(*S, Y) && S->PtInObject(X, Y, Obj, IX, IY)) return true;
  return false;
}

int TCellBasic::FindCursor(TCanvas* Canvas, int X, int Y, int& XR, int& YR, int& CaretHt, bool& InText) {
  for (auto& S : FItems)
    if (Covers(*S, Y)) {
      const int P = S->FindCursor(Canvas, X, Y, XR, YR, CaretHt, InText);
      if (P >= 0) return P;
    }
  return -1;
}

int TCellBasic::PosToY(int Pos) {
  // Searched by position in every item, not by Y; -1 when no item holds Pos.
  for (auto& S : FItems) {
    const int Y = S->PosToY(Pos);
    if (Y >= 0) return Y;
  }
  return -1;
}

bool TCellBasic::CursorToXY(TCanvas* Canvas, int Pos, int& X, int& Y) {
  for (auto& S : FItems)
    if (S->CursorToXY(Canvas, Pos, X, Y)) return true;
  return false;
}

bool TCellBasic::GetChAtPos(int Pos, char& Ch, TInlineObject*& Obj) {
  for (auto& S : FItems)
    if (S->GetChAtPos(Pos, Ch, Obj)) return true;
  return false;
}

void TCellBasic::CopyToBuffer(std::string& Buffer) {
  for (auto& S : FItems) S->CopyToBuffer(Buffer);
}

void TCellBasic::MinMaxWidth(TCanvas* Canvas, int& Min, int& Max) {
  Min = Max = 0;
  for (auto& S : FItems) {
    int A = 0, B = 0;
    S->MinMaxWidth(Canvas, A, B);
    // Children are stacked vertically, so the widest child sets each width instead of their sum.
    Min = std::max(Min, A);
    Max = std::max(Max, B);
  }
}

void TCellBasic::AddToPositionList(std::vector<TSectionBase*>& List) {
  for (auto& S : FItems) S->AddToPositionList(List);
}

void TCellBasic::Dump(std::string& Out, int Indent) const {
  for (const auto& S : FItems) S->Dump(Out, Indent);
}

int TCellBasic::StartCurs() const {
  for (const auto& S : FItems) {
    // The first section holding text gives the start; blocks are searched recursively, and other
    // pieces are skipped.
    if (auto* Sec = dynamic_cast<const TSection*>(S.get()); Sec && Sec->Len > 0) return Sec->StartCurs;
    if (auto* B = dynamic_cast<const TBlock*>(S.get())) {
      const int P = B->MyCell.StartCurs();
      if (P >= 0) return P;
    }
  }
  return -1;
}

} // namespace sumtrace
