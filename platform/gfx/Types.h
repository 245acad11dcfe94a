/*
 * Plain value types for pixel geometry. Rectangles are half-open, so Width and Height are simple
 * differences and Contains rejects points on Right or Bottom. Intersect and Union treat any
 * rectangle with no area as having no position: an empty intersection comes back all zeros, and an
 * empty operand of Union is ignored.
 */
#pragma once
// Points, sizes and rectangles in pixels. A rectangle covers Left..Right-1 and
// Top..Bottom-1.

#include <algorithm>

namespace sumtrace {

struct TPoint {
  int X = 0;
  int Y = 0;
  constexpr bool operator==(const TPoint&) const = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  constexpr bool operator==(const TSize&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(const TPoint& P) const {
    return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom;
  }
  constexpr TRect Offset(int DX, int DY) const { return {Left + DX, Top + DY, Right + DX, Bottom + DY}; }
  constexpr TRect Intersect(const TRect& O) const {
    TRect R{std::max(Left, O.Left), std::max(Top, O.Top), std::min(Right, O.Right), std::min(Bottom, O.Bottom)};
    // Disjoint or touching rectangles collapse to zeros, e.g. {0,0,5,5} with {5,0,9,5} gives Left
    // 5 and Right 5, which is empty.
    if (R.IsEmpty()) return {};
    return R;
  }
  constexpr TRect Union(const TRect& O) const {
    if (IsEmpty()) return O;
    if (O.IsEmpty()) return *this;
    return {std::min(Left, O.Left), std::min(Top, O.Top), std::max(Right, O.Right), std::max(Bottom, O.Bottom)};
  }
  // Negative amounts shrink the rectangle and may leave it empty.
  constexpr TRect Inflate(int DX, int DY) const { return {Left - DX, Top - DY, Right + DX, Bottom + DY}; }
  constexpr bool operator==(const TRect&) const = default;
};

constexpr TPoint Point(int X, int Y) { return {X, Y}; }
constexpr TRect Rect(int Left, int Top, int Right, int Bottom) { return {Left, Top, Right, Bottom}; }
constexpr TRect Bounds(int Left, int Top, int Width, int Height) { return {Left, Top, Left + Width, Top + Height}; }

} // namespace sumtrace
