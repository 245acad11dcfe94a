#pragma once
// Reading and writing the platform bitmap format (BMP).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sumtrace {

class TBitmap;

// Files larger than this are not taken for bitmaps.
constexpr int64_t BmpMaxFileBytes = int64_t{1} << 30;

struct TDecodedBmp {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;   // 0x00RRGGBB, rows from the top
};

// Decodes a BMP file held in memory. Every byte is treated as hostile: reads are
// bounded, sizes are capped and checked, and anything unreadable raises
// EInvalidGraphic.
TDecodedBmp DecodeBmp(const uint8_t* Data, size_t Size);

// Encodes a bitmap as a 24-bit uncompressed BMP file.
std::string EncodeBmp(const TBitmap& Bitmap);

} // namespace sumtrace
