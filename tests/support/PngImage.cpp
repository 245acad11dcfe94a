/*
 * Reads PNGs back with libpng's simplified API. ReadPng decodes bytes held in memory to 8-bit RGB
 * and packs them into 0x00RRGGBB pixels. ReadPngFile loads a file and copies those pixels, row by
 * row, into a bitmap.
 */
#include "tests/support/PngImage.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace sumtrace::test {

bool ReadPng(const std::string& Data, int& W, int& H, std::vector<uint32_t>& Pixels) {
  png_image Image;
  // The simplified API needs a zeroed png_image with only version set before the first call.
  std::memset(&Image, 0, sizeof Image);
  Image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&Image, Data.data(), Data.size())) return false;
  // Set after the header is read, so libpng converts any colour type and depth to RGB triples.
  Image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> Rgb(PNG_IMAGE_SIZE(Image));
  if (!png_image_finish_read(&Image, nullptr, Rgb.data(), 0, nullptr)) return false;
  W = static_cast<int>(Image.width);
  H = static_cast<int>(Image.height);
  Pixels.resize(static_cast<size_t>(W) * static_cast<size_t>(H));
  for (size_t I = 0; I < Pixels.size(); ++I)
    Pixels[I] = (static_cast<uint32_t>(Rgb[3 * I]) << 16) | (static_cast<uint32_t>(Rgb[3 * I + 1]) << 8) | Rgb[3 * I + 2];
  return true;
}

bool ReadPngFile(const std::string& FileName, TBitmap& Out) {
  std::ifstream F(FileName, std::ios::binary);
  const std::string Data((std::istreambuf_iterator<char>(F)), std::istreambuf_iterator<char>());
  int W = 0, H = 0;
  std::vector<uint32_t> Pixels;
  // An empty or unreadable file returns before SetSize, leaving Out unchanged.
  if (Data.empty() || !ReadPng(Data, W, H, Pixels)) return false;
  Out.SetSize(W, H);
  for (int Y = 0; Y < H; ++Y)
    std::memcpy(Out.ScanLine(Y), &Pixels[static_cast<size_t>(Y) * static_cast<size_t>(W)],
                static_cast<size_t>(W) * sizeof(uint32_t));
  return true;
}

} // namespace sumtrace::test
