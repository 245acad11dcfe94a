#pragma once
// Small writers of GIF, PNG and JPEG files for tests and benchmark pictures: they
// make files of exactly the shape a test needs (palette PNGs, Adam7, GIF animations
// with chosen disposal, delays and loop counts) from pixels made in code.

#include <cstdint>
#include <string>
#include <vector>

namespace sumtrace::test {

// One GIF frame: colour indices, row by row.
struct TGifFrameSpec {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::vector<uint8_t> Indices;
  std::vector<uint32_t> LocalColors;   // 0x00RRGGBB; empty: the global table
  int Disposal = 0;                    // the file's code, 0..7
  int DelayCs = 0;                     // hundredths of a second
  int TransparentIndex = -1;           // -1: none
  bool Interlaced = false;
  bool GraphicControl = true;          // write a graphic control extension
};

struct TGifSpec {
  int Width = 0, Height = 0;
  std::vector<uint32_t> GlobalColors;  // 0x00RRGGBB, padded to a power of two
  int LoopCount = -1;                  // -1: no NETSCAPE2.0 extension
  std::vector<TGifFrameSpec> Frames;
};

std::string EncodeGif(const TGifSpec& Spec);

// A PNG of 8-bit samples: colour type 0 (grey), 2 (RGB), 3 (palette, with Palette
// and optional TransparencyBytes as tRNS), 4 (grey+alpha) or 6 (RGBA). Samples holds
// the raw samples row by row. Rows get the filter that suits them best.
struct TPngSpec {
  TPngSpec() = default;
  TPngSpec(int W, int H, int Type, bool Adam7, std::vector<uint8_t> Raw)
      : Width(W), Height(H), ColorType(Type), Interlaced(Adam7), Samples(std::move(Raw)) {}
  int Width = 0, Height = 0;
  int ColorType = 2;
  bool Interlaced = false;
  std::vector<uint8_t> Samples;
  std::vector<uint32_t> Palette;       // 0x00RRGGBB
  std::vector<uint8_t> TransparencyBytes;
  int Level = 6;                       // zlib level
};

std::string EncodePng(const TPngSpec& Spec);

// A baseline JPEG of 0x00RRGGBB pixels.
std::string EncodeJpeg(const std::vector<uint32_t>& Pixels, int Width, int Height, int Quality);

// A PNG chunk (length, type, data, CRC), for building damaged files.
std::string PngChunk(const std::string& Type, const std::string& Data);

} // namespace sumtrace::test
