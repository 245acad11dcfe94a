// Placeholders and drawing: the default and error pictures, the sizes of ALT boxes,
// and pictures blended onto a canvas through their alpha.

#include <gtest/gtest.h>

#include "platform/gfx/Bitmap.h"
#include "tests/htmlview/images/ImageTestUtil.h"

namespace sumtrace::test {
namespace {

TEST(Placeholders, TheErrorImageHasAMaskAndTheDefaultImageIsOpaque) {
  const TAlphaImage Default = MakeDefaultImage(), Error = MakeErrorImage();
  EXPECT_EQ(Default.Width(), PlaceholderImageSize);
  EXPECT_FALSE(Default.HasTransparency());
  ASSERT_EQ(Error.Height(), PlaceholderImageSize);
  // Clear around the page, opaque on it: only alpha 0 and 255.
  EXPECT_EQ(Error.ScanLine(0)[0] >> 24, 0u);
  EXPECT_EQ(Error.ScanLine(15)[15] >> 24, 0u);
  EXPECT_EQ(Error.ScanLine(7)[8], OpaqueAlpha | 0xFF0000);   // the red cross
  for (size_t I = 0; I < Error.PixelCount(); ++I) {
    const uint32_t A = Error.Bits()[I] >> 24;
    EXPECT_TRUE(A == 0 || A == 255);
  }
}

TEST(Placeholders, AltBoxesAreLargeEnoughForTheirText) {
  TBitmap Canvas(10, 10);
  TCanvas* C = Canvas.Canvas();
  const TAlphaImage Icon = MakeErrorImage();
  // The text's extent in Arial 8 point, measured the way a page would.
  TBitmap Other(1, 1);
  Other.Canvas()->Font()->SetName("Arial");
  Other.Canvas()->Font()->SetSize(8);
  const std::string Alt = "A picture of the spectrometer";
  const TSize Text = Other.Canvas()->TextExtent(Alt);
  ASSERT_GT(Text.cx, 24);

  EXPECT_EQ(PlaceholderBoxSize(C, "", -1, -1, Icon), (TSize{26, 24}));   // no text: 0 + 26 wide
  EXPECT_EQ(PlaceholderBoxSize(C, Alt, -1, -1, Icon), (TSize{Text.cx + 26, std::max(24, Text.cy)}));
  EXPECT_EQ(PlaceholderBoxSize(C, Alt, 10, 12, Icon), (TSize{10, 12}));          // both given
  EXPECT_EQ(PlaceholderBoxSize(C, Alt, 40, -1, Icon), (TSize{40, std::max(24, Text.cy)}));
  EXPECT_EQ(PlaceholderBoxSize(nullptr, Alt, -1, -1, Icon), (TSize{26, 24}));   // nothing to measure with
  // Measuring leaves the canvas's font as it was.
  EXPECT_EQ(C->Font()->Size(), TBitmap().Canvas()->Font()->Size());
}

TEST(Placeholders, DrawingStaysInsideTheBoxAndShowsTheText) {
  TBitmap B(80, 30);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clWhite);
  C->FillRect(Rect(0, 0, 80, 30));
  const TRect Box = Rect(5, 3, 60, 27);
  DrawPlaceholder(C, Box, MakeErrorImage(), "Missing");
  int Dark = 0;
  for (int Y = 0; Y < 30; ++Y)
    for (int X = 0; X < 80; ++X) {
      const uint32_t P = B.ScanLine(Y)[X] & 0xFFFFFF;
      if (!Box.Contains(Point(X, Y))) EXPECT_EQ(P, 0xFFFFFFu) << X << "," << Y;
      else if (X >= Box.Left + 22 && X < Box.Right - 1 && Y > Box.Top && Y < Box.Bottom - 1 && P < 0x808080) ++Dark;
    }
  EXPECT_GT(Dark, 10);   // the text
  // The error image's clear corner shows the white below it.
  EXPECT_EQ(B.ScanLine(Box.Top + 2)[Box.Left + 2] & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Pictures, DrawBlendsStretchesAndClips) {
  TAlphaImage Image(2, 1);
  Image.Bits()[0] = OpaqueAlpha | 0x0000FF;
  Image.Bits()[1] = 0;
  TBitmap B(6, 2);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clWhite);
  C->FillRect(Rect(0, 0, 6, 2));
  C->SetClipRect(Rect(0, 0, 6, 1));
  Image.Draw(C, Rect(1, 0, 5, 2));
  EXPECT_EQ(B.ScanLine(0)[1], 0x0000FFu);
  EXPECT_EQ(B.ScanLine(0)[2], 0x0000FFu);
  EXPECT_EQ(B.ScanLine(0)[3], 0xFFFFFFu);
  EXPECT_EQ(B.ScanLine(1)[1], 0xFFFFFFu);   // clipped
  // Making a colour transparent, and the lower-left rule.
  TAlphaImage Keyed(2, 2, OpaqueAlpha | 0x123456);
  Keyed.ScanLine(0)[1] = OpaqueAlpha | 0x654321;
  Keyed.MakeLowerLeftTransparent();
  EXPECT_EQ(Keyed.ScanLine(0)[0], 0x123456u);
  EXPECT_EQ(Keyed.ScanLine(0)[1], OpaqueAlpha | 0x654321);
  EXPECT_TRUE(Keyed.HasTransparency());
  EXPECT_EQ(Keyed.ToRgba().substr(0, 8), std::string("\0\0\0\0\x65\x43\x21\xFF", 8));
}

} // namespace
} // namespace sumtrace::test
