#pragma once
// Whole-number enlargement of pictures for the projector scale: every pixel becomes
// a Factor x Factor block of the same colour, so that the picture stays crisp (no
// smoothing, no colours that were not there).

#include <cstddef>
#include <cstdint>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Types.h"

namespace sumtrace {

// Writes the blocks of Area of Source into a pixel image Factor times larger:
// Target holds TargetWidth x TargetHeight pixel words, TargetStride words from one
// row to the next, and Source's pixel (x, y) becomes the block whose top-left pixel
// is (x * Factor, y * Factor). What falls outside Source or Target is left out.
void DrawScaledBlocks(const TBitmap& Source, const TRect& Area, int Factor, uint32_t* Target, size_t TargetStride,
                      int TargetWidth, int TargetHeight);

// The whole of Source, Factor times larger, into Target (resized to fit).
void ScaleBitmap(const TBitmap& Source, int Factor, TBitmap& Target);

} // namespace sumtrace
