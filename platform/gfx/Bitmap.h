#pragma once
// An off-screen image of 32-bit pixels with a canvas to draw on it.
// Pixels are stored as 0x00RRGGBB words, row by row from the top.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/Persistent.h"
#include "platform/core/Stream.h"
#include "platform/gfx/Canvas.h"

namespace sumtrace {

class EInvalidGraphic : public Exception {
public:
  using Exception::Exception;
};

class TBitmap : public TPersistent {
  SUMTRACE_CLASS(TBitmap)
  TBitmap();
  TBitmap(int Width, int Height);
  ~TBitmap() override;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // Keeps the pixels that still fit; new pixels are white. Sizes are capped at
  // 32767 per side; negative sizes give 0.
  void SetSize(int Width, int Height);
  void SetWidth(int Value) { SetSize(Value, FHeight); }
  void SetHeight(int Value) { SetSize(FWidth, Value); }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }

  TCanvas* Canvas();
  uint32_t* ScanLine(int Y) { return FPixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(FWidth); }
  const uint32_t* ScanLine(int Y) const {
    return FPixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(FWidth);
  }
  uint32_t* Bits() { return FPixels.data(); }
  const uint32_t* Bits() const { return FPixels.data(); }

  // Draw leaves out pixels of TransparentColor when Transparent is set; clDefault
  // means the colour of the bottom-left pixel.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value) { FTransparent = Value; }
  TColor TransparentColor() const;
  void SetTransparentColor(TColor Value) { FTransparentColor = Value; }

  // The platform bitmap format (BMP). Loading raises EInvalidGraphic for a file
  // that is not a readable bitmap and EFOpenError when the file cannot be opened;
  // the bitmap is unchanged then.
  void LoadFromFile(const std::string& FileName);
  void LoadFromStream(TStream& Stream);
  void SaveToFile(const std::string& FileName) const;     // 24-bit BMP, written atomically
  void SaveToStream(TStream& Stream) const;
  void SaveToPng(const std::string& FileName) const;      // written atomically
  std::string EncodePng() const;

  void Assign(TPersistent* Source) override;

  // Pixel word <-> colour.
  static constexpr uint32_t ColorToPixel(TColor C) {
    return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
  }
  static constexpr TColor PixelToColor(uint32_t P) {
    return ((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16);
  }

private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<uint32_t> FPixels;
  std::unique_ptr<TCanvas> FCanvas;
  bool FTransparent = false;
  TColor FTransparentColor = clDefault;
};

} // namespace sumtrace
