/*
 * Tells image kinds apart from signature bytes alone; the length check comes first so that every
 * byte compared is inside the data.
 */
#include "htmlview/images/ImageKind.h"

#include <cstring>

namespace sumtrace {

TImageKind DetectImageKind(const uint8_t* Data, size_t Size) {
  if (!Data || Size < MinImageBytes) return ikNone;
  // Only the fifth byte is looked at: "GIF8" followed by anything other than '9' counts as GIF87a.
  if (std::memcmp(Data, "GIF8", 4) == 0) return Data[4] == '9' ? ikGIF89a : ikGIF87a;
  if (Data[0] == 'B' && Data[1] == 'M') return ikBMP;
  if (Data[0] == 0x89 && std::memcmp(Data + 1, "PNG", 3) == 0) return ikPNG;
  if (Data[0] == 0xFF && Data[1] == 0xD8) return ikJPEG;
  return ikNone;
}

} // namespace sumtrace
