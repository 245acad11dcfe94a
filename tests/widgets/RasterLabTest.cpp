// The dot-matrix display: properties, geometry and the picture it paints.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "widgets/widgets.h"

namespace sumtrace {
namespace {

// The count and signal-to-noise displays of the main window, as its layout sets them.
const char* MainWindowDisplay = R"(object Form1: TComponent
  object RLabSigNoise: TRasterLab
    Left = 344
    Top = 352
    Width = 129
    Height = 37
    ColorDotOn = clWhite
    ColorDotOff = clNavy
    CharBlockMode = rdbmRaster
    DotSize = 2
    PosX = 45
    PosY = 2
    AutoHeight = True
    AutoCenter = True
    Text = '0.0'
  end
end
)";

// Builds the main window's display from the layout text. Root owns the component tree, so Lab
// stays valid as long as the struct does. Lab is null if no component of that name and type is
// found, because dynamic_cast returns null.
struct LoadedDisplay {
  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TRasterLab* Lab = nullptr;
  LoadedDisplay() {
    ReadLayout(MainWindowDisplay, Root.get(), "display.layout");
    Lab = dynamic_cast<TRasterLab*>(Root->FindComponent("RLabSigNoise"));
  }
};

// Paints the display onto a fuchsia bitmap of its size.
std::unique_ptr<TBitmap> Picture(TRasterLab& Lab) {
  // The fuchsia fill comes first, so any pixel the display does not paint keeps that colour; the
  // hidden-display test relies on it.
  auto Image = std::make_unique<TBitmap>(Lab.Width(), Lab.Height());
  Image->Canvas()->Brush()->SetColor(clFuchsia);
  Image->Canvas()->FillRect(Rect(0, 0, Image->Width(), Image->Height()));
  Lab.PaintTo(Image->Canvas(), 0, 0);
  return Image;
}

TColor PixelAt(TBitmap& Image, int X, int Y) { return Image.Canvas()->Pixels(X, Y); }

// C++ % keeps the sign of the dividend, so adding B and taking % again maps any A into 0..B-1 for
// B > 0. For example, Mod(-1, 3): -1 % 3 = -1, plus 3 is 2, and 2 % 3 = 2.
int Mod(int A, int B) { return ((A % B) + B) % B; }

// Where the lit dots of Text fall, worked out from the dot font alone: column c of a
// character sits at its left edge plus (c - first column) pitches.
std::vector<std::vector<bool>> LitMap(const TRasterLab& Lab, const std::string& Text, int X0, int Y0) {
  // The map is indexed [Y][X] at the display's size. Dots that fall outside it are dropped by the
  // bounds check below rather than written out of range.
  std::vector<std::vector<bool>> Lit(Lab.Height(), std::vector<bool>(Lab.Width(), false));
  const TDotFont& F = Lab.DotFont();
  const int P = Lab.Pitch(), D = Lab.DotSize();
  int X = X0;
  for (char Ch : Text) {
    // Going through uint8_t makes characters above 127 index the font tables as 128..255 instead
    // of as negative numbers.
    const auto Code = static_cast<uint8_t>(Ch);
    for (int R = 0; R < F.GlyphHeight; ++R)
      for (int C = F.LeftCol[Code]; C <= F.RightCol[Code]; ++C) {
        // Bit C of glyph row R says whether that dot is lit. Columns are counted from LeftCol, so
        // the glyph's first used column lands exactly at X.
        if (!((F.GlyphRows[Code][R] >> C) & 1)) continue;
        for (int DY = 0; DY < D; ++DY)
          for (int DX = 0; DX < D; ++DX) {
            // Each lit dot fills D x D pixels, and dots sit P pixels apart. For example, with P 3
            // and D 2, a dot two columns past LeftCol in row 1 covers X+6..X+7 and Y0+3..Y0+4.
            const int PX = X + (C - F.LeftCol[Code]) * P + DX, PY = Y0 + R * P + DY;
            if (PX >= 0 && PX < Lab.Width() && PY >= 0 && PY < Lab.Height()) Lit[PY][PX] = true;
          }
      }
    // The next character starts after this glyph's columns plus one blank column. For example, a
    // glyph using columns 2..6 advances (6 - 2 + 2) x P = 6 pitches.
    X += (F.RightCol[Code] - F.LeftCol[Code] + 2) * P;
  }
  return Lit;
}

TEST(RasterLab, NewDisplayHasItsDefaults) {
  TRasterLab Lab(nullptr);
  EXPECT_EQ(Lab.Text(), "Text");
  EXPECT_EQ(Lab.Font()->Name(), "default");
  EXPECT_EQ(Lab.Font()->Size(), 8);
  EXPECT_FALSE(Lab.ParentFont());
  EXPECT_EQ(Lab.Width(), 400);
  EXPECT_EQ(Lab.Height(), 68);
  EXPECT_EQ(Lab.ColorDotOff(), RGB(64, 64, 64));
  EXPECT_EQ(Lab.FrameDark(), clBlack);
  EXPECT_EQ(Lab.FrameShadow(), RGB(128, 128, 128));
  EXPECT_EQ(Lab.FrameLight(), clWhite);
  EXPECT_EQ(Lab.DotFont().MaxWidth, 7);
  EXPECT_FALSE(Lab.ScrollActive());
  EXPECT_EQ(Lab.ScrollOffsetX(), 0);
  // Every published default is the value a new display has.
  int Checked = 0;
  // Every property in the class's published table that declares a Default is read back through its
  // ordinal getter. The count of 17 pins how many carry one, so adding or removing a default means
  // changing that number.
  for (const TPropInfo& P : TRasterLab::StaticClass().Props) {
    if (!P.Default) continue;
    EXPECT_EQ(P.GetOrdinal(Lab), *P.Default) << P.Name;
    ++Checked;
  }
  EXPECT_EQ(Checked, 17);
  EXPECT_NE(FindClass("TRasterLab"), nullptr);
}

// Holds a property name, the value written and the value expected back. The int64_t fields let
// out-of-range values such as INT_MIN be written.
struct ClampCase {
  const char* Property;
  int64_t Given;
  int64_t Stored;
};

class RasterLabClamp : public testing::TestWithParam<ClampCase> {};

// The test writes and reads through the property table by name, not through the typed setters, so
// the clamping must also happen on that path.
TEST_P(RasterLabClamp, SetterStoresTheClampedValue) {
  const ClampCase& C = GetParam();
  TRasterLab Lab(nullptr);
  const TPropInfo* P = Lab.ClassType().FindProperty(C.Property);
  ASSERT_NE(P, nullptr);
  P->SetOrdinal(Lab, C.Given);
  EXPECT_EQ(P->GetOrdinal(Lab), C.Stored);
}

// The cases show the rules. DotSize is held to 1..32, DotSpacing to 0..3, and ScrollInterval to at
// least 10. ScrollIncrement takes the absolute value, with 0 becoming 1 and INT_MIN becoming
// INT_MAX, since its negation would overflow.
INSTANTIATE_TEST_SUITE_P(
    Properties, RasterLabClamp,
    testing::Values(ClampCase{"DotSize", 0, 1}, ClampCase{"DotSize", -7, 1}, ClampCase{"DotSize", 33, 32},
                    ClampCase{"DotSize", 32, 32}, ClampCase{"DotSize", 5, 5}, ClampCase{"DotSpacing", 5, 3},
                    ClampCase{"DotSpacing", -1, 0}, ClampCase{"DotSpacing", 2, 2},
                    ClampCase{"ScrollInterval", 5, 10}, ClampCase{"ScrollInterval", -100, 10},
                    ClampCase{"ScrollInterval", 250, 250}, ClampCase{"ScrollIncrement", 0, 1},
                    ClampCase{"ScrollIncrement", -3, 3}, ClampCase{"ScrollIncrement", 7, 7},
                    ClampCase{"ScrollIncrement", INT_MIN, INT_MAX}));

TEST(RasterLab, MainWindowDisplayGetsItsHeightPositionAndWidth) {
  LoadedDisplay D;
  ASSERT_NE(D.Lab, nullptr);
  TRasterLab& Lab = *D.Lab;
  EXPECT_EQ(Lab.Height(), 37);   // 1 + 3 x 12
  EXPECT_EQ(Lab.FrameWidth(), 1);
  // Pitch is dot size plus spacing, here 2 + 1 = 3. So the 14 pitches of "0.0" give 42 pixels, and
  // the 12 glyph rows plus the 1-pixel frame give the height of 37.
  EXPECT_EQ(Lab.DotTextWidth("0.0"), 42);
  EXPECT_EQ(Lab.PosX(), 45);     // (129 - 42) / 2 + 1 + 1
  EXPECT_EQ(Lab.PosY(), 2);
  Picture(Lab);
  // The painted width is one pixel more than the text width, the same + 1 as 6 x 2 + 1 for "1"
  // with 1-pixel dots.
  EXPECT_EQ(Lab.RenderedWidth(), 43);
  Lab.SetText("999.9");
  // With AutoCenter on, a new text recomputes PosX at once, without a repaint.
  EXPECT_EQ(Lab.PosX(), (129 - Lab.DotTextWidth("999.9")) / 2 + 2);
}

TEST(RasterLab, MainWindowDisplayLightsTheDotsOfItsText) {
  LoadedDisplay D;
  TRasterLab& Lab = *D.Lab;
  Lab.SetText("1.5");
  ASSERT_EQ(Lab.PosX(), 45);
  auto Image = Picture(Lab);
  // The map starts at the layout's PosX 45 and PosY 2, which is where the display places its text.
  const auto Lit = LitMap(Lab, "1.5", 45, 2);
  int LitCount = 0;
  // Inside the frame: lit dots white, unlit dots navy on the same grid, gaps black.
  for (int Y = 2; Y < Lab.Height() - 2; ++Y)
    for (int X = 2; X < Lab.Width() - 2; ++X) {
      // Within each 3-pixel pitch the first two pixels belong to a dot and the third is the black
      // gap. For example, X = 47 gives Mod(2, 3) = 2, so it is a gap.
      TColor Want = clBlack;
      if (Lit[Y][X])
        Want = clWhite;
      else if (Mod(X - 45, 3) < 2 && Mod(Y - 2, 3) < 2)
        Want = clNavy;
      LitCount += Lit[Y][X];
      // ASSERT stops at the first wrong pixel, so one fault does not flood the output with
      // thousands of failures.
      ASSERT_EQ(PixelAt(*Image, X, Y), Want) << "at " << X << ", " << Y;
    }
  // "1" has 15 dots, "." one and "5" 19, each 2 x 2 pixels.
  EXPECT_EQ(LitCount, (15 + 1 + 19) * 4);
  // The top-left dot of the "1" (row 1, column 3) and the point.
  EXPECT_EQ(PixelAt(*Image, 45 + 2 * 3, 2 + 3), clWhite);
  // The point starts 6 pitches after the "1", at 45 + 18 = 63, in glyph row 9, which is Y = 2 + 27
  // = 29. Both this pixel and the diagonal one of its 2 x 2 dot are checked.
  EXPECT_EQ(PixelAt(*Image, 63, 2 + 9 * 3), clWhite);
  EXPECT_EQ(PixelAt(*Image, 64, 2 + 9 * 3 + 1), clWhite);
}

// With blocks off, only lit dots are drawn in the default dot-on colour, lime. Everything else,
// gaps and unlit dots alike, shows the background. Without a frame the text starts at 1, 1.
TEST(RasterLab, BlockModeOffShowsOnlyTheLitDots) {
  TRasterLab Lab(nullptr);
  Lab.SetBounds(0, 0, 80, 40);
  Lab.SetFrameStyle(fsNone);
  Lab.SetCharBlockMode(rdbmOff);
  Lab.SetColorLabBakG(clTeal);
  Lab.SetText("4-A");
  auto Image = Picture(Lab);
  const auto Lit = LitMap(Lab, "4-A", 1, 1);
  for (int Y = 0; Y < Lab.Height(); ++Y)
    for (int X = 0; X < Lab.Width(); ++X)
      ASSERT_EQ(PixelAt(*Image, X, Y), Lit[Y][X] ? clLime : clTeal) << "at " << X << ", " << Y;
}

TEST(RasterLab, BlockModeOnBlanksTheColumnBetweenCharacters) {
  TRasterLab Lab(nullptr);
  Lab.SetBounds(0, 0, 60, 40);
  Lab.SetFrameStyle(fsNone);
  Lab.SetDotSize(2);
  Lab.SetText("11");
  // The second "1" starts 6 pitches after the first; the column before it is blank.
  const int Gap = 1 + 6 * 3 - 3;
  for (TRDBlockMode Mode : {rdbmOn, rdbmRaster}) {
    Lab.SetCharBlockMode(Mode);
    auto Image = Picture(Lab);
    int Off = 0;
    for (int Y = 0; Y < Lab.Height(); ++Y)
      for (int X = Gap; X <= Gap + 1; ++X) Off += PixelAt(*Image, X, Y) == Lab.ColorDotOff();
    int DotRows = 0;
    // Counts the pixel rows that belong to a dot row: the first two of each 3-pixel pitch,
    // starting at Y 1.
    for (int Y = 0; Y < Lab.Height(); ++Y) DotRows += Mod(Y - 1, 3) < 2;
    if (Mode == rdbmOn) {
      EXPECT_EQ(Off, 0) << "the blank column shows unlit dots";
    } else {
      // In raster mode the blank column still shows an unlit dot on every dot row, 2 pixels wide,
      // so 2 x DotRows off-coloured pixels.
      EXPECT_EQ(Off, 2 * DotRows) << "the raster runs through";
    }
    EXPECT_EQ(PixelAt(*Image, Gap, 1), Mode == rdbmOn ? clBlack : Lab.ColorDotOff());
  }
}

// A dot size of 0 is clamped to 1. With the default spacing of 1 the pitch is 2, so every lit
// pixel falls on odd coordinates counted from 1.
TEST(RasterLab, DotSizeOneDrawsSinglePixels) {
  TRasterLab Lab(nullptr);
  Lab.SetBounds(0, 0, 30, 30);
  Lab.SetFrameStyle(fsNone);
  Lab.SetCharBlockMode(rdbmOff);
  Lab.SetDotSize(0);
  ASSERT_EQ(Lab.DotSize(), 1);
  Lab.SetText("1");
  auto Image = Picture(Lab);
  int Lit = 0;
  for (int Y = 0; Y < 30; ++Y)
    for (int X = 0; X < 30; ++X)
      if (PixelAt(*Image, X, Y) == clLime) {
        ++Lit;
        EXPECT_EQ(Mod(X - 1, 2), 0);
        EXPECT_EQ(Mod(Y - 1, 2), 0);
      }
  EXPECT_EQ(Lit, 15);
  EXPECT_EQ(Lab.RenderedWidth(), 6 * 2 + 1);
}

TEST(RasterLab, ProportionalOffGivesEveryCharacterTheWidestCell) {
  TRasterLab Lab(nullptr);
  Lab.SetDotSize(2);
  Lab.SetProportional(false);
  // With proportional spacing off, every character gets the widest glyph, MaxWidth 7, plus one
  // blank column. That is 8 pitches of 3, or 24 pixels, so "1.1" is 72.
  EXPECT_EQ(Lab.DotTextWidth("1.1"), 3 * 8 * 3);
  Picture(Lab);
  EXPECT_EQ(Lab.RenderedWidth(), 4 * 8 * 3 + 1);   // "Text"
  // The point keeps its place in the 7-column cell.
  Lab.SetBounds(0, 0, 60, 40);
  Lab.SetFrameStyle(fsNone);
  Lab.SetCharBlockMode(rdbmOff);
  Lab.SetText(".");
  auto Image = Picture(Lab);
  // The pixel checked is cell column 3, row 9, at pitch 3 from the origin 1, 1: X = 10, Y = 28.
  EXPECT_EQ(PixelAt(*Image, 1 + 3 * 3, 1 + 9 * 3), clLime);
}

TEST(RasterLab, AutoCenterFollowsTextAndWidthAndLetsGoToPosOne) {
  TRasterLab Lab(nullptr);
  Lab.SetBounds(0, 0, 200, 50);
  Lab.SetText("0.0");
  Lab.SetAutoCenter(true);
  const int P = Lab.Pitch();
  // The default pitch here is 4. "0.0" spans 14 pitches, so PosX = (200 - 56) / 2 + 2 = 74.
  EXPECT_EQ(Lab.PosX(), (200 - 14 * P) / 2 + 2);
  Lab.SetText("10.0");
  EXPECT_EQ(Lab.PosX(), (200 - 20 * P) / 2 + 2);
  Lab.SetWidth(300);
  EXPECT_EQ(Lab.PosX(), (300 - 20 * P) / 2 + 2);
  Lab.SetDotSize(5);
  EXPECT_EQ(Lab.PosX(), (300 - 20 * 6) / 2 + 2);
  // A text wider than the display: the division rounds toward zero.
  Lab.SetWidth(101);
  // Here (101 - 120) / 2 = -19 / 2 = -9, and -9 + 2 = -7.
  EXPECT_EQ(Lab.PosX(), (101 - 120) / 2 + 2);
  EXPECT_EQ(Lab.PosX(), -7);
  Lab.SetAutoCenter(false);
  // Switching AutoCenter off resets PosX to 1 instead of keeping the centred value.
  EXPECT_EQ(Lab.PosX(), 1);
}

TEST(RasterLab, FrameWidthAndAutomaticHeight) {
  struct Case {
    TFrameStyle Style;
    int Width;
  };
  const Case Cases[] = {{fsNone, 0}, {fsSimple, 1}, {fsLowered, 1}, {fsRaised, 1}, {fsEmbossed, 2}, {fsEngraved, 2}};
  TRasterLab Lab(nullptr);
  Lab.SetAutoHeight(true);
  for (const Case& C : Cases) {
    Lab.SetFrameStyle(C.Style);
    EXPECT_EQ(Lab.FrameWidth(), C.Width);
    // With the default pitch of 4, the height is the frame width plus 4 x 12 glyph rows.
    Lab.AdjustHeight();
    EXPECT_EQ(Lab.Height(), C.Width + 4 * 12);
  }
  Lab.SetDotSpacing(3);
  // While AutoHeight is on, a spacing change resizes at once. The pitch becomes 3 + 3 = 6, and the
  // frame width is still 2 from the last style.
  EXPECT_EQ(Lab.Height(), 2 + 6 * 12);
  Lab.SetAutoHeight(false);
  Lab.SetDotSize(1);
  // With AutoHeight off, a new dot size leaves the height alone.
  EXPECT_EQ(Lab.Height(), 2 + 6 * 12);
}

TEST(RasterLab, FontChangeRebuildsTheDotsAndTheHeight) {
  TRasterLab Lab(nullptr);
  Lab.SetDotSize(2);
  Lab.SetAutoHeight(true);
  Lab.SetAutoCenter(true);
  Lab.SetText("0.0");
  EXPECT_EQ(Lab.Height(), 1 + 3 * 12);
  Lab.Font()->SetName("Arial");
  Lab.Font()->SetHeight(-20);
  // F is a reference into the display's dot font, so the checks after later font changes see the
  // rebuilt values.
  const TDotFont& F = Lab.DotFont();
  EXPECT_NE(F.GlyphHeight, 12);
  EXPECT_EQ(Lab.Height(), 1 + 3 * F.GlyphHeight);
  EXPECT_EQ(Lab.PosX(), (400 - Lab.DotTextWidth("0.0")) / 2 + 2);
  // A new colour keeps the dots; the name "Default" brings the built-in font back.
  Lab.Font()->SetColor(clRed);
  EXPECT_EQ(Lab.Height(), 1 + 3 * F.GlyphHeight);
  Lab.Font()->SetName("Default");
  EXPECT_EQ(F.MaxWidth, 7);
  EXPECT_EQ(F.GlyphHeight, 12);
  EXPECT_EQ(Lab.Height(), 37);
  EXPECT_EQ(Lab.PosX(), (400 - 42) / 2 + 2);
}

// Frame pictures of a 7 x 6 display: S shadow, D dark, L light, W white, . inside.
struct FrameCase {
  TFrameStyle Style;
  const char* Rows[6];
};

// '.' pixels are expected to be red: with spacing 0 and no text, the whole inside is filled with
// unlit dots in the dot-off colour.
const FrameCase FrameCases[] = {
    {fsNone, {".......", ".......", ".......", ".......", ".......", "......."}},
    {fsSimple, {"SSSSSSS", "S.....S", "S.....S", "S.....S", "S.....S", "SSSSSSS"}},
    {fsLowered, {"SSSSSSL", "SDDDDSL", "SD...SL", "SD...SL", "SSSSSSL", "WWLLLLL"}},
    {fsRaised, {"SSSSSSD", "SLLLLSD", "SL...SD", "SL...SD", "SSSSSSD", "DDDDDDD"}},
    {fsEmbossed, {"LLLLLLW", "LSSSSLS", "LS...LS", "LS...LS", "LLLLLLS", "WSSSSSS"}},
    {fsEngraved, {"SSSSSSW", "SLLLLSL", "SL...SL", "SL...SL", "SSSSSSL", "WLLLLLL"}},
};

class RasterLabFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(RasterLabFrame, FrameLinesLieWhereTheStyleDrawsThem) {
  const FrameCase& C = GetParam();
  // S and L are resolved through the display's current frame colours via ColorToRGB, so the same
  // pictures must hold under both schemes.
  for (TColorScheme Scheme : {csBWG, csSystem}) {
    TRasterLab Lab(nullptr);
    Lab.SetBounds(0, 0, 7, 6);
    Lab.SetDotSpacing(0);
    Lab.SetColorDotOff(clRed);
    Lab.SetText("");
    Lab.SetColorScheme(Scheme);
    Lab.SetFrameStyle(C.Style);
    auto Image = Picture(Lab);
    for (int Y = 0; Y < 6; ++Y)
      for (int X = 0; X < 7; ++X) {
        TColor Want = clRed;
        switch (C.Rows[Y][X]) {
          case 'S': Want = ColorToRGB(Lab.FrameShadow()); break;
          case 'D': Want = clBlack; break;
          case 'L': Want = ColorToRGB(Lab.FrameLight()); break;
          case 'W': Want = clWhite; break;
        }
        EXPECT_EQ(PixelAt(*Image, X, Y), Want) << "at " << X << ", " << Y << " scheme " << int(Scheme);
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, RasterLabFrame, testing::ValuesIn(FrameCases));

TEST(RasterLab, ColorSchemeChoosesTheFrameColours) {
  TRasterLab Lab(nullptr);
  Lab.SetColorScheme(csSystem);
  // The system scheme takes the button shadow and highlight colours. The grey/white scheme uses
  // fixed grey and white. The dark line is black under both.
  EXPECT_EQ(Lab.FrameShadow(), clBtnShadow);
  EXPECT_EQ(Lab.FrameLight(), clBtnHighlight);
  EXPECT_EQ(Lab.FrameDark(), clBlack);
  Lab.SetColorScheme(csBWG);
  EXPECT_EQ(Lab.FrameShadow(), RGB(128, 128, 128));
  EXPECT_EQ(Lab.FrameLight(), clWhite);
}

TEST(RasterLab, AssignCopiesFrameTextAndColoursOnly) {
  TRasterLab Source(nullptr), Target(nullptr);
  Source.SetFrameStyle(fsEngraved);
  Source.SetText("42");
  Source.SetColorLabBakG(clMaroon);
  Source.SetColorDotOn(clYellow);
  Source.SetColorDotOff(clBlue);
  Source.SetColorScheme(csSystem);
  Source.SetDotSize(7);
  Source.SetCharBlockMode(rdbmOff);
  // Assign copies the frame style, text, background, dot-on colour and scheme, and the frame
  // colours follow the scheme. The dot-off colour, dot size and block mode keep the target's
  // defaults.
  Target.Assign(&Source);
  EXPECT_EQ(Target.FrameStyle(), fsEngraved);
  EXPECT_EQ(Target.Text(), "42");
  EXPECT_EQ(Target.ColorLabBakG(), clMaroon);
  EXPECT_EQ(Target.ColorDotOn(), clYellow);
  EXPECT_EQ(Target.ColorScheme(), csSystem);
  EXPECT_EQ(Target.FrameShadow(), clBtnShadow);
  EXPECT_EQ(Target.FrameLight(), clBtnHighlight);
  EXPECT_EQ(Target.ColorDotOff(), RGB(64, 64, 64));
  EXPECT_EQ(Target.DotSize(), 3);
  EXPECT_EQ(Target.CharBlockMode(), rdbmOn);
  TFont Other;
  // Assigning from anything that is not a display throws EConvertError.
  EXPECT_THROW(Target.Assign(&Other), EConvertError);
}

TEST(RasterLab, HiddenDisplayPaintsNothing) {
  TRasterLab Lab(nullptr);
  Lab.SetBounds(0, 0, 20, 20);
  Lab.SetVisible(false);
  // A hidden display leaves the canvas untouched, so every pixel keeps the fuchsia fill.
  auto Image = Picture(Lab);
  for (int Y = 0; Y < 20; ++Y)
    for (int X = 0; X < 20; ++X) ASSERT_EQ(PixelAt(*Image, X, Y), clFuchsia);
}

TEST(RasterLab, LongTextsAndFarPositionsStaySafe) {
  TRasterLab Lab(nullptr);
  Lab.SetBounds(0, 0, 50, 20);
  Lab.SetDotSize(32);
  Lab.SetDotSpacing(3);
  Lab.SetText(std::string(100000, 'W'));
  Picture(Lab);
  // A 100000-character text at dot size 32 and spacing 3 still paints, and its width is reported
  // with the usual + 1.
  EXPECT_EQ(Lab.RenderedWidth(), Lab.DotTextWidth(Lab.Text()) + 1);
  // Extreme positions put the text far off the canvas, so the centre pixel must stay unlit.
  Lab.SetPosX(INT_MAX);
  Lab.SetPosY(INT_MIN);
  auto Image = Picture(Lab);
  EXPECT_NE(PixelAt(*Image, 25, 10), clLime);
  Lab.SetText(std::string(8000000, 'W'));
  // 8 million wide glyphs would overflow int, so the width saturates at INT_MAX.
  EXPECT_EQ(Lab.DotTextWidth(Lab.Text()), INT_MAX);
}

TEST(RasterLab, DisplayOnAWindowRepaintsAtOnceAndKeepsItsOwnFont) {
  TForm Form(nullptr);
  Form.SetClientSize(200, 100);
  Form.Font()->SetName("Arial");
  Form.Font()->SetHeight(-13);
  auto* Lab = new TRasterLab(&Form);
  Lab->SetParent(&Form);
  Lab->SetBounds(10, 20, 129, 50);
  Lab->SetFrameStyle(fsNone);
  Lab->SetCharBlockMode(rdbmOff);
  Lab->SetText("");
  Form.Show();
  // Lets the shown form paint once. The display keeps its built-in dot font even though the form's
  // font is Arial.
  Application->ProcessMessages();
  EXPECT_EQ(Lab->DotFont().MaxWidth, 7);
  EXPECT_EQ(Lab->Font()->Name(), "default");

  auto LitOnForm = [&] {
    int Lit = 0;
    for (int Y = 20; Y < 70; ++Y)
      for (int X = 10; X < 139; ++X) Lit += Form.BackBuffer()->Canvas()->Pixels(X, Y) == clLime;
    return Lit;
  };
  EXPECT_EQ(LitOnForm(), 0);
  // No message loop runs between the change and the look at the window's pixels.
  Lab->SetText("1");
  // 15 dots of "1", each 3 x 3 pixels at the default dot size.
  EXPECT_EQ(LitOnForm(), 15 * 9);
  // The display's left edge is 10, PosX is 1, and the dot sits 2 pitches of 4 to the right and one
  // pitch down from the text origin.
  EXPECT_EQ(Form.BackBuffer()->Canvas()->Pixels(10 + 1 + 2 * 4, 20 + 1 + 4), clLime);
  Lab->SetScrollMode(rdsmRight);
  // Scrolling on and then off resets the offset, so the next move comes only from the new PosX of
  // 5.
  Lab->SetScrollMode(rdsmOff);
  Lab->SetPosX(5);
  EXPECT_EQ(Form.BackBuffer()->Canvas()->Pixels(10 + 5 + 2 * 4, 20 + 1 + 4), clLime);
  Lab->SetColorDotOn(clYellow);
  // The new dot-on colour repaints at once, so no lime pixel is left.
  EXPECT_EQ(LitOnForm(), 0);
}

} // namespace
} // namespace sumtrace
