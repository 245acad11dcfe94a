// Edges of the text at a given Y.

#include "htmlview/document/IndentManager.h"

#include <algorithm>
#include <climits>

namespace sumtrace {

void TIndentManager::PushBlock(int Left, int Right) {
  FBlocks.push_back({Left, Right});
}

void TIndentManager::PopBlock() {
  // Popping with no block pushed is ignored.
  if (!FBlocks.empty()) FBlocks.pop_back();
}

int TIndentManager::LeftIndent(int Y) const {
  int X = BlockLeft();
  for (const TIndentRec& R : FLeft)
    if (Y >= R.YT && Y < R.YB) X = std::max(X, R.X);
  return X;
}

int TIndentManager::RightSide(int Y) const {
  int X = BlockRight();
  for (const TIndentRec& R : FRight)
    if (Y >= R.YT && Y < R.YB) X = std::min(X, R.X);
  return X;
}

int TIndentManager::NextChange(int Y) const {
  int Next = INT_MAX;
  // Both left and right floats are scanned for the earliest bottom over Y.
  for (const auto* List : {&FLeft, &FRight})
    for (const TIndentRec& R : *List)
      if (Y >= R.YT && Y < R.YB) Next = std::min(Next, R.YB);
  // When no float covers Y, Y itself comes back; a result equal to Y means no change lies ahead.
  return Next == INT_MAX ? Y : Next;
}

int TIndentManager::FloatBottom(TClearAttrType Clear) const {
  // With no matching floats, or a Clear value other than left, right or all, the result is 0.
  int B = 0;
  if (Clear == clrLeft || Clear == clrAll)
    for (const TIndentRec& R : FLeft) B = std::max(B, R.YB);
  if (Clear == clrRight || Clear == clrAll)
    for (const TIndentRec& R : FRight) B = std::max(B, R.YB);
  return B;
}

} // namespace sumtrace
