/*
 * Builds a PNG in memory from 32-bit pixel words. Each row is split into channel bytes and given
 * whichever of the five PNG filters yields the smallest-looking output, and the filtered rows are
 * deflated by zlib into a single IDAT chunk. PutChunk frames each chunk with its length and CRC,
 * and EncodePng writes the signature, IHDR, IDAT and IEND in that order.
 */
#include "platform/gfx/PngEncoder.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "platform/gfx/Bitmap.h"

namespace sumtrace {

namespace {

void PutU32(std::string& Out, uint32_t V) {
  // Most significant byte first, as PNG stores its integers.
  Out += static_cast<char>(V >> 24);
  Out += static_cast<char>(V >> 16);
  Out += static_cast<char>(V >> 8);
  Out += static_cast<char>(V);
}

void PutChunk(std::string& Out, const char* Type, const std::string& Data) {
  PutU32(Out, static_cast<uint32_t>(Data.size()));
  const size_t Start = Out.size();
  Out.append(Type, 4);
  Out += Data;
  // The CRC covers the type and the data but not the length, which is why Start is taken after the
  // length is written.
  const uLong Crc = crc32(0L, reinterpret_cast<const Bytef*>(Out.data() + Start), static_cast<uInt>(Out.size() - Start));
  PutU32(Out, static_cast<uint32_t>(Crc));
}

uint8_t Paeth(int A, int B, int C) {
  const int P = A + B - C, PA = std::abs(P - A), PB = std::abs(P - B), PC = std::abs(P - C);
  // Ties go to A, then B, then C.
  if (PA <= PB && PA <= PC) return static_cast<uint8_t>(A);
  return static_cast<uint8_t>(PB <= PC ? B : C);
}

// Applies filter F to Row (with Prior the unfiltered row above, zeros for the first).
void FilterRow(int F, const uint8_t* Row, const uint8_t* Prior, size_t N, size_t Bpp, uint8_t* Out) {
  for (size_t I = 0; I < N; ++I) {
    // A is the byte one pixel to the left in the same channel, B the byte above and C the one
    // above-left; bytes before the row start count as zero.
    const int A = I >= Bpp ? Row[I - Bpp] : 0, B = Prior[I], C = I >= Bpp ? Prior[I - Bpp] : 0;
    int Pred = 0;
    switch (F) {
      case 1: Pred = A; break;
      case 2: Pred = B; break;
      case 3: Pred = (A + B) / 2; break;
      case 4: Pred = Paeth(A, B, C); break;
      default: break;
    }
    // The subtraction wraps modulo 256: a byte of 10 with prediction 250 gives 16.
    Out[I] = static_cast<uint8_t>(Row[I] - Pred);
  }
}

// Encodes pixel words as 8-bit RGB, or RGBA with the alpha in the words' top byte.
std::string EncodePng(const uint32_t* Pixels, int Width, int Height, bool Alpha) {
  if (Width <= 0 || Height <= 0 || !Pixels) throw EInvalidGraphic("An empty picture cannot be saved as PNG");
  const size_t Bpp = Alpha ? 4 : 3;
  const size_t N = static_cast<size_t>(Width) * Bpp;
  // Each row takes one filter-type byte followed by its N filtered bytes.
  std::vector<uint8_t> Raw((N + 1) * static_cast<size_t>(Height));
  std::vector<uint8_t> Row(N), Prior(N, 0), Trial(N);
  for (int Y = 0; Y < Height; ++Y) {
    const uint32_t* Src = Pixels + static_cast<size_t>(Y) * static_cast<size_t>(Width);
    for (size_t X = 0; X < static_cast<size_t>(Width); ++X) {
      Row[Bpp * X] = static_cast<uint8_t>(Src[X] >> 16);
      Row[Bpp * X + 1] = static_cast<uint8_t>(Src[X] >> 8);
      Row[Bpp * X + 2] = static_cast<uint8_t>(Src[X]);
      if (Alpha) Row[Bpp * X + 3] = static_cast<uint8_t>(Src[X] >> 24);
    }
    // The filter whose output has the smallest sum of absolute (signed) values
    // usually compresses best.
    uint8_t* Dst = Raw.data() + static_cast<size_t>(Y) * (N + 1);
    uint64_t Best = UINT64_MAX;
    for (int F = 0; F < 5; ++F) {
      FilterRow(F, Row.data(), Prior.data(), N, Bpp, Trial.data());
      uint64_t Sum = 0;
      // Each byte is read as signed, so 250 counts as 6; with the strict comparison below, ties
      // keep the lower filter number.
      for (uint8_t V : Trial) Sum += static_cast<uint64_t>(V < 128 ? V : 256 - V);
      if (Sum < Best) {
        Best = Sum;
        Dst[0] = static_cast<uint8_t>(F);
        std::copy(Trial.begin(), Trial.end(), Dst + 1);
      }
    }
    // Prior now holds this row unfiltered; the old Prior left in Row is overwritten in full on the
    // next row.
    Prior.swap(Row);
  }
  // compressBound gives the worst-case output size, and compress2 shrinks Size to the bytes
  // actually written, at level 6.
  uLongf Size = compressBound(static_cast<uLong>(Raw.size()));
  std::string Compressed(Size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(Compressed.data()), &Size, Raw.data(), static_cast<uLong>(Raw.size()), 6) != Z_OK)
    throw EInvalidGraphic("The picture could not be compressed");
  Compressed.resize(Size);

  std::string Out("\x89PNG\r\n\x1a\n", 8);
  std::string Header;
  PutU32(Header, static_cast<uint32_t>(Width));
  PutU32(Header, static_cast<uint32_t>(Height));
  // 8 bits, RGB or RGBA, deflate, adaptive filters, no interlace
  Header += std::string(Alpha ? "\x08\x06\x00\x00\x00" : "\x08\x02\x00\x00\x00", 5);
  PutChunk(Out, "IHDR", Header);
  PutChunk(Out, "IDAT", Compressed);
  PutChunk(Out, "IEND", {});
  return Out;
}

} // namespace

std::string EncodePngRgb(const uint32_t* Pixels, int Width, int Height) {
  return EncodePng(Pixels, Width, Height, false);
}

std::string EncodePngRgba(const uint32_t* Pixels, int Width, int Height) {
  return EncodePng(Pixels, Width, Height, true);
}

} // namespace sumtrace
