/*
 * Builds GIF, PNG and JPEG files in memory from specs made in test code. EncodeGif writes the
 * screen descriptor, an optional global table and an optional loop extension. For each frame it
 * then writes an optional graphic control extension, a descriptor, an optional local table and LZW
 * data in sub-blocks. EncodePng filters each row, or each Adam7 pass, with the filter that gives
 * the smallest residuals, then deflates the result with zlib and wraps it in chunks through
 * PngChunk. EncodeJpeg hands RGB rows to libjpeg, which writes into a memory buffer.
 */
#include "tests/support/ImageWriters.h"

#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace sumtrace::test {

namespace {

// Little-endian, as GIF stores numbers: 300 gives the bytes 0x2C then 0x01, and only the low 16
// bits of V are kept.
void PutU16LE(std::string& S, int V) {
  S += static_cast<char>(V & 0xFF);
  S += static_cast<char>((V >> 8) & 0xFF);
}

void PutU32BE(std::string& S, uint32_t V) {
  for (int Shift = 24; Shift >= 0; Shift -= 8) S += static_cast<char>((V >> Shift) & 0xFF);
}

// Smallest bit count from 1 to 8 whose power of two holds Entries: 2 gives 1, 5 gives 3 (an
// 8-entry table), and anything above 256 is capped at 8.
int TableBits(size_t Entries) {
  int Bits = 1;
  while ((size_t{1} << Bits) < Entries && Bits < 8) ++Bits;
  return Bits;
}

// Writes exactly 2^Bits red-green-blue triples from 0x00RRGGBB values; missing entries are padded
// with black and surplus ones are dropped.
void PutColorTable(std::string& S, const std::vector<uint32_t>& Colors, int Bits) {
  for (size_t I = 0; I < (size_t{1} << Bits); ++I) {
    const uint32_t C = I < Colors.size() ? Colors[I] : 0;
    S += static_cast<char>((C >> 16) & 0xFF);
    S += static_cast<char>((C >> 8) & 0xFF);
    S += static_cast<char>(C & 0xFF);
  }
}

// A real LZW encoder (a dictionary of strings), so that benchmark files compress as
// GIF files do.
std::string EncodeLzw(const std::vector<uint8_t>& Pixels, int MinCodeSize) {
  // Clear and End take the two codes after the literal ones: MinCodeSize 2 gives Clear 4, End 5
  // and first new code 6, and codes start 3 bits wide.
  const int Clear = 1 << MinCodeSize, End = Clear + 1;
  // Dictionary as a flat table indexed by code * 256 + next byte; 4096 is the 12-bit code limit,
  // and -1 means that string has no such extension yet.
  std::vector<int> Child(4096 * 256, -1);   // (code, byte) -> code
  int Next = Clear + 2, CodeSize = MinCodeSize + 1;
  std::string Out;
  uint32_t Bits = 0;
  int Count = 0;
  // Codes are packed least significant bit first and whole bytes leave at once, so fewer than 8
  // bits wait and a 12-bit code still fits in 32 bits.
  auto Emit = [&](int Code) {
    Bits |= static_cast<uint32_t>(Code) << Count;
    Count += CodeSize;
    while (Count >= 8) {
      Out += static_cast<char>(Bits & 0xFF);
      Bits >>= 8;
      Count -= 8;
    }
  };
  auto Reset = [&] {
    std::fill(Child.begin(), Child.end(), -1);
    Next = Clear + 2;
    CodeSize = MinCodeSize + 1;
  };
  Emit(Clear);
  int Cur = -1;
  for (uint8_t P : Pixels) {
    if (Cur < 0) {
      Cur = P;
      continue;
    }
    // Cur is the code of the longest known string; if that string followed by P is known too, keep
    // extending.
    const int C = Child[static_cast<size_t>(Cur) * 256 + P];
    if (C >= 0) {
      Cur = C;
      continue;
    }
    // The extension is new: send Cur, add the extension as the next code, and start again from P.
    Emit(Cur);
    if (Next < 4096) {
      Child[static_cast<size_t>(Cur) * 256 + P] = Next++;
      // Width grows once Next passes the current limit: at 3 bits, adding code 8 makes Next 9, and
      // later codes use 4 bits.
      if (Next > (1 << CodeSize) && CodeSize < 12) ++CodeSize;
    } else {
      // With all 4096 codes used, a Clear at the old width tells the reader to restart its table,
      // and Reset does the same here.
      Emit(Clear);
      Reset();
    }
    Cur = P;
  }
  // Flushes the pending string; empty Pixels give just Clear and End.
  if (Cur >= 0) Emit(Cur);
  Emit(End);
  if (Count > 0) Out += static_cast<char>(Bits & 0xFF);
  return Out;
}

// GIF interlace order: every 8th row from 0, every 8th from 4, every 4th from 2, then every 2nd
// from 1, so a height of 5 gives rows 0, 4, 2, 1, 3. Px must hold W * H indices.
std::vector<uint8_t> InterlaceRows(const std::vector<uint8_t>& Px, int W, int H) {
  std::vector<uint8_t> Out;
  const int Starts[4] = {0, 4, 2, 1}, Steps[4] = {8, 8, 4, 2};
  for (int P = 0; P < 4; ++P)
    for (int Y = Starts[P]; Y < H; Y += Steps[P])
      Out.insert(Out.end(), Px.begin() + static_cast<ptrdiff_t>(Y) * W, Px.begin() + static_cast<ptrdiff_t>(Y + 1) * W);
  return Out;
}

// Ties go to A, then B: A 10, B 20, C 15 gives P 15 and distances 5, 5, 0, so C is chosen.
uint8_t Paeth(int A, int B, int C) {
  const int P = A + B - C, PA = std::abs(P - A), PB = std::abs(P - B), PC = std::abs(P - C);
  if (PA <= PB && PA <= PC) return static_cast<uint8_t>(A);
  return static_cast<uint8_t>(PB <= PC ? B : C);
}

// For each row, tries filter types 0 to 4 (none, left, up, average, Paeth) and keeps the one whose
// residual bytes, read as signed values, have the smallest total size. A residual of 200 counts as
// 56, and ties keep the lower type. Each output row is its type byte followed by the residuals,
// and the next row predicts from the unfiltered bytes.
void FilterRows(const uint8_t* Rows, size_t RowBytes, int Height, size_t Bpp, std::string& Raw) {
  std::vector<uint8_t> Prior(RowBytes, 0), Trial(RowBytes), Best(RowBytes);
  for (int Y = 0; Y < Height; ++Y) {
    const uint8_t* Row = Rows + static_cast<size_t>(Y) * RowBytes;
    uint64_t BestSum = UINT64_MAX;
    int BestType = 0;
    for (int F = 0; F < 5; ++F) {
      uint64_t Sum = 0;
      for (size_t I = 0; I < RowBytes; ++I) {
        const int A = I >= Bpp ? Row[I - Bpp] : 0, B = Prior[I], C = I >= Bpp ? Prior[I - Bpp] : 0;
        const int Pred = F == 1 ? A : F == 2 ? B : F == 3 ? (A + B) / 2 : F == 4 ? Paeth(A, B, C) : 0;
        Trial[I] = static_cast<uint8_t>(Row[I] - Pred);
        Sum += Trial[I] < 128 ? Trial[I] : 256 - Trial[I];
      }
      if (Sum < BestSum) BestSum = Sum, BestType = F, Best = Trial;
    }
    Raw += static_cast<char>(BestType);
    Raw.append(reinterpret_cast<const char*>(Best.data()), RowBytes);
    Prior.assign(Row, Row + RowBytes);
  }
}

} // namespace

std::string EncodeGif(const TGifSpec& Spec) {
  std::string S = "GIF89a";
  PutU16LE(S, Spec.Width);
  PutU16LE(S, Spec.Height);
  // The size is at least 2, so an empty or single-colour table still gives 1 bit. With 5 colours
  // GBits is 3 and the flags byte is 0x82, marking an 8-entry table.
  const int GBits = TableBits(std::max<size_t>(2, Spec.GlobalColors.size()));
  S += static_cast<char>(Spec.GlobalColors.empty() ? 0 : (0x80 | (GBits - 1)));
  S += '\0';
  S += '\0';
  if (!Spec.GlobalColors.empty()) PutColorTable(S, Spec.GlobalColors, GBits);
  if (Spec.LoopCount >= 0) {
    S += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
    PutU16LE(S, Spec.LoopCount);
    S += '\0';
  }
  for (const TGifFrameSpec& F : Spec.Frames) {
    if (F.GraphicControl) {
      S += "\x21\xF9\x04";
      // Disposal sits in bits 2 to 4, and bit 0 says a transparent index follows: disposal 2 with
      // a transparent index gives 0x09.
      S += static_cast<char>(((F.Disposal & 7) << 2) | (F.TransparentIndex >= 0 ? 1 : 0));
      PutU16LE(S, F.DelayCs);
      S += static_cast<char>(F.TransparentIndex >= 0 ? F.TransparentIndex : 0);
      S += '\0';
    }
    S += ',';
    PutU16LE(S, F.Left);
    PutU16LE(S, F.Top);
    PutU16LE(S, F.Width);
    PutU16LE(S, F.Height);
    const int LBits = TableBits(std::max<size_t>(2, F.LocalColors.size()));
    S += static_cast<char>((F.LocalColors.empty() ? 0 : (0x80 | (LBits - 1))) | (F.Interlaced ? 0x40 : 0));
    if (!F.LocalColors.empty()) PutColorTable(S, F.LocalColors, LBits);
    // The LZW start size is the bit count of the table the frame uses, at least 2; the data must
    // be encoded with the same size that is written here.
    const int MinCode = std::max(2, F.LocalColors.empty() ? GBits : LBits);
    S += static_cast<char>(MinCode);
    const std::string Data = EncodeLzw(F.Interlaced ? InterlaceRows(F.Indices, F.Width, F.Height) : F.Indices, MinCode);
    // Sub-blocks of at most 255 bytes, each after its length: 600 bytes go out as 255, 255 and 90,
    // then a zero-length terminator.
    for (size_t I = 0; I < Data.size(); I += 255) {
      const size_t N = std::min<size_t>(255, Data.size() - I);
      S += static_cast<char>(N);
      S.append(Data, I, N);
    }
    S += '\0';
  }
  S += ';';
  return S;
}

// Length counts the data only, while the CRC covers type and data; any type and data are accepted,
// so tests can build damaged chunks.
std::string PngChunk(const std::string& Type, const std::string& Data) {
  std::string S;
  PutU32BE(S, static_cast<uint32_t>(Data.size()));
  const std::string Body = Type + Data;
  S += Body;
  PutU32BE(S, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(Body.data()), static_cast<uInt>(Body.size()))));
  return S;
}

std::string EncodePng(const TPngSpec& Spec) {
  // Bytes per pixel at 8 bits per sample: type 2 has 3, 4 has 2 and 6 has 4, while 0, 3 and any
  // other value have 1.
  const int Channels = Spec.ColorType == 2 ? 3 : Spec.ColorType == 4 ? 2 : Spec.ColorType == 6 ? 4 : 1;
  const size_t Bpp = static_cast<size_t>(Channels);
  std::string Raw;
  if (!Spec.Interlaced) {
    FilterRows(Spec.Samples.data(), Bpp * static_cast<size_t>(Spec.Width), Spec.Height, Bpp, Raw);
  } else {
    // Adam7 passes as {x, y} start and step. Each pass is gathered into its own small image and
    // filtered with a fresh zero prior row. In a 3x3 picture the second pass starts at x 4, has no
    // columns and writes nothing.
    static const int Start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static const int Step[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    for (int P = 0; P < 7; ++P) {
      std::vector<uint8_t> Pass;
      int PW = 0, PH = 0;
      for (int Y = Start[P][1]; Y < Spec.Height; Y += Step[P][1], ++PH) {
        PW = 0;
        for (int X = Start[P][0]; X < Spec.Width; X += Step[P][0], ++PW) {
          const uint8_t* Px = Spec.Samples.data() + (static_cast<size_t>(Y) * static_cast<size_t>(Spec.Width) + static_cast<size_t>(X)) * Bpp;
          Pass.insert(Pass.end(), Px, Px + Bpp);
        }
      }
      if (PW > 0 && PH > 0) FilterRows(Pass.data(), Bpp * static_cast<size_t>(PW), PH, Bpp, Raw);
    }
  }
  uLongf Len = compressBound(static_cast<uLong>(Raw.size()));
  std::string Packed(Len, '\0');
  compress2(reinterpret_cast<Bytef*>(Packed.data()), &Len, reinterpret_cast<const Bytef*>(Raw.data()),
            static_cast<uLong>(Raw.size()), Spec.Level);
  Packed.resize(Len);

  std::string File("\x89PNG\r\n\x1a\n", 8);
  std::string Header;
  PutU32BE(Header, static_cast<uint32_t>(Spec.Width));
  PutU32BE(Header, static_cast<uint32_t>(Spec.Height));
  // Bit depth 8, then compression and filter methods 0, then the interlace method.
  Header += '\x08';
  Header += static_cast<char>(Spec.ColorType);
  Header += '\0';
  Header += '\0';
  Header += static_cast<char>(Spec.Interlaced ? 1 : 0);
  File += PngChunk("IHDR", Header);
  if (!Spec.Palette.empty()) {
    std::string P;
    for (uint32_t C : Spec.Palette) {
      P += static_cast<char>((C >> 16) & 0xFF);
      P += static_cast<char>((C >> 8) & 0xFF);
      P += static_cast<char>(C & 0xFF);
    }
    File += PngChunk("PLTE", P);
  }
  if (!Spec.TransparencyBytes.empty())
    File += PngChunk("tRNS", std::string(Spec.TransparencyBytes.begin(), Spec.TransparencyBytes.end()));
  // Image data in chunks of 8 KiB, as common writers split it.
  for (size_t I = 0; I < Packed.size() || I == 0; I += 8192) {
    File += PngChunk("IDAT", Packed.substr(I, 8192));
    if (Packed.empty()) break;
  }
  File += PngChunk("IEND", "");
  return File;
}

std::string EncodeJpeg(const std::vector<uint32_t>& Pixels, int Width, int Height, int Quality) {
  jpeg_compress_struct Info;
  jpeg_error_mgr Err;
  Info.err = jpeg_std_error(&Err);
  jpeg_create_compress(&Info);
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  jpeg_mem_dest(&Info, &Buffer, &Size);
  Info.image_width = static_cast<JDIMENSION>(Width);
  Info.image_height = static_cast<JDIMENSION>(Height);
  Info.input_components = 3;
  Info.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour settings above must come first; TRUE in
  // jpeg_set_quality keeps the quantisation tables baseline.
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, Quality, TRUE);
  jpeg_start_compress(&Info, TRUE);
  std::vector<uint8_t> Row(static_cast<size_t>(Width) * 3);
  while (Info.next_scanline < Info.image_height) {
    const uint32_t* Src = Pixels.data() + static_cast<size_t>(Info.next_scanline) * static_cast<size_t>(Width);
    for (int X = 0; X < Width; ++X) {
      Row[3 * static_cast<size_t>(X)] = static_cast<uint8_t>(Src[X] >> 16);
      Row[3 * static_cast<size_t>(X) + 1] = static_cast<uint8_t>(Src[X] >> 8);
      Row[3 * static_cast<size_t>(X) + 2] = static_cast<uint8_t>(Src[X]);
    }
    JSAMPROW R = Row.data();
    jpeg_write_scanlines(&Info, &R, 1);
  }
  // Buffer and Size hold the whole file only once compression is finished; it is then copied out
  // and the buffer freed.
  jpeg_finish_compress(&Info);
  std::string Out(reinterpret_cast<char*>(Buffer), Size);
  jpeg_destroy_compress(&Info);
  std::free(Buffer);
  return Out;
}

} // namespace sumtrace::test
