/*
 * Enlarges a bitmap by whole factors. DrawScaledBlocks first clips the source area to the part
 * that reaches the target. It then fills one target row per source row, block by block, and copies
 * that row down the block's other rows. ScaleBitmap sizes the target and draws the whole source,
 * with the target's width as the stride.
 */
#include "platform/gfx/BlockScale.h"

#include <algorithm>

namespace sumtrace {

void DrawScaledBlocks(const TBitmap& Source, const TRect& Area, int Factor, uint32_t* Target, size_t TargetStride,
                      int TargetWidth, int TargetHeight) {
  if (Factor < 1 || !Target) return;
  // The source pixels whose blocks reach into the target at least in part.
  const TRect Fit = Rect(0, 0, (TargetWidth + Factor - 1) / Factor, (TargetHeight + Factor - 1) / Factor);
  const TRect R = Area.Intersect(Rect(0, 0, Source.Width(), Source.Height())).Intersect(Fit);
  if (R.IsEmpty()) return;
  const int Left = R.Left * Factor;
  const int Right = std::min(R.Right * Factor, TargetWidth);
  for (int Y = R.Top; Y < R.Bottom; ++Y) {
    const uint32_t* From = Source.ScanLine(Y) + R.Left;
    const int Top = Y * Factor;
    uint32_t* First = Target + static_cast<size_t>(Top) * TargetStride;
    // One row of blocks, then copies of it for the block's other rows.
    uint32_t* To = First + Left;
    if (Factor == 1) {
      std::copy(From, From + (Right - Left), To);
      continue;
    }
    for (int X = Left; X < Right; X += Factor) {
      const uint32_t P = *From++;
      // The last block in a row may be cut short at Right.
      const int N = std::min(Factor, Right - X);
      std::fill_n(To, N, P);
      To += N;
    }
    // Rows past TargetHeight are left out.
    const int Rows = std::min(Factor, TargetHeight - Top);
    for (int Row = 1; Row < Rows; ++Row)
      std::copy(First + Left, First + Right, First + static_cast<size_t>(Row) * TargetStride + Left);
  }
}

void ScaleBitmap(const TBitmap& Source, int Factor, TBitmap& Target) {
  Factor = std::max(1, Factor);
  // SetSize caps each side at 32767. A larger product therefore clips the right or bottom blocks
  // through Target.Width and Target.Height.
  Target.SetSize(Source.Width() * Factor, Source.Height() * Factor);
  DrawScaledBlocks(Source, Rect(0, 0, Source.Width(), Source.Height()), Factor, Target.Bits(),
                   static_cast<size_t>(Target.Width()), Target.Width(), Target.Height());
}

} // namespace sumtrace
