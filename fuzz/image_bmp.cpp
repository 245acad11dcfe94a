// Feeds arbitrary bytes, made to look like a bitmap file, to the general decoder's
// bitmap path (the platform bitmap reader) and draws what comes out.

#include <cstddef>
#include <cstdint>
#include <string>

#include "htmlview/images/ImageDecoder.h"
#include "htmlview/images/ImageError.h"
#include "platform/gfx/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  using namespace sumtrace;
  std::string File = "BM";
  File.append(reinterpret_cast<const char*>(Data), Size);
  try {
    TImageHandle H = DecodeGeneralImage(reinterpret_cast<const uint8_t*>(File.data()), File.size(), Size % 2 == 0);
    if (!H.Bitmap || H.Picture()->PixelCount() != static_cast<size_t>(H.Width()) * static_cast<size_t>(H.Height()))
      __builtin_trap();
    TBitmap Target(6, 4);
    H.Draw(Target.Canvas(), Rect(-1, -1, 5, 7));
  } catch (const EImageError&) {
  }
  return 0;
}
