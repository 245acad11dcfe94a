#pragma once
// Writing pictures as PNG files.

#include <cstdint>
#include <string>

namespace sumtrace {

// Encodes Width x Height pixels (0x00RRGGBB, rows from the top) as an 8-bit RGB PNG;
// each row gets the filter that suits it best. Raises EInvalidGraphic for an empty
// picture, which PNG cannot hold.
std::string EncodePngRgb(const uint32_t* Pixels, int Width, int Height);
// The same for words 0xAARRGGBB with straight alpha in the top byte, as 8-bit RGBA.
std::string EncodePngRgba(const uint32_t* Pixels, int Width, int Height);

} // namespace sumtrace
