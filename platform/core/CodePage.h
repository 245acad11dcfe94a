#pragma once
// Conversions between the platform code page (Windows-1252), the other code pages
// that font character sets select, and Unicode. All conversions go through here.

#include <cstdint>
#include <string>

namespace sumtrace {

constexpr int CP_PLATFORM = 1252;   // the code page of every 8-bit text in the program
constexpr int CP_UTF8 = 65001;

// The code page a font character set selects (0 ANSI and 1 default give 1252,
// 204 Russian 1251, 128 Shift-JIS 932, 238 East European 1250, ...).
int CharSetToCodePage(int CharSet);
// Whether text in this code page can be converted (iconv knows it).
bool CodePageSupported(int CodePage);

// Converts Text from one code page to another; characters that the target cannot
// hold become '?'. Unknown code pages leave the text as it is.
std::string ConvertCodePage(const std::string& Text, int FromCodePage, int ToCodePage);
std::string ToUtf8(const std::string& Text, int CodePage = CP_PLATFORM);
std::string FromUtf8(const std::string& Utf8, int CodePage = CP_PLATFORM);
// One Unicode code point as text in the code page (possibly several bytes, '?' if
// the code page has no such character).
std::string CodePointToCodePage(uint32_t CodePoint, int CodePage = CP_PLATFORM);
// The Unicode code point of one platform-code-page character.
uint32_t PlatformCharToCodePoint(unsigned char C);

} // namespace sumtrace
