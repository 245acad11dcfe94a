// Pixel rules of the canvas's lines and shapes, checked pixel by pixel on small
// bitmaps: every pixel of each picture is compared, so the background around a
// shape works as a ring of sentinels that must stay untouched.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "tests/platform/gfx/GfxTestUtil.h"

namespace sumtrace {
namespace {

using gfxtest::CountColor;
using gfxtest::Pic;
using gfxtest::Picture;
using gfxtest::Reset;

struct TLineCase {
  const char* Name;
  TPoint From, To;
  std::string Expected;
};

class LineRule : public ::testing::TestWithParam<TLineCase> {};

// The whole 8x6 picture is compared, so a stray pixel anywhere fails. PenPos must end at the
// target even though that pixel is not drawn.
TEST_P(LineRule, DrawsBresenhamPixelsWithoutTheEndPixel) {
  const TLineCase& C = GetParam();
  TBitmap B;
  Reset(B, 8, 6);
  B.Canvas()->MoveTo(C.From.X, C.From.Y);
  B.Canvas()->LineTo(C.To.X, C.To.Y);
  EXPECT_EQ(Picture(B), C.Expected) << C.Name;
  EXPECT_EQ(B.Canvas()->PenPos(), C.To);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, LineRule,
    ::testing::Values(
        TLineCase{"horizontal", {1, 1}, {6, 1}, Pic("........", ".#####..", "........", "........", "........", "........")},
        TLineCase{"leftwards", {6, 1}, {1, 1}, Pic("........", "..#####.", "........", "........", "........", "........")},
        TLineCase{"vertical", {2, 0}, {2, 4}, Pic("..#.....", "..#.....", "..#.....", "..#.....", "........", "........")},
        TLineCase{"diagonal", {0, 0}, {5, 5}, Pic("#.......", ".#......", "..#.....", "...#....", "....#...", "........")},
        TLineCase{"shallow", {0, 0}, {7, 2}, Pic("##......", "..####..", "......#.", "........", "........", "........")},
        TLineCase{"single point", {3, 3}, {3, 3}, Pic("........", "........", "........", "........", "........", "........")},
        TLineCase{"clipped at the edges", {-3, 2}, {20, 2}, Pic("........", "........", "########", "........", "........", "........")}),
    [](const auto& Info) {
      std::string N = Info.param.Name;
      for (char& Ch : N)
        if (!isalnum(static_cast<unsigned char>(Ch))) Ch = '_';
      return N;
    });

TEST(Canvas, PolylineLeavesOutOnlyTheLastEndPixel) {
  TBitmap B;
  Reset(B, 6, 5);
  // Inner vertices are drawn once, as the start of the next segment; only (1,3), the final end,
  // stays white.
  B.Canvas()->Polyline({{1, 1}, {4, 1}, {4, 3}, {1, 3}});
  EXPECT_EQ(Picture(B), Pic("......", ".####.", "....#.", "..###.", "......"));
}

TEST(Canvas, RectangleCoversLeftToRightMinusOne) {
  TBitmap B;
  Reset(B, 8, 7);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clRed);
  // Right and bottom are exclusive: the box covers x 2 to 5 and y 2 to 4, so the outline leaves a
  // 2x1 red inside.
  C->Rectangle(2, 2, 6, 5);
  EXPECT_EQ(Picture(B), Pic("........", "........", "..####..", "..#rr#..", "..####..", "........", "........"));
  // Swapped corners give the same box.
  Reset(B, 8, 7);
  C->Rectangle(6, 5, 2, 2);
  EXPECT_EQ(Picture(B), Pic("........", "........", "..####..", "..#rr#..", "..####..", "........", "........"));
}

TEST(Canvas, RectangleWithClearBrushOrClearPen) {
  TBitmap B;
  Reset(B, 6, 5);
  TCanvas* C = B.Canvas();
  C->Brush()->SetStyle(bsClear);
  C->Rectangle(1, 1, 5, 4);
  EXPECT_EQ(Picture(B), Pic("......", ".####.", ".#..#.", ".####.", "......"));
  Reset(B, 6, 5);
  C->Brush()->SetColor(clRed);
  // With a clear pen the brush fills the whole box, including where the outline would be.
  C->Pen()->SetStyle(psClear);
  C->Rectangle(1, 1, 5, 4);
  EXPECT_EQ(Picture(B), Pic("......", ".rrrr.", ".rrrr.", ".rrrr.", "......"));
}

TEST(Canvas, FillRectPaintsTheBrushWithoutOutline) {
  TBitmap B;
  Reset(B, 6, 5);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clBlue);
  // Rect(1,1,4,3) paints x 1 to 3 and y 1 to 2, which is 6 pixels.
  C->FillRect(Rect(1, 1, 4, 3));
  EXPECT_EQ(Picture(B), Pic("......", ".bbb..", ".bbb..", "......", "......"));
  C->Brush()->SetStyle(bsClear);
  C->FillRect(Rect(0, 0, 6, 5));
  // A clear brush makes FillRect paint nothing, so the count stays at 6.
  EXPECT_EQ(CountColor(B, clBlue), 6);
}

TEST(Canvas, FrameRectAndFocusRect) {
  TBitmap B;
  Reset(B, 6, 5);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clRed);
  // The border is drawn in the brush colour, not the pen's.
  C->FrameRect(Rect(1, 1, 5, 4));
  EXPECT_EQ(Picture(B), Pic("......", ".rrrr.", ".r..r.", ".rrrr.", "......"));
  Reset(B, 6, 5);
  // Dots fall on border pixels where x + y is even, such as (5,1) and (0,2); inner pixels are
  // untouched.
  C->DrawFocusRect(Rect(0, 0, 6, 5));
  EXPECT_EQ(Picture(B), Pic("#.#.#.", ".....#", "#.....", ".....#", "#.#.#."));
  // A second call with the same rectangle undoes the first, so all 30 pixels are white again.
  C->DrawFocusRect(Rect(0, 0, 6, 5));
  EXPECT_EQ(CountColor(B, clWhite), 30);
}

TEST(Canvas, EllipseStaysInsideItsBoxAndTouchesEachSide) {
  TBitmap B;
  Reset(B, 8, 8);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clRed);
  C->Ellipse(1, 1, 7, 7);
  EXPECT_EQ(Picture(B), Pic("........", "..####..", ".##rr##.", ".#rrrr#.", ".#rrrr#.", ".##rr##.", "..####..", "........"));
}

TEST(Canvas, LargeEllipseIsSymmetricAndInsideItsBox) {
  TBitmap B;
  Reset(B, 40, 30);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clRed);
  C->Ellipse(3, 2, 36, 27);
  for (int Y = 0; Y < 30; ++Y)
    for (int X = 0; X < 40; ++X) {
      const bool Painted = C->Pixels(X, Y) != clWhite;
      // Nothing outside x 3 to 35 and y 2 to 26 may be painted, since right and bottom are
      // exclusive.
      if (X < 3 || X >= 36 || Y < 2 || Y >= 27) {
        EXPECT_FALSE(Painted) << X << "," << Y;
      }
      // Mirror images across both axes of the box.
      if (X >= 3 && X < 36) {
        // 3 + 35 - X reflects X about the box centre 19, so 3 maps to 35 and 10 to 28.
        EXPECT_EQ(C->Pixels(X, Y), C->Pixels(3 + 35 - X, Y)) << X << "," << Y;
      }
      if (Y >= 2 && Y < 27) {
        // 2 + 26 - Y reflects Y about row 14.
        EXPECT_EQ(C->Pixels(X, Y), C->Pixels(X, 2 + 26 - Y)) << X << "," << Y;
      }
    }
  // It touches the middle of each side of the box, but not the corners.
  EXPECT_EQ(C->Pixels(3, 14), clBlack);
  EXPECT_EQ(C->Pixels(35, 14), clBlack);
  EXPECT_EQ(C->Pixels(19, 2), clBlack);
  EXPECT_EQ(C->Pixels(19, 26), clBlack);
  EXPECT_EQ(C->Pixels(3, 2), clWhite);
  EXPECT_EQ(C->Pixels(19, 14), clRed);
}

TEST(Canvas, RoundRectRoundsOnlyItsCorners) {
  TBitmap B;
  Reset(B, 10, 8);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clRed);
  C->RoundRect(0, 0, 10, 8, 4, 4);
  EXPECT_EQ(Picture(B), Pic(".########.", "#rrrrrrrr#", "#rrrrrrrr#", "#rrrrrrrr#", "#rrrrrrrr#", "#rrrrrrrr#",
                            "#rrrrrrrr#", ".########."));
}

TEST(Canvas, PolygonFillsByTheAlternateRule) {
  // A five-pointed star drawn as one self-crossing outline: the inner pentagon is
  // covered twice and stays unfilled.
  TBitmap B;
  Reset(B, 41, 41);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clRed);
  C->Pen()->SetColor(clBlue);
  std::vector<TPoint> Star;
  for (int I = 0; I < 5; ++I) {
    // Stepping 4π/5 per vertex from the top joins every second point of a regular pentagon, which
    // makes the outline cross itself; Star[0] is (20, 2).
    const double A = -M_PI / 2 + I * 4 * M_PI / 5;
    Star.push_back({static_cast<int>(std::lround(20 + 19 * std::cos(A))), static_cast<int>(std::lround(21 + 19 * std::sin(A)))});
  }
  C->Polygon(Star);
  EXPECT_EQ(C->Pixels(20, 22), clWhite);   // the centre
  EXPECT_EQ(C->Pixels(20, 8), clRed);      // inside the top point
  EXPECT_EQ(C->Pixels(6, 16), clRed);      // inside the left point
  EXPECT_EQ(C->Pixels(0, 0), clWhite);
  EXPECT_EQ(C->Pixels(Star[0].X, Star[0].Y), clBlue);   // the outline reaches each vertex
  EXPECT_GT(CountColor(B, clRed), 150);
}

TEST(Canvas, PolygonOfARectangleFillsInsideItsOutline) {
  TBitmap B;
  Reset(B, 7, 6);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clRed);
  C->Polygon({{1, 1}, {5, 1}, {5, 4}, {1, 4}});
  // Unlike Rectangle, the polygon's outline passes through all four vertices, covering x 1 to 5
  // and y 1 to 4 and leaving a 3x2 red interior.
  EXPECT_EQ(Picture(B), Pic(".......", ".#####.", ".#rrr#.", ".#rrr#.", ".#####.", "......."));
}

struct TDashCase {
  TPenStyle Style;
  std::string Period;   // one period of the pattern: '#' drawn, '.' gap
};

class DashPattern : public ::testing::TestWithParam<TDashCase> {};

TEST_P(DashPattern, RepeatsAlongTheLineAndGoesOnAcrossPolylineCorners) {
  const TDashCase& D = GetParam();
  std::string Expected;
  while (Expected.size() < 60) Expected += D.Period;
  TBitmap B;
  Reset(B, 62, 3);
  TCanvas* C = B.Canvas();
  C->Pen()->SetStyle(D.Style);
  C->Brush()->SetStyle(bsClear);   // gaps stay transparent
  C->MoveTo(0, 1);
  C->LineTo(60, 1);
  std::string Got;
  for (int X = 0; X < 60; ++X) Got += C->Pixels(X, 1) == clBlack ? '#' : '.';
  EXPECT_EQ(Got, Expected.substr(0, 60));
  // The end pixel at x 60 is excluded, as for solid lines.
  EXPECT_EQ(C->Pixels(60, 1), clWhite);

  // A polyline going right 20 then down and left keeps counting: read back along
  // the path.
  Reset(B, 30, 12);
  // Drawing order gives x 0 to 19 along the top, y 0 to 9 down the side and x 20 back to 1 along
  // the bottom: 50 pixels in path order. The pattern must run on unbroken across the corners.
  C->Polyline({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
  Got.clear();
  for (int X = 0; X < 20; ++X) Got += C->Pixels(X, 0) == clBlack ? '#' : '.';
  for (int Y = 0; Y < 10; ++Y) Got += C->Pixels(20, Y) == clBlack ? '#' : '.';
  for (int X = 20; X > 0; --X) Got += C->Pixels(X, 10) == clBlack ? '#' : '.';
  EXPECT_EQ(Got, Expected.substr(0, 50));

  // With a solid brush the gaps are painted in the brush colour; a wide styled pen
  // is solid.
  Reset(B, 62, 3, clBlue);
  C->Brush()->SetColor(clRed);
  C->MoveTo(0, 1);
  C->LineTo(24, 1);
  for (int X = 0; X < 24; ++X) EXPECT_EQ(C->Pixels(X, 1), Expected[X] == '#' ? clBlack : clRed) << X;
  Reset(B, 62, 3);
  C->Pen()->SetWidth(2);
  C->MoveTo(0, 1);
  C->LineTo(30, 1);
  // At width 2 the style is ignored, and all 30 pixels are black.
  for (int X = 0; X < 30; ++X) EXPECT_EQ(C->Pixels(X, 1), clBlack) << X;
}

INSTANTIATE_TEST_SUITE_P(Canvas, DashPattern,
                         ::testing::Values(TDashCase{psDash, std::string(18, '#') + std::string(6, '.')},
                                           TDashCase{psDot, "###..."},
                                           TDashCase{psDashDot, "#########......###......"},
                                           TDashCase{psDashDotDot, "#########...###...###..."}));

TEST(Canvas, ClearPenDrawsNothingAndInsideFrameDrawsLikeSolid) {
  TBitmap B;
  Reset(B, 8, 3);
  TCanvas* C = B.Canvas();
  C->Pen()->SetStyle(psClear);
  C->MoveTo(0, 1);
  C->LineTo(8, 1);
  // 8x3 = 24 pixels, all still white: nothing was drawn.
  EXPECT_EQ(CountColor(B, clWhite), 24);
  C->Pen()->SetStyle(psInsideFrame);
  C->MoveTo(0, 1);
  C->LineTo(8, 1);
  EXPECT_EQ(Picture(B), Pic("........", "########", "........"));
}

TEST(Canvas, ThreePixelPenDrawsARoundCappedCentredLine) {
  TBitmap B;
  Reset(B, 12, 7);
  TCanvas* C = B.Canvas();
  C->Pen()->SetWidth(3);
  C->MoveTo(3, 3);
  // The pen covers rows 2 to 4 around y 3 and reaches one pixel past each end, x 2 to 9. Unlike a
  // 1-pixel line, the end point is painted.
  C->LineTo(8, 3);
  EXPECT_EQ(Picture(B), Pic("............", "............", "..########..", "..########..", "..########..", "............",
                            "............"));
}

TEST(Canvas, WidePenRectangleIsCentredUnlessInsideFrame) {
  TBitmap B;
  Reset(B, 10, 9);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clRed);
  C->Pen()->SetWidth(3);
  // A 1-pixel outline would run along x 2 and 7 and y 2 and 6. The 3-pixel pen spreads one pixel
  // each side of it, to x 1 to 8 and y 1 to 7, leaving red only at x 4 to 5 on row 4.
  C->Rectangle(2, 2, 8, 7);
  EXPECT_EQ(Picture(B), Pic("..........", ".########.", ".########.", ".########.", ".###rr###.", ".########.", ".########.", ".########.", ".........."));
  Reset(B, 10, 9);
  C->Pen()->SetStyle(psInsideFrame);
  C->Pen()->SetWidth(2);
  // psInsideFrame keeps the 2-pixel outline within x 1 to 8 and y 1 to 7, leaving a 4x3 red
  // interior.
  C->Rectangle(1, 1, 9, 8);
  EXPECT_EQ(Picture(B), Pic("..........", ".########.", ".########.", ".##rrrr##.", ".##rrrr##.", ".##rrrr##.", ".########.", ".########.", ".........."));
}

struct TModeCase {
  TPenMode Mode;
  TColor Expected;   // pen 0x0F0F0F (in bits) over destination 0x335577
};

class PenModes : public ::testing::TestWithParam<TModeCase> {};

TEST_P(PenModes, CombineThePenWithThePixel) {
  TBitmap B;
  Reset(B, 4, 1, 0x335577);
  TCanvas* C = B.Canvas();
  C->Pen()->SetColor(0x0F0F0F);
  C->Pen()->SetMode(GetParam().Mode);
  C->MoveTo(0, 0);
  C->LineTo(3, 0);
  EXPECT_EQ(C->Pixels(1, 0), GetParam().Expected);
  // x 3 is the excluded end pixel and keeps the background.
  EXPECT_EQ(C->Pixels(3, 0), 0x335577u);
}

// Each expected value applies the mode byte by byte to the pen 0x0F0F0F and the background
// 0x335577. For example, pmXor gives 0x33^0x0F = 0x3C, 0x55^0x0F = 0x5A and 0x77^0x0F = 0x78, and
// pmMergePenNot is pen | ~dest, 0x0F | 0xCC = 0xCF.
INSTANTIATE_TEST_SUITE_P(
    Canvas, PenModes,
    ::testing::Values(TModeCase{pmBlack, 0x000000}, TModeCase{pmWhite, 0xFFFFFF}, TModeCase{pmNop, 0x335577},
                      TModeCase{pmNot, 0xCCAA88}, TModeCase{pmCopy, 0x0F0F0F}, TModeCase{pmNotCopy, 0xF0F0F0},
                      TModeCase{pmMergePenNot, 0xCFAF8F}, TModeCase{pmMaskPenNot, 0x0C0A08},
                      TModeCase{pmMergeNotPen, 0xF3F5F7}, TModeCase{pmMaskNotPen, 0x305070},
                      TModeCase{pmMerge, 0x3F5F7F}, TModeCase{pmNotMerge, 0xC0A080}, TModeCase{pmMask, 0x030507},
                      TModeCase{pmNotMask, 0xFCFAF8}, TModeCase{pmXor, 0x3C5A78}, TModeCase{pmNotXor, 0xC3A587}));

TEST(Canvas, XorTwiceRestoresThePicture) {
  TBitmap B;
  Reset(B, 30, 30);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clRed);
  C->Ellipse(2, 3, 20, 25);
  // Snapshot of all 30x30 = 900 pixels.
  std::vector<uint32_t> Before(B.Bits(), B.Bits() + 900);
  C->Pen()->SetMode(pmXor);
  C->Pen()->SetColor(clWhite);
  C->Brush()->SetStyle(bsClear);
  // Each pass draws every shape with XOR, so a pixel flips in the first pass and flips back in the
  // second. If a shape painted some pixel twice within one pass, that pixel would not be restored.
  // The closed polyline ends on its start, and its excluded end pixel keeps (1,1) flipped only
  // once.
  for (int Pass = 0; Pass < 2; ++Pass) {
    C->Pen()->SetWidth(1);
    C->Rectangle(5, 5, 25, 20);
    C->MoveTo(0, 29);
    C->LineTo(29, 1);
    C->Polyline({{1, 1}, {28, 10}, {3, 27}, {1, 1}});
    C->Pen()->SetWidth(4);
    C->Polyline({{2, 2}, {25, 8}, {6, 26}});   // wide pens paint each pixel once
    C->Ellipse(4, 4, 26, 22);
    if (Pass == 0) {
      // Checked after the first pass, so the test cannot pass by drawing nothing.
      EXPECT_NE(std::vector<uint32_t>(B.Bits(), B.Bits() + 900), Before);
    }
  }
  EXPECT_EQ(std::vector<uint32_t>(B.Bits(), B.Bits() + 900), Before);
}

TEST(Canvas, ClipRectAndWindowOrigin) {
  TBitmap B;
  Reset(B, 8, 6);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clRed);
  C->SetClipRect(Rect(2, 1, 6, 4));
  C->FillRect(Rect(0, 0, 8, 6));
  EXPECT_EQ(Picture(B), Pic("........", "..rrrr..", "..rrrr..", "..rrrr..", "........", "........"));
  EXPECT_EQ(C->ClipRect(), Rect(2, 1, 6, 4));

  // With the origin at (10, 20), logical (12, 21) is device (2, 1); the clip keeps
  // its place on the device.
  Reset(B, 8, 6);
  C->SetWindowOrg(10, 20);
  // The clip set as device (2,1)-(6,4) reads back in logical coordinates, shifted by the origin
  // (10,20).
  EXPECT_EQ(C->ClipRect(), Rect(12, 21, 16, 24));
  C->ClearClipRect();
  C->SetPixels(12, 21, clBlue);
  EXPECT_EQ(B.Canvas()->Pixels(12, 21), clBlue);
  EXPECT_EQ(TBitmap::PixelToColor(B.ScanLine(1)[2]), clBlue);
  C->MoveTo(10, 23);
  C->LineTo(18, 23);
  EXPECT_EQ(Picture(B), Pic("........", "..b.....", "........", "########", "........", "........"));
  EXPECT_EQ(C->Pixels(0, 0), clNone);   // device (-10, -20) lies outside
  // After ClearClipRect the clip is the whole 8x6 device, logical (10,20)-(18,26). The first
  // intersection therefore gives exactly Rect(11,20,13,26), and the second only raises the left
  // edge to 12.
  C->IntersectClipRect(Rect(11, 20, 13, 26));
  EXPECT_EQ(C->ClipRect(), Rect(11, 20, 13, 26));
  C->IntersectClipRect(Rect(12, 0, 100, 100));
  EXPECT_EQ(C->ClipRect(), Rect(12, 20, 13, 26));
}

TEST(Canvas, LinesFarOutsideAreClippedExactly) {
  // Lines with ends tens of thousands of pixels away must set exactly the pixels
  // of the ideal line that fall inside: one per column, each within half a pixel.
  struct TCase {
    int X0, Y0, X1, Y1;
  } Cases[] = {{-30000, -29990, 30000, 30010}, {-40000, 7, 50000, 12}, {5, -100000, 9, 100000},
               {2000000, -1000000, -2000000, 1000004}, {-30000, 30000, 30000, -29990}};
  for (const TCase& L : Cases) {
    TBitmap B;
    Reset(B, 20, 20);
    TCanvas* C = B.Canvas();
    C->MoveTo(L.X0, L.Y0);
    C->LineTo(L.X1, L.Y1);
    const bool XMajor = std::abs(L.X1 - L.X0) >= std::abs(L.Y1 - L.Y0);
    const double Slope = XMajor ? double(L.Y1 - L.Y0) / (L.X1 - L.X0) : double(L.X1 - L.X0) / (L.Y1 - L.Y0);
    for (int Major = 0; Major < 20; ++Major) {
      // The exact minor coordinate at this column. For (-40000,7)-(50000,12) at x 0 it is 7 +
      // 40000 * 5 / 90000 ≈ 9.22.
      const double Ideal = XMajor ? L.Y0 + (Major - L.X0) * Slope : L.X0 + (Major - L.Y0) * Slope;
      int Count = 0;
      for (int Minor = 0; Minor < 20; ++Minor) {
        const bool Set = XMajor ? C->Pixels(Major, Minor) == clBlack : C->Pixels(Minor, Major) == clBlack;
        if (!Set) continue;
        ++Count;
        EXPECT_LE(std::fabs(Minor - Ideal), 0.5 + 1e-9) << L.X0 << " " << Major;
      }
      const bool Inside = Ideal > -0.5 && Ideal < 19.5;
      // Columns where the ideal line lies exactly on the bitmap's outer boundary (-0.5 or 19.5)
      // are skipped, since either rounding is acceptable there.
      if (std::fabs(Ideal + 0.5) > 1e-6 && std::fabs(Ideal - 19.5) > 1e-6) {
        EXPECT_EQ(Count, Inside ? 1 : 0) << L.X0 << " " << Major;
      }
    }
  }
}

TEST(Canvas, PixelsOutsideTheSurfaceAndClipping) {
  TBitmap B;
  Reset(B, 3, 3);
  TCanvas* C = B.Canvas();
  EXPECT_EQ(C->Pixels(-1, 0), clNone);
  EXPECT_EQ(C->Pixels(3, 0), clNone);
  C->SetPixels(5, 5, clRed);   // ignored
  C->SetClipRect(Rect(0, 0, 1, 1));
  C->SetPixels(2, 2, clRed);   // clipped
  C->SetPixels(0, 0, clBtnFace);
  // Only (0,0) changed, so 8 of the 9 pixels stay white.
  EXPECT_EQ(CountColor(B, clWhite), 8);
  // clBtnFace reads back as the concrete colour RGB(240,240,240).
  EXPECT_EQ(C->Pixels(0, 0), RGB(240, 240, 240));
  // A canvas with no target accepts drawing calls and reads every pixel as clNone.
  TCanvas NoTarget;
  NoTarget.Rectangle(0, 0, 10, 10);
  EXPECT_EQ(NoTarget.Pixels(0, 0), clNone);
}

TEST(Canvas, OnChangeFiresOncePerDrawingCall) {
  TBitmap B;
  Reset(B, 50, 50);
  TCanvas* C = B.Canvas();
  int Calls = 0;
  C->OnChange = [&](TObject*) { ++Calls; };
  C->Polyline({{0, 0}, {10, 10}, {20, 0}, {30, 40}});
  // A Polyline of three segments raises OnChange once, not once per segment.
  EXPECT_EQ(Calls, 1);
  C->Rectangle(1, 1, 30, 30);
  C->FillRect(Rect(0, 0, 5, 5));
  EXPECT_EQ(Calls, 3);
  C->Pixels(1, 1);
  // Reading a pixel does not raise it.
  EXPECT_EQ(Calls, 3);
}

TEST(Canvas, StateSaverRestoresPenBrushClipAndOrigin) {
  TBitmap B;
  Reset(B, 10, 10);
  TCanvas* C = B.Canvas();
  C->Pen()->SetColor(clRed);
  {
    TCanvasStateSaver Saver(C);
    C->Pen()->SetColor(clBlue);
    C->Pen()->SetWidth(5);
    C->Brush()->SetStyle(bsClear);
    C->SetClipRect(Rect(0, 0, 2, 2));
    C->SetWindowOrg(3, 4);
    C->MoveTo(7, 7);
  }
  EXPECT_EQ(C->Pen()->Color(), clRed);
  EXPECT_EQ(C->Pen()->Width(), 1);
  EXPECT_EQ(C->Brush()->Style(), bsSolid);
  // The clip returns to the whole 10x10 surface.
  EXPECT_EQ(C->ClipRect(), Rect(0, 0, 10, 10));
  EXPECT_EQ(C->WindowOrg(), Point(0, 0));
  // The pen position is restored too, back to (0,0).
  EXPECT_EQ(C->PenPos(), Point(0, 0));
}

TEST(Canvas, HatchBrushPaintsOnlyItsLines) {
  TBitmap B;
  Reset(B, 16, 16);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clRed);
  C->Brush()->SetStyle(bsHorizontal);
  C->FillRect(Rect(0, 0, 16, 16));
  // 32 red pixels means 2 full rows of 16, so horizontal hatch lines come every 8 rows.
  EXPECT_EQ(CountColor(B, clRed), 32);
  C->Brush()->SetStyle(bsCross);
  C->FillRect(Rect(0, 0, 16, 16));
  // bsCross adds 2 full columns of 16; the 4 crossings already red are counted only once.
  EXPECT_EQ(CountColor(B, clRed), 32 + 32 - 4);
}

} // namespace
} // namespace sumtrace

namespace sumtrace {
namespace {

TEST(Canvas, StyledEllipseOutlineIsTheSolidOutlinePatterned) {
  TBitmap Solid, Dotted;
  gfxtest::Reset(Solid, 60, 40);
  gfxtest::Reset(Dotted, 60, 40);
  Solid.Canvas()->Brush()->SetStyle(bsClear);
  Solid.Canvas()->Ellipse(2, 3, 57, 38);
  Dotted.Canvas()->Brush()->SetStyle(bsClear);
  Dotted.Canvas()->Pen()->SetStyle(psDot);
  Dotted.Canvas()->Ellipse(2, 3, 57, 38);
  int Outline = 0, Drawn = 0;
  for (int Y = 0; Y < 40; ++Y)
    for (int X = 0; X < 60; ++X) {
      // Every dotted pixel must also be on the solid outline, so the style only removes pixels.
      const bool S = Solid.Canvas()->Pixels(X, Y) == clBlack, D = Dotted.Canvas()->Pixels(X, Y) == clBlack;
      Outline += S;
      Drawn += D;
      if (D) {
        EXPECT_TRUE(S) << X << "," << Y;
      }
    }
  // Dots of three on, three off: about half of the outline.
  EXPECT_NEAR(Drawn, Outline / 2, 4);
}

} // namespace
} // namespace sumtrace
