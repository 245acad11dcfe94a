/*
 * Parses an X window dump held whole in memory. It reads 32-bit big-endian header words and
 * accepts only format 2 with 24 or 32 bits per pixel and a size of 1..16384 in each direction. It
 * then skips the header and colour table and unpacks each pixel through the channel masks into Out
 * as 0x00RRGGBB.
 */
#include "tests/support/XwdImage.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace sumtrace::test {

bool ReadXwd(const std::string& FileName, TBitmap& Out) {
  std::ifstream F(FileName, std::ios::binary);
  std::vector<uint8_t> D((std::istreambuf_iterator<char>(F)), std::istreambuf_iterator<char>());
  if (D.size() < 100) return false;
  // Field(I) is header word I: the four bytes at offset 4*I, most significant first. The 100-byte
  // check keeps indices 0..24 in range.
  auto Field = [&D](size_t I) {
    const uint8_t* P = &D[I * 4];
    return (uint32_t(P[0]) << 24) | (uint32_t(P[1]) << 16) | (uint32_t(P[2]) << 8) | uint32_t(P[3]);
  };
  uint32_t HeaderSize = Field(0), Format = Field(2), Width = Field(4), Height = Field(5), ByteOrder = Field(7),
           Bpp = Field(11), Stride = Field(12), RedMask = Field(14), GreenMask = Field(15), BlueMask = Field(16),
           Colors = Field(19);
  if (Format != 2 || (Bpp != 32 && Bpp != 24) || Width == 0 || Height == 0 || Width > 16384 || Height > 16384)
    return false;
  // Pixel rows start after the header plus Colors table entries of 12 bytes each.
  uint64_t Start = uint64_t(HeaderSize) + uint64_t(Colors) * 12;
  if (Start + uint64_t(Stride) * Height > D.size() || Stride < Width * (Bpp / 8)) return false;
  // Counts the mask's trailing zero bits, so 0x00FF0000 gives 16. A zero mask gives 0.
  auto Shift = [](uint32_t Mask) {
    int S = 0;
    while (Mask && !(Mask & 1)) Mask >>= 1, ++S;
    return S;
  };
  int RS = Shift(RedMask), GS = Shift(GreenMask), BS = Shift(BlueMask);
  Out.SetSize(int(Width), int(Height));
  for (uint32_t Y = 0; Y < Height; ++Y) {
    const uint8_t* Row = &D[Start + uint64_t(Y) * Stride];
    for (uint32_t X = 0; X < Width; ++X) {
      const uint8_t* P = Row + X * (Bpp / 8);
      // Byte order 0 stores the least significant byte first.
      uint32_t V = 0;
      int N = int(Bpp / 8);
      // With pixel bytes 11 22 33, byte order 0 gives 0x332211 and any other order gives 0x112233.
      for (int K = 0; K < N; ++K) V = ByteOrder == 0 ? V | (uint32_t(P[K]) << (8 * K)) : (V << 8) | P[K];
      uint32_t R = (V & RedMask) >> RS, G = (V & GreenMask) >> GS, B = (V & BlueMask) >> BS;
      Out.ScanLine(int(Y))[X] = (R << 16) | (G << 8) | B;
    }
  }
  return true;
}

} // namespace sumtrace::test
