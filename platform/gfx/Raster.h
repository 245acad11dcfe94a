#pragma once
// The pixel engine behind TCanvas: everything here works in device coordinates on a
// plain block of 0x00RRGGBB words with a clip rectangle that lies inside it. The
// canvas turns logical coordinates and its pen, brush and mode into these calls.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/Types.h"

namespace sumtrace::raster {

struct TSurface {
  uint32_t* Bits = nullptr;
  int Width = 0;
  int Height = 0;
  TRect Clip;   // device coordinates, always inside 0..Width x 0..Height

  bool Empty() const { return Bits == nullptr || Clip.IsEmpty(); }
  uint32_t& At(int X, int Y) const { return Bits[static_cast<ptrdiff_t>(Y) * Width + X]; }
};

// Combines a pen pixel P with the destination D by one of the sixteen pen modes.
inline uint32_t Mix(TPenMode Mode, uint32_t P, uint32_t D) {
  constexpr uint32_t M = 0x00FFFFFF;
  switch (Mode) {
    case pmBlack: return 0;
    case pmWhite: return M;
    case pmNop: return D;
    case pmNot: return ~D & M;
    case pmCopy: return P;
    case pmNotCopy: return ~P & M;
    case pmMergePenNot: return (P | ~D) & M;
    case pmMaskPenNot: return P & ~D & M;
    case pmMergeNotPen: return (~P | D) & M;
    case pmMaskNotPen: return ~P & D & M;
    case pmMerge: return (P | D) & M;
    case pmNotMerge: return ~(P | D) & M;
    case pmMask: return P & D;
    case pmNotMask: return ~(P & D) & M;
    case pmXor: return (P ^ D) & M;
    case pmNotXor: return ~(P ^ D) & M;
  }
  return P;
}

// How an area is painted: a colour, a pen mode and a brush pattern (bsSolid or a
// hatch; hatch gaps are left untouched).
struct TFill {
  uint32_t Pixel = 0;
  TPenMode Mode = pmCopy;
  TBrushStyle Style = bsSolid;
};

// Whether device pixel (X, Y) belongs to the hatch lines of Style (8-pixel grid).
bool HatchCovers(TBrushStyle Style, int X, int Y);

// Paints pixels X0..X1-1 of row Y, clipped.
void FillRow(const TSurface& S, int Y, int X0, int X1, const TFill& F);
void FillRect(const TSurface& S, const TRect& R, const TFill& F);

// A cosmetic line style: which of the Period positions along a line are drawn.
// Gaps are painted with GapFill when OpaqueGaps is set.
struct TDash {
  bool On[32] = {};
  int Period = 0;
  bool OpaqueGaps = false;
  TFill GapFill;
};
// The pattern of a pen style (false for solid styles).
bool MakeDash(TPenStyle Style, TDash& Dash);

inline int64_t FloorDiv(int64_t A, int64_t B) {
  int64_t Q = A / B;
  if ((A % B != 0) && ((A < 0) != (B < 0))) --Q;
  return Q;
}

// Walks the Bresenham line from (X0, Y0) towards (X1, Y1), end pixel excluded,
// calling Visit(Pixel, Step) for the pixels inside the clip only. Step counts
// pixels from the start, so patterns stay in phase when the line is clipped. The
// clipping is exact: the visible pixels are those the unclipped line would set,
// whatever the coordinates' size.
template <class Visit>
void WalkLine(const TSurface& S, int64_t X0, int64_t Y0, int64_t X1, int64_t Y1, Visit&& V) {
  if (S.Empty()) return;
  const int64_t DX = X1 - X0, DY = Y1 - Y0;
  const int64_t ADX = std::llabs(DX), ADY = std::llabs(DY);
  const bool XMajor = ADX >= ADY;
  const int64_t N = XMajor ? ADX : ADY;   // pixels drawn
  if (N == 0) return;
  const int64_t Du = N, Dv = XMajor ? ADY : ADX;
  const int64_t U0 = XMajor ? X0 : Y0, V0 = XMajor ? Y0 : X0;
  const int Su = (XMajor ? DX : DY) < 0 ? -1 : 1;
  const int Sv = (XMajor ? DY : DX) < 0 ? -1 : 1;
  const int64_t ULo = XMajor ? S.Clip.Left : S.Clip.Top, UHi = (XMajor ? S.Clip.Right : S.Clip.Bottom) - 1;
  const int64_t VLo = XMajor ? S.Clip.Top : S.Clip.Left, VHi = (XMajor ? S.Clip.Bottom : S.Clip.Right) - 1;

  // Steps whose major coordinate lies inside the clip.
  int64_t ILo = 0, IHi = N - 1;
  if (Su > 0) {
    ILo = std::max(ILo, ULo - U0);
    IHi = std::min(IHi, UHi - U0);
  } else {
    ILo = std::max(ILo, U0 - UHi);
    IHi = std::min(IHi, U0 - ULo);
  }
  if (ILo > IHi) return;
  // The minor offset after I steps is floor((2*I*Dv + Du) / (2*Du)); keep the steps
  // whose minor coordinate lies inside the clip as well.
  int64_t MLo = Sv > 0 ? VLo - V0 : V0 - VHi;
  int64_t MHi = Sv > 0 ? VHi - V0 : V0 - VLo;
  if (MHi < 0) return;
  if (Dv == 0) {
    if (MLo > 0) return;
  } else {
    using I128 = __int128;
    if (MLo > 0) {
      I128 Num = static_cast<I128>(2 * MLo - 1) * Du, Den = 2 * static_cast<I128>(Dv);
      I128 C = (Num + Den - 1) / Den;
      if (C > IHi) return;
      ILo = std::max(ILo, static_cast<int64_t>(C));
    }
    I128 Num = static_cast<I128>(2 * MHi + 1) * Du, Den = 2 * static_cast<I128>(Dv);
    I128 C = (Num + Den - 1) / Den - 1;
    if (C < ILo) return;
    IHi = std::min(IHi, static_cast<int64_t>(C));
  }
  if (ILo > IHi) return;

  const int64_t TwoDu = 2 * Du, TwoDv = 2 * Dv;
  const __int128 Start = static_cast<__int128>(2 * ILo) * Dv + Du;
  int64_t M = static_cast<int64_t>(Start / TwoDu);
  int64_t R = static_cast<int64_t>(Start % TwoDu);
  const int64_t U = U0 + Su * ILo, Vv = V0 + Sv * M;
  const ptrdiff_t W = S.Width;
  ptrdiff_t Off = XMajor ? static_cast<ptrdiff_t>(Vv) * W + static_cast<ptrdiff_t>(U)
                         : static_cast<ptrdiff_t>(U) * W + static_cast<ptrdiff_t>(Vv);
  const ptrdiff_t StepU = XMajor ? Su : Su * W;
  const ptrdiff_t StepV = XMajor ? Sv * W : Sv;
  uint32_t* const Bits = S.Bits;
  for (int64_t I = ILo; I <= IHi; ++I) {
    V(Bits[Off], I);
    R += TwoDv;
    if (R >= TwoDu) {
      R -= TwoDu;
      Off += StepV;
    }
    Off += StepU;
  }
}

// Draws a one-pixel line (end pixel excluded) with a mode and optional dash pattern
// starting at pattern position DashPos, which is advanced by the line's length.
void Line(const TSurface& S, int64_t X0, int64_t Y0, int64_t X1, int64_t Y1, const TFill& Pen, const TDash* Dash,
          int64_t& DashPos);

// Draws a wide pen along a path: the union of round-capped segments of the given
// width centred on the path, each pixel painted once (so xor modes work).
void WidePath(const TSurface& S, const TPoint* Points, int Count, int Width, const TFill& Pen);

// Paints a box with elliptic corners (CornerW x CornerH; the box's own size gives an
// ellipse, 0 a rectangle): a ring PenWidth wide in Pen (when given) and the inside
// in Brush (when given). With Ring given, the ring's pixels inside the clip are
// collected there instead of painted.
void RoundBox(const TSurface& S, const TRect& Box, int CornerW, int CornerH, int PenWidth, const TFill* Pen,
              const TFill* Brush, std::vector<TPoint>* Ring = nullptr);

// Paints the pixels of a closed outline with a dash pattern, in order round the
// centre of Box starting at the top.
void DashRing(const TSurface& S, std::vector<TPoint>& Ring, const TRect& Box, const TFill& Pen, const TDash& Dash);

// Fills a polygon by the alternate (even-odd) rule, sampling each pixel at its
// top-left corner point (X, Y).
void FillPolygon(const TSurface& S, const TPoint* Points, int Count, const TFill& F);

} // namespace sumtrace::raster
