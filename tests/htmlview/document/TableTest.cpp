// Tables: the column algorithm, spans, too many columns.

#include <gtest/gtest.h>

#include <functional>

#include "tests/htmlview/support/HtmlDocBuilder.h"

namespace sumtrace {
namespace {

using test::LayOut;
using test::THtmlDocBuilder;

TTableAttrs Tight() {
  TTableAttrs A;
  A.CellPadding = 0;
  A.CellSpacing = 0;
  return A;
}

// N pictures of width W in a row: the cell's minimum is W, its maximum N x W.
void Pictures(THtmlDocBuilder& B, int N, int W) {
  for (int I = 0; I < N; ++I) {
    TImageAttrs A;
    A.Width = W;
    A.Height = 10;
    B.Img(A);
  }
}

// A page of one table with the attributes A and two cells in a row: three pictures
// of 100 (minimum 100, maximum 300) and two of 50 (minimum 50, maximum 100).
ThtmlTable* TwoColumns(THtmlDocBuilder& B, const TTableAttrs& A) {
  B.Body();
  ThtmlTable* T = B.OpenTable(A);
  B.Row();
  B.OpenCell();
  Pictures(B, 3, 100);
  B.CloseCell();
  B.OpenCell();
  Pictures(B, 2, 50);
  B.CloseCell();
  B.CloseTable();
  B.Finish();
  return T;
}

TEST(HtmlTables, ColumnsShareTheRoomBetweenMinimumAndMaximum) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  ThtmlTable* T = TwoColumns(B, Tight());
  LayOut(Doc, 270);   // 250 pixels between the body's margins
  EXPECT_EQ(T->MinWidths(), (std::vector<int>{100, 50}));
  EXPECT_EQ(T->MaxWidths(), (std::vector<int>{300, 100}));
  EXPECT_EQ(T->ColWidths(), (std::vector<int>{180, 70}));
  EXPECT_EQ(T->TableWidth, 250);
}

TEST(HtmlTables, WidthCases) {
  struct {
    int Avail;
    int TableWidth;
    bool Percent;
    std::vector<int> Expected;
  } const Cases[] = {
      {500, -1, false, {300, 100}},   // everything fits: the maxima
      {120, -1, false, {100, 50}},    // not even the minima: the minima
      {500, 480, false, {360, 120}},  // an explicit width: shares of the maxima
      {500, 50, true, {180, 70}},     // half of 500
  };
  for (const auto& C : Cases) {
    TSectionList Doc;
    THtmlDocBuilder B(Doc);
    TTableAttrs A = Tight();
    A.Width = C.TableWidth;
    A.WidthPercent = C.Percent;
    ThtmlTable* T = TwoColumns(B, A);
    LayOut(Doc, C.Avail + 20);
    EXPECT_EQ(T->ColWidths(), C.Expected) << C.Avail << " " << C.TableWidth;
  }
}

TEST(HtmlTables, PercentagesGetTheirShare) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  ThtmlTable* T = B.OpenTable(Tight());
  B.Row();
  TCellAttrs Quarter;
  Quarter.Width = 25;
  Quarter.WidthPercent = true;
  B.OpenCell(Quarter);
  Pictures(B, 1, 20);
  B.CloseCell();
  B.OpenCell();
  Pictures(B, 1, 20);
  B.CloseCell();
  B.CloseTable();
  B.Finish();
  LayOut(Doc, 420);
  EXPECT_EQ(T->ColWidths(), (std::vector<int>{100, 300}));
}

TEST(HtmlTables, ColumnAndRowSpansTakeTheirPlaces) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  TTableAttrs A = Tight();
  A.CellSpacing = 2;
  ThtmlTable* T = B.OpenTable(A);
  TCellAttrs Wide, Tall;
  Wide.ColSpan = 2;
  Tall.RowSpan = 2;
  B.Row();
  TCellObj* C1 = B.OpenCell(Wide);
  Pictures(B, 1, 40);
  B.CloseCell();
  TCellObj* C2 = B.OpenCell(Tall);
  Pictures(B, 1, 30);
  B.CloseCell();
  B.Row();
  TCellObj* C3 = B.OpenCell();
  Pictures(B, 1, 10);
  B.CloseCell();
  TCellObj* C4 = B.OpenCell();
  Pictures(B, 1, 10);
  B.CloseCell();
  B.CloseTable();
  B.Finish();
  LayOut(Doc, 500);
  EXPECT_EQ(T->NumCols(), 3);
  EXPECT_EQ(C1->Col, 0);
  EXPECT_EQ(C2->Col, 2);
  EXPECT_EQ(C3->Col, 0);
  EXPECT_EQ(C4->Col, 1);
  // The wide cell spans the first two columns and their spacing.
  EXPECT_EQ(C1->Wd, C3->Wd + C4->Wd + 2);
  EXPECT_EQ(C2->Y, C1->Y);
  EXPECT_EQ(C2->Ht, C1->Ht + 2 + C3->Ht);
  EXPECT_EQ(C3->Y, C1->Y + C1->Ht + 2);
  // Every cell is at least as wide as its content and the columns sum up.
  EXPECT_GE(C1->Wd, 40);
  EXPECT_EQ(T->TableWidth, T->ColWidths()[0] + T->ColWidths()[1] + T->ColWidths()[2] + 2);
}

TEST(HtmlTables, TallSpanningCellGrowsItsLastRow) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  ThtmlTable* T = B.OpenTable(Tight());
  TCellAttrs Tall;
  Tall.RowSpan = 2;
  B.Row();
  B.OpenCell(Tall);
  TImageAttrs P;
  P.Width = 10;
  P.Height = 100;
  B.Img(P);
  B.CloseCell();
  B.OpenCell();
  Pictures(B, 1, 10);
  B.CloseCell();
  B.Row();
  B.OpenCell();
  Pictures(B, 1, 10);
  B.CloseCell();
  B.CloseTable();
  B.Finish();
  LayOut(Doc, 500);
  EXPECT_EQ(T->Rows()[0]->Ht, 10);
  EXPECT_EQ(T->Rows()[1]->Ht, 90);
}

TEST(HtmlTables, TooManyColumnsIsReportedAndTheTableLeftOut) {
  TSectionList Doc;
  std::vector<std::string> Messages;
  Doc.OnInfoMessage = [&](const std::string& M) { Messages.push_back(M); };
  THtmlDocBuilder B(Doc);
  B.Body();
  B.Text("before");
  B.OpenTable(Tight());
  B.Row();
  for (int I = 0; I < 201; ++I) {
    B.OpenCell();
    B.Text("c");
    B.CloseCell();
  }
  B.CloseTable();
  B.Text("after");
  B.Finish();
  LayOut(Doc, 500);
  EXPECT_EQ(Messages, std::vector<std::string>{"Table has too many Columns"});
  const std::string Dump = Doc.LayoutDump();
  EXPECT_EQ(Dump.find("Table"), std::string::npos) << Dump;
  EXPECT_NE(Dump.find("\"after\""), std::string::npos);
  // A second layout has nothing more to report, and 200 columns are fine.
  LayOut(Doc, 400);
  EXPECT_EQ(Messages.size(), 1u);
  TSectionList Doc2;
  Doc2.OnInfoMessage = [&](const std::string& M) { Messages.push_back(M); };
  THtmlDocBuilder B2(Doc2);
  B2.Body();
  ThtmlTable* T = B2.OpenTable(Tight());
  B2.Row();
  for (int I = 0; I < 200; ++I) {
    B2.OpenCell();
    B2.Text("c");
    B2.CloseCell();
  }
  B2.Finish();
  LayOut(Doc2, 500);
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(T->NumCols(), 200);
}

TEST(HtmlTables, CaptionAndAlignment) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  TTableAttrs A = Tight();
  A.Align = ACenter;
  ThtmlTable* T = B.OpenTable(A);
  TCellObj* Cap = T->SetCaption(false);
  (void)Cap;
  B.Row();
  B.OpenCell();
  Pictures(B, 1, 100);
  B.CloseCell();
  B.CloseTable();
  B.Finish();
  LayOut(Doc, 320);
  EXPECT_EQ(T->XDraw, 10 + (300 - 100) / 2);
}

// A caption's text sits right above (or below) the table, whatever the cells' inset.
TEST(HtmlTables, CaptionTextTouchesTheTable) {
  for (const bool Bottom : {false, true}) {
    TSectionList Doc;
    Doc.Styles().Initialize(test::TestStyleDefaults());
    ParseHtmlText(std::string("<table border=1 cellpadding=3><caption") + (Bottom ? " align=bottom" : "") +
                      ">Caption</caption><tr><td>Cell</td></tr></table>",
                  Doc, {});
    LayOut(Doc, 300);
    const ThtmlTable* T = nullptr;
    std::function<void(const TCellBasic&)> Find = [&](const TCellBasic& C) {
      for (const auto& S : C.Items()) {
        if (auto* TB = dynamic_cast<const TTableBlock*>(S.get())) T = TB->Table();
        if (auto* B = dynamic_cast<const TBlock*>(S.get())) Find(B->MyCell);
      }
    };
    Find(Doc);
    ASSERT_NE(T, nullptr);
    ASSERT_NE(T->Caption(), nullptr);
    const auto& Items = T->Caption()->Cell.Items();
    ASSERT_FALSE(Items.empty());
    const TSectionBase* Text = Items.front().get();
    if (Bottom) {
      EXPECT_EQ(Text->YDraw, T->TableTop + T->TableHeight);
    } else {
      EXPECT_EQ(Text->YDraw, T->YDraw);
      EXPECT_EQ(T->TableTop, Text->YDraw + Text->SectionHeight);
    }
  }
}

} // namespace
} // namespace sumtrace
