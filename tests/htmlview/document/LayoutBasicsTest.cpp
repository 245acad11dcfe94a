// Layout of text and blocks: margins, lines, spaces, floats, justification.

#include <gtest/gtest.h>

#include "tests/htmlview/support/HtmlDocBuilder.h"

namespace sumtrace {
namespace {

using test::LayOut;
using test::THtmlDocBuilder;

TImageAttrs Box(int W, int H, TAlignmentType Align = ABottom) {
  TImageAttrs A;
  A.Width = W;
  A.Height = H;
  A.Align = Align;
  A.HSpace = 0;
  return A;
}

// The text height of a line in a font of the page (for expected values).
struct TFontFacts {
  int LineHt, Descent;
};
TFontFacts Facts(const std::string& Name, int Points) {
  TCanvas C;
  C.Font()->SetName(Name);
  C.Font()->SetSize(Points);
  const TTextMetric M = C.TextMetrics();
  return {M.Height + M.ExternalLeading, M.Descent};
}

// The second block's collapsed gap is recorded on it while the first block's bottom margin becomes
// 0. Body top 5 plus top margin 20 gives y=25. The box ends at 35, and max(10, 15) = 15 puts the
// second block at 50. It ends at 60, its bottom margin 5 gives 65, and the body's margin 5 gives
// 70.
TEST(HtmlLayout, AdjacentMarginsCollapseToTheLarger) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.OpenBlock("div", "margin: 20px 0 10px 0");
  B.Img(Box(10, 10));
  B.CloseBlock();
  B.OpenBlock("div", "margin: 15px 0 5px 0");
  B.Img(Box(10, 10));
  B.CloseBlock();
  B.Finish();
  EXPECT_EQ(LayOut(Doc, 200), 70);
  EXPECT_EQ(Doc.LayoutDump(),
            "Document h=70\n"
            "  Body body x=10 y=5 w=180 h=60 margins=5,10,5,10\n"
            "    Block div x=10 y=25 w=180 h=10 margins=20,0,0,0\n"
            "      Section x=10 y=25 w=180 h=10\n"
            "        Line x=10 y=25 w=10 h=10 \"[obj]\"\n"
            "        Image x=10 y=25 w=10 h=10\n"
            "    Block div x=10 y=50 w=180 h=10 margins=15,0,5,0\n"
            "      Section x=10 y=50 w=180 h=10\n"
            "        Line x=10 y=50 w=10 h=10 \"[obj]\"\n"
            "        Image x=10 y=50 w=10 h=10\n");
}

// Gap rules by sign: two positive margins give the larger, two negative margins give the more
// negative (-4 and -9 give -9), and a mixed pair gives the sum (20 and -5 give 15).
TEST(HtmlLayout, MarginPairsCollapseByTheirSigns) {
  struct {
    int Bottom, Top, Gap;
  } const Cases[] = {{10, 30, 30}, {30, 10, 30}, {20, -5, 15}, {-5, 20, 15}, {-4, -9, -9}, {0, 0, 0}};
  for (const auto& C : Cases) {
    TSectionList Doc;
    THtmlDocBuilder B(Doc);
    B.Body();
    TBlock* First = B.OpenBlock("div", "margin-bottom: " + std::to_string(C.Bottom) + "px");
    B.Img(Box(10, 10));
    B.CloseBlock();
    TBlock* Second = B.OpenBlock("div", "margin-top: " + std::to_string(C.Top) + "px");
    B.Img(Box(10, 10));
    B.CloseBlock();
    B.Finish();
    LayOut(Doc, 200);
    // The gap is measured from the first block's bottom edge to the second block's top edge, so
    // margins inside the boxes do not count.
    EXPECT_EQ(Second->BoxTop - (First->BoxTop + First->BoxHeight), C.Gap) << C.Bottom << " " << C.Top;
  }
}

// The sheet is added before the body is opened. Without it, two paragraphs are 14 pixels apart;
// with P { margin: 0 } they touch.
TEST(HtmlLayout, ParagraphGapIsTheAutomaticMarginUnlessASheetRemovesIt) {
  for (const bool NoMargins : {false, true}) {
    TSectionList Doc;
    THtmlDocBuilder B(Doc);
    if (NoMargins) Doc.Styles().AddStyleSheet("P { margin: 0 }");
    B.Body();
    TBlock* First = B.OpenBlock("p");
    B.Img(Box(10, 10));
    B.CloseBlock();
    TBlock* Second = B.OpenBlock("p");
    B.Img(Box(10, 10));
    B.CloseBlock();
    B.Finish();
    LayOut(Doc, 200);
    EXPECT_EQ(Second->BoxTop - (First->BoxTop + First->BoxHeight), NoMargins ? 0 : 14);
  }
}

TEST(HtmlLayout, AutomaticTopMarginIsDroppedAtTheStartOfACellOrListItem) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.OpenBlock("ul");
  TListItemAttrs LI;
  LI.Kind = lkUnordered;
  TBlock* Item = B.OpenItem(LI);
  TBlock* P = B.OpenBlock("p");
  B.Img(Box(10, 10));
  B.CloseBlock();
  B.Text("text");
  TBlock* Nested = B.OpenBlock("ul");
  TBlock* Inner = B.OpenItem(LI);
  B.Img(Box(10, 10));
  B.CloseBlock();
  B.CloseBlock();
  B.CloseBlock();
  B.CloseBlock();
  B.Finish();
  LayOut(Doc, 300);
  // Margin[0] is the top margin, the first of the four values that the dump prints as margins=.
  EXPECT_EQ(P->Box.Margin[0], 0);
  EXPECT_EQ(P->BoxTop, Item->BoxTop);
  EXPECT_EQ(Nested->Box.Margin[0], 0);
  // Nested lists indent by their own margin.
  EXPECT_EQ(Inner->ContentLeft, 10 + 35 + 35);
}

// At width 80 the body leaves 60 pixels for content. The long word cannot be split, so it stays
// whole on the first line with its trailing space.
TEST(HtmlLayout, LongWordOverflowsAndWidensTheScrollWidth) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.Text("Supercalifragilisticexpialidocious is long");
  B.Finish();
  int ScrollWidth = 0;
  LayOut(Doc, 80, &ScrollWidth);
  // The document's first item is the body block, and the first item of its cell is the section
  // that holds the text.
  auto* S = dynamic_cast<TSection*>(dynamic_cast<TBlock*>(Doc.Items()[0].get())->MyCell.Items()[0].get());
  ASSERT_NE(S, nullptr);
  ASSERT_GE(S->Lines().size(), 2u);
  const TLineRec& L = S->Lines()[0];
  EXPECT_EQ(S->Text().substr(static_cast<size_t>(L.Start), static_cast<size_t>(L.Ln)), "Supercalifragilisticexpialidocious ");
  EXPECT_GT(L.DrawWidth, 60);
  // The scroll width reaches the end of the overflowing line plus the body's right margin of 10.
  EXPECT_EQ(ScrollWidth, L.X + L.DrawWidth + 10);
}

TEST(HtmlLayout, AdjacentSpacesBecomeOneAndTheBreakingOneStays) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  TSection* S = B.Section();
  S->AddText("  one ", 0);
  S->SetNoBreak(true);
  S->AddText(" two", 6);
  S->SetNoBreak(false);
  S->AddChar(' ', 10, true);
  S->AddText("  three", 11);
  S->AddChar(NbspCh, 18, true);
  S->AddBreak(19);
  S->AddText(" four", 20);
  B.Finish();
  // Text indexes: "one" is 0-2, the merged space is 3, "two" is 4-6, the space is 7, "three" is
  // 8-12, the no-break space shows as ' ' at 13 and cannot break, the break is 14, and "four"
  // starts at 15. The spaces at sources 10 to 12 fold into index 7, and the space right after the
  // break is dropped.
  EXPECT_EQ(S->Text(), "one two three \bfour");
  EXPECT_EQ(S->BreakFlags(), "yyyynnnyyyyyynyyyyy");   // "two" was under NOBR
  // Source indexes follow the characters kept.
  EXPECT_EQ(S->SourceIndex(0), 2);
  // Index 3 keeps the source of the first space of the pair (5), not of the one dropped at 6, so
  // index 4 ('t') maps to 7.
  EXPECT_EQ(S->SourceIndex(3), 5);
  EXPECT_EQ(S->SourceIndex(4), 7);
  EXPECT_EQ(S->SourceIndex(15), 21);
}

TEST(HtmlLayout, LeftFloatHasTextBesideItAndClearedBreakGoesBelow) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.Img(Box(50, 40, ALeft));
  B.Text(" Beside");
  B.Br(clrAll);
  B.Text("Below");
  B.Finish();
  // Expected line heights and word widths are measured in Arial 12, so the test does not depend on
  // one platform's font metrics.
  const int Ht = Facts("Arial", 12).LineHt;
  TCanvas C;
  C.Font()->SetName("Arial");
  C.Font()->SetSize(12);
  const std::string BesideW = std::to_string(C.TextWidth("Beside")), BelowW = std::to_string(C.TextWidth("Below"));
  const std::string H = std::to_string(Ht);
  LayOut(Doc, 300);
  // The float's line has no height; the text starts beside the float; the cleared
  // section first moves down to the float's bottom (45).
  EXPECT_EQ(Doc.LayoutDump(),
            "Document h=" + std::to_string(45 + Ht + 5) + "\n"
            "  Body body x=10 y=5 w=280 h=" + std::to_string(40 + Ht) + " margins=5,10,5,10\n"
            "    Section x=10 y=5 w=280 h=" + H + " full=40\n"
            "      Line x=10 y=5 w=0 h=0 \"[obj]\"\n"
            "      Line x=60 y=5 w=" + BesideW + " h=" + H + " \"Beside\"\n"
            "      Image x=10 y=5 w=50 h=40 float=left\n"
            "    Section x=10 y=" + std::to_string(5 + Ht) + " w=280 h=" + std::to_string(40 - Ht + Ht) + "\n"
            "      Line x=60 y=" + std::to_string(5 + Ht) + " w=0 h=" + std::to_string(40 - Ht) + " \"\"\n"
            "      Line x=10 y=45 w=" + BelowW + " h=" + H + " \"Below\"\n");
}

// The content runs from 10 to 210, so a 100-wide right float stands at x=110 and covers y 5 to 35.
TEST(HtmlLayout, TextWrapsBesideARightFloatAndReturnsBelowIt) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.Img(Box(100, 30, ARight));
  for (int I = 0; I < 12; ++I) B.Text("word ");
  B.Finish();
  LayOut(Doc, 220);
  auto* S = dynamic_cast<TSection*>(dynamic_cast<TBlock*>(Doc.Items()[0].get())->MyCell.Items()[0].get());
  const TInlineObject& Img = *S->Objects()[0];
  EXPECT_EQ(Img.DrawX, 210 - 100);
  for (const TLineRec& L : S->Lines()) {
    // Lines with no characters or no height, such as the float's own line, are skipped.
    if (L.Ln == 0 || L.LineHt == 0) continue;
    if (L.Y < 35) EXPECT_LE(L.X + L.DrawWidth, 110) << L.Y;
    else EXPECT_GT(L.X + L.DrawWidth, 110) << L.Y;
  }
}

// The content width is 150 - 20 = 130, from x=10 to x=140. Every line but the last is stretched to
// exactly 130, and the spare pixels go only to the spaces before the line's trailing one.
TEST(HtmlLayout, JustifySpreadsOnlyInnerSpaces) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.Push("p", "text-align: justify");
  B.Text("aa bb cc dd ee ff gg hh ii jj kk ll mm nn oo pp qq");
  B.Finish();
  TCanvas Canvas;
  LayOut(Doc, 150);
  auto* S = dynamic_cast<TSection*>(dynamic_cast<TBlock*>(Doc.Items()[0].get())->MyCell.Items()[0].get());
  ASSERT_GE(S->Lines().size(), 2u);
  for (size_t I = 0; I + 1 < S->Lines().size(); ++I) {
    const TLineRec& L = S->Lines()[I];
    EXPECT_EQ(L.DrawWidth, 130) << I;
    // The trailing space starts exactly at the right edge: it got no extra pixels.
    const int LastSpace = L.Start + L.Ln - 1;
    ASSERT_EQ(S->Text()[static_cast<size_t>(LastSpace)], ' ');
    int X = 0, Y = 0;
    ASSERT_TRUE(S->CursorToXY(&Canvas, S->StartCurs + LastSpace, X, Y));
    EXPECT_EQ(X, 140) << I;
    // Spaces counts the inner spaces only, excluding the trailing one at LastSpace.
    EXPECT_EQ(L.Spaces, std::count(S->Text().begin() + L.Start, S->Text().begin() + LastSpace, ' '));
  }
  // The last line is not justified: it stays narrower than 130 and gets no extra pixels.
  EXPECT_LT(S->Lines().back().DrawWidth, 130);
  EXPECT_EQ(S->Lines().back().Extra, 0);
}

TEST(HtmlLayout, CentredAndRightAlignedLines) {
  for (const char* Align : {"center", "right"}) {
    TSectionList Doc;
    THtmlDocBuilder B(Doc);
    B.Body();
    B.Push("p", std::string("text-align: ") + Align);
    B.Img(Box(40, 10));
    B.Finish();
    LayOut(Doc, 220);
    auto* S = dynamic_cast<TSection*>(dynamic_cast<TBlock*>(Doc.Items()[0].get())->MyCell.Items()[0].get());
    // Centre: 10 + (200 - 40) / 2 = 90. Right: 210 - 40 = 170.
    EXPECT_EQ(S->Lines()[0].X, Align[0] == 'c' ? 10 + (200 - 40) / 2 : 210 - 40);
  }
}

// A 60-pixel image enlarges the line according to its alignment. Bottom sits on the baseline, so
// only the part above the text's ascent adds space above. Top hangs from the line top, so all the
// extra height goes below. Middle splits the extra with the odd pixel below: with LineHt 15, 22
// goes above and 23 below.
TEST(HtmlLayout, ImagesEnlargeTheirLineByTheirAlignment) {
  const TFontFacts F = Facts("Arial", 12);
  struct {
    TAlignmentType Align;
    int Above, Below;
  } const Cases[] = {
      {ABottom, 60 + F.Descent - F.LineHt, 0},
      {ATop, 0, 60 - F.LineHt},
      {AMiddle, (60 - F.LineHt) / 2, 60 - F.LineHt - (60 - F.LineHt) / 2},
  };
  for (const auto& C : Cases) {
    TSectionList Doc;
    THtmlDocBuilder B(Doc);
    B.Body();
    B.Text("x ");
    B.Img(Box(20, 60, C.Align));
    B.Finish();
    LayOut(Doc, 300);
    auto* S = dynamic_cast<TSection*>(dynamic_cast<TBlock*>(Doc.Items()[0].get())->MyCell.Items()[0].get());
    const TLineRec& L = S->Lines()[0];
    EXPECT_EQ(L.SpaceBefore, C.Above) << C.Align;
    EXPECT_EQ(L.SpaceAfter, C.Below) << C.Align;
    const TInlineObject& O = *S->Objects()[0];
    if (C.Align == ABottom) {
      EXPECT_EQ(O.DrawY + 60, L.Baseline());
    }
    if (C.Align == ATop) {
      EXPECT_EQ(O.DrawY, L.Y);
    }
  }
}

// A line-height of 31 becomes the line's height, with half the extra (rounded down) above the
// text: with a text height of 14, 8 pixels go above.
TEST(HtmlLayout, LineHeightSplitsTheExtraAboveAndBelow) {
  const TFontFacts F = Facts("Arial", 12);
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.Push("p", "line-height: 31px");
  B.Text("x");
  B.Finish();
  LayOut(Doc, 300);
  auto* S = dynamic_cast<TSection*>(dynamic_cast<TBlock*>(Doc.Items()[0].get())->MyCell.Items()[0].get());
  EXPECT_EQ(S->Lines()[0].LineHt, 31);
  EXPECT_EQ(S->Lines()[0].SpaceBefore, (31 - F.LineHt) / 2);
}

// Text that is only spaces makes no section, so EndSection returns nullptr. Laying out at 120 and
// then at 300 again must give the same height and dump as the first pass at 300, so a relayout
// keeps nothing from the narrower pass.
TEST(HtmlLayout, EmptySectionsAreDroppedAndRelayoutRepeats) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.Text("   ");
  EXPECT_EQ(B.EndSection(), nullptr);
  B.Text("kept");
  B.Finish();
  const int H1 = LayOut(Doc, 300);
  const std::string D1 = Doc.LayoutDump();
  LayOut(Doc, 120);
  EXPECT_EQ(LayOut(Doc, 300), H1);
  EXPECT_EQ(Doc.LayoutDump(), D1);
}

} // namespace
} // namespace sumtrace
