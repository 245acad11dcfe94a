#pragma once
// The errors and limits every image decoder of the viewer shares.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Exception.h"

namespace sumtrace {

// A picture that cannot be decoded: damaged, truncated, of an unknown kind or too
// large. The viewer catches it and shows the image as missing.
class EImageError : public Exception {
public:
  using Exception::Exception;
};

// No decoded picture may hold more pixels than this (64 Mi pixels, 256 MiB as 32-bit
// words); larger ones are refused before anything is allocated.
constexpr int64_t MaxImagePixels = int64_t{1} << 26;

// Width x Height when both are positive and the area stays within MaxImagePixels;
// raises EImageError otherwise. Every decoder sizes its buffers through this.
inline size_t CheckedImageArea(int64_t Width, int64_t Height) {
  if (Width <= 0 || Height <= 0) throw EImageError("the picture has no pixels");
  if (Width > MaxImagePixels || Height > MaxImagePixels || Width * Height > MaxImagePixels)
    throw EImageError("the picture is larger than 64 megapixels");
  return static_cast<size_t>(Width * Height);
}

} // namespace sumtrace
