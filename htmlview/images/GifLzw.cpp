#include "htmlview/images/GifLzw.h"

#include <algorithm>
#include <cstring>

namespace sumtrace {

namespace {

constexpr int MaxCodes = 4096;

} // namespace

uint64_t MaxGifLzwPixels(size_t Size) {
  // Codes are at least 2 bits wide, and the k-th code after a clear stands for at
  // most k pixels (and never more than the table holds).
  const uint64_t Codes = static_cast<uint64_t>(Size) * 4 + 1;
  if (Codes <= MaxCodes) return Codes * (Codes + 1) / 2;
  return uint64_t{MaxCodes} * (MaxCodes + 1) / 2 + (Codes - MaxCodes) * MaxCodes;
}

// Each table entry past the roots is a string that has already been written to the
// output: the previous code's string followed by one more byte. So an entry is kept
// as the place in the output where that string begins and its length, and emitting
// it is a copy from earlier output.
TLzwResult DecodeGifLzw(const uint8_t* Data, size_t Size, int MinCodeSize, uint8_t* Out, size_t Count,
                        size_t& Decoded) {
  Decoded = 0;
  if (MinCodeSize < 1 || MinCodeSize > 11) return lzwInvalid;
  const int Clear = 1 << MinCodeSize, End = Clear + 1;
  uint32_t Offset[MaxCodes];
  uint16_t Length[MaxCodes];

  int CodeSize = MinCodeSize + 1;
  uint32_t CodeMask = (1u << CodeSize) - 1;
  int Next = Clear + 2;
  int Prev = -1;           // the previous code, -1 right after a clear
  size_t PrevPos = 0;      // where the previous code's string was written

  uint64_t Bits = 0;
  int BitCount = 0;
  size_t In = 0;
  size_t Pos = 0;
  for (;;) {
    if (BitCount < CodeSize) {
      // Refill the bit buffer a byte at a time (eight when they are there).
      if (Size - In >= 8) {
        uint64_t Word;
        std::memcpy(&Word, Data + In, 8);
        const int Take = (63 - BitCount) >> 3;
        Bits |= (Take == 8 ? Word : (Word & ((uint64_t{1} << (Take * 8)) - 1))) << BitCount;
        In += static_cast<size_t>(Take);
        BitCount += Take * 8;
      } else {
        while (BitCount < CodeSize && In < Size) {
          Bits |= uint64_t{Data[In++]} << BitCount;
          BitCount += 8;
        }
        if (BitCount < CodeSize) break;   // the data ended
      }
    }
    const int Code = static_cast<int>(Bits & CodeMask);
    Bits >>= CodeSize;
    BitCount -= CodeSize;

    if (Code == Clear) {
      CodeSize = MinCodeSize + 1;
      CodeMask = (1u << CodeSize) - 1;
      Next = Clear + 2;
      Prev = -1;
      continue;
    }
    if (Code == End) break;

    size_t Len;
    if (Code < Clear) {
      Out[Pos] = static_cast<uint8_t>(Code);
      Len = 1;
    } else if (Code < Next && Prev >= 0) {
      // A known string, copied from where it was first written.
      Len = Length[Code];
      if (Len > Count - Pos) Len = Count - Pos;
      const uint8_t* Src = Out + Offset[Code];
      if (Len <= 16 && Pos - Offset[Code] >= 16 && Count - Pos >= 16)
        std::memcpy(Out + Pos, Src, 16);   // short strings: one fixed-size copy
      else if (Offset[Code] + Len <= Pos)
        std::memcpy(Out + Pos, Src, Len);
      else
        for (size_t I = 0; I < Len; ++I) Out[Pos + I] = Src[I];
    } else if (Code == Next && Prev >= 0) {
      // The string that is being defined: the previous one and its own first byte.
      Len = static_cast<size_t>(Prev < Clear ? 1 : Length[Prev]) + 1;
      if (Len > Count - Pos) Len = Count - Pos;
      for (size_t I = 0; I < Len; ++I) Out[Pos + I] = Out[PrevPos + I];
    } else {
      return lzwInvalid;   // past the table, or a string code before any entry exists
    }

    // The new entry: the previous string plus the first byte of this one, which the
    // output already holds right after the previous string.
    if (Prev >= 0 && Next < MaxCodes) {
      Offset[Next] = static_cast<uint32_t>(PrevPos);
      Length[Next] = static_cast<uint16_t>((Prev < Clear ? 1 : Length[Prev]) + 1);
      ++Next;
      if (Next > static_cast<int>(CodeMask) && CodeSize < 12) {
        ++CodeSize;
        CodeMask = (1u << CodeSize) - 1;
      }
    }
    Prev = Code;
    PrevPos = Pos;
    Pos += Len;
    if (Pos >= Count) {
      Decoded = Count;
      return lzwFull;
    }
  }
  Decoded = Pos;
  return Pos >= Count ? lzwFull : lzwShort;
}

} // namespace sumtrace
