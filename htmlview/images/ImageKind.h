#pragma once
// Recognising an image's kind from its first bytes.

#include <cstddef>
#include <cstdint>

namespace sumtrace {

enum TImageKind : uint8_t { ikNone, ikGIF87a, ikGIF89a, ikBMP, ikPNG, ikJPEG };

// Data shorter than this is never taken for an image.
constexpr size_t MinImageBytes = 20;

// "GIF8" (GIF89a when the fifth byte is '9'), "BM", 0x89 "PNG", 0xFF 0xD8; anything
// else, and anything shorter than MinImageBytes, is ikNone.
TImageKind DetectImageKind(const uint8_t* Data, size_t Size);

inline bool IsGifKind(TImageKind Kind) { return Kind == ikGIF87a || Kind == ikGIF89a; }

} // namespace sumtrace
