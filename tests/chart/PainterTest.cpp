// The item painter: polylines, every item kind, the grid, text labels and the
// clamping of far-away points. The chart maps world units to pixels one to one:
// world (x, y) is pixel (x, y) of the chart-area image.

#include <cmath>

#include "ChartTestUtil.h"

namespace sumtrace::test {
namespace {

class Painter : public ::testing::Test {
protected:
  void SetUp() override {
    C = MakeChart();   // 280 x 200, margins 50/20/20/40: a 210 x 140 area
    C->SetLayerRanges(1, 0, 210, 140, 0);
  }
  TColor Px(int X, int Y) { return PixelAt(C->ChartAreaImage(), X, Y); }
  void Show() { C->ShowChart(); }
  // The number of drawing calls PaintItems makes on a fresh canvas.
  int DrawingCalls() {
    TBitmap B(211, 141);
    int Calls = 0;
    B.Canvas()->OnChange = [&](TObject*) { ++Calls; };
    C->PaintItems(B.Canvas());
    return Calls;
  }
  void AddKind(uint8_t Kind) {
    TChartItem It = C->MakeItem(ikMoveTo);
    It.Kind = Kind;
    C->AppendItem(It);
  }
  std::unique_ptr<TZAzuva> C;
};

TEST_F(Painter, AColourChangeKeepsTheCurveConnected) {
  C->MoveToWorld(10, 10);
  C->SetDataColor(clRed);
  C->LineToWorld(60, 10);
  C->SetDataColor(clBlue);
  C->LineToWorld(60, 60);
  Show();
  for (int X = 10; X < 60; ++X) ASSERT_EQ(Px(X, 10), clRed) << X;
  // The blue polyline starts at the last red point.
  for (int Y = 10; Y < 60; ++Y) ASSERT_EQ(Px(60, Y), clBlue) << Y;
  EXPECT_EQ(Px(60, 60), clWhite);   // the end pixel is not drawn
  EXPECT_EQ(Px(61, 10), clWhite);
}

TEST_F(Painter, AnUnknownKindDoesNotEndThePolyline) {
  auto Curve = [&](int Between) {
    C->ClearItems();
    C->MoveToWorld(10, 10);
    C->LineToWorld(60, 10);
    if (Between) AddKind(static_cast<uint8_t>(Between));
    C->LineToWorld(60, 60);
    C->LineToWorld(100, 60);
    return DrawingCalls();
  };
  const int Plain = Curve(0);
  EXPECT_EQ(Curve(10), Plain);
  EXPECT_EQ(Curve(11), Plain);
  EXPECT_EQ(Curve(200), Plain);
  EXPECT_GT(Curve(ikMoveRel), Plain);   // a known kind ends it
  C->ClearItems();
  C->MoveToWorld(10, 10);
  C->LineToWorld(60, 10);
  AddKind(11);
  C->LineToWorld(60, 60);
  Show();
  EXPECT_EQ(Px(30, 10), clBlack);
  EXPECT_EQ(Px(60, 30), clBlack);
}

TEST_F(Painter, LongCurvesAreDrawnInPiecesThatJoin) {
  // A zigzag of 450 points passes two buffer boundaries.
  C->MoveToWorld(0, 20);
  for (int I = 1; I < 450; ++I) C->LineToWorld(I * 0.4, I % 2 ? 30 : 20);
  const int Calls = DrawingCalls();
  Show();
  for (int I = 0; I < 449; ++I) {
    int PX, PY;
    C->WorldToPixel(1, I * 0.4, I % 2 ? 30 : 20, PX, PY);
    ASSERT_EQ(Px(PX - 50, PY - 20), clBlack) << I;
  }
  C->ClearItems();
  C->MoveToWorld(0, 20);
  for (int I = 1; I < 150; ++I) C->LineToWorld(I * 0.4, I % 2 ? 30 : 20);
  EXPECT_EQ(Calls, DrawingCalls() + 2);   // 450 points need three polylines
}

TEST_F(Painter, TheFirstLineStartsAtTheTopLeftCorner) {
  C->LineToWorld(100, 100);
  Show();
  EXPECT_EQ(Px(50, 50), clBlack);
  EXPECT_EQ(Px(99, 99), clBlack);
}

TEST_F(Painter, FarAwayPointsAreClampedAndStillGiveStraightLines) {
  C->MoveToWorld(10, 70);
  C->LineToWorld(1e12, 70);
  C->MoveToWorld(10, 90);
  C->LineToWorld(-1e300, 90);
  Show();
  EXPECT_EQ(Px(11, 70), clBlack);
  EXPECT_EQ(Px(200, 70), clBlack);
  EXPECT_EQ(Px(5, 90), clBlack);
}

TEST_F(Painter, HiddenClassesAndLayersAreSkipped) {
  C->SetClassDefault(3);
  C->MoveToWorld(10, 10);
  C->LineToWorld(100, 10);
  C->SetClassVisible(3, false);
  Show();
  EXPECT_EQ(Px(50, 10), clWhite);
  C->SetClassVisible(3, true);
  C->SetLayerVisible(1, false);
  Show();
  EXPECT_EQ(Px(50, 10), clWhite);
  C->SetLayerVisible(1, true);
  Show();
  EXPECT_EQ(Px(50, 10), clBlack);
}

TEST_F(Painter, EveryItemKind) {
  auto Add = [&](TChartItemKind Kind, double X, double Y, double X2, double Y2, auto&& Fill) {
    TChartItem It = C->MakeItem(Kind);
    It.X = X;
    It.Y = Y;
    It.X2 = X2;
    It.Y2 = Y2;
    Fill(It);
    C->AppendItem(It);
  };
  auto None = [](TChartItem&) {};
  Add(ikLine, 5, 5, 40, 5, [](TChartItem& I) { I.Color = clRed; });
  Add(ikLine, 45, 5, 45, 5, [](TChartItem& I) { I.Color = clLime; });   // one pixel
  Add(ikRect, 10, 20, 30, 40, [](TChartItem& I) {
    I.Color = clBlue;
    I.FillColor = clYellow;
  });
  Add(ikRect, 40, 20, 60, 40, [](TChartItem& I) {
    I.Color = clBlue;
    I.Hollow = true;
  });
  Add(ikEllipse, 85, 30, 10, 10, [](TChartItem& I) {
    I.Color = clGreen;
    I.FillColor = clAqua;
  });
  Add(ikFramedRect, 110, 20, 140, 40, [](TChartItem& I) {
    I.FillColor = clSilver;
    I.EdgeColor1 = clWhite;
    I.EdgeColor2 = clGray;
    I.FrameStyle = 2;
  });
  Add(ikBar3D, 155, 25, 170, 60, [](TChartItem& I) {
    I.Color = clBlack;
    I.FillColor = clFuchsia;
    I.Size = 45;
    I.Depth = 8;
  });
  Add(ikArrow, 10, 60, 60, 60, [](TChartItem& I) {
    I.Color = clRed;
    I.FillColor = clRed;
    I.Size = 8;
  });
  Add(ikText, 100, 70, 0, 0, [](TChartItem& I) {
    I.Color = clNavy;
    I.Size = 10;
    I.Text.Set("Text");
  });
  Add(ikMark, 20, 90, 0, 0, [](TChartItem& I) {
    I.Color = clRed;
    I.MarkType = 9;
  });
  Add(ikMark, 40, 90, 0, 0, [](TChartItem& I) {
    I.Color = clBlue;
    I.MarkType = 24;
  });
  Add(ikMoveTo, 60, 100, 0, 0, None);
  Add(ikMoveRel, 10, 0, 0, 0, None);
  Add(ikLineRel, 20, 0, 0, 0, [](TChartItem& I) { I.Color = clPurple; });
  Show();

  EXPECT_EQ(Px(5, 5), clRed);
  EXPECT_EQ(Px(39, 5), clRed);
  EXPECT_EQ(Px(45, 5), clLime);
  // A rectangle includes both corners: outline in the pen, inside in the brush.
  EXPECT_EQ(Px(10, 20), clBlue);
  EXPECT_EQ(Px(30, 40), clBlue);
  EXPECT_EQ(Px(20, 30), clYellow);
  EXPECT_EQ(Px(50, 30), clWhite);   // hollow
  EXPECT_EQ(Px(85, 30), clAqua);
  EXPECT_EQ(Px(85, 20), clGreen);
  EXPECT_EQ(Px(110, 30), clWhite);  // left edge of the framed rectangle
  EXPECT_EQ(Px(125, 20), clWhite);  // top edge
  EXPECT_EQ(Px(140, 30), clGray);   // right edge
  EXPECT_EQ(Px(125, 40), clGray);   // bottom edge
  EXPECT_EQ(Px(125, 30), clSilver);
  EXPECT_EQ(Px(162, 40), clFuchsia);        // the front of the bar
  EXPECT_EQ(Px(162 + 4, 25 - 4), clFuchsia);  // its slanted top
  EXPECT_EQ(Px(30, 60), clRed);
  EXPECT_EQ(Px(55, 58), clRed);     // the arrow head spreads from the tip
  EXPECT_EQ(Px(20, 90), clRed);     // filled square mark
  EXPECT_EQ(Px(40, 90), clBlue);    // filled circle mark
  EXPECT_EQ(Px(75, 100), clPurple); // relative line from the moved pen
  EXPECT_EQ(Px(90, 100), clPurple); // its end pixel is set
  EXPECT_EQ(Px(69, 100), clWhite);  // the relative move drew nothing
  int Bluish = 0;
  for (int Y = 60; Y < 80; ++Y)
    for (int X = 85; X < 115; ++X) Bluish += GetBValue(Px(X, Y)) - GetRValue(Px(X, Y)) > 40;
  EXPECT_GT(Bluish, 20);

  // With a grid below and a label above, for the picture.
  C->SetGridStyle(gsDotLines);
  C->SetGridColor(clGray);
  TTextLabel* L = C->TextLabel(1);
  L->SetCaption("Label\nsecond line");
  L->SetPosX(150);
  L->SetPosY(120);
  L->SetMode(tlShadow);
  L->SetVisible(true);
  C->Paint();
  C->ControlImage()->SaveToPng(OutputPath("chart-item-kinds.png"));
}

TEST_F(Painter, LogGridStopsBeforeTheUpperEnd) {
  C->SetLayerRanges(1, 1, 1000, 0, 1);
  C->Scale1X()->SetLogarithmic(true);
  C->SetGridStyle(gsVertLines);
  C->SetGridColor(clRed);
  C->SetGridDx(-1);
  Show();
  std::vector<int> Columns;
  for (int X = 0; X <= 210; ++X)
    if (Px(X, 70) == clRed) Columns.push_back(X);
  // 1 lies under the frame line at column 0; 10 and 100 are a third and two thirds in.
  EXPECT_EQ(Columns, (std::vector<int>{70, 140}));
  C->SetGridDx(-4);   // refused
  EXPECT_EQ(C->GridDx(), -1);
}

TEST_F(Painter, GridSeries) {
  struct Case {
    const char* Name;
    bool Log;
    double Low, High, G;
    std::vector<int> Columns;   // image columns with a grid line, inside the frame
    bool Prefix;                // only the first columns are listed
  };
  const Case Cases[] = {
      {"linear step", false, 0, 210, 50, {50, 100, 150, 200}, false},
      {"negative step starts at or below the range", false, 1.25, 211.25, -3, {2, 5, 8}, true},
      {"log 1-2-5", true, 1, 1000, -2, {21, 49, 70, 91, 119, 140, 161, 189}, false},
      {"log every mantissa", true, 1, 10, -3, {63, 100, 126, 147, 163, 177, 190, 200}, false},
  };
  for (const Case& K : Cases) {
    C->Scale1X()->SetLogarithmic(false);
    C->SetLayerRanges(1, K.Low, K.High, 0, 1);
    C->Scale1X()->SetLogarithmic(K.Log);
    C->SetGridStyle(gsVertLines);
    C->SetGridColor(clRed);
    C->SetGridDx(K.G);
    Show();
    std::vector<int> Columns;
    for (int X = 1; X < 210; ++X)
      if (Px(X, 70) == clRed) Columns.push_back(X);
    if (K.Prefix && Columns.size() > K.Columns.size()) Columns.resize(K.Columns.size());
    EXPECT_EQ(Columns, K.Columns) << K.Name;
  }
}

TEST_F(Painter, GridPointsAndTicks) {
  C->SetLayerRanges(1, 0, 210, 0, 140);
  C->SetGridStyle(gsPoints);
  C->SetGridColor(clRed);
  C->SetGridDx(70);
  C->SetGridDy(70);
  Show();
  int Red = 0;
  for (int Y = 0; Y <= 140; ++Y)
    for (int X = 0; X <= 210; ++X) Red += Px(X, Y) == clRed;
  EXPECT_EQ(Red, 2);   // (0|70|140) x (0|70): those on the frame line are covered
  EXPECT_EQ(Px(70, 70), clRed);
  // GridDx 0: the lines lie on the ticks of the x axis.
  C->SetGridStyle(gsVertLines);
  C->SetGridDx(0);
  C->Paint();
  TScale* X = C->AxisX(1);
  ASSERT_GT(X->NumTicks(), 2);
  for (int I = 1; I <= X->NumTicks(); ++I) {
    const int PX = X->ValueToPixel(X->TickValue(I)) - C->MarginLeft();
    if (PX > 0 && PX < 210) {
      EXPECT_EQ(Px(PX, 70), clRed) << I;
    }
  }
}

TEST_F(Painter, ATwoLineLabelBox) {
  TTextLabel* L = C->TextLabel(5);
  L->SetCaption("ab\ncd");
  L->SetAttachToData(tlamNone);
  L->SetPosX(150);   // control pixels
  L->SetPosY(120);
  L->SetAlignment(taLeftJustify);
  L->SetVerticalAlignment(vaBottom);
  L->SetColorBorder(clRed);
  L->SetColorBkg(clYellow);
  L->SetVisible(true);
  Show();
  TCanvas Measure;
  Measure.SetFont(L->Font());
  const int TH = Measure.TextHeight("ab\ncd");
  const int X = 150 - 50, Y = 120 - 20;   // image coordinates of the anchor
  EXPECT_EQ(Px(X - 4, Y - 2 * TH - 2), clRed);
  EXPECT_EQ(Px(X - 4, Y + 1), clRed);
  EXPECT_NE(Px(X - 4, Y + 2), clRed);
  EXPECT_NE(Px(X - 4, Y - 2 * TH - 3), clRed);
  EXPECT_EQ(Px(X - 3, Y), clYellow);
  // Labels are drawn over the items, label 1 last (on top).
  TTextLabel* Top = C->TextLabel(1);
  Top->SetCaption("top");
  Top->SetAttachToData(tlamNone);
  Top->SetPosX(150);
  Top->SetPosY(120);
  Top->SetColorBkg(clLime);
  Top->SetAlignment(taLeftJustify);
  Top->SetVisible(true);
  Show();
  EXPECT_EQ(Px(X - 3, Y), clLime);
}

} // namespace
} // namespace sumtrace::test
