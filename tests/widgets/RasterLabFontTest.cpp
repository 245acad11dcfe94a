// The dot fonts of the dot-matrix display: the built-in 7 x 12 table and platform
// fonts rasterised into dots.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "widgets/widgets.h"

namespace sumtrace {
namespace {

// Returns a fresh TDotFont filled with the built-in table.
TDotFont BuiltIn() {
  TDotFont F;
  LoadBuiltInDotFont(F);
  return F;
}

// Union of all rows of a glyph, and the rows that carry ink.
uint32_t ColumnsOf(const TDotFont& F, int Code) {
  // Bit i of a row is dot column i, with bit 0 leftmost, so the OR over all rows has a bit set for
  // every column that holds ink anywhere.
  uint32_t All = 0;
  for (uint32_t Row : F.GlyphRows[Code]) All |= Row;
  return All;
}
bool InkInRows(const TDotFont& F, int Code, int FromRow, int ToRow) {
  // Rows FromRow..ToRow inclusive; any nonzero row counts as ink.
  for (int R = FromRow; R <= ToRow; ++R)
    if (F.GlyphRows[Code][R] != 0) return true;
  return false;
}

// Expected LeftCol, RightCol and the first 12 rows of one character of the built-in font.
struct GivenGlyph {
  char Ch;
  int Left, Right;
  uint8_t Rows[12];
};

// The characters the main window's displays show, with the space and one letter.
const GivenGlyph GivenGlyphs[] = {
    {' ', 0, 6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {'0', 1, 5, {0x00, 0x1C, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x1C, 0x00, 0x00}},
    {'1', 1, 5, {0x00, 0x08, 0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x3E, 0x00, 0x00}},
    {'2', 1, 5, {0x00, 0x1C, 0x22, 0x20, 0x20, 0x10, 0x08, 0x04, 0x02, 0x3E, 0x00, 0x00}},
    {'3', 1, 5, {0x00, 0x1C, 0x22, 0x20, 0x20, 0x18, 0x20, 0x20, 0x22, 0x1C, 0x00, 0x00}},
    {'4', 1, 5, {0x00, 0x10, 0x18, 0x18, 0x14, 0x14, 0x12, 0x3E, 0x10, 0x38, 0x00, 0x00}},
    {'5', 1, 5, {0x00, 0x3E, 0x02, 0x02, 0x02, 0x1E, 0x20, 0x20, 0x22, 0x1C, 0x00, 0x00}},
    {'6', 1, 5, {0x00, 0x18, 0x04, 0x02, 0x02, 0x1E, 0x22, 0x22, 0x22, 0x1C, 0x00, 0x00}},
    {'7', 1, 5, {0x00, 0x3E, 0x22, 0x20, 0x10, 0x10, 0x08, 0x08, 0x04, 0x04, 0x00, 0x00}},
    {'8', 1, 5, {0x00, 0x1C, 0x22, 0x22, 0x22, 0x1C, 0x22, 0x22, 0x22, 0x1C, 0x00, 0x00}},
    {'9', 1, 5, {0x00, 0x1C, 0x22, 0x22, 0x22, 0x3C, 0x20, 0x20, 0x10, 0x0C, 0x00, 0x00}},
    {'.', 3, 3, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00}},
    {'-', 1, 5, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3E, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'A', 0, 6, {0x00, 0x08, 0x08, 0x14, 0x14, 0x22, 0x3E, 0x22, 0x22, 0x77, 0x00, 0x00}},
};

TEST(RasterLabBuiltInFont, DigitsPointMinusSpaceAndLetterAHaveTheirFixedRows) {
  const TDotFont F = BuiltIn();
  EXPECT_EQ(F.MaxWidth, 7);
  EXPECT_EQ(F.GlyphHeight, 12);
  for (const GivenGlyph& G : GivenGlyphs) {
    const auto Code = static_cast<uint8_t>(G.Ch);
    SCOPED_TRACE(std::string("character '") + G.Ch + "'");
    EXPECT_EQ(F.LeftCol[Code], G.Left);
    EXPECT_EQ(F.RightCol[Code], G.Right);
    for (int R = 0; R < 12; ++R) EXPECT_EQ(F.GlyphRows[Code][R], G.Rows[R]) << "row " << R;
    // Rows from 12 up to MaxDots must be empty in the 12-row built-in font.
    for (int R = 12; R < TDotFont::MaxDots; ++R) EXPECT_EQ(F.GlyphRows[Code][R], 0u);
  }
}

TEST(RasterLabBuiltInFont, EveryPrintableCodeHasAGlyphInsideItsColumns) {
  const TDotFont F = BuiltIn();
  for (int Code = 32; Code < 256; ++Code) {
    SCOPED_TRACE("code " + std::to_string(Code));
    const uint32_t Columns = ColumnsOf(F, Code);
    // Ink may use only bits 0..6, the seven columns of a cell.
    EXPECT_EQ(Columns & ~0x7Fu, 0u) << "ink beyond the 7 columns";
    EXPECT_FALSE(InkInRows(F, Code, 12, TDotFont::MaxDots - 1));
    // Both blanks have no ink yet span columns 0..6, a full cell.
    if (Code == ' ' || Code == 0xA0) {
      // The space and the no-break space are blanks a full cell wide.
      EXPECT_EQ(Columns, 0u);
      EXPECT_EQ(F.LeftCol[Code], 0);
      EXPECT_EQ(F.RightCol[Code], 6);
      continue;
    }
    ASSERT_NE(Columns, 0u) << "no glyph";
    // The column span is exactly the ink, so that proportional text is evenly spaced.
    EXPECT_EQ(F.LeftCol[Code], std::countr_zero(Columns));
    EXPECT_EQ(F.RightCol[Code], std::bit_width(Columns) - 1);
  }
  // Codes below 32 have no pattern.
  for (int Code = 0; Code < 32; ++Code) {
    EXPECT_EQ(ColumnsOf(F, Code), 0u);
    // Codes 0..31 have neither a pattern nor ink.
    EXPECT_FALSE(F.HasInk(static_cast<uint8_t>(Code)));
  }
}

TEST(RasterLabBuiltInFont, GlyphsAreAllDifferentExceptDeliberateTwins) {
  const TDotFont F = BuiltIn();
  // Unassigned codes and DEL share the empty box; the no-break space is a space.
  const std::set<int> Box = {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D};
  std::set<std::vector<uint32_t>> Seen;
  for (int Code = 32; Code < 256; ++Code) {
    // 0xA0 is skipped as the twin of the space. Among the box codes only 0x7F is kept, so the
    // shared box glyph is counted once.
    if (Code == 0xA0 || (Box.count(Code) && Code != 0x7F)) continue;
    // Only the 12 rows of the built-in font form the key; the rows above 11 were shown to be
    // empty.
    std::vector<uint32_t> Key(F.GlyphRows[Code], F.GlyphRows[Code] + 12);
    EXPECT_TRUE(Seen.insert(Key).second) << "code " << Code << " repeats another glyph";
  }
}

TEST(RasterLabBuiltInFont, CapitalsDescendersAndAccentsUseTheirRows) {
  const TDotFont F = BuiltIn();
  for (int Code = 'A'; Code <= 'Z'; ++Code) {
    SCOPED_TRACE(std::string(1, static_cast<char>(Code)));
    // Capitals stand in rows 1..9: row 0 stays empty, and rows 1 and 9 carry ink.
    EXPECT_FALSE(InkInRows(F, Code, 0, 0));
    EXPECT_TRUE(F.GlyphRows[Code][1] != 0 && F.GlyphRows[Code][9] != 0);
    // Q is left out of the check below, because its tail may reach rows 10 and 11.
    if (Code != 'Q') {
      EXPECT_FALSE(InkInRows(F, Code, 10, 11));
    }
  }
  // Descenders reach rows 10..11.
  for (int Code : {int{'g'}, int{'j'}, int{'p'}, int{'q'}, int{'y'}, 0xB5 /* micro */, 0xE7, 0xFD, 0xFE, 0xFF}) {
    EXPECT_TRUE(InkInRows(F, Code, 10, 11)) << "code " << Code << " has no descender";
  }
  for (char Ch : std::string("acemnorsuvwxz")) {
    SCOPED_TRACE(std::string(1, Ch));
    const int Code = static_cast<uint8_t>(Ch);
    EXPECT_FALSE(InkInRows(F, Code, 0, 3));      // nothing above the x-height
    EXPECT_FALSE(InkInRows(F, Code, 10, 11));    // nor below the baseline
    // Row 4 is the top of the x-height, so each of these letters has ink there.
    EXPECT_NE(F.GlyphRows[Code][4], 0u);
  }
  // Accented capitals carry their accent in rows 0 and 1, above a gap.
  for (int Code = 0xC0; Code <= 0xDD; ++Code) {
    // These codes are left out of the accent-row checks below.
    if (Code == 0xC6 || Code == 0xC7 || Code == 0xD0 || Code == 0xD7 || Code == 0xD8) continue;
    SCOPED_TRACE("code " + std::to_string(Code));
    EXPECT_TRUE(InkInRows(F, Code, 0, 1));
    if (Code != 0xC5) {
      EXPECT_EQ(F.GlyphRows[Code][2], 0u);   // the ring of the A with ring sits on the A
    }
  }
}

struct AccentedPair {
  int Accented;
  char Base;
};

// Accented small letters are their base letter from the x-height down.
TEST(RasterLabBuiltInFont, AccentedSmallLettersKeepTheBaseLetter) {
  const TDotFont F = BuiltIn();
  const AccentedPair Pairs[] = {{0xE0, 'a'}, {0xE1, 'a'}, {0xE2, 'a'}, {0xE3, 'a'}, {0xE4, 'a'}, {0xE5, 'a'},
                                {0xE8, 'e'}, {0xE9, 'e'}, {0xEA, 'e'}, {0xEB, 'e'}, {0xEC, 'i'}, {0xED, 'i'},
                                {0xEE, 'i'}, {0xEF, 'i'}, {0xF1, 'n'}, {0xF2, 'o'}, {0xF3, 'o'}, {0xF4, 'o'},
                                {0xF5, 'o'}, {0xF6, 'o'}, {0xF9, 'u'}, {0xFA, 'u'}, {0xFB, 'u'}, {0xFC, 'u'},
                                {0xFD, 'y'}, {0xFF, 'y'}, {0x9A, 's'}, {0x9E, 'z'}, {0xE7, 'c'}};
  for (const AccentedPair& P : Pairs) {
    SCOPED_TRACE("code " + std::to_string(P.Accented));
    // Rows 4..11 must match the base letter, except that for 0xE7 only rows 4..9 are compared.
    const int Last = P.Accented == 0xE7 ? 9 : 11;   // the cedilla hangs below c
    for (int R = 4; R <= Last; ++R)
      EXPECT_EQ(F.GlyphRows[P.Accented][R], F.GlyphRows[static_cast<uint8_t>(P.Base)][R]) << "row " << R;
    if (P.Accented != 0xE7) {
      // Apart from 0xE7, the accent adds ink in rows 0..2 above the letter.
      EXPECT_TRUE(InkInRows(F, P.Accented, 0, 2));
    }
  }
}

// Draws every code of a dot font into one picture, 16 characters a row, and saves it
// for looking at; returns the number of lit pixels.
int RenderFontSheet(TRasterLab& Lab, const std::string& FileName) {
  const TDotFont& F = Lab.DotFont();
  const int P = Lab.Pitch();
  // Each cell is one dot column and one dot row larger than the glyph, so neighbouring characters
  // never touch. With MaxWidth 7 and a pitch of 4, a cell is 32 pixels wide.
  const int CellW = (F.MaxWidth + 1) * P, CellH = (F.GlyphHeight + 1) * P;
  // The extra P on each side is a margin, because cells start at P.
  TBitmap Sheet(16 * CellW + P, 16 * CellH + P);
  Sheet.Canvas()->Brush()->SetColor(clBlack);
  Sheet.Canvas()->FillRect(Rect(0, 0, Sheet.Width(), Sheet.Height()));
  // Code % 16 picks the column of the sheet and Code / 16 the row.
  for (int Code = 0; Code < 256; ++Code)
    Lab.DrawDotChar(Sheet.Canvas(), static_cast<uint8_t>(Code), P + (Code % 16) * CellW, P + (Code / 16) * CellH,
                    clLime);
  std::filesystem::create_directories(SUMTRACE_TEST_OUTPUT_DIR);
  Sheet.SaveToPng(std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/" + FileName);
  int Lit = 0;
  for (int Y = 0; Y < Sheet.Height(); ++Y)
    for (int X = 0; X < Sheet.Width(); ++X) Lit += Sheet.Canvas()->Pixels(X, Y) == clLime;
  return Lit;
}

int DotCount(const TDotFont& F) {
  int Dots = 0;
  for (int Code = 0; Code < 256; ++Code)
    for (int R = 0; R < F.GlyphHeight; ++R) Dots += std::popcount(F.GlyphRows[Code][R]);
  return Dots;
}

TEST(RasterLabBuiltInFont, WholeFontRendersDotForDot) {
  TRasterLab Lab(nullptr);
  Lab.SetDotSize(3);
  Lab.SetDotSpacing(1);
  Lab.SetProportional(false);
  const int Lit = RenderFontSheet(Lab, "RasterLabBuiltInFont.png");
  // With dot size 3 each lit dot fills 3 x 3 = 9 pixels. The count matches only if dots neither
  // overlap nor lose pixels.
  EXPECT_EQ(Lit, DotCount(Lab.DotFont()) * 9);
  EXPECT_TRUE(std::filesystem::exists(std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/RasterLabBuiltInFont.png"));
}

TEST(RasterLabDotFont, FontNameDefaultInAnyCaseSelectsTheBuiltInFont) {
  struct Case {
    const char* Name;
    bool BuiltIn;
  };
  const Case Cases[] = {{"default", true}, {"Default", true}, {"DEFAULT", true}, {"dEfAuLt", true},
                        {"defaults", false}, {"default ", false}, {"Arial", false}, {"", false}};
  // The name must be exactly "default" in any letter case: an extra letter or a trailing space
  // selects a platform font.
  for (const Case& C : Cases) EXPECT_EQ(IsBuiltInDotFontName(C.Name), C.BuiltIn) << '"' << C.Name << '"';

  TFont Font;
  Font.SetName("Default");
  TDotFont F;
  // The name "Default" is checked against known rows of the built-in table: '0' row 1 is 0x1C.
  BuildDotFont(F, &Font);
  EXPECT_EQ(F.MaxWidth, 7);
  EXPECT_EQ(F.GlyphHeight, 12);
  EXPECT_EQ(F.GlyphRows[static_cast<uint8_t>('0')][1], 0x1Cu);
  TDotFont None;
  // A null font also yields the built-in table: 'A' row 9 is 0x77.
  BuildDotFont(None, nullptr);
  EXPECT_EQ(None.GlyphRows[static_cast<uint8_t>('A')][9], 0x77u);
}

TEST(RasterLabDotFont, TextWidthCountsOneBlankColumnPerCharacter) {
  const TDotFont F = BuiltIn();
  // Proportional width is the ink span plus one blank column: '0' spans columns 1..5 and takes 6,
  // '.' takes 1 + 1 = 2, so the total is 14. Fixed width gives every character 7 + 1 = 8 columns.
  EXPECT_EQ(F.TextColumns("0.0", true), 6 + 2 + 6);
  EXPECT_EQ(F.TextColumns("0.0", false), 3 * 8);
  EXPECT_EQ(F.TextColumns("", true), 0);
  // 'A' takes 7 + 1, the space 7 + 1 and '1' 5 + 1, a total of 22.
  EXPECT_EQ(F.TextColumns("A 1", true), 8 + 8 + 6);
  // Control codes have no pattern and stand in for a space.
  EXPECT_EQ(F.TextColumns(std::string("\t"), true), F.TextColumns(" ", true));
  int First = -1, Last = -1;
  // A control code spans like the space, columns 0..6.
  F.Span('\t', true, First, Last);
  EXPECT_EQ(First, 0);
  EXPECT_EQ(Last, 6);
  // In fixed mode every character spans the full cell, whatever its ink.
  F.Span('.', false, First, Last);
  EXPECT_EQ(First, 0);
  EXPECT_EQ(Last, 6);
}

TEST(RasterLabDotFont, PlatformFontIsRasterisedIntoDots) {
  TFont Font;
  Font.SetName("Arial");
  Font.SetHeight(-16);
  TDotFont F;
  BuildDotFont(F, &Font);
  // A 16-pixel Arial must give a glyph size within these bounds, at most 32 dots each way.
  ASSERT_GT(F.MaxWidth, 4);
  EXPECT_LE(F.MaxWidth, 32);
  EXPECT_GT(F.GlyphHeight, 10);
  EXPECT_LE(F.GlyphHeight, 32);
  for (char Ch : std::string("AWgi0.")) EXPECT_TRUE(F.HasInk(static_cast<uint8_t>(Ch))) << Ch;
  auto Width = [&](char Ch) { return F.RightCol[static_cast<uint8_t>(Ch)] - F.LeftCol[static_cast<uint8_t>(Ch)] + 1; };
  // Widths come from the ink span, so the wide 'W' gets more columns than the narrow 'i'.
  EXPECT_GT(Width('W'), Width('i'));
  // A descender reaches below the baseline that 'a' stands on.
  auto LastRow = [&](char Ch) {
    int Last = -1;
    for (int R = 0; R < TDotFont::MaxDots; ++R)
      if (F.GlyphRows[static_cast<uint8_t>(Ch)][R]) Last = R;
    return Last;
  };
  EXPECT_GT(LastRow('g'), LastRow('a'));
  // GlyphHeight is the last row with ink plus one, taken over codes 32..255.
  EXPECT_EQ(F.GlyphHeight, [&] {
    int H = 0;
    for (int C = 32; C < 256; ++C)
      for (int R = 0; R < TDotFont::MaxDots; ++R)
        if (F.GlyphRows[C][R]) H = std::max(H, R + 1);
    return H;
  }());
  // The space is half the widest character; a blank without ink is marked as such.
  EXPECT_EQ(F.LeftCol[32], 0);
  // The rasterised space spans columns 0..MaxWidth/2.
  EXPECT_EQ(F.RightCol[32], F.MaxWidth / 2);
  EXPECT_FALSE(F.HasInk(0xA0));
  // LeftCol 31 with RightCol 0 marks an inkless glyph, yet TextColumns gives 0xA0 the width of a
  // space.
  EXPECT_EQ(F.LeftCol[0xA0], 31);
  EXPECT_EQ(F.RightCol[0xA0], 0);
  EXPECT_EQ(F.TextColumns("\xA0", true), F.TextColumns(" ", true));
}

TEST(RasterLabDotFont, FontColourDoesNotChangeTheDots) {
  TFont Black, White;
  Black.SetName("Arial");
  Black.SetHeight(-14);
  // White is a copy of Black that differs only in colour.
  White.Assign(&Black);
  White.SetColor(clWhite);
  TDotFont A, B;
  RasterizeDotFont(A, Black);
  RasterizeDotFont(B, White);
  EXPECT_EQ(A.MaxWidth, B.MaxWidth);
  EXPECT_EQ(A.GlyphHeight, B.GlyphHeight);
  // The whole GlyphRows arrays are compared byte for byte, including rows beyond GlyphHeight.
  EXPECT_EQ(0, std::memcmp(A.GlyphRows, B.GlyphRows, sizeof A.GlyphRows));
  // Without this, two empty fonts would also compare equal.
  EXPECT_GT(DotCount(B), 0);
}

TEST(RasterLabDotFont, RasterisedFontRendersForLooking) {
  TRasterLab Lab(nullptr);
  Lab.Font()->SetName("Arial");
  Lab.Font()->SetHeight(-16);
  Lab.SetDotSize(2);
  Lab.SetDotSpacing(1);
  // The font name must not select the built-in table, so that the sheet shows the rasterised
  // Arial.
  ASSERT_FALSE(IsBuiltInDotFontName(Lab.Font()->Name()));
  const int Lit = RenderFontSheet(Lab, "RasterLabArialFont.png");
  // Dot size 2 gives 2 x 2 = 4 lit pixels per dot.
  EXPECT_EQ(Lit, DotCount(Lab.DotFont()) * 4);
}

} // namespace
} // namespace sumtrace
