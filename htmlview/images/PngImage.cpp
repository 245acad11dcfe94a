#include "htmlview/images/PngImage.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "htmlview/images/PngRows.h"

namespace sumtrace {

namespace {

[[noreturn]] void Fail(const char* Message) { throw EPNGImageException(Message); }

constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Deflate cannot pack more than 1032 bytes into one; image data that would need
// more than that from the file's compressed bytes cannot be there.
constexpr uint64_t MaxInflateRatio = 1032;

uint32_t BigEndian32(const uint8_t* P) {
  return (uint32_t{P[0]} << 24) | (uint32_t{P[1]} << 16) | (uint32_t{P[2]} << 8) | uint32_t{P[3]};
}

bool Letter(uint8_t C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }

// One reduced image of Adam7 (or the whole image when not interlaced).
struct TPass {
  int X0, Y0, DX, DY;
  uint32_t Width, Height;
};

std::vector<TPass> PassesOf(const TChunkIHDR& H) {
  if (H.InterlaceMethod() == 0) return {{0, 0, 1, 1, H.Width(), H.Height()}};
  static constexpr int Start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
  static constexpr int Step[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
  std::vector<TPass> Passes;
  for (int P = 0; P < 7; ++P) {
    const uint32_t X0 = static_cast<uint32_t>(Start[P][0]), Y0 = static_cast<uint32_t>(Start[P][1]);
    const uint32_t DX = static_cast<uint32_t>(Step[P][0]), DY = static_cast<uint32_t>(Step[P][1]);
    const uint32_t W = H.Width() > X0 ? (H.Width() - X0 + DX - 1) / DX : 0;
    const uint32_t Ht = H.Height() > Y0 ? (H.Height() - Y0 + DY - 1) / DY : 0;
    if (W && Ht) Passes.push_back({Start[P][0], Start[P][1], Step[P][0], Step[P][1], W, Ht});
  }
  return Passes;
}

uint64_t RowBytes(uint64_t Width, int BitsPerPixel) { return (Width * static_cast<uint64_t>(BitsPerPixel) + 7) / 8; }

// Inflates the image data a row at a time from the IDAT chunks in turn.
class TInflater {
public:
  TInflater(const uint8_t* File, const std::vector<std::pair<size_t, size_t>>& Spans) : FFile(File), FSpans(Spans) {
    std::memset(&FStream, 0, sizeof FStream);
    if (inflateInit(&FStream) != Z_OK) Fail(png_messages::CorruptedData);
#if ZLIB_VERNUM >= 0x1290
    // Every chunk's CRC already vouches for the compressed bytes; the stream's own
    // checksum of the inflated bytes is not checked again.
    inflateValidate(&FStream, 0);
#endif
  }
  ~TInflater() { inflateEnd(&FStream); }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;

  // Fills Out with exactly Count bytes; raises EPNGImageException when the data
  // ends early or is not valid deflate data.
  void Read(uint8_t* Out, size_t Count) {
    FStream.next_out = Out;
    FStream.avail_out = static_cast<uInt>(Count);
    while (FStream.avail_out > 0) {
      if (FStream.avail_in == 0) {
        if (FNext >= FSpans.size() || FEnded) Fail(png_messages::CorruptedData);
        FStream.next_in = const_cast<Bytef*>(FFile + FSpans[FNext].first);
        FStream.avail_in = static_cast<uInt>(FSpans[FNext].second);
        ++FNext;
        continue;
      }
      const int R = inflate(&FStream, Z_NO_FLUSH);
      if (R == Z_STREAM_END) {
        FEnded = true;
        if (FStream.avail_out > 0) Fail(png_messages::CorruptedData);
      } else if (R != Z_OK && R != Z_BUF_ERROR) {
        Fail(png_messages::CorruptedData);
      }
    }
  }

private:
  const uint8_t* FFile;
  const std::vector<std::pair<size_t, size_t>>& FSpans;
  size_t FNext = 0;
  bool FEnded = false;
  z_stream FStream;
};

} // namespace

const TChunkIHDR& TPNGImage::Header() const {
  if (FChunks.Count() == 0) Fail(png_messages::HeaderNotFirst);
  auto* H = dynamic_cast<TChunkIHDR*>(FChunks.Item(0));
  if (!H) Fail(png_messages::HeaderNotFirst);
  return *H;
}

void TPNGImage::LoadFromData(const uint8_t* Data, size_t Size) {
  FChunks.Clear();
  FImage = TAlphaImage();
  FTransparent = false;
  FImageData.clear();
  try {
    ReadChunks(Data, Size);
    DecodeImageData(Data);
  } catch (...) {
    FChunks.Clear();
    FImage = TAlphaImage();
    FImageData.clear();
    throw;
  }
  FImageData.clear();
}

void TPNGImage::ReadChunks(const uint8_t* Data, size_t Size) {
  if (!Data || Size < sizeof Signature || std::memcmp(Data, Signature, sizeof Signature) != 0)
    Fail(png_messages::CorruptedData);
  size_t Pos = sizeof Signature;
  const TChunkIHDR* Header = nullptr;
  bool SeenPalette = false, SeenData = false, DataEnded = false;
  while (Pos < Size) {
    if (Size - Pos < 12) Fail(png_messages::CorruptedData);
    const uint32_t Length = BigEndian32(Data + Pos);
    const uint8_t* Type = Data + Pos + 4;
    if (Length > 0x7FFFFFFFu || Size - Pos - 12 < Length) Fail(png_messages::CorruptedData);
    if (!Letter(Type[0]) || !Letter(Type[1]) || !Letter(Type[2]) || !Letter(Type[3])) Fail(png_messages::CorruptedData);
    const uint8_t* Body = Type + 4;
    const uint32_t Crc = BigEndian32(Body + Length);
    if (crc32(crc32(0, Type, 4), Body, Length) != Crc) Fail(png_messages::CorruptedData);
    const std::string Name(reinterpret_cast<const char*>(Type), 4);
    const size_t BodyOffset = Pos + 8;
    Pos += 12 + static_cast<size_t>(Length);

    if (!Header && Name != "IHDR") Fail(png_messages::HeaderNotFirst);
    if (SeenData && Name != "IDAT") DataEnded = true;
    if (Name == "IHDR") {
      if (Header) Fail(png_messages::CorruptedData);
      auto H = std::make_unique<TChunkIHDR>(Body, Length);
      Header = H.get();
      FChunks.Add(std::move(H));
    } else if (Name == "PLTE") {
      const uint8_t CT = Header->ColorType();
      if (SeenPalette || SeenData || CT == pctGrayscale || CT == pctGrayscaleAlpha) Fail(png_messages::InvalidPalette);
      auto P = std::make_unique<TChunkPLTE>(Body, Length);
      if (CT == pctPalette && P->Count() > (1 << Header->BitDepth())) Fail(png_messages::InvalidPalette);
      SeenPalette = true;
      FChunks.Add(std::move(P));
    } else if (Name == "IDAT") {
      if (DataEnded) Fail(png_messages::CorruptedData);   // image data must be one run of chunks
      if (Header->ColorType() == pctPalette && !SeenPalette) Fail(png_messages::PaletteMissing);
      SeenData = true;
      FImageData.push_back({BodyOffset, Length});
      FChunks.Add(std::make_unique<TChunkIDAT>(Length));
    } else if (Name == "IEND") {
      FChunks.Add(std::make_unique<TChunkIEND>());
      break;   // whatever follows the end is not part of the image
    } else if (Name == "tRNS") {
      if (SeenData || FChunks.Has("tRNS")) Fail(png_messages::CorruptedData);
      const uint8_t CT = Header->ColorType();
      // A key on an image with its own alpha channel means nothing; it is skipped.
      if (CT == pctGrayscaleAlpha || CT == pctRGBAlpha) {
        FChunks.Add(std::make_unique<TChunk>(Name, Body, Length));
      } else {
        if (CT == pctPalette && !SeenPalette) Fail(png_messages::PaletteMissing);
        FChunks.Add(std::make_unique<TChunkTRNS>(Body, Length, CT));
      }
    } else if (Name == "tEXt") {
      FChunks.Add(std::make_unique<TChunkTEXT>(Body, Length));
    } else if (Name == "gAMA") {
      FChunks.Add(std::make_unique<TChunkGAMA>(Body, Length));
    } else {
      if (Type[0] >= 'A' && Type[0] <= 'Z') Fail(png_messages::UnknownCriticalChunk);
      FChunks.Add(std::make_unique<TChunk>(Name, Body, Length));   // tIME and other ancillary chunks
    }
  }
  if (!Header) Fail(png_messages::HeaderNotFirst);
  if (Header->ColorType() == pctPalette && !SeenPalette) Fail(png_messages::PaletteMissing);
  if (!SeenData) Fail(png_messages::NoImageData);
}

void TPNGImage::DecodeImageData(const uint8_t* Data) {
  const TChunkIHDR& H = Header();
  CheckedImageArea(H.Width(), H.Height());
  const int Bits = H.BitsPerPixel();
  const size_t Bpp = static_cast<size_t>(Bits >= 8 ? Bits / 8 : 1);
  const std::vector<TPass> Passes = PassesOf(H);

  // The inflated size the header asks for must be within reach of the compressed
  // bytes the file holds, before anything of that size is allocated.
  uint64_t Needed = 0, Have = 0;
  for (const TPass& P : Passes) Needed += (RowBytes(P.Width, Bits) + 1) * P.Height;
  for (const TSpan& S : FImageData) Have += S.Length;
  if (Needed > Have * MaxInflateRatio + 64) Fail(png_messages::CorruptedData);

  // The colour table with the palette alphas, and the colour key.
  std::array<uint32_t, 256> Palette;
  Palette.fill(OpaqueAlpha);
  png::TRowFormat Format;
  Format.ColorType = H.ColorType();
  Format.BitDepth = H.BitDepth();
  Format.Palette = Palette.data();
  if (H.ColorType() == pctPalette) {
    const auto& P = static_cast<const TChunkPLTE&>(*FChunks.Find("PLTE"));
    for (int I = 0; I < P.Count(); ++I) Palette[static_cast<size_t>(I)] = OpaqueAlpha | P.Entry(I);
  }
  if (FChunks.Has("tRNS")) {
    if (auto* T = dynamic_cast<const TChunkTRNS*>(FChunks.Find("tRNS"))) {
      FTransparent = true;
      if (H.ColorType() == pctPalette) {
        const auto& Alphas = T->PaletteAlphas();
        for (size_t I = 0; I < Alphas.size(); ++I) Palette[I] = (Palette[I] & PixelRGBMask) | (uint32_t{Alphas[I]} << 24);
      } else {
        Format.HasKey = true;
        Format.Key[0] = T->KeyRed();
        Format.Key[1] = T->KeyGreen();
        Format.Key[2] = T->KeyBlue();
      }
    }
  }
  if (H.ColorType() == pctGrayscaleAlpha || H.ColorType() == pctRGBAlpha) FTransparent = true;

  // Every pixel is written below (Adam7's passes cover them all).
  TAlphaImage Image(static_cast<int>(H.Width()), static_cast<int>(H.Height()), TAlphaImage::TNoFill());
  std::vector<std::pair<size_t, size_t>> Spans;
  Spans.reserve(FImageData.size());
  for (const TSpan& S : FImageData) Spans.emplace_back(S.Offset, S.Length);
  TInflater Inflater(Data, Spans);

  // Rows are inflated a block at a time (some 32 KiB), which keeps them in the cache
  // and zlib in its fast loop, then unfiltered in place, each on the row before it.
  constexpr size_t BlockBytes = 32768;
  const size_t MaxRow = static_cast<size_t>(RowBytes(H.Width(), Bits)) + 1;
  const size_t BlockRows = std::max<size_t>(1, BlockBytes / MaxRow);
  std::vector<uint8_t> Block(MaxRow * (BlockRows + 1));
  std::vector<uint32_t> Converted(H.InterlaceMethod() ? H.Width() : 0);
  for (const TPass& P : Passes) {
    const size_t Stride = static_cast<size_t>(RowBytes(P.Width, Bits)) + 1;
    const int W = static_cast<int>(P.Width);
    // Slot 0 holds the row above the block (zeros above the first row).
    std::memset(Block.data(), 0, Stride);
    for (uint32_t Y0 = 0; Y0 < P.Height;) {
      const uint32_t Rows = static_cast<uint32_t>(std::min<size_t>(BlockRows, P.Height - Y0));
      uint8_t* First = Block.data() + Stride;
      Inflater.Read(First, Stride * Rows);
      for (uint32_t R = 0; R < Rows; ++R) {
        uint8_t* Row = First + R * Stride;
        if (!png::Unfilter(Row[0], Row + 1, Row + 1 - Stride, Stride - 1, Bpp)) Fail(png_messages::UnknownFilter);
        const int OutY = P.Y0 + static_cast<int>(Y0 + R) * P.DY;
        if (P.DX == 1) {
          png::ConvertRow(Format, Row + 1, W, Image.ScanLine(OutY));
        } else {
          png::ConvertRow(Format, Row + 1, W, Converted.data());
          uint32_t* Out = Image.ScanLine(OutY);
          for (int X = 0; X < W; ++X) Out[P.X0 + X * P.DX] = Converted[static_cast<size_t>(X)];
        }
      }
      std::memcpy(Block.data(), First + (Rows - 1) * Stride, Stride);
      Y0 += Rows;
    }
  }
  FImage = std::move(Image);
}

} // namespace sumtrace
