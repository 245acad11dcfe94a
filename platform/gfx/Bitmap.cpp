/*
 * Holds an image as a width, a height and a row-major vector of exactly width times height pixel
 * words. SetSize rebuilds that vector, and the BMP and PNG codecs turn it into bytes or fill it
 * from bytes. File saves go through WriteFileAtomically. The canvas is made on first use and kept
 * across resizes.
 */
#include "platform/gfx/Bitmap.h"

#include <algorithm>

#include "platform/core/ClassBuilder.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/PngEncoder.h"

namespace sumtrace {

namespace {

// The same limit as the BMP decoder's.
constexpr int MaxSide = 32767;
constexpr uint32_t WhitePixel = 0x00FFFFFF;

} // namespace

const TClassInfo& TBitmap::StaticClass() {
  // Publishes Height, Transparent and Width with their defaults. The two size setters go through
  // SetSize.
  static const TClassInfo Info = TClassBuilder<TBitmap>("TBitmap", &TPersistent::StaticClass())
      .Integer("Height", &TBitmap::Height, &TBitmap::SetHeight, 0)
      .Boolean("Transparent", &TBitmap::Transparent, &TBitmap::SetTransparent, false)
      .Integer("Width", &TBitmap::Width, &TBitmap::SetWidth, 0);
  return Info;
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int Width, int Height) {
  SetSize(Width, Height);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int Width, int Height) {
  Width = std::clamp(Width, 0, MaxSide);
  Height = std::clamp(Height, 0, MaxSide);
  if (Width == FWidth && Height == FHeight) return;
  // New pixels start white. Going from 4x3 to 2x5 keeps the top-left 2x3 block, and rows 3 and 4
  // are white.
  std::vector<uint32_t> Pixels(static_cast<size_t>(Width) * static_cast<size_t>(Height), WhitePixel);
  const int KeepW = std::min(Width, FWidth), KeepH = std::min(Height, FHeight);
  for (int Y = 0; Y < KeepH; ++Y)
    std::copy_n(FPixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(FWidth), KeepW,
                Pixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(Width));
  FPixels = std::move(Pixels);
  FWidth = Width;
  FHeight = Height;
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>(this);
  return FCanvas.get();
}

TColor TBitmap::TransparentColor() const {
  if (FTransparentColor != clDefault) return FTransparentColor;
  if (Empty()) return clNone;
  // Masked to the colour bits before conversion. An empty bitmap has no pixel to take, so it gives
  // clNone.
  return PixelToColor(ScanLine(FHeight - 1)[0] & WhitePixel);
}

void TBitmap::Assign(TPersistent* Source) {
  if (auto* B = dynamic_cast<TBitmap*>(Source)) {
    // The canvas is not copied; this bitmap keeps its own.
    if (B == this) return;
    FWidth = B->FWidth;
    FHeight = B->FHeight;
    FPixels = B->FPixels;
    FTransparent = B->FTransparent;
    FTransparentColor = B->FTransparentColor;
    return;
  }
  TPersistent::Assign(Source);
}

void TBitmap::LoadFromFile(const std::string& FileName) {
  TMemoryStream Stream;
  Stream.LoadFromFile(FileName);
  LoadFromStream(Stream);
}

void TBitmap::LoadFromStream(TStream& Stream) {
  const int64_t Left = Stream.Size() - Stream.Position();
  // The size limit is checked before the buffer is allocated.
  if (Left <= 0 || Left > BmpMaxFileBytes) throw EInvalidGraphic("Bitmap image is not valid");
  std::string Data(static_cast<size_t>(Left), '\0');
  Stream.ReadBuffer(Data.data(), Left);
  // Decoding into a local first means a decode that raises leaves the bitmap unchanged.
  TDecodedBmp Image = DecodeBmp(reinterpret_cast<const uint8_t*>(Data.data()), Data.size());
  FWidth = Image.Width;
  FHeight = Image.Height;
  FPixels = std::move(Image.Pixels);
}

void TBitmap::SaveToFile(const std::string& FileName) const {
  WriteFileAtomically(FileName, EncodeBmp(*this));
}

void TBitmap::SaveToStream(TStream& Stream) const {
  // Written at the stream's current position.
  const std::string Data = EncodeBmp(*this);
  Stream.WriteBuffer(Data.data(), static_cast<int64_t>(Data.size()));
}

void TBitmap::SaveToPng(const std::string& FileName) const {
  WriteFileAtomically(FileName, EncodePng());
}

std::string TBitmap::EncodePng() const {
  return EncodePngRgb(FPixels.data(), FWidth, FHeight);
}

} // namespace sumtrace
