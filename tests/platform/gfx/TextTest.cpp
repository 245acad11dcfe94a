// Fonts and text: face resolution, the classic metrics, measuring, drawing with the
// alignment flags, opaque and transparent backgrounds, DrawText's layout.

#include <gtest/gtest.h>

#include "platform/core/StrUtils.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/FontEngine.h"
#include "tests/platform/gfx/GfxTestUtil.h"

namespace sumtrace {
namespace {

using gfxtest::CountColor;
using gfxtest::Reset;

// True when SameText matches Family against any entry of Names; an empty list gives false.
bool IsOneOf(const std::string& Family, std::initializer_list<const char*> Names) {
  for (const char* N : Names)
    if (SameText(Family, N)) return true;
  return false;
}

TEST(FontEngine, ClassicFacesResolveToMetricCompatibleFaces) {
  TFontEngine& E = TFontEngine::Instance();
  // Either the requested face or the compatible substitute listed beside it is accepted, whichever
  // is installed.
  EXPECT_TRUE(IsOneOf(E.Resolve("Arial", false, false, fpDefault).Family, {"Arial", "Liberation Sans"}));
  EXPECT_TRUE(IsOneOf(E.Resolve("Courier New", false, false, fpDefault).Family, {"Courier New", "Liberation Mono"}));
  EXPECT_TRUE(IsOneOf(E.Resolve("Times New Roman", false, false, fpDefault).Family, {"Times New Roman", "Liberation Serif"}));
  // These interface faces must map to the one named substitute, with no alternative accepted.
  for (const char* Ui : {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma"})
    EXPECT_EQ(E.Resolve(Ui, false, false, fpDefault).Family, "Liberation Sans") << Ui;
  // An unknown family still gives a face (DejaVu is the fallback).
  TFaceMatch Unknown = E.Resolve("No Such Family Here", false, false, fpDefault);
  // Only a non-empty file path is required for an unknown family; the family that is returned is
  // not checked.
  EXPECT_FALSE(Unknown.File.empty());
  // Liberation has real bold and italic faces: nothing is synthesised.
  TFaceMatch BoldItalic = E.Resolve("Arial", true, true, fpDefault);
  EXPECT_FALSE(BoldItalic.SynthBold);
  EXPECT_FALSE(BoldItalic.SynthItalic);
  // The bold-italic face must come from a different file than the regular face.
  EXPECT_NE(BoldItalic.File, E.Resolve("Arial", false, false, fpDefault).File);
}

TEST(FontMetrics, ArialAtMinus13FollowsTheWindowsCell) {
  // Arial and Liberation Sans both have usWinAscent 1854 and usWinDescent 434 at
  // 2048 units per em: at a 13-pixel em that is an ascent of 12 and a descent of 3.
  TCanvas C;
  C.Font()->SetName("Arial");
  C.Font()->SetHeight(-13);
  const TTextMetric M = C.TextMetrics();
  EXPECT_EQ(M.Ascent, 12);
  EXPECT_EQ(M.Descent, 3);
  // Height is the cell, ascent plus descent: 12 + 3 = 15. A negative font height requests the em
  // size, so the internal leading is the amount the cell exceeds it by: 15 - 13 = 2.
  EXPECT_EQ(M.Height, M.Ascent + M.Descent);
  EXPECT_EQ(M.InternalLeading, M.Height - 13);
  EXPECT_EQ(M.ExternalLeading, 0);
  EXPECT_EQ(M.AveCharWidth, 6);   // Arial's average width 904 at 13/2048
  EXPECT_EQ(M.Overhang, 0);
  // TextHeight returns the cell height, whatever the text.
  EXPECT_EQ(C.TextHeight("Add Spectrum"), M.Height);
}

TEST(FontMetrics, PositiveHeightIsTheCellHeight) {
  TCanvas C;
  C.Font()->SetName("Arial");
  for (int H : {8, 13, 15, 16, 24, 40}) {
    // A positive height sets the cell directly, so Height and Ascent + Descent both equal H.
    C.Font()->SetHeight(H);
    const TTextMetric M = C.TextMetrics();
    EXPECT_EQ(M.Height, H);
    EXPECT_EQ(M.Ascent + M.Descent, H);
    // Negated, the same number sets the em instead, which is recovered as the cell height minus
    // the internal leading.
    C.Font()->SetHeight(-H);
    EXPECT_EQ(C.TextMetrics().Height - C.TextMetrics().InternalLeading, H);
  }
}

TEST(FontMetrics, AddSpectrumMeasuresLikeArial) {
  // Arial's advance widths in units of 2048 per em: A 1366, d 1139, space 569,
  // S 1366, p 1139, e 1139, c 1024, t 569, r 682, u 1139, m 1706. Rounded to
  // whole pixels at a 13-pixel em each glyph is 9, 7, 7, 4, 9, 7, 7, 7, 4, 4, 7, 11:
  // "Add Spectrum" is 83 pixels wide.
  TCanvas C;
  C.Font()->SetName("Arial");
  C.Font()->SetHeight(-13);
  // EXPECT_NEAR accepts any width from 82 to 84 against the per-glyph sum of 83.
  EXPECT_NEAR(C.TextWidth("Add Spectrum"), 83, 1);
  // The extent's height is checked against a different string, so it must not depend on the text.
  EXPECT_EQ(C.TextExtent("Add Spectrum"), (TSize{C.TextWidth("Add Spectrum"), C.TextHeight("A")}));
  EXPECT_EQ(C.TextWidth(""), 0);
}

TEST(FontMetrics, CourierNewIsFixedPitch) {
  TCanvas C;
  C.Font()->SetName("Courier New");
  C.Font()->SetHeight(-13);
  // In a fixed-pitch face narrow and wide letters advance equally, so four of each measure the
  // same and equal four average widths.
  EXPECT_EQ(C.TextWidth("iiii"), C.TextWidth("MMMM"));
  EXPECT_EQ(C.TextWidth("MMMM"), 4 * C.TextMetrics().AveCharWidth);
}

TEST(FontStyles, BoldAndItalicDifferFromRegular) {
  // Renders the string in the given style on a fresh 120x20 white bitmap, reports the measured
  // width through Width and returns a copy of every pixel for comparison.
  auto Render = [](TFontStyles Style, int& Width) {
    TBitmap B;
    Reset(B, 120, 20);
    TCanvas* C = B.Canvas();
    C->Font()->SetName("Arial");
    C->Font()->SetHeight(-13);
    C->Font()->SetColor(clBlack);
    C->Font()->SetStyle(Style);
    C->Brush()->SetStyle(bsClear);
    C->TextOut(2, 2, "Add Spectrum");
    Width = C->TextWidth("Add Spectrum");
    return std::vector<uint32_t>(B.Bits(), B.Bits() + 120 * 20);
  };
  int WR, WB, WI;
  const auto Regular = Render({}, WR), Bold = Render({fsBold}, WB), Italic = Render({fsItalic}, WI);
  // Bold must measure wider; italic only has to draw differently.
  EXPECT_GT(WB, WR);
  EXPECT_NE(Regular, Bold);
  EXPECT_NE(Regular, Italic);
  EXPECT_NE(Bold, Italic);
}

TEST(TextOut, OpaqueFillsTheCellTransparentDoesNot) {
  TBitmap B;
  Reset(B, 60, 24);
  TCanvas* C = B.Canvas();
  C->Font()->SetName("Arial");
  C->Font()->SetHeight(-13);
  C->Font()->SetColor(clBlack);
  C->Brush()->SetColor(clRed);
  // The brush style is still the opaque default here, so the red brush fills the text cell behind
  // the glyphs.
  C->TextOut(5, 4, "Hi");
  const int W = C->TextWidth("Hi"), H = C->TextHeight("Hi");
  for (int Y = 0; Y < 24; ++Y)
    for (int X = 0; X < 60; ++X) {
      // The cell is W by H from the reference point (5,4). Every pixel inside it is red fill or
      // black ink, never white, and every pixel outside stays white.
      const bool InCell = X >= 5 && X < 5 + W && Y >= 4 && Y < 4 + H;
      if (!InCell) {
        EXPECT_EQ(C->Pixels(X, Y), clWhite) << X << "," << Y;
      } else {
        EXPECT_NE(C->Pixels(X, Y), clWhite) << X << "," << Y;
      }
    }
  EXPECT_GT(CountColor(B, clBlack), 10);

  // Reset rewrites the pixels of the same bitmap; the font and brush chosen above still apply on
  // the canvas.
  Reset(B, 60, 24);
  // With bsClear no cell fill is drawn, so no red pixel may appear, but the glyph ink must still
  // be there.
  C->Brush()->SetStyle(bsClear);
  C->TextOut(5, 4, "Hi");
  EXPECT_EQ(CountColor(B, clRed), 0);
  EXPECT_GT(CountColor(B, clBlack), 10);
  for (int Y = 0; Y < 24; ++Y)
    for (int X = 0; X < 60; ++X)
      if (!(X >= 5 && X < 5 + W && Y >= 4 && Y < 4 + H)) {
        EXPECT_EQ(C->Pixels(X, Y), clWhite) << X << "," << Y;
      }
}

// The box of the non-white pixels of a bitmap.
TRect InkBox(TBitmap& B) {
  // The box starts inverted, with Left at the width and Right at 0, so a bitmap with no ink gives
  // an empty box. Each non-white pixel widens it; Right and Bottom are exclusive.
  TRect R{B.Width(), B.Height(), 0, 0};
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X)
      if (B.Canvas()->Pixels(X, Y) != clWhite) R = {std::min(R.Left, X), std::min(R.Top, Y), std::max(R.Right, X + 1), std::max(R.Bottom, Y + 1)};
  return R;
}

TEST(TextOut, AlignmentFlagsPlaceTheReferencePoint) {
  TBitmap B;
  TCanvas* C = B.Canvas();
  C->Font()->SetName("Arial");
  C->Font()->SetHeight(-20);
  C->Brush()->SetStyle(bsClear);
  // Metrics and width need no pixels, so they are read before the bitmap is given a size.
  const TTextMetric M = C->TextMetrics();
  const int W = C->TextWidth("H");
  // Each case gives where the cell's top-left must be for reference point (50,40). Baseline
  // alignment lifts the cell by the ascent, bottom alignment by the full height, right alignment
  // shifts it left by the width, and centring by half the width rounded down.
  struct TCase {
    unsigned Align;
    int Left, Top;   // the cell's top-left corner for reference point (50, 40)
  } Cases[] = {{TA_LEFT | TA_TOP, 50, 40},
               {TA_LEFT | TA_BASELINE, 50, 40 - M.Ascent},
               {TA_LEFT | TA_BOTTOM, 50, 40 - M.Height},
               {TA_RIGHT | TA_TOP, 50 - W, 40},
               {TA_CENTER | TA_TOP, 50 - W / 2, 40}};
  Reset(B, 100, 80);
  C->SetTextAlign(TA_LEFT | TA_TOP);
  C->TextOut(0, 0, "H");
  // This is the ink of the cell drawn at the origin; every case below must produce the same box
  // moved to its expected corner.
  const TRect Ref = InkBox(B);   // where "H" inks inside its own cell
  ASSERT_FALSE(Ref.IsEmpty());
  // H has no descender, so its lowest ink row is Ascent - 1 and the exclusive bottom equals
  // Ascent.
  EXPECT_EQ(Ref.Bottom, M.Ascent);   // "H" sits on the baseline
  for (const TCase& T : Cases) {
    Reset(B, 100, 80);
    C->SetTextAlign(T.Align);
    C->TextOut(50, 40, "H");
    EXPECT_EQ(InkBox(B), Ref.Offset(T.Left, T.Top)) << T.Align;
  }
}

TEST(TextOut, UpdateCurrentPositionMovesThePen) {
  TBitmap B;
  Reset(B, 200, 30);
  TCanvas* C = B.Canvas();
  C->Font()->SetName("Arial");
  C->Font()->SetHeight(-13);
  // With TA_UPDATECP the coordinates passed to TextOut are ignored. Text starts at the pen
  // position, and the pen advances by the text width on the same y.
  C->SetTextAlign(TA_UPDATECP);
  C->MoveTo(10, 5);
  C->TextOut(999, 999, "Add");
  EXPECT_EQ(C->PenPos(), Point(10 + C->TextWidth("Add"), 5));
  // The second run continues where the first ended, so the pen must end at 10 plus the width of
  // the joined string; joining the parts must not change the total width.
  C->TextOut(0, 0, " Spectrum");
  EXPECT_EQ(C->PenPos(), Point(10 + C->TextWidth("Add Spectrum"), 5));
}

TEST(TextOut, JustificationSpreadsExtraPixelsOverSpaces) {
  TCanvas C;
  C.Font()->SetName("Arial");
  C.Font()->SetHeight(-13);
  const int Plain = C.TextWidth("a b c d");
  // The 11 extra pixels are spread over the string's 3 spaces, so the total width grows by exactly
  // 11.
  C.SetTextJustification(11, 3);
  EXPECT_EQ(C.TextWidth("a b c d"), Plain + 11);
  // A negative extra narrows the string by the same total amount.
  C.SetTextJustification(-3, 3);
  EXPECT_EQ(C.TextWidth("a b c d"), Plain - 3);
  // Zero extra over zero breaks turns justification off.
  C.SetTextJustification(0, 0);
  EXPECT_EQ(C.TextWidth("a b c d"), Plain);
}

TEST(TextOut, ClipsToTheClipRectAndTextRect) {
  TBitmap B;
  Reset(B, 80, 30);
  TCanvas* C = B.Canvas();
  C->Font()->SetName("Arial");
  C->Font()->SetHeight(-16);
  C->Brush()->SetColor(clRed);
  // The opaque red fill covers exactly (10,5) to (30,20), and the run of W's starting at (12,6) is
  // far wider than the 18 columns left. An ink box equal to the rectangle shows the glyphs are cut
  // off at its edges.
  C->TextRect(Rect(10, 5, 30, 20), 12, 6, "WWWWWWWW");
  const TRect Ink = InkBox(B);
  EXPECT_EQ(Ink, Rect(10, 5, 30, 20));   // the rectangle is filled, nothing outside
}

TEST(TextOut, CharSetSelectsTheCodePage) {
  // The second argument selects the code page the bytes are read in, so the same byte can give
  // different code points.
  EXPECT_EQ(TextToCodePoints("\xC0", 1), (std::vector<uint32_t>{0xC0}));
  EXPECT_EQ(TextToCodePoints("\x80", 0), (std::vector<uint32_t>{0x20AC}));
  EXPECT_EQ(TextToCodePoints("\xC0\xE1", 204), (std::vector<uint32_t>{0x410, 0x431}));
  EXPECT_EQ(TextToCodePoints("\x82\xa0", 128), (std::vector<uint32_t>{0x3042}));   // Shift-JIS hiragana a
}

TEST(DrawText, CalcRectWordBreakAndAlignment) {
  TBitmap B;
  Reset(B, 200, 100);
  TCanvas* C = B.Canvas();
  C->Font()->SetName("Arial");
  C->Font()->SetHeight(-13);
  const int LH = C->TextHeight("A");
  TRect R = Rect(0, 0, 200, 0);
  // With DT_CALCRECT the text is measured, not drawn. The return value is the text height, and R
  // shrinks to the text width and one line.
  EXPECT_EQ(C->DrawText("Add Spectrum", R, DT_CALCRECT | DT_SINGLELINE), LH);
  EXPECT_EQ(R, Rect(0, 0, C->TextWidth("Add Spectrum"), LH));
  EXPECT_EQ(CountColor(B, clWhite), 200 * 100);   // nothing drawn

  // Words wrap at the width; a word too wide for it stands on its own line.
  const int Narrow = C->TextWidth("Add Spectrum") - 1;
  // One pixel narrower than the whole string forces a break at the space, and R.Right becomes the
  // width of the wider line, the second word.
  R = Rect(0, 0, Narrow, 0);
  EXPECT_EQ(C->DrawText("Add Spectrum", R, DT_CALCRECT | DT_WORDBREAK), 2 * LH);
  EXPECT_EQ(R.Right, C->TextWidth("Spectrum"));
  R = Rect(0, 0, 5, 0);
  // At 5 pixels every word is too wide, so each of the three words takes a line of its own.
  EXPECT_EQ(C->DrawText("Add Spectrum now", R, DT_CALCRECT | DT_WORDBREAK), 3 * LH);
  R = Rect(0, 0, 300, 0);
  // Both \n and \r\n break lines, and R.Right is the width of the widest of the three lines.
  EXPECT_EQ(C->DrawText("one\ntwo\r\nthree", R, DT_CALCRECT), 3 * LH);
  EXPECT_EQ(R.Right, C->TextWidth("three"));

  // Centred and right-aligned, vertically centred on a single line.
  C->Brush()->SetStyle(bsClear);
  const int W = C->TextWidth("Hi");
  for (unsigned Flags : {DT_LEFT, DT_CENTER, DT_RIGHT}) {
    Reset(B, 200, 100);
    R = Rect(20, 10, 120, 50);
    C->DrawText("Hi", R, Flags | DT_SINGLELINE | DT_VCENTER);
    Reset(B, 200, 100);
    TBitmap Ref;
    Reset(Ref, 200, 100);
    // The reference canvas copies the font, so its TextOut draws identical glyphs.
    Ref.Canvas()->Font()->Assign(C->Font());
    Ref.Canvas()->Brush()->SetStyle(bsClear);
    // Expected placement in the 100x40 box at (20,10): centred x is 20 + (100 - W) / 2,
    // right-aligned x is 120 - W, left x is 20, and vertical centring puts the line at 10 + (40 -
    // LH) / 2. Both divisions round down, so DrawText must round the same way.
    const int X = Flags == DT_CENTER ? 20 + (100 - W) / 2 : Flags == DT_RIGHT ? 120 - W : 20;
    Ref.Canvas()->TextOut(X, 10 + (40 - LH) / 2, "Hi");
    R = Rect(20, 10, 120, 50);
    C->DrawText("Hi", R, Flags | DT_SINGLELINE | DT_VCENTER);
    // 20000 is every pixel of a 200x100 bitmap.
    EXPECT_EQ(std::vector<uint32_t>(B.Bits(), B.Bits() + 20000), std::vector<uint32_t>(Ref.Bits(), Ref.Bits() + 20000))
        << Flags;
  }
}

TEST(DrawText, AmpersandMarksTheAccessCharacter) {
  TBitmap B;
  TCanvas* C = B.Canvas();
  C->Font()->SetName("Arial");
  C->Font()->SetHeight(-13);
  C->Brush()->SetStyle(bsClear);
  TRect R = Rect(0, 0, 200, 0);
  C->DrawText("&File", R, DT_CALCRECT | DT_SINGLELINE);
  // A single & is left out of the measured text.
  EXPECT_EQ(R.Right, C->TextWidth("File"));
  R = Rect(0, 0, 200, 0);
  // DT_NOPREFIX keeps the & as an ordinary character.
  C->DrawText("&File", R, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(R.Right, C->TextWidth("&File"));
  R = Rect(0, 0, 200, 0);
  // A doubled && prints as a single &.
  C->DrawText("A&&B", R, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(R.Right, C->TextWidth("A&B"));

  // Drawn, the marked character is underlined: ink below the baseline under "F"
  // only ("File" has no descenders).
  Reset(B, 100, 30);
  R = Rect(0, 0, 100, 30);
  C->DrawText("&File", R, DT_SINGLELINE);
  // The rows from the baseline to the cell bottom are the descent area, where only the access
  // underline can put ink for this string.
  const int Base = C->TextMetrics().Ascent;
  const int FW = C->TextWidth("F");
  int Under = 0, UnderRest = 0;
  for (int Y = Base; Y < C->TextMetrics().Height; ++Y)
    for (int X = 0; X < 100; ++X)
      if (C->Pixels(X, Y) != clWhite) (X < FW ? Under : UnderRest)++;
  EXPECT_GT(Under, 0);
  EXPECT_EQ(UnderRest, 0);
}

TEST(TextOut, UnderlineAndStrikeOutDrawLines) {
  TBitmap B;
  TCanvas* C = B.Canvas();
  C->Font()->SetName("Arial");
  C->Font()->SetHeight(-13);
  C->Brush()->SetStyle(bsClear);
  Reset(B, 60, 20);
  C->TextOut(0, 0, "ace");
  // The bitmap has 60x20 = 1200 pixels, so the ink count is the number of pixels that are not
  // white.
  const int Plain = 1200 - CountColor(B, clWhite);
  C->Font()->SetStyle({fsUnderline});
  Reset(B, 60, 20);
  C->TextOut(0, 0, "ace");
  const int W = C->TextWidth("ace");
  // The underline must add nearly a full row across the text width, no more than two pixels short.
  EXPECT_GE(1200 - CountColor(B, clWhite), Plain + W - 2);
  C->Font()->SetStyle({fsStrikeOut});
  Reset(B, 60, 20);
  C->TextOut(0, 0, "ace");
  // Strike-out only has to add some ink.
  EXPECT_GT(1200 - CountColor(B, clWhite), Plain);
}

} // namespace
} // namespace sumtrace
