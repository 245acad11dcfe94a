#pragma once
// Helpers for pixel tests: small white bitmaps and pictures of them as text, one
// character per pixel, so that a test can state the exact expected pixels.

#include <string>

#include "platform/gfx/Bitmap.h"

namespace sumtrace::gfxtest {

// A bitmap of the given size filled with Background.
inline void Reset(TBitmap& B, int W, int H, TColor Background = clWhite) {
  B.SetSize(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) B.ScanLine(Y)[X] = TBitmap::ColorToPixel(Background);
}

// Rows separated by '\n'; '.' for the background colour, '#' for black, 'r' red,
// 'b' blue, 'w' white (when the background is not white), '?' anything else.
inline std::string Picture(const TBitmap& B, TColor Background = clWhite) {
  std::string S;
  for (int Y = 0; Y < B.Height(); ++Y) {
    for (int X = 0; X < B.Width(); ++X) {
      const TColor C = TBitmap::PixelToColor(B.ScanLine(Y)[X] & 0xFFFFFF);
      if (C == Background) S += '.';
      else if (C == clBlack) S += '#';
      else if (C == clRed) S += 'r';
      else if (C == clBlue) S += 'b';
      else if (C == clWhite) S += 'w';
      else S += '?';
    }
    S += '\n';
  }
  return S;
}

// Joins picture rows given one per argument.
template <class... T>
std::string Pic(const T&... R) {
  std::string S;
  ((S += std::string(R) + "\n"), ...);
  return S;
}

inline int CountColor(const TBitmap& B, TColor C) {
  int N = 0;
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X)
      if ((B.ScanLine(Y)[X] & 0xFFFFFF) == TBitmap::ColorToPixel(C)) ++N;
  return N;
}

} // namespace sumtrace::gfxtest
