#pragma once
// A reader over a block of bytes that cannot run past its end: every decoder reads
// hostile data through it, and a read beyond the end raises EImageError instead of
// touching memory that is not there.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "htmlview/images/ImageError.h"

namespace sumtrace {

class TByteReader {
public:
  TByteReader(const uint8_t* Data, size_t Size) : FData(Data), FSize(Data ? Size : 0) {}

  size_t Size() const { return FSize; }
  size_t Position() const { return FPos; }
  size_t Remaining() const { return FSize - FPos; }
  bool AtEnd() const { return FPos >= FSize; }
  bool Has(size_t Count) const { return Count <= FSize - FPos; }
  // The bytes not yet read (valid for Remaining() bytes).
  const uint8_t* Current() const { return FData + FPos; }

  uint8_t U8() {
    Need(1);
    return FData[FPos++];
  }
  uint16_t U16LE() {
    Need(2);
    const uint16_t V = static_cast<uint16_t>(FData[FPos] | (FData[FPos + 1] << 8));
    FPos += 2;
    return V;
  }
  uint32_t U32BE() {
    Need(4);
    const uint32_t V = (uint32_t{FData[FPos]} << 24) | (uint32_t{FData[FPos + 1]} << 16) |
                       (uint32_t{FData[FPos + 2]} << 8) | uint32_t{FData[FPos + 3]};
    FPos += 4;
    return V;
  }
  // Hands out Count bytes and moves past them.
  const uint8_t* Take(size_t Count) {
    Need(Count);
    const uint8_t* P = FData + FPos;
    FPos += Count;
    return P;
  }
  void Skip(size_t Count) { Take(Count); }
  void Read(void* Buffer, size_t Count) { std::memcpy(Buffer, Take(Count), Count); }

private:
  void Need(size_t Count) const {
    if (!Has(Count)) throw EImageError("the data ends too early");
  }
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

} // namespace sumtrace
