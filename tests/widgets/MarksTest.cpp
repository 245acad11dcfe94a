/*
 * Checks DrawMark pixel for pixel. Each mark is drawn centred at (5, 5) on an 11 x 11 bitmap and
 * turned into a text picture that is compared with an expected grid, where '#' is the black pen
 * and '.' is the background. Further tests check the bounds of every mark, the filling of solid
 * and hollow shapes, and the restoring of the brush. A character mark is compared with the same
 * character drawn by TextOut.
 */
#include <gtest/gtest.h>

#include "tests/platform/gfx/GfxTestUtil.h"
#include "widgets/widgets.h"

namespace sumtrace {
namespace {

using gfxtest::Pic;
using gfxtest::Picture;

// Draws one mark centred in an 11 x 11 white bitmap with a black pen and a red brush.
std::string MarkPicture(int Mark, TBitmap& B) {
  // Each call starts from a cleared 11 x 11 bitmap, so pixels never carry over from an earlier
  // mark.
  gfxtest::Reset(B, 11, 11);
  TCanvas* C = B.Canvas();
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetColor(clRed);
  // The red brush tells apart marks that paint with the brush and marks that use only the pen.
  DrawMark(C, Mark, 5, 5);
  return Picture(B);
}

struct TMarkCase {
  int Mark;
  std::string Expected;
};

class DrawMarkPictures : public ::testing::TestWithParam<TMarkCase> {};

TEST_P(DrawMarkPictures, DrawsTheExactPixels) {
  TBitmap B;
  EXPECT_EQ(MarkPicture(GetParam().Mark, B), GetParam().Expected) << "mark " << GetParam().Mark;
}

// Expected picture of a mark that draws nothing.
const std::string Empty = Pic("...........", "...........", "...........", "...........", "...........",
                              "...........", "...........", "...........", "...........", "...........",
                              "...........");

// Marks are cases of one parameterised test, each with the whole expected 11 x 11 grid. Mark 7 is
// a filled 3 x 3 square and mark 11 a hollow 5 x 5 outline. Numbers -1 and 256 must leave the
// bitmap untouched.
INSTANTIATE_TEST_SUITE_P(
    Marks, DrawMarkPictures,
    ::testing::Values(
        TMarkCase{0, Pic("...........", "...........", "...........", "...........", "...........",
                         ".....#.....", "...........", "...........", "...........", "...........",
                         "...........")},
        TMarkCase{1, Pic("...........", "...........", "...........", "...........", ".....#.....",
                         "....###....", ".....#.....", "...........", "...........", "...........",
                         "...........")},
        TMarkCase{3, Pic("...........", "...........", ".....#.....", ".....#.....", ".....#.....",
                         "..#######..", ".....#.....", ".....#.....", ".....#.....", "...........",
                         "...........")},
        TMarkCase{6, Pic("...........", "...........", "..#.....#..", "...#...#...", "....#.#....",
                         ".....#.....", "....#.#....", "...#...#...", "..#.....#..", "...........",
                         "...........")},
        TMarkCase{18, Pic("...........", "...........", "..#.#.#.#..", "...#.#.#...", "..#.#.#.#..",
                          "...#.#.#...", "..#.#.#.#..", "...#.#.#...", "..#.#.#.#..", "...........",
                          "...........")},
        TMarkCase{25, Pic("...........", "...........", "..##...##..", "..###.###..", "...#####...",
                          "....###....", "...#####...", "..###.###..", "..##...##..", "...........",
                          "...........")},
        // Filled square d = 1 and hollow square d = 2.
        TMarkCase{7, Pic("...........", "...........", "...........", "...........", "....###....",
                         "....###....", "....###....", "...........", "...........", "...........",
                         "...........")},
        TMarkCase{11, Pic("...........", "...........", "...........", "...#####...", "...#...#...",
                          "...#...#...", "...#...#...", "...#####...", "...........", "...........",
                          "...........")},
        TMarkCase{19, Pic("...........", "...........", ".....#.....", "....#.#....", "...#...#...",
                          "..#.....#..", "...#...#...", "....#.#....", ".....#.....", "...........",
                          "...........")},
        TMarkCase{20, Pic("...........", "...........", "...........", "...........", "...........",
                          ".....#.....", "....#.#....", "...#...#...", "...........", "...........",
                          "...........")},
        // Line ends are not drawn.
        TMarkCase{23, Pic("...........", "...........", "..#.....#..", "...#...#...", "....#.#....",
                          ".....#.....", "...........", "...........", "...........", "...........",
                          "...........")},
        TMarkCase{37, Pic(".....#.....", ".....#.....", ".....#.....", ".....#.....", ".....#.....",
                          "..#######..", "...........", "...........", "...........", "...........",
                          "...........")},
        TMarkCase{38, Pic("...........", "...........", "...........", "..#######..", ".....#.....",
                          ".....#.....", ".....#.....", "..#######..", "...........", "...........",
                          "...........")},
        // Numbers outside 0..255 draw nothing.
        TMarkCase{-1, Empty}, TMarkCase{256, Empty}));

TEST(DrawMark, EveryShapeStaysWithinItsBoxAndUsesOnlyThePenColour) {
  // Every mark from 0 to 47 draws something. The picture may hold neither 'r', which is the
  // brush's red, nor '?'.
  for (int Mark = 0; Mark <= 47; ++Mark) {
    TBitmap B;
    const std::string P = MarkPicture(Mark, B);
    EXPECT_NE(P, Empty) << "mark " << Mark;
    EXPECT_EQ(P.find('r'), std::string::npos) << "mark " << Mark << " used the brush colour:\n" << P;
    EXPECT_EQ(P.find('?'), std::string::npos) << "mark " << Mark;
    // Columns 1..9 and rows 0..9 of the 11 x 11 picture hold every mark (mark 37
    // reaches 8 pixels up).
    for (int Y = 0; Y < 11; ++Y) {
      for (int X = 0; X < 11; ++X) {
        // Each picture row takes 12 characters, the 11 pixels plus a separator, so pixel (X, Y)
        // sits at Y * 12 + X.
        if (P[static_cast<size_t>(Y * 12 + X)] == '#') {
          EXPECT_TRUE(X >= 1 && X <= 9 && Y <= 9) << "mark " << Mark << " at " << X << "," << Y;
        }
      }
    }
  }
}

TEST(DrawMark, FilledAndHollowShapesAreFilledOrNot) {
  const struct {
    int Mark;
    bool CentreSet;
  } Cases[] = {{9, true}, {12, false}, {15, true}, {17, false}, {24, true}, {26, true}, {27, false},
               {36, true}, {35, false}, {43, true}, {42, false}, {47, true}, {46, false}, {39, true}};
  for (const auto& C : Cases) {
    TBitmap B;
    MarkPicture(C.Mark, B);
    // Just beside the centre: inside the shape, away from the outline.
    const bool Set = B.Canvas()->Pixels(C.Mark >= 40 && C.Mark <= 43 ? 6 : 5, C.Mark >= 44 ? 5 : 4) == clBlack;
    EXPECT_EQ(Set, C.CentreSet) << "mark " << C.Mark;
  }
}

TEST(DrawMark, RestoresTheBrushColourAndLeavesHollowShapesSolid) {
  TBitmap B(11, 11);
  TCanvas* C = B.Canvas();
  C->Pen()->SetColor(clBlue);
  // The brush is set again before each mark, so each mark is checked on its own for restoring red
  // and bsSolid.
  for (int Mark : {9, 12, 17, 33, 34}) {
    C->Brush()->SetColor(clRed);
    C->Brush()->SetStyle(bsSolid);
    DrawMark(C, Mark, 5, 5);
    EXPECT_EQ(C->Brush()->Color(), clRed) << Mark;
    EXPECT_EQ(C->Brush()->Style(), bsSolid) << Mark;
  }
  // Lines and pixel patterns leave the brush alone.
  C->Brush()->SetStyle(bsClear);
  DrawMark(C, 20, 5, 5);
  DrawMark(C, 3, 5, 5);
  EXPECT_EQ(C->Brush()->Style(), bsClear);
}

TEST(DrawMark, CharacterMarksWriteTheirCharacterCentred) {
  TBitmap Expected(40, 40), Actual(40, 40);
  for (TBitmap* B : {&Expected, &Actual}) {
    // Both bitmaps get the same font, colour and clear brush, so they differ only in how the
    // character is placed.
    gfxtest::Reset(*B, 40, 40);
    B->Canvas()->Font()->SetName("Arial");
    B->Canvas()->Font()->SetColor(clBlack);
    B->Canvas()->Brush()->SetStyle(bsClear);
  }
  // Mark 65 is the code of 'A'. The expected picture centres the text by half its TextExtent at
  // the same point.
  DrawMark(Actual.Canvas(), 65, 20, 20);
  const TSize Size = Expected.Canvas()->TextExtent("A");
  Expected.Canvas()->TextOut(20 - Size.cx / 2, 20 - Size.cy / 2, "A");
  EXPECT_EQ(Picture(Actual), Picture(Expected));
  TBitmap Blank;
  gfxtest::Reset(Blank, 40, 40);
  // Without this, two blank pictures would also pass the equality check above.
  EXPECT_NE(Picture(Actual), Picture(Blank));
}

} // namespace
} // namespace sumtrace
