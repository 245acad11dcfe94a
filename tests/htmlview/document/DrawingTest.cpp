// Drawing that text positions do not show: rule shading, table borders and
// backgrounds, selection colours, sub- and superscript offsets.

#include <gtest/gtest.h>

#include "platform/gfx/Bitmap.h"
#include "tests/htmlview/support/HtmlDocBuilder.h"

namespace sumtrace {
namespace {

using test::LayOut;
using test::THtmlDocBuilder;

// Draws a laid-out document onto a white bitmap of its width.
std::unique_ptr<TBitmap> Paint(TSectionList& Doc, int Width, int Height) {
  auto Bmp = std::make_unique<TBitmap>(Width, Height);
  TCanvas* C = Bmp->Canvas();
  C->Brush()->SetColor(clWhite);
  C->FillRect(Rect(0, 0, Width, Height));
  int SW = 0;
  Doc.DoLogic(C, 0, Width, Height, SW);
  Doc.Draw(C, Rect(0, 0, Width, Height), 6000, 0, 0);
  return Bmp;
}

TEST(HtmlDrawing, RulesAreSunkenSolidOrBlack) {
  struct {
    TColor Background;
    bool NoShade;
    TColor Color;
    TColor TopLeft, TopRight, Bottom, Inside;
  } const Cases[] = {
      // Sunken: shadow above and left, highlight (silver on white) below and right.
      {clWhite, false, clNone, RGB(160, 160, 160), clSilver, clSilver, RGB(160, 160, 160)},
      {clBtnFace, false, clNone, RGB(160, 160, 160), clWhite, clWhite, RGB(160, 160, 160)},
      {clWhite, true, clNone, clBlack, clBlack, clBlack, clBlack},
      {clWhite, false, clRed, clRed, clRed, clRed, clRed},
  };
  for (const auto& C : Cases) {
    TSectionList Doc;
    THtmlDocBuilder B(Doc);
    Doc.Background = C.Background;
    B.Body();
    THRAttrs A;
    A.Width = 20;
    A.Align = ALeft;
    A.NoShade = C.NoShade;
    A.Color = C.Color;
    B.Hr(A);
    B.Finish();
    auto Bmp = Paint(Doc, 60, 40);
    TCanvas* Cv = Bmp->Canvas();
    // The rule: x 10..29, y 15..16 (body margin 5, rule margin 10).
    EXPECT_EQ(Cv->Pixels(10, 15), C.TopLeft);
    EXPECT_EQ(Cv->Pixels(15, 15), C.Inside);
    EXPECT_EQ(Cv->Pixels(29, 15), C.TopRight);
    EXPECT_EQ(Cv->Pixels(15, 16), C.Bottom);
    EXPECT_EQ(Cv->Pixels(9, 15), clWhite);
    EXPECT_EQ(Cv->Pixels(30, 16), clWhite);
    EXPECT_EQ(Cv->Pixels(15, 17), clWhite);
    EXPECT_EQ(Cv->Pixels(15, 14), clWhite);
  }
}

TEST(HtmlDrawing, TableBordersAndBackgrounds) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  TTableAttrs A;
  A.Border = 1;
  A.CellPadding = 0;
  A.CellSpacing = 2;
  A.BgColor = clYellow;
  A.BorderColorLight = clRed;
  A.BorderColorDark = clBlue;
  ThtmlTable* T = B.OpenTable(A);
  B.Row();
  TCellAttrs CA;
  CA.BgColor = clLime;
  CA.Height = 30;
  TCellObj* Cell = B.OpenCell(CA);
  TImageAttrs I;
  I.Width = 10;
  I.Height = 10;
  B.Img(I);
  B.CloseCell();
  B.CloseTable();
  B.Finish();
  auto Bmp = Paint(Doc, 80, 60);
  TCanvas* Cv = Bmp->Canvas();
  const int L = T->XDraw, Top = T->TableTop, R = L + T->TableWidth - 1, Bot = Top + T->TableHeight - 1;
  ASSERT_EQ(L, 10);
  ASSERT_EQ(Top, 5);
  // The outer edge is raised.
  EXPECT_EQ(Cv->Pixels(L, Top), clRed);
  EXPECT_EQ(Cv->Pixels(L + 5, Top), clRed);
  EXPECT_EQ(Cv->Pixels(L, Top + 5), clRed);
  EXPECT_EQ(Cv->Pixels(R, Bot), clBlue);
  EXPECT_EQ(Cv->Pixels(R, Top + 5), clBlue);
  EXPECT_EQ(Cv->Pixels(L + 5, Bot), clBlue);
  // The spacing shows the table's background.
  EXPECT_EQ(Cv->Pixels(L + 1, Top + 1), clYellow);
  EXPECT_EQ(Cv->Pixels(L + 2, Top + 5), clYellow);
  // Each cell is sunken: dark above and left, light below and right.
  EXPECT_EQ(Cell->X, L + 3);
  EXPECT_EQ(Cv->Pixels(Cell->X, Cell->Y), clBlue);
  EXPECT_EQ(Cv->Pixels(Cell->X, Cell->Y + 5), clBlue);
  EXPECT_EQ(Cv->Pixels(Cell->X + Cell->Wd - 1, Cell->Y + 5), clRed);
  EXPECT_EQ(Cv->Pixels(Cell->X + 5, Cell->Y + Cell->Ht - 1), clRed);
  // Inside the cell, away from its picture: the cell's background.
  EXPECT_EQ(Cv->Pixels(Cell->X + 2, Cell->Y + 2), clLime);
  EXPECT_EQ(Cv->Pixels(Cell->X + 2, Cell->Y + Cell->Ht - 3), clLime);
  EXPECT_EQ(Cv->Pixels(R + 1, Top + 5), clWhite);
}

TEST(HtmlDrawing, SelectedCharactersAreDrawnInverted) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.Text("HHHH");
  TSection* S = B.EndSection();
  B.Finish();
  TCanvas Measure;
  LayOut(Doc, 100);
  Doc.SetSelection(S->StartCurs + 1, S->StartCurs + 3);
  auto Bmp = Paint(Doc, 100, 40);
  TCanvas* Cv = Bmp->Canvas();
  int X1 = 0, X3 = 0, Y = 0;
  ASSERT_TRUE(S->CursorToXY(&Measure, S->StartCurs + 1, X1, Y));
  ASSERT_TRUE(S->CursorToXY(&Measure, S->StartCurs + 3, X3, Y));
  const TLineRec& L = S->Lines()[0];
  // The selected cells are filled with the text colour; their glyphs show white.
  int Black = 0, White = 0, Other = 0;
  for (int YY = L.Y; YY < L.Y + L.THt; ++YY)
    for (int XX = X1; XX < X3; ++XX) {
      const TColor P = Cv->Pixels(XX, YY);
      if (P == clBlack) ++Black;
      else if (P == clWhite) ++White;
      else ++Other;
    }
  EXPECT_GT(Black, White);
  EXPECT_GT(White, 10);
  EXPECT_EQ(Cv->Pixels(X1, L.Y + 1), clBlack);
  // The unselected first character keeps a white background.
  EXPECT_EQ(Cv->Pixels(L.X, L.Y + 1), clWhite);
  EXPECT_EQ(Cv->Pixels(X3 + 1, L.Y + 1), clWhite);
  // The selection copies as text.
  EXPECT_EQ(Doc.SelectedText(), "HH");
}

// The lowest row with ink between two columns.
int InkBottom(TCanvas* C, int X0, int X1, int Height) {
  for (int Y = Height - 1; Y >= 0; --Y)
    for (int X = X0; X < X1; ++X)
      if (C->Pixels(X, Y) != clWhite) return Y;
  return -1;
}

TEST(HtmlDrawing, SubscriptsGoDownAndSuperscriptsUp) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.Text("x ");
  B.Inline("sub");
  B.Text("x");
  B.EndInline();
  B.Text(" ");
  B.Inline("sup");
  B.Text("x");
  B.EndInline();
  TSection* S = B.EndSection();
  B.Finish();
  auto Bmp = Paint(Doc, 200, 60);
  TCanvas* Cv = Bmp->Canvas();
  TCanvas Measure;
  int X[6], Y = 0;
  for (int I = 0; I < 6; ++I) {
    if (I == 5) {
      X[I] = X[4] + 20;
      break;
    }
    ASSERT_TRUE(S->CursorToXY(&Measure, S->StartCurs + I, X[I], Y));
  }
  const int Baseline = S->Lines()[0].Baseline();
  EXPECT_EQ(InkBottom(Cv, X[0], X[1], 60), Baseline - 1);
  const TFontObj* Sub = S->FontAt(2);
  const TFontObj* Sup = S->FontAt(4);
  ASSERT_EQ(Sub->SScript, ABottom);
  ASSERT_EQ(Sup->SScript, ATop);
  EXPECT_EQ(InkBottom(Cv, X[2], X[3], 60), Baseline + Sub->Descent() / 2 + 1 - 1);
  EXPECT_EQ(InkBottom(Cv, X[4], X[5], 60), Baseline - Sup->FontHeight() / 3 - 1);
}

TEST(HtmlDrawing, ListMarkerShapesInTheTextColour) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.OpenBlock("ul");
  TListItemAttrs A;
  A.Kind = lkUnordered;
  A.Level = 3;   // square
  TBlockLI* Item = B.OpenItem(A, "color: red");
  B.Text("x");
  B.Finish();
  auto Bmp = Paint(Doc, 100, 40);
  TCanvas* Cv = Bmp->Canvas();
  const int BL = Item->MarkerBaseline;
  // From 15 to 10 pixels left of the content, 6 to 1 pixel above the baseline.
  EXPECT_EQ(Cv->Pixels(45 - 15, BL - 6), clRed | 0);
  EXPECT_EQ(Cv->Pixels(45 - 11, BL - 2), clRed);
  EXPECT_EQ(Cv->Pixels(45 - 10, BL - 2), clWhite);
  EXPECT_EQ(Cv->Pixels(45 - 16, BL - 2), clWhite);
  EXPECT_EQ(Cv->Pixels(45 - 12, BL - 1), clWhite);
  EXPECT_EQ(Cv->Pixels(45 - 12, BL - 7), clWhite);
}

TEST(HtmlDrawing, OnlyTheClipIsDrawnAndTheYOffsetScrolls) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  THRAttrs A;
  A.NoShade = true;
  B.Hr(A);
  B.Finish();
  TBitmap Bmp(50, 30);
  TCanvas* C = Bmp.Canvas();
  C->Brush()->SetColor(clWhite);
  C->FillRect(Rect(0, 0, 50, 30));
  int SW = 0;
  Doc.DoLogic(C, 0, 50, 30, SW);
  Doc.SetYOffset(10);
  Doc.Draw(C, Rect(0, 0, 50, 30), 6000, 0, 0);
  // The rule at document row 15 shows at canvas row 5.
  EXPECT_EQ(C->Pixels(20, 5), clBlack);
  EXPECT_EQ(C->Pixels(20, 15), clWhite);
}

} // namespace
} // namespace sumtrace
