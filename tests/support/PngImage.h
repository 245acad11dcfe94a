#pragma once
// Reads PNG pictures back with libpng, to check what the program wrote.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"

namespace sumtrace::test {

// Decodes a PNG held in memory to 0x00RRGGBB pixels; false for anything libpng
// cannot read.
bool ReadPng(const std::string& Data, int& W, int& H, std::vector<uint32_t>& Pixels);

// Reads a PNG file into a bitmap; false (Out unchanged) when it cannot be read.
bool ReadPngFile(const std::string& FileName, TBitmap& Out);

} // namespace sumtrace::test
