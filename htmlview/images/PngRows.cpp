/*
 * Turns one inflated PNG row into pixels in two steps: Unfilter undoes the row's filter in place
 * using the already-decoded row above, then ConvertRow expands the samples to 32-bit words with
 * alpha in the top byte and red, green, blue below. Unfilter picks a template specialised on bytes
 * per pixel, so the filter loops work on whole pixels. ConvertRow picks a path by colour type and
 * bit depth, reading colour keys and palette alphas from the TRowFormat the caller fills. Rows
 * must be unfiltered in order, since each filter reads the previous row's decoded bytes.
 */
#include "htmlview/images/PngRows.h"

#include <cstdlib>
#include <cstring>

namespace sumtrace::png {

namespace {

inline uint8_t PaethPredict(int A, int B, int C) {
  // Of left (A), above (B) and upper left (C), the one nearest to A + B - C; ties
  // prefer A, then B.
  int P = B - C, PC = A - C;
  // Distances from the estimate A+B-C: to A it is |B-C|, to B |A-C|, to C |A+B-2C|.
  int PA = std::abs(P), PB = std::abs(PC);
  PC = std::abs(P + PC);
  // Example: A 10, B 20, C 12 give PA 8, PB 2 and PC 6; B is nearest, so 20 is returned.
  if (PB < PA) PA = PB, A = B;
  if (PC < PA) A = C;
  return static_cast<uint8_t>(A);
}

// The filters with the pixel size known at compile time, so the loops unroll.
template <size_t Bpp>
void UnfilterSub(uint8_t* Row, size_t Count) {
  // Runs left to right in place, so Row[I - Bpp] is already decoded; the first pixel has no left
  // neighbour and stays as it is.
  for (size_t I = Bpp; I < Count; ++I) Row[I] = static_cast<uint8_t>(Row[I] + Row[I - Bpp]);
}

template <size_t Bpp>
void UnfilterAverage(uint8_t* Row, const uint8_t* Prior, size_t Count) {
  // Head caps the first-pixel loop for a row shorter than one pixel.
  const size_t Head = Bpp < Count ? Bpp : Count;
  for (size_t I = 0; I < Head; ++I) Row[I] = static_cast<uint8_t>(Row[I] + (Prior[I] >> 1));
  // The sum is taken in int before halving, so 30 left and 51 above average to 40, not a wrapped
  // byte; a filtered byte 10 becomes 50.
  for (size_t I = Bpp; I < Count; ++I) Row[I] = static_cast<uint8_t>(Row[I] + ((Row[I - Bpp] + Prior[I]) >> 1));
}

template <size_t Bpp>
void UnfilterPaeth(uint8_t* Row, const uint8_t* Prior, size_t Count) {
  const size_t Head = Bpp < Count ? Bpp : Count;
  // For the first pixel, left and upper-left count as zero, and Paeth with A and C zero always
  // picks B, so adding the byte above gives the same result.
  for (size_t I = 0; I < Head; ++I) Row[I] = static_cast<uint8_t>(Row[I] + Prior[I]);
  if (Count <= Bpp) return;
  // Keep the left and upper-left pixels in registers from one pixel to the next.
  int A[Bpp], C[Bpp];
  // Seeds A and C, per byte of the pixel, with the first pixel's decoded value and the byte above
  // it.
  for (size_t K = 0; K < Bpp; ++K) A[K] = Row[K], C[K] = Prior[K];
  for (size_t I = Bpp; I + Bpp <= Count; I += Bpp)
    for (size_t K = 0; K < Bpp; ++K) {
      const int B = Prior[I + K];
      // The predictor gets the decoded left value, not the filtered one.
      A[K] = static_cast<uint8_t>(Row[I + K] + PaethPredict(A[K], B, C[K]));
      Row[I + K] = static_cast<uint8_t>(A[K]);
      // This column's byte above becomes the upper-left of the next pixel.
      C[K] = B;
    }
  // A row whose length is no whole number of pixels only happens for Bpp 1 (packed
  // samples), where the loop above covers every byte.
}

template <size_t Bpp>
bool UnfilterFixed(uint8_t Type, uint8_t* Row, const uint8_t* Prior, size_t Count) {
  switch (Type) {
    // Type 0 means no filter; type 2 adds the byte above.
    case 0: return true;
    case 1: UnfilterSub<Bpp>(Row, Count); return true;
    case 2:
      for (size_t I = 0; I < Count; ++I) Row[I] = static_cast<uint8_t>(Row[I] + Prior[I]);
      return true;
    case 3: UnfilterAverage<Bpp>(Row, Prior, Count); return true;
    case 4: UnfilterPaeth<Bpp>(Row, Prior, Count); return true;
    // Types above 4 report failure and leave the row untouched.
    default: return false;
  }
}

constexpr uint32_t Opaque = 0xFF000000u;

// Repeats the byte into red, green and blue: 0x7F gives 0x7F7F7F.
inline uint32_t GreyWord(uint32_t V) { return V * 0x010101u; }

// Greyscale of 1, 2 or 4 bits: samples scaled to 8 bits by bit replication.
void ConvertPackedGrey(const TRowFormat& F, const uint8_t* Row, int Width, uint32_t* Out) {
  // Scale stretches the top sample to 255: at depth 2, Max is 3 and Scale 85, so sample 2 becomes
  // 170.
  const unsigned Depth = F.BitDepth, Max = (1u << Depth) - 1, Scale = 255 / Max;
  for (int X = 0; X < Width; ++X) {
    const size_t Bit = static_cast<size_t>(X) * Depth;
    // Samples pack from the high bit down: at depth 2, pixel 5 starts at bit 10, in byte 1,
    // shifted right by 4.
    const unsigned V = (Row[Bit >> 3] >> (8 - Depth - (Bit & 7))) & Max;
    // The key is compared with the sample before scaling.
    const uint32_t Alpha = (F.HasKey && V == F.Key[0]) ? 0 : Opaque;
    Out[X] = Alpha | GreyWord(V * Scale);
  }
}

void ConvertPackedPalette(const TRowFormat& F, const uint8_t* Row, int Width, uint32_t* Out) {
  const unsigned Depth = F.BitDepth, Max = (1u << Depth) - 1;
  for (int X = 0; X < Width; ++X) {
    const size_t Bit = static_cast<size_t>(X) * Depth;
    // The index is at most Max, and the palette table holds 256 entries.
    Out[X] = F.Palette[(Row[Bit >> 3] >> (8 - Depth - (Bit & 7))) & Max];
  }
}

} // namespace

bool Unfilter(uint8_t Type, uint8_t* Row, const uint8_t* Prior, size_t Count, size_t Bpp) {
  // Bytes per pixel come in 1, 2, 3, 4, 6 or 8; any other value returns false, just like an
  // unknown filter type.
  switch (Bpp) {
    case 1: return UnfilterFixed<1>(Type, Row, Prior, Count);
    case 2: return UnfilterFixed<2>(Type, Row, Prior, Count);
    case 3: return UnfilterFixed<3>(Type, Row, Prior, Count);
    case 4: return UnfilterFixed<4>(Type, Row, Prior, Count);
    case 6: return UnfilterFixed<6>(Type, Row, Prior, Count);
    case 8: return UnfilterFixed<8>(Type, Row, Prior, Count);
    default: return false;
  }
}

void ConvertRow(const TRowFormat& F, const uint8_t* Row, int Width, uint32_t* Out) {
  // 16-bit samples keep their high byte for the colour, but the key test uses the full 16-bit
  // value.
  const bool Wide = F.BitDepth == 16;
  switch (F.ColorType) {
    case 0:   // greyscale
      if (F.BitDepth < 8) {
        ConvertPackedGrey(F, Row, Width, Out);
      } else if (!Wide) {
        if (F.HasKey)
          for (int X = 0; X < Width; ++X) Out[X] = (Row[X] == F.Key[0] ? 0 : Opaque) | GreyWord(Row[X]);
        else
          for (int X = 0; X < Width; ++X) Out[X] = Opaque | GreyWord(Row[X]);
      } else {
        for (int X = 0; X < Width; ++X) {
          const uint8_t* P = Row + 2 * static_cast<size_t>(X);
          const bool Clear = F.HasKey && ((P[0] << 8) | P[1]) == F.Key[0];
          Out[X] = (Clear ? 0 : Opaque) | GreyWord(P[0]);
        }
      }
      break;
    case 2:   // RGB
      if (!Wide) {
        if (F.HasKey) {
          for (int X = 0; X < Width; ++X) {
            const uint8_t* P = Row + 3 * static_cast<size_t>(X);
            const bool Clear = P[0] == F.Key[0] && P[1] == F.Key[1] && P[2] == F.Key[2];
            Out[X] = (Clear ? 0 : Opaque) | (uint32_t{P[0]} << 16) | (uint32_t{P[1]} << 8) | P[2];
          }
        } else {
          for (int X = 0; X < Width; ++X) {
            const uint8_t* P = Row + 3 * static_cast<size_t>(X);
            Out[X] = Opaque | (uint32_t{P[0]} << 16) | (uint32_t{P[1]} << 8) | P[2];
          }
        }
      } else {
        for (int X = 0; X < Width; ++X) {
          const uint8_t* P = Row + 6 * static_cast<size_t>(X);
          const bool Clear = F.HasKey && ((P[0] << 8) | P[1]) == F.Key[0] && ((P[2] << 8) | P[3]) == F.Key[1] &&
                             ((P[4] << 8) | P[5]) == F.Key[2];
          // Bytes 0, 2 and 4 are the high bytes of red, green and blue.
          Out[X] = (Clear ? 0 : Opaque) | (uint32_t{P[0]} << 16) | (uint32_t{P[2]} << 8) | P[4];
        }
      }
      break;
    case 3:   // palette
      // Packed indexes go through ConvertPackedPalette; an 8-bit index always falls inside the
      // 256-entry table.
      if (F.BitDepth < 8)
        ConvertPackedPalette(F, Row, Width, Out);
      else
        for (int X = 0; X < Width; ++X) Out[X] = F.Palette[Row[X]];
      break;
    case 4: {   // greyscale and alpha
      const size_t Step = Wide ? 4 : 2, AlphaAt = Wide ? 2 : 1;
      for (int X = 0; X < Width; ++X) {
        const uint8_t* P = Row + Step * static_cast<size_t>(X);
        // The alpha sample follows the grey one: byte 1 at 8 bits, byte 2 (its high byte) at 16.
        Out[X] = (uint32_t{P[AlphaAt]} << 24) | GreyWord(P[0]);
      }
      break;
    }
    case 6:   // RGBA
      if (!Wide) {
        for (int X = 0; X < Width; ++X) {
          const uint8_t* P = Row + 4 * static_cast<size_t>(X);
          Out[X] = (uint32_t{P[3]} << 24) | (uint32_t{P[0]} << 16) | (uint32_t{P[1]} << 8) | P[2];
        }
      } else {
        for (int X = 0; X < Width; ++X) {
          const uint8_t* P = Row + 8 * static_cast<size_t>(X);
          Out[X] = (uint32_t{P[6]} << 24) | (uint32_t{P[0]} << 16) | (uint32_t{P[2]} << 8) | P[4];
        }
      }
      break;
    // Unknown colour types write nothing to Out.
    default: break;
  }
}

} // namespace sumtrace::png
