/*
 * Builds the typed chunk objects the PNG decoder stores in a TChunkList. Each constructor takes
 * one chunk's data bytes, reads its big-endian fields and raises EPNGImageException with a
 * png_messages text as soon as a value is out of range. The list keeps chunks in file order; Find
 * and Item raise on a miss, while Has lets callers test first without an exception.
 */
#include "htmlview/images/PngChunks.h"

#include <algorithm>

namespace sumtrace {

namespace {

[[noreturn]] void Fail(const char* Message) { throw EPNGImageException(Message); }

uint32_t BigEndian32(const uint8_t* P) {
  // Example: bytes 00 00 01 2C give 300.
  return (uint32_t{P[0]} << 24) | (uint32_t{P[1]} << 16) | (uint32_t{P[2]} << 8) | uint32_t{P[3]};
}

uint16_t BigEndian16(const uint8_t* P) { return static_cast<uint16_t>((P[0] << 8) | P[1]); }

} // namespace

TChunk::TChunk(std::string Name, const uint8_t* Data, size_t Length)
    : FName(std::move(Name)), FLength(Length), FData(Data, Data + (Data ? Length : 0)) {}

// Keeps only name and length; Data() stays empty.
TChunk::TChunk(std::string Name, size_t Length) : FName(std::move(Name)), FLength(Length) {}

TChunkIHDR::TChunkIHDR(const uint8_t* Data, size_t Length) : TChunk("IHDR", Data, Length) {
  // Thirteen bytes: width and height of four bytes each, then five single-byte fields.
  if (Length != 13) Fail(png_messages::CorruptedData);
  FWidth = BigEndian32(Data);
  FHeight = BigEndian32(Data + 4);
  FBitDepth = Data[8];
  FColorType = Data[9];
  FCompression = Data[10];
  FFilter = Data[11];
  FInterlace = Data[12];
  // Sizes are at most 2^31 - 1 and never 0.
  if (FWidth == 0 || FHeight == 0 || FWidth > 0x7FFFFFFFu || FHeight > 0x7FFFFFFFu) Fail(png_messages::CorruptedData);
  bool DepthOk = false;
  // The allowed bit depths depend on the colour type; a colour type outside the five known ones
  // fails with its own message before the depth is judged.
  switch (FColorType) {
    case pctGrayscale: DepthOk = FBitDepth == 1 || FBitDepth == 2 || FBitDepth == 4 || FBitDepth == 8 || FBitDepth == 16; break;
    case pctPalette: DepthOk = FBitDepth == 1 || FBitDepth == 2 || FBitDepth == 4 || FBitDepth == 8; break;
    case pctRGB:
    case pctGrayscaleAlpha:
    case pctRGBAlpha: DepthOk = FBitDepth == 8 || FBitDepth == 16; break;
    default: Fail(png_messages::UnknownColorType);
  }
  if (!DepthOk) Fail(png_messages::CorruptedData);
  if (FCompression != 0) Fail(png_messages::CorruptedData);
  if (FFilter != 0) Fail(png_messages::UnknownFilter);
  // Interlace is 0 (none) or 1 (Adam7).
  if (FInterlace > 1) Fail(png_messages::UnknownInterlace);
}

int TChunkIHDR::Channels() const {
  switch (FColorType) {
    case pctRGB: return 3;
    case pctGrayscaleAlpha: return 2;
    case pctRGBAlpha: return 4;
    // Greyscale and palette images have one sample per pixel, so BitsPerPixel of a 4-bit palette
    // image is 4 and of a 16-bit RGBA image 64.
    default: return 1;
  }
}

TChunkPLTE::TChunkPLTE(const uint8_t* Data, size_t Length) : TChunk("PLTE", Data, Length) {
  // Three bytes per entry, 1 to 256 entries: 768 bytes pass, 769 or 0 fail.
  if (Length == 0 || Length % 3 != 0 || Length > 3 * 256) Fail(png_messages::InvalidPalette);
}

uint32_t TChunkPLTE::Entry(int Index) const {
  // The caller keeps Index below Count(); example: bytes FF 80 00 give 0x00FF8000.
  const uint8_t* P = Data().data() + 3 * static_cast<size_t>(Index);
  return (uint32_t{P[0]} << 16) | (uint32_t{P[1]} << 8) | uint32_t{P[2]};
}

TChunkTEXT::TChunkTEXT(const uint8_t* Data, size_t Length) : TChunk("tEXt", Data, Length) {
  const auto* End = Data + Length;
  // The keyword runs to the first zero byte; without one the whole chunk is keyword and the text
  // stays empty.
  const auto* Nul = std::find(Data, End, uint8_t{0});
  FKeyword.assign(Data, Nul);
  if (Nul != End) FText.assign(Nul + 1, End);
}

TChunkGAMA::TChunkGAMA(const uint8_t* Data, size_t Length) : TChunk("gAMA", Data, Length) {
  // Any other length leaves the gamma at 0.
  if (Length == 4) FGamma = BigEndian32(Data);
}

TChunkTRNS::TChunkTRNS(const uint8_t* Data, size_t Length, uint8_t ColorType)
    : TChunk("tRNS", Data, Length), FColorType(ColorType) {
  if (ColorType == pctGrayscale) {
    if (Length < 2) Fail(png_messages::CorruptedData);
    // A grey key fills all three slots, so callers can read it like an RGB key; bytes past the
    // first two (or six) are ignored.
    FKey[0] = FKey[1] = FKey[2] = BigEndian16(Data);
  } else if (ColorType == pctRGB) {
    if (Length < 6) Fail(png_messages::CorruptedData);
    for (int I = 0; I < 3; ++I) FKey[I] = BigEndian16(Data + 2 * I);
  } else if (ColorType == pctPalette) {
    // Palette alphas stay in Data(); other colour types keep a zero key.
    if (Length > 256) Fail(png_messages::InvalidPalette);
  }
}

const std::vector<uint8_t>& TChunkTRNS::PaletteAlphas() const {
  // Only palette images have alphas here; for a key image Data() holds the key bytes instead.
  if (FColorType != pctPalette) Fail(png_messages::TransparencyNotPalette);
  return Data();
}

TChunk* TChunkList::Item(int Index) const {
  if (Index < 0 || Index >= Count()) Fail(png_messages::ChunkClassIndex);
  return FItems[static_cast<size_t>(Index)].get();
}

TChunk* TChunkList::Find(const std::string& Name) const {
  // Returns the first chunk of that name; Fail never returns, so the end needs no return.
  for (const auto& C : FItems)
    if (C->Name() == Name) return C.get();
  Fail(png_messages::ChunkNotInList);
}

bool TChunkList::Has(const std::string& Name) const {
  // Unlike Find, never raises.
  return std::any_of(FItems.begin(), FItems.end(), [&](const auto& C) { return C->Name() == Name; });
}

} // namespace sumtrace
