#pragma once
// The GIF variant of LZW decompression.

#include <cstddef>
#include <cstdint>

namespace sumtrace {

enum TLzwResult : uint8_t {
  lzwFull,      // every pixel was decoded (data past them is ignored)
  lzwShort,     // the data ended (end code or no more bytes) before the frame was full
  lzwInvalid    // a code that no table entry can stand for, or a bad code size
};

// Decodes LZW data (the image's sub-blocks joined, without their length bytes) with
// the given minimum code size into Out, which holds Count pixel indices. Decoded
// tells how many were written.
TLzwResult DecodeGifLzw(const uint8_t* Data, size_t Size, int MinCodeSize, uint8_t* Out, size_t Count,
                        size_t& Decoded);

// The most pixels that Size bytes of LZW data can possibly decode to, for refusing
// frames whose size the data cannot fill.
uint64_t MaxGifLzwPixels(size_t Size);

} // namespace sumtrace
