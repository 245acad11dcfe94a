#pragma once
// The row work of the PNG decoder: undoing a row's filter, and turning a row of raw
// samples into pixel words.

#include <cstddef>
#include <cstdint>

namespace sumtrace::png {

// Undoes filter Type (0..4) on Row (Count bytes, Bpp bytes per complete pixel, at
// least 1) given the already unfiltered Prior row (zeros above the first row).
// Returns false for an unknown filter type.
bool Unfilter(uint8_t Type, uint8_t* Row, const uint8_t* Prior, size_t Count, size_t Bpp);

// How raw samples become pixel words 0xAARRGGBB.
struct TRowFormat {
  uint8_t ColorType = 0;
  uint8_t BitDepth = 8;
  // Palette images: 256 entries with the tRNS alpha applied (entries past the
  // palette are opaque black).
  const uint32_t* Palette = nullptr;
  // Greyscale and RGB images: the tRNS colour key at the sample depth.
  bool HasKey = false;
  uint16_t Key[3] = {};
};

// Converts Width pixels of raw row data into Out.
void ConvertRow(const TRowFormat& Format, const uint8_t* Row, int Width, uint32_t* Out);

} // namespace sumtrace::png
