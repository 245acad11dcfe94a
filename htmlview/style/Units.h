#pragma once
// Units of style values: font sizes to points, lengths to pixels, and the character
// set named by a META content type (the reader converts EUC-JP text itself).

#include <string>

#include "htmlview/style/StyleTypes.h"

namespace sumtrace {

// The screen's pixels per inch, used for points and physical units.
constexpr int HtmlPixelsPerInch = 96;

// A font size text ("12pt", "150%", "larger", "x-small" ...) in points, against
// the parent size ParentPt and the default size DefaultPt.
double FontSizeConv(const std::string& Value, double ParentPt, double DefaultPt);

// A length text in pixels: "in", "cm", "mm", "pt", "px", "pc", "em", "ex", "%"
// (of Reference), or a plain number (pixels, or times Reference when Relative).
// An unknown unit or a text that is no number gives Default.
int LengthConv(const std::string& Value, bool Relative, int Reference, double EmSize, double ExSize, int Default);

// A property value (integer pixels, a number or a length text) in pixels; special
// integers are returned unchanged, not set gives Default.
int ValueToPixels(const TPropValue& Value, int Reference, double EmSize, double ExSize, int Default);

// Like ValueToPixels for border widths, which also accept "thin", "medium", "thick".
int BorderWidthToPixels(const TPropValue& Value, double EmSize, double ExSize);

// The size in points of FONT SIZE n (clamped to 1..7) with the default size
// DefFontSize: DefFontSize x (8, 10, 12, 14, 18, 24, 36)[n] / 12, or with the
// smaller steps (7, 8, 10, 12, 15, 20, 30) inside preformatted text.
double HtmlFontSizePt(int SizeIndex, int DefFontSize, bool Preformatted);

// The font character set named in the lower-cased content of a META content type,
// or -1 when it names none. "euc-jp" gives 128 and sets EucJp.
int MetaCharSet(const std::string& Content, bool& EucJp);

} // namespace sumtrace
