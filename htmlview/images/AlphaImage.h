#pragma once
// The picture the viewer draws: 32-bit pixels with a full alpha channel. Every
// decoder delivers one (a GIF delivers one per composed frame); masks made from a
// colour are alpha 0 or 255 in the same channel.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <string>
#include <vector>

#include "platform/gfx/Types.h"

namespace sumtrace {

class TCanvas;

// Pixel words are 0xAARRGGBB: the colour laid out as the platform bitmap's pixels,
// straight (not premultiplied) alpha in the top byte.
constexpr uint32_t OpaqueAlpha = 0xFF000000u;
constexpr uint32_t PixelRGBMask = 0x00FFFFFFu;

// Leaves the elements of a vector as they are when it grows, for pixel buffers that
// a decoder overwrites whole anyway.
template <class T>
struct TNoInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = TNoInitAllocator<U>;
  };
  TNoInitAllocator() = default;
  template <class U>
  TNoInitAllocator(const TNoInitAllocator<U>&) {}
  template <class U>
  void construct(U* P) {
    ::new (static_cast<void*>(P)) U;
  }
  template <class U, class... Args>
  void construct(U* P, Args&&... A) {
    ::new (static_cast<void*>(P)) U(std::forward<Args>(A)...);
  }
};

class TAlphaImage {
public:
  struct TNoFill {};

  TAlphaImage() = default;
  // Width x Height pixels of Fill; raises EImageError for an empty size or one past
  // MaxImagePixels.
  TAlphaImage(int Width, int Height, uint32_t Fill = 0);
  // The same with the pixels left unset, for a decoder that writes every one.
  TAlphaImage(int Width, int Height, TNoFill);
  // Width x Height pixel words (the size must match and be within limits).
  TAlphaImage(int Width, int Height, const std::vector<uint32_t>& Pixels);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  uint32_t* ScanLine(int Y) { return FPixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(FWidth); }
  const uint32_t* ScanLine(int Y) const {
    return FPixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(FWidth);
  }
  uint32_t* Bits() { return FPixels.data(); }
  const uint32_t* Bits() const { return FPixels.data(); }
  size_t PixelCount() const { return FPixels.size(); }

  // Whether any pixel is less than opaque (the image then needs blending).
  bool HasTransparency() const;

  // A mask from a colour: every pixel of colour Rgb (0x00RRGGBB) becomes alpha 0.
  void MakeColorTransparent(uint32_t Rgb);
  // The TRANSP rule: the colour of the lower-left pixel becomes transparent.
  void MakeLowerLeftTransparent();

  // Blends the picture over the canvas, stretched into R (logical coordinates of the
  // canvas, which honours its clip and window origin).
  void Draw(TCanvas* Canvas, const TRect& R) const;

  // The pixels as 8-bit RGBA bytes, rows from the top, every pixel of alpha 0 written
  // as 0,0,0,0 (the form the conformance digests are taken over).
  std::string ToRgba() const;
  // The picture as an RGBA PNG file.
  std::string EncodePng() const;

private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<uint32_t, TNoInitAllocator<uint32_t>> FPixels;
};

} // namespace sumtrace
