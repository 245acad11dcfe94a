// Feeds arbitrary bytes to the GIF decoder, then plays the animation through every
// frame twice and draws the picture, so that composing and disposal see every frame.

#include <cstddef>
#include <cstdint>

#include "htmlview/images/GifImage.h"
#include "htmlview/images/ImageError.h"
#include "platform/gfx/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  using namespace sumtrace;
  TGIFImage Gif;
  try {
    Gif.LoadFromData(Data, Size);
  } catch (const EImageError&) {
    return 0;
  }
  if (Gif.FrameCount() < 1 || Gif.FrameCount() > MaxGifFrames) __builtin_trap();
  if (static_cast<int64_t>(Gif.Width()) * Gif.Height() > MaxImagePixels) __builtin_trap();
  // Large pictures are decoded and composed once; animating a copy of each would
  // only spend the time on memory bandwidth.
  if (static_cast<int64_t>(Gif.Width()) * Gif.Height() > (int64_t{1} << 20)) return 0;
  TGIFImage Copy(Gif);
  Copy.StartAnimation(0);
  uint32_t Now = 0;
  TRect Changed;
  for (int I = 0; I < 2 * Copy.FrameCount(); ++I) {
    Now += 1000;
    if (Copy.AdvanceTo(Now, Changed) && !Changed.IsEmpty() &&
        (Changed.Left < 0 || Changed.Top < 0 || Changed.Right > Copy.Width() || Changed.Bottom > Copy.Height()))
      __builtin_trap();
  }
  Gif.SetCurrentFrame(Gif.FrameCount());
  TBitmap Target(7, 5);
  Gif.Draw(Target.Canvas(), Rect(-3, -2, 9, 6));
  return 0;
}
