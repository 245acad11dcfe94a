#pragma once
// JPEG pictures, decoded by libjpeg-turbo.

#include <cstddef>
#include <cstdint>

#include "htmlview/images/AlphaImage.h"

namespace sumtrace {

// Decodes a JPEG file held in memory to opaque pixels. Every error of the library is
// caught and raised as EImageError (the library never ends the program); pictures
// past the size limit, or larger than their data could describe, are refused before
// they are decoded.
TAlphaImage DecodeJpeg(const uint8_t* Data, size_t Size);

} // namespace sumtrace
