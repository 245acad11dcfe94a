// Blending a block of pixels with alpha onto a canvas: opaque pixels copy, clear ones
// leave the destination, the others mix; stretching, the clip and the window origin
// apply as for every copy.

#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/Bitmap.h"
#include "tests/platform/gfx/GfxTestUtil.h"

namespace sumtrace {
namespace {

using gfxtest::Pic;
using gfxtest::Picture;
using gfxtest::Reset;

constexpr uint32_t OpaqueRed = 0xFFFF0000, OpaqueBlue = 0xFF0000FF, Clear = 0x00000000;

TEST(AlphaBlend, OpaqueCopiesClearLeavesAndHalfMixes) {
  TBitmap B;
  Reset(B, 4, 1);
  const std::vector<uint32_t> Px = {OpaqueRed, Clear, 0x80000000, 0x400000FF};
  B.Canvas()->AlphaBlend(Rect(0, 0, 4, 1), Px.data(), 4, 1);
  EXPECT_EQ(B.ScanLine(0)[0], 0xFF0000u);
  EXPECT_EQ(B.ScanLine(0)[1], 0xFFFFFFu);
  // Black at alpha 128 over white: 255 * 127 / 255 = 127 in each channel.
  EXPECT_EQ(B.ScanLine(0)[2], 0x7F7F7Fu);
  // Blue at alpha 64 over white: red and green 191, blue stays 255.
  EXPECT_EQ(B.ScanLine(0)[3], 0xBFBFFFu);
}

TEST(AlphaBlend, StretchesAndHonoursClipAndOrigin) {
  // A 2x2 block (red, clear / clear, blue) stretched to 4x4 at logical (1, 1), with
  // the window origin at (-1, 0) and a clip that cuts the last column.
  const std::vector<uint32_t> Px = {OpaqueRed, Clear, Clear, OpaqueBlue};
  TBitmap B;
  Reset(B, 7, 6);
  TCanvas* C = B.Canvas();
  C->SetWindowOrg(-1, 0);
  C->SetClipRect(Rect(0, 0, 4, 6));   // device columns 1..4
  C->AlphaBlend(Rect(1, 1, 5, 5), Px.data(), 2, 2);
  EXPECT_EQ(Picture(B), Pic(".......",
                            "..rr...",
                            "..rr...",
                            "....b..",
                            "....b..",
                            "......."));
  // A mirrored destination mirrors the block.
  Reset(B, 2, 2);
  C->ClearClipRect();
  C->SetWindowOrg(0, 0);
  C->AlphaBlend(Rect(2, 0, 0, 2), Px.data(), 2, 2);
  EXPECT_EQ(Picture(B), Pic(".r",
                            "b."));
}

} // namespace
} // namespace sumtrace
