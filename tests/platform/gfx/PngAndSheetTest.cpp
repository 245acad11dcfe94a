// PNG writing checked with libpng, raster copies, and a sheet of every primitive
// written to the test output folder for a person to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "tests/platform/gfx/GfxTestUtil.h"
#include "tests/support/PngImage.h"

namespace sumtrace {
namespace {

using gfxtest::Pic;
using gfxtest::Picture;
using gfxtest::Reset;

using test::ReadPng;

// Each size is encoded and decoded again, and the decoded width, height and every pixel must match
// the bitmap exactly.
TEST(Png, EncodedPicturesReadBackPixelExact) {
  // Gradients, noise and flat areas exercise every row filter.
  for (auto [W, H] : {std::pair{1, 1}, {7, 3}, {64, 48}, {301, 17}}) {
    TBitmap B(W, H);
    uint32_t Seed = 1;
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        // A 32-bit linear congruential step; unsigned wraparound keeps it defined, and the fixed
        // starting seed makes every run draw the same pixels.
        Seed = Seed * 1664525u + 1013904223u;
        const uint32_t Noise = Seed >> 8;
        // Rows cycle through three kinds: Y%3==0 takes the top 24 bits of the generator, Y%3==1 a
        // gradient built from X and Y, and the rest the flat 0x336699. Every value fits in 24
        // bits, so the top byte of each pixel is zero and the raw pixel array can be compared
        // whole with what ReadPng returns.
        B.ScanLine(Y)[X] = (Y % 3 == 0) ? Noise & 0xFFFFFF : (Y % 3 == 1) ? ((X * 4) << 16 | (Y * 5) << 8 | (X + Y)) & 0xFFFFFF : 0x336699;
      }
    int RW = 0, RH = 0;
    std::vector<uint32_t> Got;
    ASSERT_TRUE(ReadPng(B.EncodePng(), RW, RH, Got));
    EXPECT_EQ(RW, W);
    EXPECT_EQ(RH, H);
    EXPECT_EQ(Got, std::vector<uint32_t>(B.Bits(), B.Bits() + W * H));
  }
  // A default-constructed bitmap has no pixels, and encoding it must throw EInvalidGraphic instead
  // of producing a file.
  TBitmap Empty;
  EXPECT_THROW(Empty.EncodePng(), EInvalidGraphic);
}

TEST(Bitmap, SetSizeKeepsPixelsAndCapsSides) {
  TBitmap B(3, 2);
  B.Canvas()->SetPixels(2, 1, clRed);
  // Growing keeps existing pixels at their coordinates and fills the new area with white, so (2,1)
  // stays red and (4,3) is white.
  B.SetSize(5, 4);
  EXPECT_EQ(B.Canvas()->Pixels(2, 1), clRed);
  EXPECT_EQ(B.Canvas()->Pixels(4, 3), clWhite);
  // Shrinking to 2x2 drops column 2 and with it the red pixel; (1,1) was white from the start.
  B.SetSize(2, 2);
  EXPECT_EQ(B.Canvas()->Pixels(1, 1), clWhite);
  // A negative side is clamped to 0 and a side over 32767 is capped at 32767; the zero width alone
  // makes the bitmap Empty.
  B.SetSize(-4, 40000);
  EXPECT_EQ(B.Width(), 0);
  EXPECT_EQ(B.Height(), 32767);
  EXPECT_TRUE(B.Empty());
}

TEST(Bitmap, AssignAndTransparentColour) {
  TBitmap A(4, 3);
  A.Canvas()->SetPixels(0, 2, clBlue);
  // With no colour set, the default is read from pixel (0, 2), the bottom-left of this 4x3 bitmap.
  EXPECT_EQ(A.TransparentColor(), clBlue);   // the bottom-left pixel by default
  A.SetTransparentColor(clRed);
  EXPECT_EQ(A.TransparentColor(), clRed);
  A.SetTransparent(true);
  TBitmap B;
  // Assign must carry over the size, the pixels, the Transparent flag and the colour set
  // explicitly on A.
  B.Assign(&A);
  EXPECT_EQ(B.Width(), 4);
  EXPECT_EQ(B.Canvas()->Pixels(0, 2), clBlue);
  EXPECT_TRUE(B.Transparent());
  EXPECT_EQ(B.TransparentColor(), clRed);
}

// One raster operation and the pixel it must leave inside the copied block.
struct TRopCase {
  TCopyMode Rop;
  uint32_t Expected;   // for source 0x0F0F0F (as RGB) over destination 0x335577, brush 0x00FF00
};

class RasterOps : public ::testing::TestWithParam<TRopCase> {};

TEST_P(RasterOps, CombineSourceAndDestination) {
  TBitmap Src, Dst;
  Reset(Src, 3, 3, 0x0F0F0F);
  Reset(Dst, 5, 5, 0x335577);
  Dst.Canvas()->Brush()->SetColor(0x00FF00);
  // The brush acts as the pattern for the pattern-based operations. The 3x3 block covers (1,1) to
  // (3,3), so (2,2) lies inside and the corners lie outside.
  Dst.Canvas()->BitBlt(1, 1, 3, 3, Src.Canvas(), 0, 0, GetParam().Rop);
  EXPECT_EQ(Dst.Canvas()->Pixels(2, 2), GetParam().Expected);
  EXPECT_EQ(Dst.Canvas()->Pixels(0, 0), 0x335577u);   // outside the block
  EXPECT_EQ(Dst.Canvas()->Pixels(4, 4), 0x335577u);
}

// Each expected value is a bitwise result taken byte by byte, with S=0x0F, D=0x33/0x55/0x77 and
// P=0x00FF00. For example, cmSrcAnd gives 0x0F&0x33=0x03, cmSrcInvert gives 0x33^0x0F=0x3C,
// cmSrcErase (S&~D) gives 0x0F&0xCC=0x0C, cmNotSrcErase (~(S|D)) gives ~0x3F5F7F=0xC0A080,
// cmMergeCopy (S&P) gives 0x000F00 and cmPatInvert (P^D) gives 0x33AA77. Because each byte is
// combined on its own, the channel order does not change these values.
INSTANTIATE_TEST_SUITE_P(
    Canvas, RasterOps,
    ::testing::Values(TRopCase{cmSrcCopy, 0x0F0F0F}, TRopCase{cmSrcAnd, 0x030507}, TRopCase{cmSrcPaint, 0x3F5F7F},
                      TRopCase{cmSrcInvert, 0x3C5A78}, TRopCase{cmNotSrcCopy, 0xF0F0F0}, TRopCase{cmBlackness, 0},
                      TRopCase{cmWhiteness, 0xFFFFFF}, TRopCase{cmDstInvert, 0xCCAA88},
                      TRopCase{cmSrcErase, 0x0C0A08}, TRopCase{cmMergePaint, 0xF3F5F7},
                      TRopCase{cmNotSrcErase, 0xC0A080}, TRopCase{cmPatCopy, 0x00FF00},
                      TRopCase{cmMergeCopy, 0x000F00}, TRopCase{cmPatInvert, 0x33AA77}));

TEST(Canvas, CopiesHonourClipOriginAndOverlap) {
  TBitmap Src;
  Reset(Src, 4, 2);
  Src.Canvas()->SetPixels(0, 0, clRed);
  Src.Canvas()->SetPixels(3, 1, clBlue);
  TBitmap Dst;
  Reset(Dst, 8, 4);
  // Drawing at (2,1) shifts every source pixel by (2,1): red (0,0) lands at (2,1) and blue (3,1)
  // at (5,2).
  Dst.Canvas()->Draw(2, 1, &Src);
  EXPECT_EQ(Picture(Dst), Pic("........", "..r.....", ".....b..", "........"));
  // Clipped and shifted by the window origin.
  Reset(Dst, 8, 4);
  Dst.Canvas()->SetClipRect(Rect(0, 0, 4, 4));
  Dst.Canvas()->SetWindowOrg(-1, 0);
  // With window origin -1, logical x maps to device x+1. Red goes to (3,1), and blue to (6,2),
  // which falls outside the clip's columns 0..3 and is dropped.
  Dst.Canvas()->Draw(2, 1, &Src);
  EXPECT_EQ(Picture(Dst), Pic("........", "...r....", "........", "........"));
  // Stretched to twice the size and mirrored by CopyRect with a reversed rectangle.
  Reset(Dst, 8, 4);
  // The origin and the clip from the previous case stay on the canvas, so they have to be undone
  // here.
  Dst.Canvas()->SetWindowOrg(0, 0);
  Dst.Canvas()->ClearClipRect();
  // Doubling both sides turns each source pixel into a 2x2 block: red covers columns 0..1 of rows
  // 0..1, and blue covers columns 6..7 of rows 2..3.
  Dst.Canvas()->StretchDraw(Rect(0, 0, 8, 4), &Src);
  EXPECT_EQ(Picture(Dst), Pic("rr......", "rr......", "......bb", "......bb"));
  Reset(Dst, 8, 4);
  // The destination runs from x 4 down to 0, so source column 0 lands in column 3 and source
  // column 3 in column 0: red at (3,0), blue at (0,1).
  Dst.Canvas()->CopyRect(Rect(4, 0, 0, 2), Src.Canvas(), Rect(0, 0, 4, 2));
  EXPECT_EQ(Picture(Dst), Pic("...r....", "b.......", "........", "........"));
  // Copying a bitmap onto itself with overlap moves the picture intact.
  Reset(Dst, 8, 1);
  for (int X = 0; X < 4; ++X) Dst.Canvas()->SetPixels(X, 0, X % 2 ? clRed : clBlue);
  // Source and destination are the same bitmap. The four pixels reappear in columns 2..5, while
  // columns 0..1 keep their earlier blue and red.
  Dst.Canvas()->CopyRect(Rect(2, 0, 6, 1), Dst.Canvas(), Rect(0, 0, 4, 1));
  EXPECT_EQ(Picture(Dst), Pic("brbrbr.."));
}

TEST(Canvas, TransparentAndMaskedCopies) {
  TBitmap Glyph;
  Reset(Glyph, 3, 2, clBlue);
  Glyph.Canvas()->SetPixels(1, 0, clRed);
  Glyph.Canvas()->SetPixels(2, 0, clRed);
  TBitmap Dst;
  Reset(Dst, 4, 2);
  // Pixels equal to the key colour are skipped, so only the two red pixels reach the destination.
  Dst.Canvas()->DrawTransparent(0, 0, &Glyph, clBlue);
  EXPECT_EQ(Picture(Dst), Pic(".rr.", "...."));
  // Draw with Transparent set uses the bottom-left pixel (blue) as the key.
  Reset(Dst, 4, 2);
  Glyph.SetTransparent(true);
  // Shifted one column to the right, the red pair lands in columns 2 and 3.
  Dst.Canvas()->Draw(1, 0, &Glyph);
  EXPECT_EQ(Picture(Dst), Pic("..rr", "...."));
  // The mask shows the source where it is black.
  TBitmap Mask;
  Reset(Mask, 3, 2, clWhite);
  Mask.Canvas()->SetPixels(0, 1, clBlack);
  Mask.Canvas()->SetPixels(1, 0, clBlack);
  Reset(Dst, 4, 2);
  // Black mask pixels (0,1) and (1,0) let through glyph blue at (0,1) and glyph red at (1,0);
  // wherever the mask is white, the destination stays white.
  Dst.Canvas()->MaskedCopy(0, 0, &Glyph, &Mask);
  EXPECT_EQ(Picture(Dst), Pic(".r..", "b..."));
}

// Draws one of everything for a person to look at.
TEST(Canvas, PrimitivesSheet) {
  TBitmap B;
  Reset(B, 420, 300);
  TCanvas* C = B.Canvas();
  C->Font()->SetName("Arial");
  C->Font()->SetHeight(-13);
  C->Brush()->SetStyle(bsClear);
  const TPenStyle Styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot, psInsideFrame};
  // One horizontal line per pen style, 8 pixels apart starting at y 10.
  for (int I = 0; I < 6; ++I) {
    C->Pen()->SetStyle(Styles[I]);
    C->MoveTo(10, 10 + 8 * I);
    C->LineTo(200, 10 + 8 * I);
  }
  C->Pen()->SetStyle(psSolid);
  for (int W = 1; W <= 5; ++W) {
    C->Pen()->SetWidth(W);
    // The colour changes with the width so each thickness can be told apart: red rises by 40 and
    // blue falls by 30 per step.
    C->Pen()->SetColor(RGB(40 * W, 0, 200 - 30 * W));
    C->MoveTo(220, 10 + 10 * W);
    C->LineTo(400, 30 + 10 * W);
  }
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetColor(clYellow);
  C->Rectangle(10, 70, 80, 120);
  C->Brush()->SetColor(clAqua);
  C->Ellipse(90, 70, 170, 120);
  C->Brush()->SetColor(clLime);
  C->RoundRect(180, 70, 260, 120, 20, 20);
  C->Brush()->SetColor(clFuchsia);
  std::vector<TPoint> Star;
  for (int I = 0; I < 5; ++I) {
    // Stepping 4π/5 from the top visits every second vertex of a pentagon of radius 45 around
    // (330,100), so the polygon is a five-pointed star.
    const double A = -M_PI / 2 + I * 4 * M_PI / 5;
    Star.push_back({static_cast<int>(std::lround(330 + 45 * std::cos(A))), static_cast<int>(std::lround(100 + 45 * std::sin(A)))});
  }
  C->Polygon(Star);
  C->Brush()->SetColor(clNavy);
  for (int I = 0; I < 6; ++I) {
    // Six consecutive hatch styles starting at bsHorizontal, each filling a 40x35 box, with boxes
    // 45 pixels apart.
    C->Brush()->SetStyle(static_cast<TBrushStyle>(bsHorizontal + I));
    C->FillRect(Rect(10 + 45 * I, 150, 50 + 45 * I, 185));
  }
  C->Brush()->SetColor(RGB(255, 255, 225));
  C->Font()->SetColor(clBlack);
  C->TextOut(10, 200, "Add Spectrum (Arial, opaque)");
  C->Brush()->SetStyle(bsClear);
  C->Font()->SetStyle({fsBold});
  C->TextOut(10, 220, "Bold Liberation Sans");
  C->Font()->SetStyle({fsItalic, fsUnderline});
  C->TextOut(200, 220, "Italic underlined");
  C->Font()->SetStyle({});
  C->Font()->SetName("Courier New");
  C->Font()->SetColor(clMaroon);
  C->TextOut(10, 240, "Courier New 0123456789");
  C->Font()->SetName("Times New Roman");
  C->Font()->SetHeight(-18);
  C->TextOut(220, 240, "Times \xC0\xE9\xF6\x80");
  // In pmXor mode the white pen inverts whatever lies beneath it, so the diagonal stays visible
  // across the earlier drawing.
  C->Pen()->SetMode(pmXor);
  C->Pen()->SetColor(clWhite);
  C->Pen()->SetWidth(3);
  C->MoveTo(0, 299);
  C->LineTo(419, 140);
  TRect R = Rect(300, 150, 410, 200);
  C->Font()->SetName("Arial");
  C->Font()->SetHeight(-11);
  C->Font()->SetColor(clBlack);
  C->Brush()->SetStyle(bsClear);
  // Mode and width are restored before framing the box; otherwise the frame would also be
  // xor-drawn and 3 pixels wide.
  C->Pen()->SetMode(pmCopy);
  C->Pen()->SetWidth(1);
  C->Rectangle(R);
  // The leading & marks an access character and is not printed.
  C->DrawText("&Word-wrapped text centred in its box", R, DT_WORDBREAK | DT_CENTER);
  const std::string Path = std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/canvas-primitives.png";
  B.SaveToPng(Path);
  int W = 0, H = 0;
  std::vector<uint32_t> Got;
  // Reading the saved file back and comparing every pixel checks SaveToPng the same way EncodePng
  // is checked above.
  ASSERT_TRUE(ReadPng(ReadFileToString(Path), W, H, Got));
  EXPECT_EQ(Got, std::vector<uint32_t>(B.Bits(), B.Bits() + 420 * 300));
}

} // namespace
} // namespace sumtrace
