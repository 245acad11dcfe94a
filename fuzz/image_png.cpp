// Feeds arbitrary bytes to the PNG chunk decoder and checks what it delivers.

#include <cstddef>
#include <cstdint>

#include "htmlview/images/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  using namespace sumtrace;
  TPNGImage Png;
  try {
    Png.LoadFromData(Data, Size);
  } catch (const EImageError&) {
    // On a failed load the decoder must keep no chunks and leave an empty image, so a half-read
    // file never looks loaded.
    if (Png.Chunks().Count() != 0 || !Png.Image().Empty()) __builtin_trap();
    return 0;
  }
  const TAlphaImage& Image = Png.Image();
  // A successful load must yield an image of exactly the width and height that the header states.
  if (Image.Width() != static_cast<int>(Png.Header().Width()) || Image.Height() != static_cast<int>(Png.Header().Height()))
    __builtin_trap();
  // The pixel buffer must match width times height, so drawing code can index any pixel.
  if (Image.PixelCount() != static_cast<size_t>(Image.Width()) * static_cast<size_t>(Image.Height())) __builtin_trap();
  return 0;
}
