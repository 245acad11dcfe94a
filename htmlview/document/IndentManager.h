#pragma once
// The indent manager of one layout pass: where text may start and end at a given Y.
// Blocks push their content edges while their children are laid out (the innermost
// block's edges count); floats register the edges they occupy over their own height
// and count for every block inside the same pass. All X are document coordinates.

#include <vector>

#include "htmlview/style/StyleTypes.h"

namespace sumtrace {

class TIndentManager {
public:
  struct TIndentRec {
    int X = 0;
    int YT = 0;
    int YB = 0;
  };

  // The content edges of the block being laid out; PopBlock returns to the outer ones.
  void PushBlock(int Left, int Right);
  void PopBlock();
  int BlockLeft() const { return FBlocks.empty() ? 0 : FBlocks.back().Left; }
  int BlockRight() const { return FBlocks.empty() ? 0 : FBlocks.back().Right; }

  // A float occupying the left edge up to X (or the right edge from X) from YT to YB.
  void AddLeft(int X, int YT, int YB) { FLeft.push_back({X, YT, YB}); }
  void AddRight(int X, int YT, int YB) { FRight.push_back({X, YT, YB}); }

  // The left and right edges at Y.
  int LeftIndent(int Y) const;
  int RightSide(int Y) const;
  // The next Y below Y where the edges change (the least bottom of the floats over Y),
  // or Y itself when no float covers it.
  int NextChange(int Y) const;
  // The bottom of the left floats, the right floats, or both (for clearing).
  int FloatBottom(TClearAttrType Clear) const;
  // Whether floats narrow the space at Y.
  bool Narrowed(int Y) const { return LeftIndent(Y) > BlockLeft() || RightSide(Y) < BlockRight(); }

private:
  struct TBlockEdges {
    int Left, Right;
  };
  std::vector<TBlockEdges> FBlocks;
  std::vector<TIndentRec> FLeft, FRight;
};

} // namespace sumtrace
