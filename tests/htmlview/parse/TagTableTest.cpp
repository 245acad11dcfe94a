/*
 * Checks the tables the scanner uses to look up tag and attribute names. Every tag name maps to
 * its symbol and back, and only the first TagsWithEndCount tags have end symbols. Headings,
 * unknown names, long names and unfinished tags scan as shown. Attribute names must give
 * consecutive symbols in table order, and a repeated VALUE row resolves to its first entry.
 */
#include <gtest/gtest.h>

#include "htmlview/parse/HtmlScanner.h"
#include "tests/htmlview/parse/ScanTestUtil.h"

namespace sumtrace {
namespace {

// Symbols 0 to TagCount - 1 are the start tags. Scanning each pair "<NAME></NAME>" gives the start
// symbol, then either the end symbol or syUnknown when the tag has no end form.
TEST(HtmlTagTable, EveryNameGivesItsStartSymbolAndTheFirst51TheirEndSymbols) {
  for (int I = 0; I < TagCount; ++I) {
    const TSymbol Sy = static_cast<TSymbol>(I);
    const std::string Name(TagName(Sy));
    ASSERT_FALSE(Name.empty());
    EXPECT_EQ(TagSymbol(Name), Sy) << Name;
    THtmlScanner S;
    S.Open("<" + Name + "></" + Name + ">");
    EXPECT_EQ(S.Next(), Sy) << Name;
    EXPECT_EQ(S.Next(), I < TagsWithEndCount ? EndSymbol(Sy) : syUnknown) << Name;
  }
  // An end symbol shares its start tag's name, and a symbol that is no tag has an empty name.
  EXPECT_EQ(TagName(syBlockQuoteEnd), "BLOCKQUOTE");
  EXPECT_EQ(TagName(syText), "");
}

// A heading with no digit, "<h>", gives level 0. In "<h12" only the first digit counts, and the
// rest of the tag is read as attributes. A 300-letter name is unknown, yet the text after it is
// still scanned.
TEST(HtmlTagTable, TagsAsScanned) {
  struct TCase {
    const char* What;
    std::string Html;
    std::string Expected;
  } Cases[] = {
      {"headings carry their level", "<h1>a</H1><h6>", "H1 'a' /H1 H6"},
      {"a level out of range is passed on", "<h7>x</h7><h0><h>", "H7 'x' /H7 H0 H0"},
      {"the level is one digit", "<h12 align=left>", "H1"},
      {"end tags of tags without one are unknown", "</li></br></img></link><li>", "? ? ? ? LI"},
      {"unknown names", "<section><blink></section>", "? ? ?"},
      {"letters after the level are attributes", "<h1x>", "H1"},
      {"a name is letters only", "<b2>x</b-x>", "B 'x' /B"},
      {"a very long name", "<" + std::string(300, 'b') + ">x", "? 'x'"},
      {"the rest of a tag is skipped up to >", "<p / junk ! >y", "P 'y'"},
      {"a tag that never ends", "<table border", "TABLE"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ScanAll(C.Html), C.Expected) << C.What;
}

// The list repeats VALUE, so it has 76 rows but one fewer distinct symbol. Next counts only the
// rows that are looked up for the first time.
TEST(HtmlTagTable, AttributeNamesFirstMatchWins) {
  const char* Names[] = {
      "HREF", "NAME", "SRC", "ALT", "ALIGN", "TEXT", "BGCOLOR", "LINK", "BACKGROUND", "COLSPAN",
      "ROWSPAN", "BORDER", "CELLPADDING", "CELLSPACING", "VALIGN", "WIDTH", "START", "VALUE", "TYPE",
      "CHECKBOX", "RADIO", "METHOD", "ACTION", "CHECKED", "SIZE", "MAXLENGTH", "COLS", "ROWS", "MULTIPLE",
      "VALUE", "SELECTED", "FACE", "COLOR", "TRANSP", "CLEAR", "ISMAP", "BORDERCOLOR", "USEMAP", "SHAPE",
      "COORDS", "NOHREF", "HEIGHT", "PLAIN", "TARGET", "NORESIZE", "SCROLLING", "HSPACE", "LANGUAGE",
      "FRAMEBORDER", "MARGINWIDTH", "MARGINHEIGHT", "LOOP", "ONCLICK", "WRAP", "NOSHADE", "HTTP-EQUIV",
      "CONTENT", "ENCTYPE", "VLINK", "OLINK", "ACTIVE", "VSPACE", "CLASS", "ID", "STYLE", "REL", "REV",
      "NOWRAP", "BORDERCOLORLIGHT", "BORDERCOLORDARK", "CHARSET", "RATIO", "TITLE", "ONFOCUS", "ONBLUR",
      "ONCHANGE"};
  ASSERT_EQ(std::size(Names), 76u);
  int Next = 0;
  for (const char* Name : Names) {
    const TAttrSymbol At = AttrSymbol(Name);
    // The second VALUE resolves to the earlier atValue, which is below Next. That row is checked
    // and skipped without advancing.
    if (std::string(Name) == "VALUE" && At < Next) {
      EXPECT_EQ(At, atValue);   // the second row of VALUE is never found
      continue;
    }
    EXPECT_EQ(At, Next) << Name;
    EXPECT_EQ(AttrName(At), Name);
    ++Next;
  }
  // After the last name, Next has reached atUnknown, so atUnknown follows the final table symbol.
  EXPECT_EQ(Next, atUnknown);
  EXPECT_EQ(AttrSymbol("DATA-X"), atUnknown);
  EXPECT_EQ(AttrSymbol("href"), atUnknown);   // the scanner looks names up upper-cased
}

} // namespace
} // namespace sumtrace
