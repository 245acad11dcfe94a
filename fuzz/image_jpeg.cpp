// Feeds arbitrary bytes, made to begin like a JPEG file, to the JPEG wrapper: every
// library error must come back as EImageError, never end the process.

#include <cstddef>
#include <cstdint>
#include <string>

#include "htmlview/images/ImageError.h"
#include "htmlview/images/JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  using namespace sumtrace;
  std::string File = "\xFF\xD8";
  File.append(reinterpret_cast<const char*>(Data), Size);
  try {
    TAlphaImage Image = DecodeJpeg(reinterpret_cast<const uint8_t*>(File.data()), File.size());
    if (Image.PixelCount() != static_cast<size_t>(Image.Width()) * static_cast<size_t>(Image.Height())) __builtin_trap();
  } catch (const EImageError&) {
  }
  return 0;
}
