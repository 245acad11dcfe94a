/*
 * Fills a TDotFont, either from the built-in glyph table or by drawing each character of a real
 * font and scanning the pixels. Each glyph keeps one bit mask per row, where bit X is dot column
 * X, plus the first and last column that has ink. Span and TextColumns read those columns for
 * layout: a proportional character takes its ink width plus one gap column, and a fixed-width
 * character takes MaxWidth plus one. BuildDotFont chooses between the two sources by the font's
 * name.
 */
#include "widgets/DotFont.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/Exception.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Graphics.h"

namespace sumtrace {

namespace {

// These start values make Left greater than Right for a glyph without ink. Every inked row can
// then only lower Left and raise Right during the scan.
constexpr uint8_t NoInkLeft = TDotFont::MaxDots - 1;
constexpr uint8_t NoInkRight = 0;

// Characters are drawn on an image larger than the scanned corner so that wide or
// italic glyphs are rendered whole and only then cut to 32 x 32 dots.
constexpr int RasterImageSize = 65;

} // namespace

void TDotFont::Clear() {
  MaxWidth = 0;
  GlyphHeight = 0;
  std::memset(LeftCol, NoInkLeft, sizeof LeftCol);
  std::memset(RightCol, NoInkRight, sizeof RightCol);
  std::memset(GlyphRows, 0, sizeof GlyphRows);
}

// Example: a proportional glyph with ink in columns 2..5 gives First = 2 and Last = 5. A
// fixed-width glyph spans the whole cell, 0..MaxWidth-1, whatever its ink.
void TDotFont::Span(uint8_t Code, bool Proportional, int& First, int& Last) const {
  if (!Proportional) {
    First = 0;
    Last = MaxWidth - 1;
    return;
  }
  // A code for which HasInk is false takes the span of the space instead.
  if (!HasInk(Code)) Code = ' ';
  First = LeftCol[Code];
  Last = RightCol[Code];
  if (First > Last) Last = First;   // a font whose space was never set: one column
}

int64_t TDotFont::TextColumns(const std::string& Text, bool Proportional) const {
  // Example: with MaxWidth 5, "ab" is 2 × 6 = 12 columns; proportional glyphs spanning 2..5 add 5
  // - 2 + 2 = 5 columns each (4 of ink and 1 gap).
  if (!Proportional) return static_cast<int64_t>(Text.size()) * (MaxWidth + 1);
  int64_t Columns = 0;
  for (char Ch : Text) {
    int First = 0, Last = 0;
    Span(static_cast<uint8_t>(Ch), true, First, Last);
    Columns += Last - First + 2;
  }
  return Columns;
}

bool IsBuiltInDotFontName(const std::string& Name) {
  static constexpr char BuiltInName[] = "default";
  // The name matches "default" regardless of case, so "Default" also selects the built-in font.
  if (Name.size() != sizeof BuiltInName - 1) return false;
  for (size_t I = 0; I < Name.size(); ++I) {
    char C = Name[I];
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
    if (C != BuiltInName[I]) return false;
  }
  return true;
}

void LoadBuiltInDotFont(TDotFont& DotFont) {
  DotFont.Clear();
  DotFont.MaxWidth = BuiltInDotFontWidth;
  DotFont.GlyphHeight = BuiltInDotFontHeight;
  for (int I = 0; I < BuiltInDotFontCount; ++I) {
    const TDotGlyphData& Glyph = BuiltInDotFontTable[I];
    const int Code = BuiltInDotFontFirst + I;
    DotFont.LeftCol[Code] = Glyph.LeftCol;
    DotFont.RightCol[Code] = Glyph.RightCol;
    for (int Row = 0; Row < BuiltInDotFontHeight; ++Row) DotFont.GlyphRows[Code][Row] = Glyph.Rows[Row];
  }
}

void RasterizeDotFont(TDotFont& DotFont, TFont& Font) {
  DotFont.Clear();
  TBitmap Image(RasterImageSize, RasterImageSize);
  TCanvas* Canvas = Image.Canvas();
  Canvas->Font()->Assign(&Font);
  // The dots take the display's colours, so the font's own colour plays no part; a
  // white font must not come out as a font without ink.
  Canvas->Font()->SetColor(clBlack);
  Canvas->Brush()->SetColor(clWhite);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->SetTextAlign(TA_LEFT | TA_TOP);
  const TRect Whole = Rect(0, 0, RasterImageSize, RasterImageSize);
  // Only the RGB bits are compared, here and in the scan below, so the alpha byte of a pixel
  // cannot make white count as ink.
  constexpr uint32_t White = TBitmap::ColorToPixel(clWhite);

  // Codes below BuiltInDotFontFirst are never drawn and stay as Clear left them.
  for (int Code = BuiltInDotFontFirst; Code < 256; ++Code) {
    Canvas->FillRect(Whole);
    Canvas->TextOut(0, 0, std::string(1, static_cast<char>(Code)));
    uint32_t* Rows = DotFont.GlyphRows[Code];
    int Left = NoInkLeft, Right = NoInkRight, LastRow = -1;
    for (int Y = 0; Y < TDotFont::MaxDots; ++Y) {
      const uint32_t* Line = Image.ScanLine(Y);
      uint32_t Mask = 0;
      for (int X = 0; X < TDotFont::MaxDots; ++X)
        if ((Line[X] & 0xFFFFFFu) != White) Mask |= 1u << X;
      Rows[Y] = Mask;
      if (Mask == 0) continue;
      LastRow = Y;
      // The lowest set bit is the leftmost ink and bit_width - 1 is the rightmost; a mask of
      // 0b111100 gives Left 2 and Right 5.
      Left = std::min(Left, std::countr_zero(Mask));
      Right = std::max(Right, static_cast<int>(std::bit_width(Mask)) - 1);
    }
    DotFont.LeftCol[Code] = static_cast<uint8_t>(Left);
    DotFont.RightCol[Code] = static_cast<uint8_t>(Right);
    // A glyph without ink keeps Left greater than Right and leaves GlyphHeight and MaxWidth
    // unchanged.
    if (LastRow < 0) continue;
    DotFont.GlyphHeight = std::max(DotFont.GlyphHeight, LastRow + 1);
    DotFont.MaxWidth = std::max(DotFont.MaxWidth, Right - Left + 1);
  }
  // The space is set after the scan, overriding what was scanned for it, so proportional spaces
  // cover columns 0..MaxWidth/2. With MaxWidth 9, that is columns 0..4.
  DotFont.LeftCol[static_cast<uint8_t>(' ')] = 0;
  DotFont.RightCol[static_cast<uint8_t>(' ')] = static_cast<uint8_t>(DotFont.MaxWidth / 2);
}

void BuildDotFont(TDotFont& DotFont, TFont* Font) {
  // A null font is given the built-in glyphs instead of raising an error.
  if (!Font || IsBuiltInDotFontName(Font->Name()))
    LoadBuiltInDotFont(DotFont);
  else
    RasterizeDotFont(DotFont, *Font);
}

} // namespace sumtrace
