// The parser's body loop on text, inline elements and the edge cases of reading.

#include <gtest/gtest.h>

#include "tests/htmlview/parse/ParserTestUtil.h"

namespace sumtrace {
namespace {

using test::LinesOf;
using test::ParseInto;
using test::ParseLines;
using test::ParseStructure;

TEST(HtmlParser, TextAsItIsShown) {
  struct TCase {
    const char* Html;
    const char* Lines;
  } const Cases[] = {
      // "<" followed by a space or a digit is text.
      {"a < b", "a < b"},
      {"1<2 and x<\t3", "1<2 and x< 3"},
      // Entities: with and without ";", unknown names, numbers beyond the code page,
      // and the names that give plain ASCII.
      {"Tom &amp; Jerry", "Tom & Jerry"},
      {"&copy 2026", "\xA9 2026"},
      {"&unknown; &toolongname;", "&unknown; &toolongname;"},
      {"&#8364;100", "\x80" "100"},
      {"It&rsquo;s 3&ndash;4", "It's 3-4"},
      // Runs of spaces, tabs and line ends are one space; leading spaces go.
      {"   one\r\n\r\n   two\t\t three  ", "one two three "},
      {"a<!-- note -->  <!-- more -->b", "a b"},
      // A heading of level 7 is no heading: its text is normal text.
      {"<h7>seven</h7> more", "seven more"},
      // A comment that is never closed: the text before it is shown.
      {"before <b>it</b> <!-- never closed <p>gone", "before it "},
      {"<!-- closed -- not yet --> shown", "shown"},
      // Unknown tags and control characters are skipped.
      {"a<blink>b</blink>\x01" "c", "abc"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ParseLines(C.Html), C.Lines) << C.Html;
}

TEST(HtmlParser, PreformattedTextKeepsItsSpacesAndLines) {
  // The line end right after the tag only starts the text; every other line end
  // starts a new preformatted section, an empty line too; tags still work inside.
  EXPECT_EQ(ParseStructure("<pre>\n  a   b\n\n<b>c</b>  d</pre>after", true),
            "  Body body\n"
            "    Pre\n"
            "      Line \"  a   b\"\n"
            "      Run pos=0 courier new 10pt color=#000000\n"
            "    Pre\n"
            "      Line \"\"\n"
            "      Run pos=0 courier new 10pt color=#000000\n"
            "    Pre\n"
            "      Line \"c  d\"\n"
            "      Run pos=0 courier new 10pt bold color=#000000\n"
            "      Run pos=1 courier new 10pt color=#000000\n"
            "    Section\n"
            "      Line \"after\"\n"
            "      Run pos=0 arial 12pt color=#000000\n");
  // FONT SIZE takes the smaller steps inside preformatted text (and DefFontSize 12).
  EXPECT_NE(ParseStructure("<pre><font size=7>big</font></pre>", true).find("Run pos=0 courier new 30pt"),
            std::string::npos);
}

TEST(HtmlParser, EndTagsOutOfOrderRebuildWhatWasOpenedInside) {
  // Bold opened, italic inside it, bold closed: the text after it is still italic.
  EXPECT_EQ(ParseStructure("<b>x<i>y</b>z</i>w", true),
            "  Body body\n"
            "    Section\n"
            "      Line \"xyzw\"\n"
            "      Run pos=0 arial 12pt bold color=#000000\n"
            "      Run pos=1 arial 12pt bold italic color=#000000\n"
            "      Run pos=2 arial 12pt italic color=#000000\n"
            "      Run pos=3 arial 12pt color=#000000\n");
  // An end tag without its element changes nothing; a font set inside a link
  // loses the link's look when the link ends.
  EXPECT_EQ(ParseStructure("<u>a</s>b</i></u>c", true),
            "  Body body\n"
            "    Section\n"
            "      Line \"abc\"\n"
            "      Run pos=0 arial 12pt underline color=#000000\n"
            "      Run pos=2 arial 12pt color=#000000\n");
  // SUB and SUP hold until their end tag, whatever is opened inside them.
  EXPECT_EQ(ParseStructure("a<sup>b<b>c</b>d</sup>e<sub>f</sub>", true),
            "  Body body\n"
            "    Section\n"
            "      Line \"abcdef\"\n"
            "      Run pos=0 arial 12pt color=#000000\n"
            "      Run pos=1 arial 9pt color=#000000 super\n"
            "      Run pos=2 arial 9pt bold color=#000000 super\n"
            "      Run pos=3 arial 9pt color=#000000 super\n"
            "      Run pos=4 arial 12pt color=#000000\n"
            "      Run pos=5 arial 9pt color=#000000 sub\n"
            "      Run pos=6 arial 12pt color=#000000\n");
}

TEST(HtmlParser, FontSizesColoursAndFaces) {
  struct TCase {
    const char* Html;
    const char* Run;   // the run of "x"
  } const Cases[] = {
      // DefFontSize 12 × (8, 10, 12, 14, 18, 24, 36)[n] / 12.
      {"<font size=7>x", "arial 36pt color=#000000"},
      {"<font size=1>x", "arial 8pt color=#000000"},
      {"<font size=+1>x", "arial 14pt color=#000000"},
      {"<font size=-5>x", "arial 8pt color=#000000"},
      {"<font size=12>x", "arial 36pt color=#000000"},
      // BASEFONT moves the base of relative sizes and sets the size in force.
      {"<basefont size=5><font size=+1>x", "arial 24pt color=#000000"},
      {"<basefont size=2 color=red>x", "arial 10pt color=#FF0000"},
      {"<font color=#00f face=\"Nonexistent, Courier New\">x", "Courier New 12pt color=#0000FF"},
      {"<font color=#00f><font size=2>y</font>x", "arial 12pt color=#0000FF"},
  };
  for (const TCase& C : Cases) {
    const std::string S = ParseStructure(C.Html, true);
    const size_t At = S.rfind("Run pos=");
    ASSERT_NE(At, std::string::npos) << C.Html;
    EXPECT_EQ(S.substr(At + 10, S.find('\n', At) - At - 10), C.Run) << C.Html;
  }
}

TEST(HtmlParser, LinksGetNumbersFontsAndAnchors) {
  TSectionList Doc;
  ParseInto(Doc, "<a name=\"#Top\">top</a> <a href=\"one.htm\" target=_blank>first <b>link</b></a> "
                 "<a href=two.htm>second <a href=three.htm>third</a> plain");
  EXPECT_NE(Doc.FindID("top"), nullptr);
  const auto& Links = Doc.LinkList();
  ASSERT_EQ(Links.size(), 4u);   // "first ", "link", "second ", "third"
  EXPECT_EQ(Links[0]->UrlTarget->Url, "one.htm");
  EXPECT_EQ(Links[0]->UrlTarget->Target, "_blank");
  EXPECT_EQ(Links[0]->UrlTarget->ID, Links[1]->UrlTarget->ID);   // one link in two pieces
  EXPECT_EQ(Links[2]->UrlTarget->Url, "two.htm");
  // An A with HREF closes the open link first.
  EXPECT_EQ(Links[3]->UrlTarget->Url, "three.htm");
  EXPECT_NE(Links[2]->UrlTarget->ID, Links[3]->UrlTarget->ID);
  const std::string S = test::StructureOf(Doc, true);
  EXPECT_NE(S.find("arial 12pt underline color=#0000FF link=\"one.htm\" #1"), std::string::npos) << S;
  EXPECT_NE(S.find("arial 12pt bold underline color=#0000FF link=\"one.htm\" #1"), std::string::npos) << S;
  EXPECT_EQ(S.substr(S.rfind("Run pos=")), "Run pos=27 arial 12pt color=#000000\n") << S;
}

TEST(HtmlParser, BreaksRulesPagesAndNoBreakRuns) {
  EXPECT_EQ(ParseLines("one<br>two<br><br>four"), "one[br]|two[br]|[br]|four");
  // BR CLEAR ends the line without a break of its own and starts below floats.
  TSectionList Doc;
  ParseInto(Doc, "<img src=x width=50 height=60 align=left>beside<br clear=all>below");
  EXPECT_NE(Doc.LayoutDump().find("Line x=10 y=65 w="), std::string::npos) << Doc.LayoutDump();

  EXPECT_EQ(ParseStructure("a<hr size=4 width=50% align=left noshade>b<page>c"),
            "  Body body\n"
            "    Section\n"
            "      Line \"a\"\n"
            "    HRBlock hr\n"
            "      Rule\n"
            "    Section\n"
            "      Line \"b\"\n"
            "    Page\n"
            "    Section\n"
            "      Line \"c\"\n");
  // Inside NOBR no line ends except at WBR.
  EXPECT_EQ(ParseLines("<nobr>aaa bbb ccc<wbr>ddd eee</nobr> fff ggg", 120), "aaa bbb ccc |ddd eee fff |ggg");
}

TEST(HtmlParser, ImagesAndPanelsStandInTheText) {
  TSectionList Doc;
  ParseInto(Doc, "<a href=u><img src=pic.gif alt=Alt title=Tip width=40% height=12 hspace=4 vspace=2 border=3 "
                 "usemap=#Map ismap name=pic transp></a><img src=f.gif align=right id=fl><panel name=p width=30 height=20>");
  const auto& Objects = Doc.ObjectList();
  ASSERT_EQ(Objects.size(), 3u);
  const auto* Img = dynamic_cast<const TImageObj*>(Objects[0]);
  ASSERT_NE(Img, nullptr);
  const TImageAttrs& A = Img->Attrs();
  EXPECT_EQ(A.Src, "pic.gif");
  EXPECT_EQ(Img->Alt, "Alt");
  EXPECT_EQ(Img->Title, "Tip");
  EXPECT_EQ(A.Width, 40);
  EXPECT_TRUE(A.WidthPercent);
  EXPECT_EQ(A.Height, 12);
  EXPECT_EQ(Img->HSpace, 4);
  EXPECT_EQ(Img->VSpace, 2);
  EXPECT_EQ(A.Border, 3);
  EXPECT_EQ(A.UseMap, "MAP");
  EXPECT_TRUE(A.IsMap && A.Transp);
  EXPECT_TRUE(Img->InLink);
  EXPECT_EQ(Img->ObjWidth, 380 * 40 / 100 + 6);
  EXPECT_EQ(Doc.FindID("PIC"), Img);
  EXPECT_EQ(Objects[1]->Floating, ARight);
  EXPECT_EQ(Doc.FindID("fl"), Objects[1]);
  const auto* Panel = dynamic_cast<const TPanelObj*>(Objects[2]);
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(Panel->Name, "p");
  EXPECT_EQ(Panel->ObjWidth, 30);
  EXPECT_EQ(Panel->ObjHeight, 20);
}

TEST(HtmlParser, ImageMapsEndAtTheirEndTagOrAreDropped) {
  TSectionList Doc;
  ParseInto(Doc, "<map name=\"nav\">ignored<area shape=rect coords=\"0,0,10,10\" href=a.htm target=t>"
                 "<area shape=circle coords=\"20,20,5\" nohref></map>after");
  const TMapItem* Map = Doc.FindMap("NAV");
  ASSERT_NE(Map, nullptr);
  ASSERT_EQ(Map->Areas.size(), 2u);
  EXPECT_EQ(Map->Areas[0].HRef, "a.htm");
  EXPECT_EQ(Map->Areas[0].Target, "t");
  EXPECT_EQ(Map->Areas[1].Shape, TMapItem::shCircle);
  EXPECT_TRUE(Map->Areas[1].NoHRef);
  EXPECT_EQ(LinesOf(Doc), "after");

  // Three other symbols before the end tag: the map is dropped and the third is
  // read as content again.
  TSectionList Dropped;
  ParseInto(Dropped, "<map name=m><area href=a coords=\"0,0,1,1\"><b><i><u>shown</u></map>");
  EXPECT_EQ(Dropped.FindMap("M"), nullptr);
  EXPECT_EQ(LinesOf(Dropped), "shown");
  EXPECT_NE(test::StructureOf(Dropped, true).find("arial 12pt underline"), std::string::npos);
  // The text ending inside it drops it too.
  TSectionList Open;
  ParseInto(Open, "<map name=m><area href=a>");
  EXPECT_EQ(Open.FindMap("M"), nullptr);
}

TEST(HtmlParser, PlainTextIsShownAsWritten) {
  TSectionList Doc;
  Doc.Styles().Initialize(test::TestStyleDefaults());
  ParsePlainText("a <b>&amp;</b>\r\n\n" + std::string(450, 'x') + "\n<!-- -->", Doc);
  test::LayOut(Doc, 400);
  EXPECT_EQ(LinesOf(Doc), "a <b>&amp;</b>||" + std::string(450, 'x') + "|<!-- -->");
  EXPECT_NE(Doc.LayoutDump(true).find("Run pos=0 courier new 10pt"), std::string::npos);
}

} // namespace
} // namespace sumtrace
