// The default sheet, style-sheet rules, selector matching and inheritance.

#include <gtest/gtest.h>

#include "htmlview/htmlview.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {
namespace {

// A style list with the program's settings and a property stack over it, as a
// document builder keeps them.
class StyleFixture : public ::testing::Test {
protected:
  // The default properties go on the stack first, so every element pushed later has a parent to
  // inherit from.
  StyleFixture() {
    TStyleDefaults D;
    D.DefFontName = "Arial";
    D.DefFontSize = 8;
    D.DefFontColor = clBlack;
    Styles.Initialize(D);
    Stack.Push(Styles.DefaultProps());
  }
  // ElementProps builds an element's properties from the stack of its ancestors, its tag, class,
  // ID and pseudo-class, and an optional style attribute. The result is pushed, and the new top is
  // returned.
  TProperties& Push(const std::string& Tag, const std::string& Class = "", const std::string& ID = "",
                    const std::string& Pseudo = "", const TProperties* Style = nullptr) {
    Stack.Push(Styles.ElementProps(Stack, Tag, Class, ID, Pseudo, "", Style));
    return Stack.Last();
  }
  TStyleList Styles;
  TPropStack Stack;
};

// Prefixes a letter for the stored kind, so tests compare kind and value together: i for int, d
// for a double with two decimals, t for text, and "-" for a value that is not set. For example, 8
// points shows as "d8.00".
std::string Show(const TPropValue& V) {
  if (IsInt(V)) return "i" + std::to_string(std::get<int>(V));
  if (IsDouble(V)) {
    char B[32];
    std::snprintf(B, sizeof B, "d%.2f", std::get<double>(V));
    return B;
  }
  if (IsText(V)) return "t" + std::get<std::string>(V);
  return "-";
}

// Font sizes in the default sheet follow the 8 point default given to Initialize, for example h1
// at 16.00 and h6 at 5.33. The "null" entry exists but sets no colour.
TEST_F(StyleFixture, DefaultSheetHoldsEveryRow) {
  struct {
    const char* Key;
    TPropIndices Prop;
    const char* Value;
  } const Rows[] = {
      {"default", piFontFamily, "tarial"},         {"default", piFontSize, "d8.00"},
      {"default", piMarginTop, "i5"},              {"default", piMarginLeft, "i10"},
      {"default", piColor, "i0"},                  {"default", piTextAlign, "tleft"},
      {"::link", piColor, "i16711680"},            {"::link", piTextDecoration, "tunderline"},
      {"::visited", piColor, "i8388736"},          {"::hover", piColor, "i16711680"},
      {"pre", piFontFamily, "tcourier new"},       {"pre", piFontSize, "d6.67"},
      {"p", piMarginTop, "i-12348766"},            {"p", piMarginBottom, "i-12348766"},
      {"p 11pre", piMarginTop, "i0"},              {"ul", piMarginLeft, "i35"},
      {"ol", piListStyleType, "tblank"},           {"dl", piMarginLeft, "i0"},
      {"dl", piListStyleType, "tnone"},            {"dd", piMarginLeft, "i40"},
      {"blockquote", piMarginBottom, "i14"},       {"blockquote", piMarginTop, "i-12348766"},
      {"code", piFontSize, "t0.833em"},            {"kbd", piFontFamily, "tcourier new"},
      {"th", piFontWeight, "tbold"},               {"sub", piFontSize, "t75%"},
      {"big", piFontSize, "t1.25em"},              {"small", piFontSize, "t0.75em"},
      {"table", piTextAlign, "tnone"},             {"address", piFontStyle, "titalic"},
      {"u", piTextDecoration, "tunderline"},       {"strike", piTextDecoration, "tline-through"},
      {"caption", piTextAlign, "tcenter"},         {"input", piFontSize, "t10pt"},
      {"textarea", piFontFamily, "tcourier new"},  {"select", piFontFamily, "tms sans serif, sans-serif"},
      {"hr", piMarginTop, "i10"},                  {"hr", piMarginLeft, "i0"},
      {"h1", piFontSize, "d16.00"},                {"h3", piFontSize, "d9.33"},
      {"h6", piFontSize, "d5.33"},                 {"h2", piMarginBottom, "i19"},
      {"h4", piFontWeight, "tbold"},               {"null", piColor, "-"},
  };
  // ASSERT_NE stops at the first missing key, since dereferencing P would fail. The key and the
  // property name label each failure.
  for (const auto& R : Rows) {
    const TProperties* P = Styles.Find(R.Key);
    ASSERT_NE(P, nullptr) << R.Key;
    EXPECT_EQ(Show(P->Props[R.Prop]), R.Value) << R.Key << " " << PropName(R.Prop);
  }
}

// One value sets all four sides. Two values set top and bottom, then right and left. Three set
// top, right and left, then bottom. Four go top, right, bottom, left. Values are stored as text,
// not as pixels.
TEST_F(StyleFixture, ShorthandsWithOneToFourValues) {
  Styles.AddStyleSheet("p.a { margin: 1px } p.b { margin: 1px 2px } p.c { padding: 1px 2px 3px }"
                       " p.d { border-width: 1px 2px 3px 4px }");
  struct {
    const char* Key;
    int First;
    const char* Sides[4];
  } const Cases[] = {
      {"p.a", piMarginTop, {"1px", "1px", "1px", "1px"}},
      {"p.b", piMarginTop, {"1px", "2px", "1px", "2px"}},
      {"p.c", piPaddingTop, {"1px", "2px", "3px", "2px"}},
      {"p.d", piBorderTopWidth, {"1px", "2px", "3px", "4px"}},
  };
  // Relies on the four side properties being consecutive indices starting at First.
  for (const auto& C : Cases)
    for (int S = 0; S < 4; ++S)
      EXPECT_EQ(Show(Styles.Find(C.Key)->Props[C.First + S]), std::string("t") + C.Sides[S]) << C.Key << S;
}

// The sheet is wrapped in an HTML comment and opens with @import and @media rules. The shorthands
// split into their parts: font into style, weight, size, line height and a lower-cased family, and
// background into colour, image, repeat and position. border-left sets only the left style.
TEST_F(StyleFixture, BorderFontBackgroundAndListStyleShorthands) {
  Styles.AddStyleSheet("<!-- @import url(x.css); @media print { p { color: red } }\n"
                       "div { border: 2px solid #ff0000; font: italic bold 12pt/20px \"Courier New\", serif }\n"
                       "td { background: #00ff00 url(a.gif) no-repeat top left; border-left: dotted }\n"
                       "ol { list-style: upper-roman inside } -->");
  const TProperties* Div = Styles.Find("div");
  ASSERT_NE(Div, nullptr);
  EXPECT_EQ(Show(Div->Props[piBorderTopWidth]), "t2px");
  EXPECT_EQ(Show(Div->Props[piBorderLeftStyle]), "tsolid");
  EXPECT_EQ(Show(Div->Props[piBorderStyle]), "tsolid");
  EXPECT_EQ(Div->GetColor(piBorderColor, 0), RGB(255, 0, 0) | clPaletteRelative);
  EXPECT_EQ(Show(Div->Props[piFontStyle]), "titalic");
  EXPECT_EQ(Show(Div->Props[piFontWeight]), "tbold");
  EXPECT_EQ(Show(Div->Props[piFontSize]), "t12pt");
  EXPECT_EQ(Show(Div->Props[piLineHeight]), "t20px");
  EXPECT_EQ(Show(Div->Props[piFontFamily]), "t\"courier new\", serif");
  const TProperties* Td = Styles.Find("td");
  EXPECT_EQ(Td->GetColor(piBackgroundColor, 0), RGB(0, 255, 0) | clPaletteRelative);
  EXPECT_EQ(Show(Td->Props[piBackgroundImage]), "turl(a.gif)");
  EXPECT_EQ(Show(Td->Props[piBackgroundRepeat]), "tno-repeat");
  EXPECT_EQ(Show(Td->Props[piBackgroundPosition]), "ttop left");
  EXPECT_EQ(Show(Td->Props[piBorderLeftStyle]), "tdotted");
  EXPECT_EQ(Show(Td->Props[piBorderTopStyle]), "-");
  EXPECT_EQ(Show(Styles.Find("ol")->Props[piListStyleType]), "tupper-roman");
  // The @ rules were skipped as a whole.
  EXPECT_EQ(Styles.Find("p")->Props[piColor].index(), 0u);
}

// The rule's text "0" takes the place of the default sheet's numeric margin value for p.
TEST_F(StyleFixture, ParagraphMarginRuleReplacesTheAutomaticGap) {
  Styles.AddStyleSheet("P { margin: 0 }");
  TProperties& P = Push("p");
  EXPECT_EQ(Show(P.Props[piMarginTop]), "t0");
  EXPECT_EQ(Show(P.Props[piMarginBottom]), "t0");
}

// LinksActive stays false until a sheet has a :hover rule. The hover colour covers both hover
// states, while normal and visited links keep blue and purple, and the underline comes from the
// default ::link row.
TEST_F(StyleFixture, HoverRuleSwitchesLinkHoverOn) {
  EXPECT_FALSE(Styles.LinksActive());
  Styles.AddStyleSheet("a:hover { color: #00ff00 }");
  EXPECT_TRUE(Styles.LinksActive());
  TProperties& A = Push("a", "", "", PseudoLink);
  ASSERT_TRUE(A.HasLinkFonts());
  EXPECT_EQ(A.LinkFontInfo()[lsNormalLink].Color, clBlue);
  EXPECT_EQ(A.LinkFontInfo()[lsHoverLink].Color, RGB(0, 255, 0) | clPaletteRelative);
  EXPECT_EQ(A.LinkFontInfo()[lsVisitedLink].Color, clPurple);
  EXPECT_EQ(A.LinkFontInfo()[lsVisitedHoverLink].Color, RGB(0, 255, 0) | clPaletteRelative);
  EXPECT_TRUE(A.LinkFontInfo()[lsNormalLink].Style.Contains(fsUnderline));
}

// With no hover or visited rules, the :link colour carries over to both. The bold from the plain a
// rule reaches the normal link font.
TEST_F(StyleFixture, LinkRuleColoursFollowToHoverAndVisited) {
  Styles.AddStyleSheet(":link { color: red } a { font-weight: bold }");
  TProperties& A = Push("a", "", "", PseudoLink);
  EXPECT_EQ(A.LinkFontInfo()[lsHoverLink].Color, clRed | clPaletteRelative);
  EXPECT_EQ(A.LinkFontInfo()[lsVisitedLink].Color, clRed | clPaletteRelative);
  EXPECT_TRUE(A.LinkFontInfo()[lsNormalLink].Style.Contains(fsBold));
}

// TColor holds red in its low byte, so #000001 reads as 0x010000 after masking. A div with class y
// and ID i gets #i's colour even though .y comes later in the sheet. The style attribute wins over
// every rule.
TEST_F(StyleFixture, SelectorsMergeInTheirOrder) {
  Styles.AddStyleSheet("p { color: #000001 } .x { color: #000002 } p.x { color: #000003 }"
                       " #i { color: #000004 } p#i { color: #000005 } .y { color: #000006 }");
  EXPECT_EQ(Push("p").GetColor(piColor, 0) & 0xFFFFFF, 0x010000u);
  Stack.Pop();
  EXPECT_EQ(Push("p", "x").GetColor(piColor, 0) & 0xFFFFFF, 0x030000u);
  Stack.Pop();
  EXPECT_EQ(Push("p", "x", "i").GetColor(piColor, 0) & 0xFFFFFF, 0x050000u);
  Stack.Pop();
  EXPECT_EQ(Push("div", "y", "i").GetColor(piColor, 0) & 0xFFFFFF, 0x040000u);
  Stack.Pop();
  auto Attr = ParseStyleAttribute("color: #000007; margin-left: 3px", &Styles);
  TProperties& Styled = Push("p", "x", "i", "", Attr.get());
  EXPECT_EQ(Styled.GetColor(piColor, 0) & 0xFFFFFF, 0x070000u);
  EXPECT_EQ(Show(Styled.Props[piMarginLeft]), "t3px");
}

// The Find keys show that contextual rules are stored under combined keys. An ancestor need not be
// the direct parent (div, span, p is red), but every listed ancestor must be present: ul then a,
// with no li between, stays black.
TEST_F(StyleFixture, ContextualSelectorsMatchTheirAncestors) {
  Styles.AddStyleSheet("div p { color: red } ul li a { color: lime } .box em { font-weight: bold }");
  EXPECT_NE(Styles.Find("p 12div"), nullptr);
  EXPECT_NE(Styles.Find("a 23li ul"), nullptr);
  EXPECT_EQ(Push("p").GetColor(piColor, 0), clBlack);
  Stack.Pop();
  Push("div");
  Push("span");
  EXPECT_EQ(Push("p").GetColor(piColor, 0), clRed | clPaletteRelative);
  Stack.Pop(), Stack.Pop(), Stack.Pop();
  Push("ul");
  EXPECT_EQ(Push("a").GetColor(piColor, 0), clBlack);   // no li between
  Stack.Pop();
  Push("li");
  EXPECT_EQ(Push("a").GetColor(piColor, 0), clLime | clPaletteRelative);
  Stack.Pop(), Stack.Pop(), Stack.Pop();
  Push("div", "box");
  EXPECT_EQ(Show(Push("em").Props[piFontWeight]), "tbold");
}

// The default sheet's contextual rule for p inside pre sets the top margin to 0.
TEST_F(StyleFixture, DefaultContextualRuleTakesTheTopMarginOfParagraphsInPre) {
  Push("pre");
  EXPECT_EQ(Show(Push("p").Props[piMarginTop]), "i0");
}

// Colour, text-indent and list-style-type reach the child span, while margin, background and float
// are not inherited and stay unset.
TEST_F(StyleFixture, InheritanceKeepsTextPropertiesAndDropsBoxProperties) {
  Styles.AddStyleSheet("div { color: red; margin-left: 7px; text-indent: 5px; background-color: blue;"
                       " float: left; list-style-type: square }");
  Push("div");
  TProperties& Span = Push("span");
  EXPECT_EQ(Span.GetColor(piColor, 0), clRed | clPaletteRelative);
  EXPECT_EQ(Show(Span.Props[piTextIndent]), "t5px");
  EXPECT_EQ(Show(Span.Props[piListStyleType]), "tsquare");
  EXPECT_EQ(Show(Span.Props[piMarginLeft]), "-");
  EXPECT_EQ(Show(Span.Props[piBackgroundColor]), "-");
  EXPECT_EQ(Show(Span.Props[piFloat]), "-");
}

// The p is 8 points, so 150% gives 12, and small inside that span gives 0.75 × 12 = 9.
TEST_F(StyleFixture, FontSizesBecomePointsAgainstTheParent) {
  Push("p");
  auto Attr = ParseStyleAttribute("font-size: 150%", &Styles);
  EXPECT_DOUBLE_EQ(Push("span", "", "", "", Attr.get()).FontSizePt(0), 12);
  EXPECT_DOUBLE_EQ(Push("small").FontSizePt(0), 9);
  // FONT SIZE=7 with a default size of 8 points.
  EXPECT_DOUBLE_EQ(HtmlFontSizePt(7, 8, false), 24);
  EXPECT_DOUBLE_EQ(HtmlFontSizePt(9, 12, false), 36);
  EXPECT_DOUBLE_EQ(HtmlFontSizePt(3, 12, true), 10);
}

// grey is no colour name, so color is dropped, while background-color falls back to clNone. An
// invalid visibility value is dropped, uppercase is stored as the int 1, and the unknown property
// is ignored.
TEST_F(StyleFixture, ValuesThatDoNotParseAreRefusedOrFallBack) {
  Styles.AddStyleSheet("p { color: grey; background-color: grey; visibility: odd; text-transform: uppercase;"
                       " bogus-prop: 1 } h1 { visibility: hidden }");
  const TProperties* P = Styles.Find("p");
  EXPECT_EQ(Show(P->Props[piColor]), "-");
  EXPECT_EQ(P->GetColor(piBackgroundColor, 0), clNone);
  EXPECT_EQ(Show(P->Props[piVisibility]), "-");
  EXPECT_EQ(Show(P->Props[piTextTransform]), "i1");
  EXPECT_TRUE(Styles.Find("h1")->IsHidden());
  // The grey paragraph keeps the inherited colour.
  EXPECT_EQ(Push("p").GetColor(piColor, 0), clBlack);
}

// The first family found among those listed is used, so 'No Such Face' is passed over. Weight 700
// makes the font bold, line-through sets strike-out, and the size comes from the 8 point default.
TEST_F(StyleFixture, FontsUseTheFirstInstalledFamily) {
  auto Attr = ParseStyleAttribute("font-family: 'No Such Face', Courier New, serif; font-weight: 700;"
                                  " text-decoration: line-through", &Styles);
  TProperties& P = Push("span", "", "", "", Attr.get());
  const TMyFont* F = P.GetFont();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(SameText(F->Font.Name(), "Courier New")) << F->Font.Name();
  EXPECT_EQ(F->Font.Size(), 8);
  EXPECT_TRUE(F->Font.Style().Contains(fsBold));
  EXPECT_TRUE(F->Font.Style().Contains(fsStrikeOut));
  // The same look is the same font object.
  EXPECT_EQ(Push("span", "", "", "", Attr.get()).GetFont(), F);
  // None installed: the platform's default face.
  auto None = ParseStyleAttribute("font-family: nosuchface1, nosuchface2", &Styles);
  // When no listed family is found, the font takes a default TFont's name.
  EXPECT_EQ(Push("span", "", "", "", None.get()).GetFont()->Font.Name(), TFont().Name());
  // Measuring by the table agrees with the canvas.
  TCanvas Canvas;
  // SetFont takes a non-const pointer, so the const is cast away for this measurement only.
  Canvas.SetFont(const_cast<TFont*>(&F->Font));
  EXPECT_EQ(F->TextWidth("Hello, world"), Canvas.TextWidth("Hello, world"));
  EXPECT_GT(P.EmSize(), 0);
}

} // namespace
} // namespace sumtrace
