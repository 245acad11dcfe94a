// Copying pixels between bitmaps: plain and stretched copies, the classic raster
// operations, colour-key transparency and mask-based copies.

#include <algorithm>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/CanvasImpl.h"

namespace sumtrace {

namespace {

constexpr uint32_t RGBMask = 0x00FFFFFF;

// A raster operation's truth table: bit (P*4 + S*2 + D) of the code's third byte
// gives the result for pattern bit P, source bit S and destination bit D.
uint32_t Rop3(uint8_t Code, uint32_t P, uint32_t S, uint32_t D) {
  switch (Code) {
    case 0x00: return 0;
    case 0xFF: return RGBMask;
    case 0xCC: return S;
    case 0x88: return S & D;
    case 0xEE: return (S | D) & RGBMask;
    case 0x66: return (S ^ D) & RGBMask;
    case 0x33: return ~S & RGBMask;
    case 0x55: return ~D & RGBMask;
    case 0x44: return S & ~D & RGBMask;
    case 0xBB: return (~S | D) & RGBMask;
    case 0x11: return ~(S | D) & RGBMask;
    case 0xF0: return P;
    default: break;
  }
  uint32_t R = 0;
  for (int I = 0; I < 8; ++I)
    if (Code & (1u << I)) R |= ((I & 4) ? P : ~P) & ((I & 2) ? S : ~S) & ((I & 1) ? D : ~D);
  return R & RGBMask;
}

uint8_t RopCode(TCopyMode Mode) { return static_cast<uint8_t>((Mode >> 16) & 0xFF); }

bool RopUsesSource(uint8_t Code) { return ((Code >> 2) & 0x33) != (Code & 0x33); }

// Maps destination pixel I of N onto source pixel of M (nearest neighbour, mirrored
// when Flip is set).
inline int MapIndex(int I, int N, int M, bool Flip) {
  int J = N == M ? I : static_cast<int>((2 * static_cast<int64_t>(I) + 1) * M / (2 * static_cast<int64_t>(N)));
  return Flip ? M - 1 - J : J;
}

// A block of source pixel words, rows from the top.
struct TPixelBlock {
  const uint32_t* Bits = nullptr;
  int Width = 0;
  int Height = 0;
  bool Empty() const { return !Bits || Width <= 0 || Height <= 0; }
};

TPixelBlock BlockOf(const TBitmap* Source) {
  if (!Source) return {};
  return {Source->Bits(), Source->Width(), Source->Height()};
}

// Runs Op(Dst, Src, SX, SY) for every destination pixel of DestRect (device, may be
// mirrored) inside the clip whose source pixel in SrcRect (source pixels, may be
// mirrored) lies inside the source. Src is the whole source word; RGB operations mask
// it with RGBMask.
template <class Op>
void Transfer(const raster::TSurface& S, TRect DestRect, const TPixelBlock& Source, TRect SrcRect, Op&& Apply) {
  if (S.Empty() || Source.Empty()) return;
  const bool FlipX = (DestRect.Width() < 0) != (SrcRect.Width() < 0);
  const bool FlipY = (DestRect.Height() < 0) != (SrcRect.Height() < 0);
  auto Norm = [](TRect& R) {
    if (R.Left > R.Right) std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
  };
  Norm(DestRect);
  Norm(SrcRect);
  if (DestRect.IsEmpty() || SrcRect.IsEmpty()) return;
  const TRect Visible = DestRect.Intersect(S.Clip);
  if (Visible.IsEmpty()) return;
  const int DW = DestRect.Width(), DH = DestRect.Height(), SW = SrcRect.Width(), SH = SrcRect.Height();
  const int SrcW = Source.Width, SrcH = Source.Height;
  // Copying within one bitmap reads from a snapshot of the source rows.
  std::vector<uint32_t> Snapshot;
  const uint32_t* SrcBits = Source.Bits;
  if (SrcBits == S.Bits) {
    Snapshot.assign(SrcBits, SrcBits + static_cast<size_t>(SrcW) * static_cast<size_t>(SrcH));
    SrcBits = Snapshot.data();
  }
  for (int Y = Visible.Top; Y < Visible.Bottom; ++Y) {
    const int64_t SY = static_cast<int64_t>(SrcRect.Top) + MapIndex(Y - DestRect.Top, DH, SH, FlipY);
    if (SY < 0 || SY >= SrcH) continue;
    const uint32_t* SrcRow = SrcBits + static_cast<size_t>(SY) * static_cast<size_t>(SrcW);
    uint32_t* DstRow = &S.At(0, Y);
    for (int X = Visible.Left; X < Visible.Right; ++X) {
      const int64_t SX = static_cast<int64_t>(SrcRect.Left) + MapIndex(X - DestRect.Left, DW, SW, FlipX);
      if (SX < 0 || SX >= SrcW) continue;
      Apply(DstRow[X], SrcRow[SX], static_cast<int>(SX), static_cast<int>(SY));
    }
  }
}

// Blends straight-alpha colour C (0..255 per channel) of alpha A over D.
inline uint32_t Blend(uint32_t C, uint32_t A, uint32_t D) {
  const uint32_t InvA = 255 - A;
  auto Channel = [&](int Shift) {
    const uint32_t V = ((C >> Shift) & 0xFF) * A + ((D >> Shift) & 0xFF) * InvA + 128;
    return ((V + (V >> 8)) >> 8) << Shift;   // V / 255, rounded
  };
  return Channel(0) | Channel(8) | Channel(16);
}

void RopTransfer(const raster::TSurface& S, const TRect& Dest, const TBitmap* Source, const TRect& Src,
                 TCopyMode Mode, uint32_t Pattern) {
  const uint8_t Code = RopCode(Mode);
  if (Code == 0xCC)
    Transfer(S, Dest, BlockOf(Source), Src, [](uint32_t& D, uint32_t Px, int, int) { D = Px & RGBMask; });
  else
    Transfer(S, Dest, BlockOf(Source), Src,
             [=](uint32_t& D, uint32_t Px, int, int) { D = Rop3(Code, Pattern, Px & RGBMask, D); });
}

uint32_t TransparentPixel(const TBitmap* Source, TColor Key) {
  return TBitmap::ColorToPixel(ColorToRGB(Key == clDefault ? Source->TransparentColor() : Key));
}

void KeyedTransfer(const raster::TSurface& S, const TRect& Dest, const TBitmap* Source, const TRect& Src, TColor Key) {
  const uint32_t K = TransparentPixel(Source, Key);
  Transfer(S, Dest, BlockOf(Source), Src, [K](uint32_t& D, uint32_t Px, int, int) {
    Px &= RGBMask;
    if (Px != K) D = Px;
  });
}

TRect SourceDeviceRect(const TCanvas* Source, const TRect& R) {
  const TPoint O = Source->WindowOrg();
  return R.Offset(-O.X, -O.Y);
}

} // namespace

void TCanvas::Draw(int X, int Y, const TBitmap* Source) {
  if (!Source || Source->Empty()) return;
  StretchDraw(Bounds(X, Y, Source->Width(), Source->Height()), Source);
}

void TCanvas::StretchDraw(const TRect& R, const TBitmap* Source) {
  if (Source && !Source->Empty()) {
    raster::TSurface S = TImpl::Surface(*this);
    const TRect Src{0, 0, Source->Width(), Source->Height()};
    if (Source->Transparent())
      KeyedTransfer(S, TImpl::Dev(*this, R), Source, Src, clDefault);
    else
      RopTransfer(S, TImpl::Dev(*this, R), Source, Src, cmSrcCopy, 0);
  }
  TImpl::Changed(*this);
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas* Source, const TRect& SourceRect) {
  if (Source && Source->Target()) {
    const raster::TSurface S = TImpl::Surface(*this);
    RopTransfer(S, TImpl::Dev(*this, Dest), Source->Target(), SourceDeviceRect(Source, SourceRect), FCopyMode,
                TImpl::BrushFill(*this, false).Pixel);
  }
  TImpl::Changed(*this);
}

void TCanvas::BitBlt(int X, int Y, int Width, int Height, const TCanvas* Source, int SX, int SY, TCopyMode Rop) {
  const raster::TSurface S = TImpl::Surface(*this);
  const uint8_t Code = RopCode(Rop);
  const uint32_t Pattern = TImpl::BrushFill(*this, false).Pixel;
  const TRect Dest = TImpl::Dev(*this, Bounds(X, Y, Width, Height));
  if (RopUsesSource(Code)) {
    if (Source && Source->Target())
      RopTransfer(S, Dest, Source->Target(), SourceDeviceRect(Source, Bounds(SX, SY, Width, Height)), Rop, Pattern);
  } else if (!S.Empty()) {
    // Operations on the destination (and pattern) alone need no source.
    TRect Norm{std::min(Dest.Left, Dest.Right), std::min(Dest.Top, Dest.Bottom), std::max(Dest.Left, Dest.Right),
               std::max(Dest.Top, Dest.Bottom)};
    const TRect V = Norm.Intersect(S.Clip);
    for (int Y0 = V.Top; Y0 < V.Bottom; ++Y0) {
      uint32_t* Row = &S.At(0, Y0);
      for (int X0 = V.Left; X0 < V.Right; ++X0) Row[X0] = Rop3(Code, Pattern, 0, Row[X0] & RGBMask);
    }
  }
  TImpl::Changed(*this);
}

void TCanvas::DrawTransparent(int X, int Y, const TBitmap* Source, TColor TransparentColor) {
  if (Source && !Source->Empty())
    KeyedTransfer(TImpl::Surface(*this), TImpl::Dev(*this, Bounds(X, Y, Source->Width(), Source->Height())), Source,
                  {0, 0, Source->Width(), Source->Height()}, TransparentColor);
  TImpl::Changed(*this);
}

void TCanvas::MaskedCopy(int X, int Y, const TBitmap* Source, const TBitmap* Mask) {
  if (Source && !Source->Empty() && Mask) {
    const int MW = Mask->Width(), MH = Mask->Height();
    Transfer(TImpl::Surface(*this), TImpl::Dev(*this, Bounds(X, Y, Source->Width(), Source->Height())),
             BlockOf(Source), {0, 0, Source->Width(), Source->Height()}, [&](uint32_t& D, uint32_t Px, int SX, int SY) {
               // Where the mask is white the destination stays, where it is black the
               // source shows; the bitwise form is the classic two-pass mask copy.
               const uint32_t M = (SX < MW && SY < MH) ? (Mask->ScanLine(SY)[SX] & RGBMask) : RGBMask;
               D = ((D & M) | (Px & RGBMask & ~M)) & RGBMask;
             });
  }
  TImpl::Changed(*this);
}

void TCanvas::AlphaBlend(const TRect& R, const uint32_t* Pixels, int Width, int Height) {
  const TPixelBlock Block{Pixels, Width, Height};
  if (!Block.Empty())
    Transfer(TImpl::Surface(*this), TImpl::Dev(*this, R), Block, {0, 0, Width, Height},
             [](uint32_t& D, uint32_t Px, int, int) {
               const uint32_t A = Px >> 24;
               if (A == 255) D = Px & RGBMask;
               else if (A != 0) D = Blend(Px, A, D);
             });
  TImpl::Changed(*this);
}

} // namespace sumtrace
