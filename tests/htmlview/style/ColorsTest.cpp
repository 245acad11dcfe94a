// Colour values of pages.

#include <gtest/gtest.h>

#include "htmlview/htmlview.h"

namespace sumtrace {
namespace {

// NeedPound is passed straight to ColorFromString, Accepted is the expected return value, and Rgb
// is the colour expected before clPaletteRelative is added.
struct TColorCase {
  const char* Value;
  bool NeedPound;
  bool Accepted;
  TColor Rgb;   // without the palette-relative flag
};

// The cases show that bare hex is accepted only when no pound is required. Names are trimmed and
// matched without case, rgb() parts are limited to 0 to 255, and 50% scales to 128.
TEST(HtmlColors, ParsesNamesRgbAndHexValues) {
  const TColorCase Cases[] = {
      {"#f0c", true, true, RGB(0xFF, 0x00, 0xCC)},
      {"#FF8000", true, true, RGB(0xFF, 0x80, 0x00)},
      {"ff8000", false, true, RGB(0xFF, 0x80, 0x00)},
      {"ff8000", true, false, 0},
      {"  Red ", true, true, RGB(255, 0, 0)},
      {"lightgrey", true, true, RGB(0xD3, 0xD3, 0xD3)},
      {"grey", true, false, 0},
      {"lightgray", true, false, 0},
      {"slategray", true, true, RGB(0x70, 0x80, 0x90)},
      {"rgb(10, 20, 300)", true, true, RGB(10, 20, 255)},
      {"rgb(100%, 50%, 0%)", true, true, RGB(255, 128, 0)},
      {"rgb(-5,0,0)", true, true, RGB(0, 0, 0)},
      {"rgb(1,2)", true, false, 0},
      {"#12", true, false, 0},
      {"#ggg", true, false, 0},
      {"", false, false, 0},
  };
  // Out is seeded with 0x12345, so a refused value must leave the output untouched.
  for (const TColorCase& C : Cases) {
    TColor Out = 0x12345;
    EXPECT_EQ(ColorFromString(C.Value, C.NeedPound, Out), C.Accepted) << C.Value;
    if (C.Accepted) EXPECT_EQ(Out, C.Rgb | clPaletteRelative) << C.Value;
    else EXPECT_EQ(Out, 0x12345u) << C.Value;
  }
}

// "transparent" gives clNone, without the palette-relative flag.
TEST(HtmlColors, TransparentIsNoColourAndTheTableHas141Names) {
  TColor Out = 0;
  ASSERT_TRUE(ColorFromString("transparent", true, Out));
  EXPECT_EQ(Out, clNone);
  EXPECT_EQ(ColorNameCount(), 141);
}

} // namespace
} // namespace sumtrace
