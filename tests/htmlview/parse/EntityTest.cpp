/*
 * Checks how THtmlScanner turns character references in text into bytes of a code page, and the
 * name table behind NamedEntityCode. Names for 161 to 255 give their code directly. Codes above
 * 255, whether named or numeric, are converted through the code page the scanner reports, and a
 * character that code page lacks gives "?".
 */
#include <gtest/gtest.h>

#include "htmlview/parse/Entities.h"
#include "htmlview/parse/HtmlScanner.h"
#include "platform/core/CodePage.h"

namespace sumtrace {
namespace {

// The text of Html as the scanner delivers it, all text tokens joined.
std::string TextOf(const std::string& Html, int CodePage = CP_PLATFORM) {
  THtmlScanner S;
  // The scanner learns the code page through this callback; most cases keep the default
  // CP_PLATFORM.
  S.CurrentCodePage = [CodePage] { return CodePage; };
  S.Open(Html);
  std::string Out;
  while (S.Next() != syEof)
    if (S.Sy() == syText) Out += S.Token().S();
  return Out;
}

// "&#0000067;" stays as written because seven digits pass the five-digit limit, while "&#x00043;"
// has five digits and is read. "&#99999;" fits the limit but has no character in the code page, so
// it gives "?".
TEST(HtmlEntities, ReferencesInText) {
  struct TCase {
    const char* What;
    std::string Html;
    std::string Expected;
  } Cases[] = {
      {"amp with its ;", "a&amp;b", "a&b"},
      {"copy without ;", "&copy 2024", "\xA9 2024"},
      {"a name ends at a non-letter", "&lt&gt;&quot!", "<>\"!"},
      {"an unknown name stays as written", "&bogus; &zz", "&bogus; &zz"},
      {"a run of 7 letters stays as written", "&copyright;", "&copyright;"},
      {"names are case-sensitive", "&AMP; &Eacute;&eacute;", "&AMP; \xC9\xE9"},
      {"a lone &", "a & b &; &#; &#x;", "a & b &; &#; &#x;"},
      {"rsquo and ndash are the plain characters", "it&rsquo;s 1&ndash;2", "it's 1-2"},
      {"nbsp is the internal non-breaking space", "a&nbsp;b", "a\x05" "b"},
      {"hellip is three full stops", "wait&hellip;", "wait..."},
      {"typographic names above 255 are converted", "&euro;&mdash;&ldquo;&trade;", "\x80\x97\x93\x99"},
      {"decimal", "&#65;&#066&#0000067;", "AB&#0000067;"},
      {"hexadecimal, either x", "&#x41;&#X42&#x00043;", "ABC"},
      {"at most five digits", "&#99999;&#100000;", "?&#100000;"},
      {"a sixth hexadecimal digit", "&#x0000041;", "&#x0000041;"},
      {"8364 becomes the euro sign of the code page", "&#8364;", "\x80"},
      {"9 is a space, 10 a line feed", "a&#9;b&#10;c", "a b\nc"},
      {"other control codes give nothing", "a&#4;&#5;&#8;&#0;b", "ab"},
      {"32 to 255 are taken as they are", "&#128;&#255;", "\x80\xFF"},
      {"a code the code page lacks", "&#x4E00;", "?"},
      {"a surrogate half", "&#xD800;", "?"},
      {"entities at the end of the text", "x&amp", "x&"},
  };
  // Every text token is joined and tags are dropped, so each expected string is the bytes the
  // scanner delivered.
  for (const TCase& C : Cases) EXPECT_EQ(TextOf(C.Html), C.Expected) << C.What;
}

// The same reference gives one byte or two depending on the code page. A name whose character is
// missing gives "?" just as a number does.
TEST(HtmlEntities, CodesAboveTwoFiftyFiveUseTheCodePageOfTheCurrentFont) {
  // Shift-JIS: two bytes for a kana; the euro sign is not there.
  EXPECT_EQ(TextOf("&#12354;&#x2500;", 932), "\x82\xA0\x84\x9F");
  EXPECT_EQ(TextOf("&euro;", 932), "?");
  // Russian: the Cyrillic letter is one byte, and Latin-1 names stay bytes.
  EXPECT_EQ(TextOf("&#1046;&copy;", 1251), "\xC6\xA9");
}

// NamedEntityCode returns -1 for an unknown or empty name, and lookups are case-sensitive, so
// "Amp" fails while "amp" gives 38. rsquo and ndash give the plain codes 39 and 45, and nbsp gives
// 5, the internal space seen in ReferencesInText.
TEST(HtmlEntities, TablesGiveTheirFirstRowsValues) {
  EXPECT_EQ(NamedEntityCode("amp"), 38);
  EXPECT_EQ(NamedEntityCode("rsquo"), 39);
  EXPECT_EQ(NamedEntityCode("ndash"), 45);
  EXPECT_EQ(NamedEntityCode("nbsp"), 5);
  EXPECT_EQ(NamedEntityCode("euro"), 8364);
  EXPECT_EQ(NamedEntityCode("Dagger"), 8225);
  EXPECT_EQ(NamedEntityCode("dagger"), 8224);
  EXPECT_EQ(NamedEntityCode("hellip"), HellipCode);
  EXPECT_EQ(NamedEntityCode(""), -1);
  EXPECT_EQ(NamedEntityCode("apos"), -1);
  EXPECT_EQ(NamedEntityCode("Amp"), -1);
}

TEST(HtmlEntities, Latin1NamesRunFrom161To255InCodeOrder) {
  const char* Names[] = {
      "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf", "laquo", "not",
      "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para", "middot", "cedil",
      "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",
      "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave",
      "Iacute", "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times",
      "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute",
      "acirc", "atilde", "auml", "aring", "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml",
      "igrave", "iacute", "icirc", "iuml", "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml",
      "divide", "oslash", "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml"};
  // 255 - 161 + 1 is 95 names. A dropped or extra name would shift every code after it, and this
  // check fails before the loop does.
  ASSERT_EQ(std::size(Names), 95u);
  for (size_t I = 0; I < std::size(Names); ++I) EXPECT_EQ(NamedEntityCode(Names[I]), 161 + int(I)) << Names[I];
}

TEST(HtmlEntities, EveryTypographicNameMatchesItsUnicodeCharacter) {
  // Converted to the platform code page, each name above 255 gives the character
  // the platform code page has for that Unicode code point.
  const std::pair<const char*, uint32_t> Names[] = {
      {"OElig", 0x152}, {"oelig", 0x153}, {"Scaron", 0x160}, {"scaron", 0x161}, {"Yuml", 0x178},
      {"circ", 0x2C6}, {"tilde", 0x2DC}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"sbquo", 0x201A},
      {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"dagger", 0x2020}, {"Dagger", 0x2021},
      {"permil", 0x2030}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"euro", 0x20AC}, {"trade", 0x2122}};
  for (const auto& [Name, CodePoint] : Names) {
    const std::string Text = TextOf(std::string("&") + Name + ";");
    // Each name must give exactly one byte in the platform code page, and PlatformCharToCodePoint
    // must map that byte back to the listed code point.
    ASSERT_EQ(Text.size(), 1u) << Name;
    EXPECT_EQ(PlatformCharToCodePoint(static_cast<unsigned char>(Text[0])), CodePoint) << Name;
  }
}

} // namespace
} // namespace sumtrace
