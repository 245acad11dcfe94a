/*
 * Holds a 0xAARRGGBB pixel buffer and the operations on it: building it filled, unset or from
 * given words, turning one colour into alpha 0, blending it onto a canvas, and writing it out as
 * RGBA bytes or PNG. Width and height are set only after the buffer has been sized, so a size that
 * CheckedImageArea rejects leaves the image as it was.
 */
#include "htmlview/images/AlphaImage.h"

#include <algorithm>

#include "htmlview/images/ImageError.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PngEncoder.h"


namespace sumtrace {

TAlphaImage::TAlphaImage(int Width, int Height, uint32_t Fill) {
  FPixels.assign(CheckedImageArea(Width, Height), Fill);
  FWidth = Width;
  FHeight = Height;
}

TAlphaImage::TAlphaImage(int Width, int Height, TNoFill) {
  FPixels.resize(CheckedImageArea(Width, Height));
  FWidth = Width;
  FHeight = Height;
}

TAlphaImage::TAlphaImage(int Width, int Height, const std::vector<uint32_t>& Pixels) {
  if (Pixels.size() != CheckedImageArea(Width, Height)) throw EImageError("the pixels do not fit the size");
  FPixels.assign(Pixels.begin(), Pixels.end());
  FWidth = Width;
  FHeight = Height;
}

bool TAlphaImage::HasTransparency() const {
  return std::any_of(FPixels.begin(), FPixels.end(), [](uint32_t P) { return P < OpaqueAlpha; });
}

void TAlphaImage::MakeColorTransparent(uint32_t Rgb) {
  Rgb &= PixelRGBMask;
  // Only the alpha byte is cleared, so the RGB stays; pixels of that colour that are already
  // transparent match too.
  for (uint32_t& P : FPixels)
    if ((P & PixelRGBMask) == Rgb) P &= PixelRGBMask;
}

void TAlphaImage::MakeLowerLeftTransparent() {
  if (Empty()) return;
  // Row FHeight - 1 is the bottom row, and its first word is the lower-left pixel.
  MakeColorTransparent(ScanLine(FHeight - 1)[0]);
}

void TAlphaImage::Draw(TCanvas* Canvas, const TRect& R) const {
  if (Canvas && !Empty()) Canvas->AlphaBlend(R, FPixels.data(), FWidth, FHeight);
}

std::string TAlphaImage::ToRgba() const {
  std::string Out(FPixels.size() * 4, '\0');
  char* O = Out.data();
  for (uint32_t P : FPixels) {
    // Pixels of alpha 0 are skipped and keep the zero bytes Out was created with.
    if (P >> 24) {
      O[0] = static_cast<char>((P >> 16) & 0xFF);
      O[1] = static_cast<char>((P >> 8) & 0xFF);
      O[2] = static_cast<char>(P & 0xFF);
      O[3] = static_cast<char>(P >> 24);
    }
    O += 4;
  }
  return Out;
}

std::string TAlphaImage::EncodePng() const {
  if (Empty()) throw EImageError("an empty picture cannot be written");
  // Pixels of alpha 0 are written as 0,0,0,0, as in ToRgba.
  std::vector<uint32_t> Words(FPixels.begin(), FPixels.end());
  for (uint32_t& P : Words)
    if ((P >> 24) == 0) P = 0;
  return EncodePngRgba(Words.data(), FWidth, FHeight);
}

} // namespace sumtrace
