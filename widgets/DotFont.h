#pragma once
// Dot patterns of a whole character set, as the dot-matrix display draws them: the
// built-in 7 x 12 dot font, or any platform font rasterised into dots.

#include <cstdint>
#include <string>

namespace sumtrace {

class TFont;

// The dot patterns of all 256 character codes, kept as one fixed-size record so that a
// display can hold it by value. A glyph row is a mask of up to 32 dot columns, bit 0
// being the leftmost. A character without ink has LeftCol 31 and RightCol 0.
struct TDotFont {
  static constexpr int MaxDots = 32;

  int32_t MaxWidth = 0;      // widest character, in dot columns
  int32_t GlyphHeight = 0;   // dot rows in use
  uint8_t LeftCol[256] = {};
  uint8_t RightCol[256] = {};
  uint32_t GlyphRows[256][MaxDots] = {};

  // Every glyph without ink, no rows in use.
  void Clear();
  bool HasInk(uint8_t Code) const { return LeftCol[Code] <= RightCol[Code]; }
  // The dot columns First..Last a character occupies: its own ink span when
  // proportional, otherwise the full width. A proportional character without ink (a
  // control code, a blank the font has no picture for) takes the width of the space,
  // so that it still separates words instead of pulling the text together.
  void Span(uint8_t Code, bool Proportional, int& First, int& Last) const;
  // Width of Text in dot columns, one blank column after every character.
  int64_t TextColumns(const std::string& Text, bool Proportional) const;
};

// One character of the built-in font: its first and last dot column, then 12 rows
// from the top, bit 0 the leftmost of 7 columns.
struct TDotGlyphData {
  uint8_t LeftCol;
  uint8_t RightCol;
  uint8_t Rows[12];
};

constexpr int BuiltInDotFontFirst = 32;     // the table holds codes 32..255
constexpr int BuiltInDotFontCount = 224;
constexpr int BuiltInDotFontWidth = 7;
constexpr int BuiltInDotFontHeight = 12;
extern const TDotGlyphData BuiltInDotFontTable[BuiltInDotFontCount];

// The font name that selects the built-in font: "default" in any letter case.
bool IsBuiltInDotFontName(const std::string& Name);

// Fills DotFont with the built-in 7 x 12 font.
void LoadBuiltInDotFont(TDotFont& DotFont);

// Fills DotFont from a platform font: each character of codes 32..255 is drawn at the
// top-left corner of a white image, and every pixel of the top-left 32 x 32 that is not
// pure white becomes a dot.
void RasterizeDotFont(TDotFont& DotFont, TFont& Font);

// The built-in font when Font is missing or named "default", else the rasterised Font.
void BuildDotFont(TDotFont& DotFont, TFont* Font);

} // namespace sumtrace
