// List items: marker styles, their positions and numbering.

#include <gtest/gtest.h>

#include "tests/htmlview/support/HtmlDocBuilder.h"

namespace sumtrace {
namespace {

using test::LayOut;
using test::THtmlDocBuilder;

// Letter numbering goes on past z as aa, ab and so on: 702 is ZZ (26 × 26 + 26) and 703 starts the
// three-letter run at AAA.
TEST(HtmlLists, NumeralsGoOnPastTwentyAndPastZ) {
  static const char* const Roman[40] = {
      "i",     "ii",     "iii",   "iv",   "v",    "vi",    "vii",    "viii",    "ix",   "x",
      "xi",    "xii",    "xiii",  "xiv",  "xv",   "xvi",   "xvii",   "xviii",   "xix",  "xx",
      "xxi",   "xxii",   "xxiii", "xxiv", "xxv",  "xxvi",  "xxvii",  "xxviii",  "xxix", "xxx",
      "xxxi",  "xxxii",  "xxxiii", "xxxiv", "xxxv", "xxxvi", "xxxvii", "xxxviii", "xxxix", "xl"};
  static const char* const Alpha[40] = {
      "a",  "b",  "c",  "d",  "e",  "f",  "g",  "h",  "i",  "j",  "k",  "l",  "m",  "n",
      "o",  "p",  "q",  "r",  "s",  "t",  "u",  "v",  "w",  "x",  "y",  "z",  "aa", "ab",
      "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak", "al", "am", "an"};
  for (int N = 1; N <= 40; ++N) {
    EXPECT_EQ(RomanNumeral(N, false), Roman[N - 1]) << N;
    EXPECT_EQ(AlphaNumeral(N, false), Alpha[N - 1]) << N;
    std::string Upper = Roman[N - 1];
    // Upper-case Roman numerals are the lower-case table shifted letter by letter; every entry is
    // made of letters only.
    for (char& C : Upper) C = static_cast<char>(C - 'a' + 'A');
    EXPECT_EQ(RomanNumeral(N, true), Upper) << N;
  }
  EXPECT_EQ(AlphaNumeral(702, true), "ZZ");
  EXPECT_EQ(AlphaNumeral(703, true), "AAA");
  EXPECT_EQ(RomanNumeral(1994, true), "MCMXCIV");
}

// Type is the numbering character ('1', 'a', 'A', 'i' or 'I'), Number is the item's number, Style
// is the marker name expected in the dump, and Text is the expected marker text, empty for glyph
// markers.
struct TMarkerCase {
  TListKind Kind;
  int Level;
  char Type;
  int Number;
  const char* Style;
  const char* Text;
};

TEST(HtmlLists, MarkersSitLeftOfTheContentOnTheFirstBaseline) {
  // Unordered markers go disc, circle, square by level and return to disc at level 4. A definition
  // item has none, and a lone item at level 0 gets a disc. Number 28 in lower-alpha gives "ab.".
  const TMarkerCase Cases[] = {
      {lkUnordered, 1, '1', 1, "disc", ""},         {lkUnordered, 2, '1', 1, "circle", ""},
      {lkUnordered, 3, '1', 1, "square", ""},       {lkUnordered, 4, '1', 1, "disc", ""},
      {lkOrdered, 1, '1', 7, "decimal", "7."},      {lkOrdered, 1, 'a', 28, "lower-alpha", "ab."},
      {lkOrdered, 1, 'A', 3, "upper-alpha", "C."},  {lkOrdered, 1, 'i', 22, "lower-roman", "xxii."},
      {lkOrdered, 1, 'I', 4, "upper-roman", "IV."}, {lkDefinition, 1, '1', 1, "none", ""},
      {lkLone, 0, '1', 1, "disc", ""},
  };
  TCanvas Measure;
  Measure.Font()->SetName("Arial");
  Measure.Font()->SetSize(12);
  const TTextMetric M = Measure.TextMetrics();
  for (const TMarkerCase& C : Cases) {
    TSectionList Doc;
    THtmlDocBuilder B(Doc);
    B.Body();
    B.OpenBlock("ul");
    TListItemAttrs A;
    A.Kind = C.Kind, A.Level = C.Level, A.NumberType = C.Type, A.Number = C.Number;
    TBlockLI* Item = B.OpenItem(A);
    B.Text("item");
    B.Finish();
    LayOut(Doc, 300);
    // The body's left edge is 10 and a list item is indented 35, so the content starts at 45.
    ASSERT_EQ(Item->ContentLeft, 45);
    // The first baseline is the content top plus the line height, less the descent.
    const int Baseline = Item->ContentTop + M.Height + M.ExternalLeading - M.Descent;
    const std::string Text = C.Text;
    // Glyph markers stand at x=30 (a circle at 29). A text marker ends 10 pixels left of the
    // content, so "7." sits at 45 - 10 - width.
    int X = std::string(C.Style) == "circle" ? 29 : 30;
    if (!Text.empty()) X = 45 - 10 - Measure.TextWidth(Text);
    std::string Expected = std::string("Marker ") + C.Style + " x=" + std::to_string(X) +
                           " baseline=" + std::to_string(Baseline);
    if (!Text.empty()) Expected += " \"" + Text + "\"";
    const std::string Dump = Doc.LayoutDump();
    EXPECT_NE(Dump.find(Expected + "\n"), std::string::npos) << Expected << "\n" << Dump;
  }
}

// A plain item gets no marker even though its kind is unordered, while a list-style-type from the
// style sheet replaces the kind's default marker.
TEST(HtmlLists, PlainListsHaveNoMarkersAndStyleSheetsOverrideTheKind) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.OpenBlock("ul");
  TListItemAttrs A;
  A.Kind = lkUnordered;
  A.Plain = true;
  TBlockLI* Plain = B.OpenItem(A);
  B.Text("x");
  B.CloseBlock();
  A.Plain = false;
  TBlockLI* Styled = B.OpenItem(A, "list-style-type: upper-roman");
  B.Text("y");
  B.Finish();
  EXPECT_EQ(Plain->MarkerStyle, lsNone);
  EXPECT_EQ(Styled->MarkerStyle, lsUpperRoman);
}

} // namespace
} // namespace sumtrace
