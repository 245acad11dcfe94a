/*
 * Decodes BMP files into 0x00RRGGBB pixels and encodes bitmaps as 24-bit BMP. TBmpDecoder reads
 * the file header, then the info header in its 12-byte core form or a longer form, then the
 * palette or colour masks. After that it reads either uncompressed rows or RLE4/RLE8 data. All
 * reads go through TByteReader, which raises EInvalidGraphic instead of reading past the end.
 * Sizes, bit depths and compression are checked before the pixels are allocated.
 */
#include "platform/gfx/BmpCodec.h"

#include <algorithm>
#include <bit>

#include "platform/gfx/Bitmap.h"

namespace sumtrace {

namespace {

constexpr int MaxSide = 32767;
// Checked besides the per-side limit, since two sides of 32767 would give about a billion pixels.
constexpr uint64_t MaxPixels = uint64_t{1} << 26;   // 64 M pixels, 256 MiB of memory

[[noreturn]] void Invalid(const char* Why) {
  throw EInvalidGraphic(std::string("Bitmap image is not valid: ") + Why);
}

// Reads little-endian values from a byte block and never past its end.
class TByteReader {
public:
  TByteReader(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
  size_t Pos() const { return FPos; }
  size_t Size() const { return FSize; }
  size_t Left() const { return FSize - FPos; }
  bool AtEnd() const { return FPos >= FSize; }
  // Seek may land exactly on the end, where any later read then fails.
  void Seek(uint64_t Pos) {
    if (Pos > FSize) Invalid("offset past the end of the file");
    FPos = static_cast<size_t>(Pos);
  }
  void Need(uint64_t Count) const {
    if (Count > Left()) Invalid("file is cut short");
  }
  uint8_t U8() {
    Need(1);
    return FData[FPos++];
  }
  uint16_t U16() {
    Need(2);
    uint16_t V = static_cast<uint16_t>(FData[FPos] | (FData[FPos + 1] << 8));
    FPos += 2;
    return V;
  }
  uint32_t U32() {
    Need(4);
    uint32_t V = static_cast<uint32_t>(FData[FPos]) | (static_cast<uint32_t>(FData[FPos + 1]) << 8) |
                 (static_cast<uint32_t>(FData[FPos + 2]) << 16) | (static_cast<uint32_t>(FData[FPos + 3]) << 24);
    FPos += 4;
    return V;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // A view of Count bytes at the current position, which then moves past them.
  const uint8_t* Take(uint64_t Count) {
    Need(Count);
    const uint8_t* P = FData + FPos;
    FPos += static_cast<size_t>(Count);
    return P;
  }

private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

// One colour channel of a bit-field pixel, scaled to 8 bits.
struct TChannel {
  uint32_t Mask = 0;
  int Shift = 0;
  uint64_t Max = 0;

  void Init(uint32_t M) {
    if (M == 0) Invalid("empty colour mask");
    Mask = M;
    Shift = std::countr_zero(M);
    const uint32_t Bits = M >> Shift;
    // After the shift, a mask without gaps is all ones (2^k - 1), so adding 1 clears every bit.
    // 0x7C00 gives 0x1F and passes; 0x5 gives 5 & 6 = 4 and is rejected.
    if ((Bits & (Bits + 1)) != 0) Invalid("colour mask with gaps");
    Max = Bits;
  }
  uint32_t Get(uint32_t Px) const {
    const uint64_t V = (Px & Mask) >> Shift;
    // Rounds V*255/Max to the nearest integer. A 5-bit value of 16 gives (8160 + 31) / 62 = 132.
    return static_cast<uint32_t>((V * 255 * 2 + Max) / (2 * Max));
  }
};

struct THeader {
  int Width = 0;
  int Height = 0;
  bool TopDown = false;
  int Bits = 0;
  uint32_t Compression = 0;
  uint32_t ColorsUsed = 0;
  uint32_t Masks[3] = {0, 0, 0};
  bool HasMasks = false;
};

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

class TBmpDecoder {
public:
  TBmpDecoder(const uint8_t* Data, size_t Size) : R(Data, Size) {}

  TDecodedBmp Run() {
    if (R.U8() != 'B' || R.U8() != 'M') Invalid("not a BM file");
    R.U32();   // file size: often wrong, never needed
    R.U32();   // reserved
    // The offset of the pixel data from the start of the file.
    const uint32_t OffBits = R.U32();
    ReadHeader();
    ReadPalette();
    uint64_t PixelStart = OffBits;
    // An offset of 0 means the pixels follow the palette.
    if (OffBits == 0) PixelStart = R.Pos();
    if (PixelStart < R.Pos() && OffBits != 0) {
      // Some writers count the pixel offset from the wrong place; the palette end
      // is the only sound alternative.
      PixelStart = R.Pos();
    }
    R.Seek(PixelStart);
    Out.Width = H.Width;
    Out.Height = H.Height;
    // Pixels that the decoder does not write stay 0, which is black.
    Out.Pixels.assign(static_cast<size_t>(H.Width) * static_cast<size_t>(H.Height), 0);
    if (H.Compression == BI_RLE8 || H.Compression == BI_RLE4)
      DecodeRle(H.Compression == BI_RLE4);
    else
      DecodeRows();
    return std::move(Out);
  }

private:
  void ReadHeader() {
    const size_t HeaderStart = R.Pos();
    const uint32_t Size = R.U32();
    switch (Size) {
      // 12 is the core header; the other sizes are info headers of various lengths.
      case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124: break;
      default: Invalid("unknown header size");
    }
    FCore = Size == 12;
    int64_t W, Ht;
    if (FCore) {
      // The core header has unsigned 16-bit sizes, so its height is never negative.
      W = R.U16();
      Ht = R.U16();
    } else {
      W = R.I32();
      Ht = R.I32();
    }
    if (R.U16() != 1) Invalid("planes is not 1");
    H.Bits = R.U16();
    if (Size >= 40) {
      H.Compression = R.U32();
      R.U32();   // image size: may be 0 or wrong
      R.U32();   // densities
      R.U32();
      H.ColorsUsed = R.U32();
      R.U32();   // important colours
    }
    if (Size >= 52) {
      for (uint32_t& M : H.Masks) M = R.U32();
      H.HasMasks = true;
    }
    // Jumps past header fields that are not read, such as the colour-space data in the longer
    // headers.
    R.Seek(HeaderStart + Size);
    if ((H.Compression == BI_BITFIELDS || H.Compression == BI_ALPHABITFIELDS) && !H.HasMasks) {
      if (Size != 40) Invalid("bit fields without masks");
      // The masks follow a short header (an alpha mask too for alpha bit fields).
      for (uint32_t& M : H.Masks) M = R.U32();
      if (H.Compression == BI_ALPHABITFIELDS) R.U32();
      H.HasMasks = true;
    }

    if (W <= 0) Invalid("width is not positive");
    // Negating INT32_MIN would overflow.
    if (Ht == INT32_MIN) Invalid("height out of range");
    // A negative height marks rows stored from the top down.
    H.TopDown = Ht < 0;
    if (Ht < 0) Ht = -Ht;
    // Computed in 64 bits so that the product cannot overflow.
    if (W > MaxSide || Ht > MaxSide || static_cast<uint64_t>(W) * static_cast<uint64_t>(Ht) > MaxPixels)
      Invalid("picture too large");
    H.Width = static_cast<int>(W);
    H.Height = static_cast<int>(Ht);

    switch (H.Compression) {
      case BI_RGB:
        if (H.Bits != 1 && H.Bits != 4 && H.Bits != 8 && H.Bits != 16 && H.Bits != 24 && H.Bits != 32)
          Invalid("unsupported bits per pixel");
        break;
      case BI_RLE8:
        if (H.Bits != 8) Invalid("RLE8 needs 8 bits per pixel");
        break;
      case BI_RLE4:
        if (H.Bits != 4) Invalid("RLE4 needs 4 bits per pixel");
        break;
      case BI_BITFIELDS:
      case BI_ALPHABITFIELDS:
        if (H.Bits != 16 && H.Bits != 32) Invalid("bit fields need 16 or 32 bits per pixel");
        break;
      default: Invalid("unsupported compression");
    }
    if (H.TopDown && (H.Compression == BI_RLE8 || H.Compression == BI_RLE4)) Invalid("compressed top-down picture");
    if (H.Bits == 16 || H.Bits == 32) {
      const bool Fields = H.Compression == BI_BITFIELDS || H.Compression == BI_ALPHABITFIELDS;
      if (!Fields) {
        // Without bit fields, 16-bit pixels are 5-5-5, and 32-bit pixels are 8-8-8 with the top
        // byte ignored.
        if (H.Bits == 16) {
          H.Masks[0] = 0x7C00, H.Masks[1] = 0x03E0, H.Masks[2] = 0x001F;
        } else {
          H.Masks[0] = 0xFF0000, H.Masks[1] = 0xFF00, H.Masks[2] = 0xFF;
        }
      }
      // 16-bit pixels are read as 16-bit words, so a wider mask would select bits that are never
      // present.
      if (H.Bits == 16)
        for (uint32_t M : H.Masks)
          if (M > 0xFFFF) Invalid("colour mask wider than the pixel");
      for (int I = 0; I < 3; ++I) Channels[I].Init(H.Masks[I]);
    }
  }

  void ReadPalette() {
    if (H.Bits > 8) return;
    const uint32_t Max = 1u << H.Bits;
    // ColorsUsed 0 means the full 2^Bits entries.
    uint32_t Count = H.ColorsUsed == 0 ? Max : H.ColorsUsed;
    if (Count > Max) Invalid("palette larger than the pixels can address");
    // Core palettes use 3-byte entries, and the others use 4 bytes with a spare fourth byte.
    // Entries are stored blue, green, red.
    const uint32_t Entry = FCore ? 3 : 4;
    const uint8_t* P = R.Take(static_cast<uint64_t>(Count) * Entry);
    Palette.assign(Max, 0);   // indices past the palette show black
    for (uint32_t I = 0; I < Count; ++I, P += Entry)
      Palette[I] = (static_cast<uint32_t>(P[2]) << 16) | (static_cast<uint32_t>(P[1]) << 8) | P[0];
  }

  uint32_t* RowPtr(int FileRow) {
    // Rows are stored bottom up unless TopDown is set, so file row 0 is then the picture's last
    // row.
    const int Y = H.TopDown ? FileRow : H.Height - 1 - FileRow;
    return Out.Pixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(H.Width);
  }

  void DecodeRows() {
    // Rows are padded to a multiple of 4 bytes. For example, 3 pixels at 24 bits take 9 bytes,
    // which round up to 12.
    const uint64_t Stride = (static_cast<uint64_t>(H.Width) * static_cast<uint64_t>(H.Bits) + 31) / 32 * 4;
    // Checks that all rows are present before decoding any of them.
    R.Need(Stride * static_cast<uint64_t>(H.Height));
    for (int Row = 0; Row < H.Height; ++Row) {
      const uint8_t* Src = R.Take(Stride);
      uint32_t* Dst = RowPtr(Row);
      for (int X = 0; X < H.Width; ++X) {
        switch (H.Bits) {
          // The leftmost pixel is in the highest bit. With 4 bits per pixel, it is in the high
          // nibble.
          case 1: Dst[X] = Palette[(Src[X >> 3] >> (7 - (X & 7))) & 1]; break;
          case 4: Dst[X] = Palette[(Src[X >> 1] >> ((X & 1) ? 0 : 4)) & 15]; break;
          case 8: Dst[X] = Palette[Src[X]]; break;
          case 24: {
            const uint8_t* P = Src + 3 * static_cast<size_t>(X);
            Dst[X] = (static_cast<uint32_t>(P[2]) << 16) | (static_cast<uint32_t>(P[1]) << 8) | P[0];
            break;
          }
          // 16-bit and 32-bit pixels are little-endian words, split into channels by the masks.
          case 16: Dst[X] = Fields(static_cast<uint32_t>(Src[2 * X] | (Src[2 * X + 1] << 8))); break;
          default: {
            const uint8_t* P = Src + 4 * static_cast<size_t>(X);
            Dst[X] = Fields(static_cast<uint32_t>(P[0]) | (static_cast<uint32_t>(P[1]) << 8) |
                            (static_cast<uint32_t>(P[2]) << 16) | (static_cast<uint32_t>(P[3]) << 24));
            break;
          }
        }
      }
    }
  }

  uint32_t Fields(uint32_t Px) const {
    return (Channels[0].Get(Px) << 16) | (Channels[1].Get(Px) << 8) | Channels[2].Get(Px);
  }

  // Run-length data: runs and literal blocks that never write outside the picture;
  // pixels the data skips stay black. Data that ends early ends the picture.
  void DecodeRle(bool Four) {
    int X = 0, Row = 0;
    auto Put = [&](uint8_t Index) {
      if (X < H.Width && Row < H.Height) RowPtr(Row)[X] = Palette[Index];
      ++X;
    };
    // Each code is two bytes, so fewer than two bytes left ends decoding.
    while (Row < H.Height && R.Left() >= 2) {
      const uint8_t Count = R.U8(), Value = R.U8();
      if (Count > 0) {
        for (int I = 0; I < Count && X < H.Width; ++I)
          Put(Four ? static_cast<uint8_t>((I & 1) ? (Value & 15) : (Value >> 4)) : Value);
        continue;
      }
      if (Value == 0) {   // end of line
        X = 0;
        ++Row;
      } else if (Value == 1) {   // end of picture
        break;
      } else if (Value == 2) {   // move right and up
        // Moves X right and Row on. Rows count from the bottom in the file, so this moves up in
        // the picture, and Put drops any pixel that lands outside.
        if (R.Left() < 2) break;
        X += R.U8();
        Row += R.U8();
      } else {   // a literal block, padded to an even number of bytes
        // In RLE4, a literal of Value pixels takes half as many bytes, rounded up. Five pixels
        // take 3 bytes, padded to 4.
        const uint32_t Bytes = Four ? (Value + 1u) / 2u : Value;
        // A literal that is cut short ends the picture.
        if (R.Left() < Bytes + (Bytes & 1u)) break;
        const uint8_t* P = R.Take(Bytes + (Bytes & 1u));
        for (int I = 0; I < Value; ++I) {
          if (X >= H.Width) break;
          Put(Four ? static_cast<uint8_t>((I & 1) ? (P[I / 2] & 15) : (P[I / 2] >> 4)) : P[I]);
        }
      }
    }
  }

  TByteReader R;
  THeader H;
  bool FCore = false;
  std::vector<uint32_t> Palette;
  TChannel Channels[3];
  TDecodedBmp Out;
};

void PutU16(std::string& S, uint32_t V) {
  S += static_cast<char>(V & 0xFF);
  S += static_cast<char>((V >> 8) & 0xFF);
}

void PutU32(std::string& S, uint32_t V) {
  // Writes the low 16 bits first, which makes the value little-endian.
  PutU16(S, V & 0xFFFF);
  PutU16(S, V >> 16);
}

} // namespace

TDecodedBmp DecodeBmp(const uint8_t* Data, size_t Size) {
  // Checked here so that a null or empty block gets its own reason.
  if (!Data || Size == 0) Invalid("empty file");
  return TBmpDecoder(Data, Size).Run();
}

std::string EncodeBmp(const TBitmap& Bitmap) {
  const uint32_t W = static_cast<uint32_t>(Bitmap.Width()), H = static_cast<uint32_t>(Bitmap.Height());
  // Each row of 3 bytes per pixel is padded to a multiple of 4, so a width of 1 gives 4 bytes.
  const uint32_t Stride = (W * 3 + 3) / 4 * 4;
  const uint32_t ImageSize = Stride * H;
  std::string S;
  S.reserve(54 + ImageSize);
  S += "BM";
  PutU32(S, 54 + ImageSize);
  PutU32(S, 0);
  // 54 is the 14-byte file header plus the 40-byte info header, so the pixels follow the headers
  // directly.
  PutU32(S, 54);
  PutU32(S, 40);
  PutU32(S, W);
  // A positive height, so rows are stored bottom up, as the loop below writes them.
  PutU32(S, H);
  PutU16(S, 1);
  PutU16(S, 24);
  PutU32(S, BI_RGB);
  PutU32(S, ImageSize);
  PutU32(S, 3780);   // 96 pixels per inch
  PutU32(S, 3780);
  PutU32(S, 0);
  PutU32(S, 0);
  for (uint32_t Row = 0; Row < H; ++Row) {
    const uint32_t* Src = Bitmap.ScanLine(static_cast<int>(H - 1 - Row));
    for (uint32_t X = 0; X < W; ++X) {
      // Bytes go blue, green, red, taking the low byte of the pixel word first.
      S += static_cast<char>(Src[X] & 0xFF);
      S += static_cast<char>((Src[X] >> 8) & 0xFF);
      S += static_cast<char>((Src[X] >> 16) & 0xFF);
    }
    S.append(Stride - W * 3, '\0');
  }
  return S;
}

} // namespace sumtrace
