// The parser's body loop on blocks: paragraphs, headings, divisions, lists, tables,
// forms, the BODY and the head's elements, and the end of a page that breaks off.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Strings.h"
#include "tests/htmlview/parse/ParserTestUtil.h"

namespace sumtrace {
namespace {

using test::LinesOf;
using test::ParseInto;
using test::ParseLines;
using test::ParseStructure;
using test::StructureOf;

TEST(HtmlParserBlocks, ParagraphsHeadingsDivisionsAndCentredParts) {
  struct TCase {
    const char* Html;
    const char* Structure;
  } const Cases[] = {
      // P tags and P end tags in a row make one paragraph; a paragraph holds inline
      // content only and ends at anything else.
      {"<p><p></p><p>one<b>b</b></p>two<p>three<ul><li>x</ul>",
       "  Body body\n    Block p\n      Section\n        Line \"oneb\"\n    Section\n      Line \"two\"\n"
       "    Block p\n      Section\n        Line \"three\"\n"
       "    Block ul\n      ListItem li\n        Marker disc\n        Section\n          Line \"x\"\n"},
      // A heading holds paragraphs and divisions too; its end tag is used up.
      {"<h2>Title<p>para</h2>after",
       "  Body body\n    Block h2\n      Section\n        Line \"Title\"\n      Block p\n        Section\n"
       "          Line \"para\"\n    Section\n      Line \"after\"\n"},
      {"<div>a<div>b</div>c</div>d",
       "  Body body\n    Block div\n      Section\n        Line \"a\"\n      Block div\n        Section\n"
       "          Line \"b\"\n      Section\n        Line \"c\"\n    Section\n      Line \"d\"\n"},
      {"<center>mid</center>left", "  Body body\n    Section\n      Line \"mid\"\n    Section\n      Line \"left\"\n"},
      {"<address>addr</address><blockquote>quote</blockquote>",
       "  Body body\n    Block address\n      Section\n        Line \"addr\"\n"
       "    Block blockquote\n      Section\n        Line \"quote\"\n"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ParseStructure(C.Html), C.Structure) << C.Html;
}

TEST(HtmlParserBlocks, AlignmentFromAttributesAndCentre) {
  // The line's X tells the alignment: left at the margin, right at the far edge,
  // centred between them (body 400 wide with margins of 10).
  auto LineX = [](const std::string& Html) {
    TSectionList Doc;
    ParseInto(Doc, Html);
    const std::string D = Doc.LayoutDump();
    const size_t L = D.find("Line x=");
    return std::stoi(D.substr(L + 7));
  };
  const int Left = LineX("<p>word");
  EXPECT_EQ(Left, 10);
  EXPECT_GT(LineX("<p align=right>word"), 300);
  const int Centre = LineX("<p align=center>word");
  EXPECT_GT(Centre, 150);
  EXPECT_LT(Centre, 250);
  EXPECT_EQ(LineX("<p align=middle>word"), Centre);
  // The last P of a run counts.
  EXPECT_EQ(LineX("<p align=right><p align=center>word"), Centre);
  EXPECT_EQ(LineX("<center>word"), Centre);
  EXPECT_EQ(LineX("<h3><center>word</h3>"), LineX("<h3 align=center>word</h3>"));
  EXPECT_EQ(LineX("<div align=center><span>word</span></div>"), Centre);
}

TEST(HtmlParserBlocks, ListsOfEveryKind) {
  struct TCase {
    const char* Html;
    std::vector<std::string> Markers;
  } const Cases[] = {
      {"<ol><li>a<li>b</ol>", {"Marker decimal \"1.\"", "Marker decimal \"2.\""}},
      {"<ol type=A start=3><li>a<li>b</ol>", {"Marker upper-alpha \"C.\"", "Marker upper-alpha \"D.\""}},
      {"<ol type=i><li>a</ol>", {"Marker lower-roman \"i.\""}},
      // Unordered lists change their bullet with the depth; PLAIN has none.
      {"<ul><li>a<ul><li>b<menu><li>c</menu></ul></ul>", {"Marker disc", "Marker circle", "Marker square"}},
      {"<ul plain><li>a</ul><ul type=none><li>b</ul>", {"Marker none", "Marker none"}},
      {"<dl><dt>term<dd>text</dl>", {"Marker none", "Marker none"}},
      // Items outside any list, and an LI end tag that is ignored.
      {"<li>lone</li>still<li>next", {"Marker disc", "Marker disc"}},
  };
  for (const TCase& C : Cases) {
    const std::string S = ParseStructure(C.Html);
    std::vector<std::string> Markers;
    for (size_t P = S.find("Marker"); P != std::string::npos; P = S.find("Marker", P + 1))
      Markers.push_back(S.substr(P, S.find('\n', P) - P));
    EXPECT_EQ(Markers, C.Markers) << C.Html << "\n" << S;
  }
  // The LI end tag is ignored: the text after it stays in the item.
  EXPECT_EQ(ParseStructure("<ul><li>a</li>b</ul>c"),
            "  Body body\n    Block ul\n      ListItem li\n        Marker disc\n        Section\n"
            "          Line \"ab\"\n    Section\n      Line \"c\"\n");
  // A list ends at a symbol it cannot hold.
  EXPECT_EQ(ParseLines("<ul><li>a<h3>head</h3></ul>"), "a|head");
}

TEST(HtmlParserBlocks, AListTakesTheGapOfItsLastParagraph) {
  TSectionList Doc;
  ParseInto(Doc, "<ul><li><p>one</p></ul>after");
  const std::string D = Doc.LayoutDump();
  // The paragraph's automatic bottom margin goes to the list (14 pixels).
  EXPECT_NE(D.find("Block ul x=45 y=19 w=345"), std::string::npos) << D;
  EXPECT_NE(D.find("margins=14,0,14,35"), std::string::npos) << D;
  EXPECT_NE(D.find("Block p x=45 y=19 w=345"), std::string::npos) << D;
  EXPECT_NE(D.find("margins=0,0,0,0"), std::string::npos) << D;
}

TEST(HtmlParserBlocks, TablesWithRowsCellsCaptionsAndStrayContent) {
  EXPECT_EQ(ParseStructure("<table border=1><caption>Cap</caption><tr><th>H<td>a</td>"
                           "<tr><td colspan=2>b</table>after"),
            "  Body body\n"
            "    TableBlock table\n"
            "      Table\n"
            "        Caption col=0 row=0\n"
            "          Section\n"
            "            Line \"Cap\"\n"
            "        Cell col=0 row=0\n"
            "          Section\n"
            "            Line \"H\"\n"
            "        Cell col=1 row=0\n"
            "          Section\n"
            "            Line \"a\"\n"
            "        Cell col=0 row=1\n"
            "          Section\n"
            "            Line \"b\"\n"
            "    Section\n"
            "      Line \"after\"\n");
  // A cell outside a row opens one; content between cells shows before the table;
  // the bold opened in a cell ends with it.
  EXPECT_EQ(ParseStructure("<table><td><b>x</b><b>y<tr>stray<td>z</table>", true),
            "  Body body\n"
            "    Section\n"
            "      Line \"stray\"\n"
            "      Run pos=0 arial 12pt color=#000000\n"
            "    TableBlock table\n"
            "      Table\n"
            "        Cell col=0 row=0\n"
            "          Section\n"
            "            Line \"xy\"\n"
            "            Run pos=0 arial 12pt bold color=#000000\n"
            "        Cell col=0 row=1\n"
            "          Section\n"
            "            Line \"z\"\n"
            "            Run pos=0 arial 12pt color=#000000\n");
}

TEST(HtmlParserBlocks, TablesNestAtMostTenDeep) {
  std::string Html;
  for (int I = 0; I < 11; ++I) Html += "<table><tr><td>";
  Html += "inner";
  const std::string S = ParseStructure(Html);
  size_t Tables = 0;
  for (size_t P = S.find("TableBlock"); P != std::string::npos; P = S.find("TableBlock", P + 1)) ++Tables;
  EXPECT_EQ(Tables, 10u);
  // The eleventh TABLE tag is ignored: its row and cell go to the tenth table.
  EXPECT_NE(S.find("Cell col=0 row=1"), std::string::npos) << S;
  EXPECT_NE(S.find("\"inner\""), std::string::npos);
}

TEST(HtmlParserBlocks, CellsAlignAndTablesFollowTheText) {
  TSectionList Doc;
  ParseInto(Doc, "<center><table width=200 border=1><tr align=right><th>H</th><td>D</td><td align=left>L</td></tr>"
                 "<tr><th>h</th><td>d</td></table></center>");
  const std::string D = Doc.LayoutDump();
  // The table is centred in the 380 pixels of the body.
  EXPECT_NE(D.find("Table x=100 y=5 w=200"), std::string::npos) << D;
  auto Cell = [](const TSectionList& Doc, int Index) {
    const auto* Block = dynamic_cast<const TTableBlock*>(
        dynamic_cast<const TBodyBlock*>(Doc.Items()[0].get())->MyCell.Items()[0].get());
    std::vector<const TSection*> Sections;
    for (const auto& Row : Block->Table()->Rows())
      for (const auto& C : Row->Cells) Sections.push_back(dynamic_cast<const TSection*>(C->Cell.Items()[0].get()));
    return Sections[static_cast<size_t>(Index)];
  };
  EXPECT_EQ(Cell(Doc, 0)->Justify, ARight);   // the row's ALIGN
  EXPECT_EQ(Cell(Doc, 1)->Justify, ARight);
  EXPECT_EQ(Cell(Doc, 2)->Justify, ALeft);    // its own
  EXPECT_EQ(Cell(Doc, 3)->Justify, ACenter);  // TH
  EXPECT_EQ(Cell(Doc, 4)->Justify, ALeft);    // TD
}

TEST(HtmlParserBlocks, FormsAndTheirControls) {
  TSectionList Doc;
  ParseInto(Doc, "<form action=\"/go\" method=post target=t enctype=text/plain>"
                 "<input name=q size=10 maxlength=20 value=\"a&amp;b\" title=Query onclick=\"go()\">"
                 "<input type=PASSWORD name=pw><input type=checkbox name=c checked><input type=radio name=r value=1>"
                 "<input type=submit value=Send><input type=reset><input type=image src=go.gif name=i>"
                 "<input type=hidden name=h value=secret><input type=file name=f>"
                 "<select name=s size=3 multiple><option selected>One<option value=2>Two &amp; more</select>"
                 "<textarea name=t rows=3 cols=15>line 1\r\n  &lt;line 2&gt;</textarea></form>"
                 "<input name=outside>");
  ASSERT_EQ(Doc.Forms().size(), 2u);
  const ThtmlForm& F = *Doc.Forms()[0];
  EXPECT_EQ(F.Action, "/go");
  EXPECT_EQ(F.Method, "post");
  EXPECT_EQ(F.Target, "t");
  EXPECT_EQ(F.EncType, "text/plain");
  ASSERT_EQ(F.Controls.size(), 11u);
  std::vector<std::string> Kinds;
  for (const TFormControlObj* C : F.Controls) Kinds.push_back(std::string(C->Kind()) + ":" + C->Type);
  EXPECT_EQ(Kinds, (std::vector<std::string>{"Edit:text", "Edit:password", "CheckBox:checkbox", "RadioButton:radio",
                                             "Button:submit", "Button:reset", "ImageInput:image", "Hidden:hidden",
                                             "Edit:file", "ListBox:select", "TextArea:textarea"}));
  const TFormControlObj& Q = *F.Controls[0];
  EXPECT_EQ(Q.Name, "q");
  EXPECT_EQ(Q.Value, "a&b");
  EXPECT_EQ(Q.Size, 10);
  EXPECT_EQ(Q.MaxLength, 20);
  EXPECT_EQ(Q.Title, "Query");
  EXPECT_EQ(Q.OnClickScript, "go()");
  EXPECT_EQ(Q.Form, &F);
  EXPECT_TRUE(F.Controls[2]->Checked);
  EXPECT_FALSE(F.Controls[3]->Checked);
  EXPECT_EQ(dynamic_cast<const TImageFormControlObj*>(F.Controls[6])->Src, "go.gif");
  EXPECT_EQ(F.Controls[7]->Value, "secret");
  const auto& Select = dynamic_cast<const TSelectFormControlObj&>(*F.Controls[9]);
  EXPECT_TRUE(Select.Multiple);
  EXPECT_EQ(Select.Size, 3);
  ASSERT_EQ(Select.Options.size(), 2u);
  EXPECT_EQ(Select.Options[0].Text, "One");
  EXPECT_EQ(Select.Options[0].Value, "One");
  EXPECT_TRUE(Select.Options[0].Selected);
  EXPECT_EQ(Select.Options[1].Text, "Two & more");
  EXPECT_EQ(Select.Options[1].Value, "2");
  const auto& Area = dynamic_cast<const TTextAreaFormControlObj&>(*F.Controls[10]);
  EXPECT_EQ(Area.Value, "line 1\n  <line 2>");
  EXPECT_EQ(Area.Rows, 3);
  EXPECT_EQ(Area.Cols, 15);
  // A control outside a form gets a form of its own; hidden ones take no place.
  EXPECT_EQ(Doc.Forms()[1]->Controls.size(), 1u);
  EXPECT_EQ(Doc.FormControlList().size(), 11u);
  // Sizes come from the control font: wider for more characters, list boxes as tall as their rows.
  EXPECT_GT(Q.ObjWidth, 40);
  EXPECT_GT(F.Controls[8]->ObjWidth, F.Controls[1]->ObjWidth);
  EXPECT_GT(Select.ObjHeight, 2 * Q.ObjHeight);
}

TEST(HtmlParserBlocks, ASelectWithOptionsInTheDump) {
  EXPECT_EQ(ParseStructure("<select name=size><option>Small<option selected value=m>Medium</option>"
                           "<option>Large</select> after"),
            "  Body body\n"
            "    Section\n"
            "      Line \"[obj] after\"\n"
            "      ComboBox type=select name=\"size\" value=\"m\" [Small] [Medium=m selected] [Large]\n");
  // The options end at a tag no list can hold, which is then read as content.
  EXPECT_EQ(ParseLines("<select><option>a<p>para"), "[obj]|para");
}

TEST(HtmlParserBlocks, BodyAttributes) {
  TSectionList Doc;
  ParseInto(Doc, "<html><head><title>The  title</title></head><body text=red bgcolor=#00ff00 link=#0000ff "
                 "vlink=purple olink=#ff8000 background=\"bg.gif\" marginwidth=30 marginheight=300 title=Page>"
                 "<a href=x>link</a> text<body text=blue>");
  EXPECT_EQ(Doc.Background, 0x0200FF00u);
  EXPECT_EQ(Doc.BackgroundImageUrl, "bg.gif");
  EXPECT_TRUE(Doc.LinksActive);   // OLINK switches link hover on
  const std::string D = Doc.LayoutDump(true);
  // MARGINWIDTH and MARGINHEIGHT (clamped to 200); the second BODY is ignored.
  EXPECT_NE(D.find("Body body x=30 y=200 w=340"), std::string::npos) << D;
  EXPECT_NE(D.find("margins=200,30,200,30"), std::string::npos) << D;
  EXPECT_NE(D.find("arial 12pt underline color=#0000FF link=\"x\""), std::string::npos) << D;
  EXPECT_NE(D.find("arial 12pt color=#FF0000"), std::string::npos) << D;
  ASSERT_NE(Doc.LinkList().size(), 0u);
  Doc.LinkList()[0]->SetHover(true);
  EXPECT_EQ(ColorToRGB(Doc.LinkList()[0]->Font()->Font.Color()), 0x0080FFu);
  TLinkHit Hit;
  TCanvas C;
  EXPECT_TRUE(Doc.GetURL(&C, 300, 210, Hit) & guTitle);
  EXPECT_EQ(Hit.Title, "Page");

  // After content the BODY changes nothing.
  TSectionList Late;
  ParseInto(Late, "text<body bgcolor=red text=blue>more");
  EXPECT_EQ(Late.Background, clWhite);
  EXPECT_EQ(StructureOf(Late, true).find("#0000FF"), std::string::npos);
}

TEST(HtmlParserBlocks, AStyleBlockChangesParagraphsAndHoveredLinks) {
  TSectionList Doc;
  ParseInto(Doc, "<style><!-- p { color: #c00000; margin: 0 } a:hover { color: green } --></style>"
                 "<p>para <a href=u>link</a></p>");
  const std::string D = Doc.LayoutDump(true);
  EXPECT_NE(D.find("Block p x=10 y=5 w=380"), std::string::npos) << D;
  EXPECT_NE(D.find("margins=0,0,0,0"), std::string::npos) << D;
  EXPECT_NE(D.find("Run pos=0 arial 12pt color=#C00000"), std::string::npos) << D;
  // A rule with :hover switches link hover on; the hovered link is green.
  EXPECT_TRUE(Doc.LinksActive);
  ASSERT_EQ(Doc.LinkList().size(), 1u);
  Doc.SetActiveLink(Doc.LinkList()[0]);
  EXPECT_NE(Doc.LayoutDump(true).find("underline color=#008000 link=\"u\""), std::string::npos);
}

TEST(HtmlParserBlocks, LinkedStyleSheetsComeFromTheStreamOrAFile) {
  std::vector<std::string> Asked;
  THtmlParseHandlers H;
  H.ExpandUrl = [](const std::string& Url) { return "http://host/css/" + Url; };
  H.OnStreamRequest = [&](const std::string& Url, std::string& Text) {
    Asked.push_back(Url);
    if (Url.find("missing") != std::string::npos) return false;
    Text = "p { color: #0000ff }\r\nbody { background: url(img/bg.gif) }";
    return true;
  };
  TSectionList Doc;
  ParseInto(Doc, "<link rel=StyleSheet href=site.css><link rev=stylesheet href=missing.css>"
                 "<link rel=icon href=icon.css><p>blue", 400, H);
  EXPECT_EQ(Asked, (std::vector<std::string>{"http://host/css/site.css", "http://host/css/missing.css"}));
  EXPECT_NE(Doc.LayoutDump(true).find("arial 12pt color=#0000FF"), std::string::npos);
  // Relative pictures of the sheet are taken from its folder; the body's background
  // goes to the document.
  EXPECT_EQ(Doc.BackgroundImageUrl, "http://host/css/img/bg.gif");

  // Without a stream the file named by the expanded HREF is read.
  const std::string Dir = std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/parser-sheet";
  std::filesystem::create_directories(Dir);
  { std::ofstream(Dir + "/s.css") << "p { color: #00ff00 }"; }
  THtmlParseHandlers Files;
  Files.ExpandUrl = [&](const std::string& Url) { return "file://" + Dir + "/" + Url; };
  TSectionList FromFile;
  ParseInto(FromFile, "<link rel=stylesheet href=s.css><link rel=stylesheet href=none.css><p>green", 400, Files);
  EXPECT_NE(FromFile.LayoutDump(true).find("arial 12pt color=#00FF00"), std::string::npos);
}

TEST(HtmlParserBlocks, TheHeadsElementsReachTheirHandlers) {
  std::vector<std::string> Calls;
  THtmlParseHandlers H;
  H.OnMeta = [&](const std::string& E, const std::string& N, const std::string& C) {
    Calls.push_back("meta " + E + "|" + N + "|" + C);
  };
  H.OnSound = [&](const std::string& Src, int Loop, bool Terminate) {
    Calls.push_back("sound " + Src + " " + std::to_string(Loop) + (Terminate ? " end" : ""));
  };
  TSectionList Doc;
  Doc.OnScript = [&](const std::string& Name, const std::string& Language, const std::string& Script) {
    Calls.push_back("script " + Name + "|" + Language + "|" + Script);
  };
  const THtmlParseResult R =
      ParseInto(Doc, "<title>A &amp; B</title><base href=\"http://h/d/\" target=main>"
                     "<meta name=author content=Me><meta http-equiv=refresh content=\"5; url=x.htm\">"
                     "<bgsound src=a.wav><bgsound src=b.wav loop=3><bgsound src=c.wav loop=infinite>"
                     "<script name=s language=JavaScript>if (a < b) x = \"</p>\";</script>text",
                400, H);
  EXPECT_EQ(R.Title, "A & B");
  EXPECT_EQ(R.Base, "http://h/d/");
  EXPECT_EQ(R.BaseTarget, "main");
  EXPECT_EQ(Calls, (std::vector<std::string>{"meta |author|Me", "meta refresh||5; url=x.htm", "sound a.wav 1",
                                             "sound b.wav 3", "sound c.wav -1",
                                             "script s|JavaScript|if (a < b) x = \"</p>\";"}));
  EXPECT_EQ(LinesOf(Doc), "text");
}

TEST(HtmlParserBlocks, MetaCharacterSetsReachTheFonts) {
  TSectionList Doc;
  ParseInto(Doc, "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">&#1046;");
  // Character 1046 (Cyrillic Zhe) in code page 1251 is 0xC6.
  EXPECT_EQ(LinesOf(Doc), "\xC6");
  // EUC-JP: the rest of the page is converted to Shift-JIS.
  TSectionList Jp;
  ParseInto(Jp, "<meta http-equiv=content-type content=\"text/html; charset=EUC-JP\">\xA4\xA2");
  EXPECT_EQ(LinesOf(Jp), "\x82\xA0");
}

TEST(HtmlParserBlocks, APageThatBreaksOffKeepsWhatWasBuilt) {
  // An unclosed comment inside a table cell inside a list: everything before it
  // stays, the section being filled included.
  EXPECT_EQ(ParseStructure("<ul><li><table><tr><td>cell <b>bold<!-- never closed"),
            "  Body body\n"
            "    Block ul\n"
            "      ListItem li\n"
            "        Marker disc\n"
            "        TableBlock table\n"
            "          Table\n"
            "            Cell col=0 row=0\n"
            "              Section\n"
            "                Line \"cell bold\"\n");
}

TEST(HtmlParserBlocks, HostilePagesStayBounded) {
  // Nesting far beyond the limits: no crash, the text is all there.
  std::string Deep;
  for (int I = 0; I < 5000; ++I) Deep += "<div><ul><li><b><font size=+1><blockquote>";
  Deep += "bottom";
  TSectionList Doc;
  ParseInto(Doc, Deep);
  EXPECT_EQ(LinesOf(Doc), "bottom");
  std::string Tables;
  for (int I = 0; I < 3000; ++I) Tables += "<table><tr><td><caption>";
  ParseInto(Doc, Tables + "x");
}

TEST(HtmlParserBlocks, ProgressIsReportedAsTheTextIsRead) {
  std::vector<int> Reports;
  THtmlParseHandlers H;
  H.OnProgress = [&](int Percent) { Reports.push_back(Percent); };
  TSectionList Doc;
  Doc.ProgressStart = 75;
  std::string Page;
  for (int I = 0; I < 400; ++I) Page += "<p>Paragraph number " + std::to_string(I) + " of the page.</p>\n";
  ParseInto(Doc, Page, 400, H);
  ASSERT_GE(Reports.size(), Page.size() / 4096 - 1);
  EXPECT_TRUE(std::is_sorted(Reports.begin(), Reports.end()));
  EXPECT_LE(Reports.back(), 75);
  EXPECT_GT(Reports.back(), 40);
}

TEST(HtmlParserBlocks, TheParserBuildsWhatTheBuilderBuilds) {
  // The same page built in code and read from its HTML lays out the same.
  TSectionList Built;
  {
    test::THtmlDocBuilder B(Built);
    Built.Background = clWhite;
    B.Body();
    B.OpenBlock("h2");
    B.Text("Title");
    B.CloseBlock();
    B.OpenBlock("p");
    B.Text("Some ");
    B.Inline("b");
    B.Text("bold");
    B.EndInline();
    B.Text(" and ");
    B.Inline("i");
    B.Text("italic");
    B.EndInline();
    B.Text(" text with ");
    B.StartLink("a.htm");
    B.Text("a link");
    B.EndLink();
    B.Text(".");
    B.CloseBlock();
    B.OpenBlock("ul");
    for (int I = 1; I <= 2; ++I) {
      TListItemAttrs A;
      A.Kind = lkUnordered;
      A.Number = I;
      B.OpenItem(A);
      B.Text("Item " + std::to_string(I));
      B.CloseBlock();
    }
    B.CloseBlock();
    TTableAttrs T;
    T.Border = 1;
    B.OpenTable(T);
    B.Row();
    B.OpenCell();
    B.Text("a");
    B.CloseCell();
    B.OpenCell();
    B.Text("b");
    B.CloseCell();
    B.CloseTable();
    B.Finish();
    test::LayOut(Built, 300);
  }
  TSectionList Parsed;
  ParseInto(Parsed, "<h2>Title</h2>\n<p>Some <b>bold</b> and <i>italic</i> text with <a href=\"a.htm\">a link</a>.</p>\n"
                    "<ul>\n<li>Item 1<li>Item 2</ul>\n<table border=1><tr><td>a</td><td>b</td></tr></table>\n",
            300);
  EXPECT_EQ(Parsed.LayoutDump(true), Built.LayoutDump(true));
}

TEST(HtmlParserBlocks, ServerSideIncludesAreReadInPlace) {
  std::vector<std::string> Params;
  THtmlParseHandlers H;
  H.OnInclude = [&](const std::string& Command, TStrings* P, std::string& Buffer) {
    Params = P->Lines();
    if (Command == "include") Buffer = "<b>included</b> ";
  };
  TSectionList Doc;
  ParseInto(Doc, "before <!--#include file=\"part.htm\" --> after <!--#echo var=x -->end", 400, H);
  EXPECT_EQ(LinesOf(Doc), "before included after end");
  EXPECT_EQ(Params, (std::vector<std::string>{"var=x"}));
  EXPECT_NE(StructureOf(Doc, true).find("Run pos=7 arial 12pt bold"), std::string::npos);
}

TEST(HtmlParserBlocks, AFormAroundTableRowsHoldsTheControlsOfTheCells) {
  TSectionList Doc;
  ParseInto(Doc, "<table><form action=a><tr><td><input name=x><td><div><input name=y></td></tr></form></table>"
                 "<input name=z>");
  ASSERT_EQ(Doc.Forms().size(), 2u);
  EXPECT_EQ(Doc.Forms()[0]->Action, "a");
  ASSERT_EQ(Doc.Forms()[0]->Controls.size(), 2u);
  EXPECT_EQ(Doc.Forms()[0]->Controls[1]->Name, "y");
  // The table's end restores the form of before it: none, so Z gets one of its own.
  EXPECT_EQ(Doc.Forms()[1]->Controls[0]->Name, "z");
  // The division in the second cell ends with the cell.
  EXPECT_NE(StructureOf(Doc).find("        Cell col=1 row=0\n          Block div\n"), std::string::npos)
      << StructureOf(Doc);
}

} // namespace
} // namespace sumtrace
