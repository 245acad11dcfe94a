/*
 * Checks how THtmlScanner reads the attributes of a tag: the value forms and their numeric Value,
 * lookup and the class, ID, title and style helpers of TAttributeList, the OnID callback, the cap
 * on list length, and the number helpers QuotedValueNumber and LeadingNumber. Most tests open a
 * string, call Next to reach the first tag and then inspect Attributes(), which belongs to the tag
 * just read.
 */
#include <gtest/gtest.h>

#include <climits>

#include "htmlview/parse/HtmlScanner.h"
#include "htmlview/parse/NumberText.h"
#include "htmlview/style/Colors.h"
#include "htmlview/style/StyleList.h"

namespace sumtrace {
namespace {

// The attributes of the first tag of Html, as "NAME=text/value" items.
std::string AttributesOf(const std::string& Html) {
  // Next is called once, so only the first symbol's attributes are shown; every case below starts
  // with its tag.
  THtmlScanner S;
  S.Open(Html);
  S.Next();
  std::string Out;
  for (const TAttribute& A : S.Attributes()) {
    if (!Out.empty()) Out += ' ';
    // Names the scanner does not know come back as atUnknown and print as "?", so a case can show
    // that they are kept without showing their spelling.
    Out += A.Which == atUnknown ? std::string("?") : std::string(AttrName(A.Which));
    Out += "=" + A.Text + "/" + std::to_string(A.Value);
  }
  return Out;
}

// Each expected item pairs the stored Text with Value. "12.5" giving 13 and " -3.5 " giving -4
// show rounding away from zero. A quoted "12px" gives 0, but an unquoted 12.6px gives 13, so a
// quoted value counts only when it is all number.
TEST(HtmlAttributes, ValueForms) {
  struct TCase {
    const char* What;
    std::string Html;
    std::string Expected;
  } Cases[] = {
      {"double quotes", "<td width=\"50%\">", "WIDTH=50%/50"},
      {"single quotes with the other quote inside", "<img alt='say \"hi\"'>", "ALT=say \"hi\"/0"},
      {"a quoted value that is no number", "<a href=\"page.html\">", "HREF=page.html/0"},
      {"a quoted number is rounded", "<td width=\"12.5\" height=' -3.5 '>", "WIDTH=12.5/13 HEIGHT= -3.5 /-4"},
      {"a quoted number with a unit is none", "<td width=\"12px\">", "WIDTH=12px/0"},
      {"line ends are dropped inside quotes", "<a title=\"one\r\ntwo\nthree\">", "TITLE=onetwothree/0"},
      {"entities are decoded inside quotes", "<a href=\"a?b=1&amp;c=2&nbsp;&euro;\">", "HREF=a?b=1&c=2 \x80/0"},
      {"> inside quotes", "<a title=\"a>b\">", "TITLE=a>b/0"},
      {"a number", "<font size=+2 color=-1>", "SIZE=+2/2 COLOR=-1/-1"},
      {"a number with %", "<hr width=75%>", "WIDTH=75%/75"},
      {"a number runs to white space", "<td width=12.6px height=00ff00>", "WIDTH=12.6px/13 HEIGHT=00ff00/0"},
      {"a bare word", "<td align=center bgcolor=#ffcc00>", "ALIGN=center/0 BGCOLOR=#ffcc00/0"},
      {"a bare word ends at >", "<p align=right>x", "ALIGN=right/0"},
      {"spaces around =", "<p align = \r\n left >", "ALIGN=left/0"},
      {"flags without a value", "<td nowrap><input checked>", "NOWRAP=/0"},
      {"an empty value", "<a href=>", "HREF=/0"},
      {"unknown names are kept", "<p data-role=x onload=\"y\" align=left>", "?=x/0 ?=y/0 ALIGN=left/0"},
      {"names are letters and -", "<meta http-equiv=refresh content=\"5\">", "HTTP-EQUIV=refresh/0 CONTENT=5/5"},
      {"a digit ends the attributes", "<p x1=2 align=left>", "?=/0"},
      {"a quote that never ends", "<a title=\"abc", "TITLE=abc/0"},
      {"a value cut off by the end", "<a href=xyz", "HREF=xyz/0"},
      {"attributes of end tags", "</td width=3>", "WIDTH=3/3"},
      {"the same name twice", "<p align=left align=right>", "ALIGN=left/0 ALIGN=right/0"},
  };
  // The digit case shows that reading stops at the first character of a name that is no letter or
  // '-': x becomes a nameless unknown item and align=left is lost.
  for (const TCase& C : Cases) EXPECT_EQ(AttributesOf(C.Html), C.Expected) << C.What;
}

TEST(HtmlAttributes, FindAndTheValuesEveryElementTakes) {
  THtmlScanner S;
  S.Open("<p Class=\" Note \" align=left align=right ID=Intro title='The Title' style=\"color: Red; margin:0\">");
  ASSERT_EQ(S.Next(), syP);
  const TAttributeList& L = S.Attributes();
  // With ALIGN given twice, Find returns the first one, "left".
  ASSERT_NE(L.Find(atAlign), nullptr);
  EXPECT_EQ(L.Find(atAlign)->Text, "left");
  EXPECT_EQ(L.Find(atHref), nullptr);
  // TheClass and TheID come back trimmed and lower-cased (" Note " to "note", "Intro" to "intro"),
  // while TheTitle keeps its case.
  EXPECT_EQ(L.TheClass(), "note");
  EXPECT_EQ(L.TheID(), "intro");
  EXPECT_EQ(L.TheTitle(), "The Title");
  TStyleList Styles;
  const auto Style = L.TheStyle(&Styles);
  ASSERT_NE(Style, nullptr);
  TColor Red = 0;
  ASSERT_TRUE(ColorFromString("red", false, Red));
  EXPECT_EQ(Style->GetColor(piColor, clNone), Red);
  // The shorthand margin:0 fills each side; top and left are checked here.
  EXPECT_EQ(TextOf(Style->Props[piMarginTop]), "0");
  EXPECT_EQ(TextOf(Style->Props[piMarginLeft]), "0");

  S.Open("<p>");
  S.Next();
  // A tag without these attributes gives an empty class and a null style.
  EXPECT_EQ(S.Attributes().TheClass(), "");
  EXPECT_EQ(S.Attributes().TheStyle(&Styles), nullptr);
}

TEST(HtmlAttributes, IdAttributesAreReportedUpperCasedWithTheTagsPosition) {
  std::vector<std::pair<std::string, int>> Ids;
  THtmlScanner S;
  // OnID gets the value upper-cased, with entities decoded, and the index of the tag's '<' in the
  // text: "ab" before the H2 puts it at 2. The end tag's ID and the empty ID are not reported.
  S.OnID = [&](const std::string& Name, int Index) { Ids.push_back({Name, Index}); };
  const std::string Html = "ab<h2 id=Chapter-One>x</h2 id=no><span ID=\"s&amp;1\"><p id=\"\">";
  S.Open(Html);
  while (S.Next() != syEof) {
  }
  const int Span = static_cast<int>(Html.find("<span"));
  EXPECT_EQ(Ids, (std::vector<std::pair<std::string, int>>{{"CHAPTER-ONE", 2}, {"S&1", Span}}));
}

TEST(HtmlAttributes, AHostileTagKeepsTheListBounded) {
  std::string Html = "<p";
  for (int I = 0; I < 5000; ++I) Html += " a=1";
  Html += " align=left>text";
  THtmlScanner S;
  S.Open(Html);
  ASSERT_EQ(S.Next(), syP);
  // 5001 attributes are offered, but the list stops at TAttributeList::MaxCount. The rest of the
  // tag is still skipped, so the following text comes out whole.
  EXPECT_EQ(S.Attributes().Count(), TAttributeList::MaxCount);
  ASSERT_EQ(S.Next(), syText);
  EXPECT_EQ(S.Token().S(), "text");
}

TEST(HtmlAttributes, Numbers) {
  EXPECT_EQ(QuotedValueNumber("100%"), 100);
  EXPECT_EQ(QuotedValueNumber(" 7 "), 7);
  // "-.5" gives -1, rounding away from zero as in ValueForms, and "1e3" gives 0 because an
  // exponent is not read as a number.
  EXPECT_EQ(QuotedValueNumber("-.5"), -1);
  EXPECT_EQ(QuotedValueNumber("1e3"), 0);
  EXPECT_EQ(QuotedValueNumber("%"), 0);
  EXPECT_EQ(QuotedValueNumber(""), 0);
  // Overflow clamps to INT_MAX or INT_MIN instead of wrapping, even for 400 digits.
  EXPECT_EQ(QuotedValueNumber("99999999999999999999"), INT_MAX);
  EXPECT_EQ(LeadingNumber("-99999999999999999999"), INT_MIN);
  EXPECT_EQ(LeadingNumber(std::string(400, '9')), INT_MAX);
  EXPECT_EQ(LeadingNumber("+"), 0);
  // LeadingNumber reads only the number at the front and rounds it: "3.49em" gives 3.
  EXPECT_EQ(LeadingNumber("3.49em"), 3);
}

} // namespace
} // namespace sumtrace
