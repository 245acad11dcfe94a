#pragma once
// Fonts of a document. A TMyFont is one font of the page (face, size, style,
// colours); a TFontMeasure is the measuring side of one sized face, shared by every
// colour of it: the advances of the 256 characters of its code page, filled on first
// use, so that layout measures runs by table look-ups and never converts text.
// TFontCache owns both for a document, so every run of the same look shares them.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gfx/FontEngine.h"
#include "platform/gfx/Graphics.h"

namespace sumtrace {

class TFontMeasure {
public:
  explicit TFontMeasure(const TFont& Font);
  const TTextMetric& Metrics() const { return FMetrics; }
  // The advance of one character of the code page.
  int Advance(unsigned char C) const {
    const int A = FAdvance[C];
    return A >= 0 ? A : Fill(C);
  }
  // The width of N characters as the canvas measures them (advances plus the
  // overhang of synthesised styles).
  int Width(const char* S, int N) const;
  int Overhang() const { return FMetrics.Overhang; }

private:
  int Fill(unsigned char C) const;
  std::shared_ptr<TFontInstance> FInstance;
  TTextMetric FMetrics;
  int FCharSet = 1;
  bool FSingleByte = true;
  mutable std::array<int16_t, 256> FAdvance;
  std::array<uint32_t, 256> FCodePoints{};
};

// One font of a page, as drawn: the canvas font, an optional text background and
// its measure.
class TMyFont {
public:
  TFont Font;                 // name, height, style, colour, character set
  TColor BgColor = clNone;    // opaque text background, or clNone
  const TFontMeasure* Measure = nullptr;
  double SizePt = 0;          // the size in points it was built for

  const TTextMetric& Metrics() const { return Measure->Metrics(); }
  int TextWidth(const char* S, int N) const { return Measure->Width(S, N); }
  int TextWidth(const std::string& S) const { return Measure->Width(S.data(), static_cast<int>(S.size())); }
};

// The description a font is built from.
struct ThtFontInfo {
  std::string Name;           // the family actually used
  double Size = 12;           // points
  TFontStyles Style;          // bold, italic, underline, strike-out
  TColor Color = clBlack;
  TColor BgColor = clNone;
  int CharSet = 1;
  bool operator==(const ThtFontInfo&) const = default;
};
// The fonts of a link in its four states: normal, visited, hover, visited and hover.
enum TLinkState : uint8_t { lsNormalLink, lsVisitedLink, lsHoverLink, lsVisitedHoverLink };
using TFontInfoArray = std::array<ThtFontInfo, 4>;

// Owns the fonts and measures of a document, and remembers which families are
// installed.
class TFontCache {
public:
  TFontCache() = default;
  TFontCache(const TFontCache&) = delete;
  TFontCache& operator=(const TFontCache&) = delete;

  const TMyFont* Get(const ThtFontInfo& Info);
  // The first family of a comma-separated list that is installed (names trimmed,
  // quotes removed), or empty when none is.
  std::string FirstInstalled(const std::string& FamilyList);
  size_t FontCount() const { return FFonts.size(); }

private:
  std::map<std::string, std::unique_ptr<TFontMeasure>> FMeasures;
  std::unordered_map<std::string, std::unique_ptr<TMyFont>> FFonts;
  std::unordered_map<std::string, bool> FInstalled;
  std::unordered_map<std::string, std::string> FFirstInstalled;
};

} // namespace sumtrace
