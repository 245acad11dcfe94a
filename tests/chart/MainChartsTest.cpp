// The two charts of the main window, built headless from a stored layout with
// their settings: frame, axes, curves where the mapping says, and ShowChart's
// quick repaint of the chart area alone.

#include <cmath>

#include "ChartTestUtil.h"

namespace sumtrace::test {
namespace {

const char* const ChartsLayout = R"(object Form1: TForm
  Left = 0
  Top = 0
  ClientWidth = 484
  ClientHeight = 500
  Color = clBtnFace
  object RCSpectr: TZAzuva
    Left = 0
    Top = 42
    Width = 481
    Height = 225
    Hint = 'popup menu for zoom is available(right mouse button)'
    ShowHint = True
    MarginLeft = 40
    MarginRight = 20
    MarginTop = 20
    MarginBottom = 40
    DataColor = clNavy
    GridStyle = gsNone
    Scale1X.RangeLow = 5
    Scale1X.RangeHigh = -0.2
    Scale1X.ShortTicks = True
    Scale1Y.ShortTicks = False
    Scale2X.Visible = False
    Scale2Y.Visible = False
    Scale3X.Visible = False
    Scale3Y.Visible = False
    Scale4X.Visible = False
    Scale4Y.Visible = False
    MouseAction = maNone
    AllocSize = 1000
    AutoRedraw = True
  end
  object RCSigNoise: TZAzuva
    Left = 0
    Top = 272
    Width = 337
    Height = 217
    Font.Name = 'Arial'
    Font.Height = -13
    Font.Color = clGray
    ChartColor = clSilver
    MarginLeft = 40
    MarginRight = 20
    MarginTop = 20
    MarginBottom = 40
    Scale1X.RangeLow = 0
    Scale1X.RangeHigh = 1000
    Scale1Y.RangeLow = 0
    Scale1Y.RangeHigh = 50
    MouseAction = maNone
    AllocSize = 1000
  end
end
)";

class MainCharts : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    ReadLayout(ChartsLayout, Form.get(), "charts");
    Form->AfterConstruction();
    Spectr = dynamic_cast<TZAzuva*>(Form->FindComponent("RCSpectr"));
    SigNoise = dynamic_cast<TZAzuva*>(Form->FindComponent("RCSigNoise"));
    ASSERT_NE(Spectr, nullptr);
    ASSERT_NE(SigNoise, nullptr);
    Form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override { Form.reset(); }

  // The form's back buffer pixel at a chart's control coordinates.
  TColor At(TZAzuva* C, int X, int Y) { return PixelAt(Form->BackBuffer(), C->Left() + X, C->Top() + Y); }

  // A curve like the averaged spectrum: a move to (5, 0), then a band shape.
  void DrawSpectrumLike() {
    Spectr->ClearItems();
    Spectr->MoveToWorld(5, 0);
    for (int I = 0; I <= 460; ++I) {
      const double X = 5 - I * 5.2 / 460;
      Spectr->LineToWorld(X, 0.5 + 0.4 * std::sin(X * 3));
    }
  }

  std::unique_ptr<TForm> Form;
  TZAzuva* Spectr = nullptr;
  TZAzuva* SigNoise = nullptr;
};

TEST_F(MainCharts, FrameLiesOnTheChartAreaRectangle) {
  for (TZAzuva* C : {Spectr, SigNoise}) {
    const int R = C->Width() - 20, B = C->Height() - 40;
    const TColor Inside = C->ChartColor();
    // Corners and edge midpoints of the frame are black, just inside is the chart
    // colour, just outside the face colour (where no axis is drawn).
    for (TPoint P : {Point(40, 20), Point(R, 20), Point(40, B), Point(R, B), Point((40 + R) / 2, 20),
                     Point(R, (20 + B) / 2)})
      EXPECT_EQ(At(C, P.X, P.Y), clBlack) << C->Name() << " " << P.X << "," << P.Y;
    EXPECT_EQ(At(C, 41, 21), ColorToRGB(Inside));
    EXPECT_EQ(At(C, R - 1, B - 1), ColorToRGB(Inside));
    EXPECT_EQ(At(C, R + 1, 21), ColorToRGB(clBtnFace));
    EXPECT_EQ(At(C, 41, 19), ColorToRGB(clBtnFace));
  }
}

TEST_F(MainCharts, AxesAreDrawnAtTheEdges) {
  for (TZAzuva* C : {Spectr, SigNoise}) {
    const int R = C->Width() - 20, B = C->Height() - 40;
    // Ticks point outwards from the bottom and the left edge, and labels follow.
    int BelowDark = 0, LeftDark = 0;
    for (int X = 40; X <= R; ++X)
      for (int Y = B + 1; Y < C->Height(); ++Y) BelowDark += At(C, X, Y) != ColorToRGB(clBtnFace);
    for (int Y = 20; Y <= B; ++Y)
      for (int X = 0; X < 40; ++X) LeftDark += At(C, X, Y) != ColorToRGB(clBtnFace);
    EXPECT_GT(BelowDark, 100) << C->Name();
    EXPECT_GT(LeftDark, 100) << C->Name();
    // A long tick of the x axis at its first label value.
    TScale* X = C->AxisX(1);
    ASSERT_GT(X->NumTicks(), 2);
    int PX, PY;
    C->WorldToPixel(1, C->Scale1X()->RangeLow(), 0, PX, PY);
    EXPECT_EQ(At(C, PX, B + 3), clBlack) << C->Name();
    // Nothing above the chart area and right of it.
    for (int X2 = R + 2; X2 < C->Width(); ++X2) EXPECT_EQ(At(C, X2, 10), ColorToRGB(clBtnFace));
  }
}

TEST_F(MainCharts, ACurveAppearsWhereTheMappingSays) {
  DrawSpectrumLike();
  Spectr->ShowChart();
  for (int I = 1; I <= 460; I += 23) {
    const TChartItem& It = Spectr->Items()[I + 1];
    int PX, PY;
    Spectr->WorldToPixel(1, It.X, It.Y, PX, PY);
    EXPECT_EQ(At(Spectr, PX, PY), clNavy) << I;
  }
  // The first segment runs from (5, 0), the bottom-left corner.
  int PX, PY;
  Spectr->WorldToPixel(1, 5, 0, PX, PY);
  EXPECT_EQ(PX, 40);
  EXPECT_EQ(PY, 225 - 40);
}

TEST_F(MainCharts, ShowChartChangesOnlyTheChartArea) {
  const std::vector<uint32_t> Before = Snapshot(Form->BackBuffer());
  DrawSpectrumLike();
  // Without ShowChart the screen keeps the old picture.
  EXPECT_EQ(Snapshot(Form->BackBuffer()), Before);
  Spectr->ShowChart();
  const std::vector<uint32_t> After = Snapshot(Form->BackBuffer());
  const int W = Form->BackBuffer()->Width();
  int Changed = 0;
  for (size_t I = 0; I < After.size(); ++I) {
    if (After[I] == Before[I]) continue;
    ++Changed;
    const int X = static_cast<int>(I) % W, Y = static_cast<int>(I) / W - Spectr->Top();
    ASSERT_GE(X, 40);
    ASSERT_LE(X, 461);
    ASSERT_GE(Y, 20);
    ASSERT_LE(Y, 185);
  }
  EXPECT_GT(Changed, 400);
}

TEST_F(MainCharts, SignalToNoiseReferenceCurve) {
  SigNoise->ClearItems();
  SigNoise->SetDataColor(RGB(160, 160, 160));
  for (int I = 0; I <= 4000; ++I) {
    const double T = 1000.0 * I / 4000;
    SigNoise->LineToWorld(T, 1.5 * std::sqrt(T));
  }
  SigNoise->SetDataColor(clRed);
  SigNoise->MoveToWorld(-1, 0);
  SigNoise->SetLineWidth(3);
  SigNoise->LineToWorld(1, 1.5);
  SigNoise->LineToWorld(9, 4.5);
  SigNoise->ShowChart();
  int PX, PY;
  SigNoise->WorldToPixel(1, 1000, 1.5 * std::sqrt(1000.0), PX, PY);
  EXPECT_EQ(At(SigNoise, PX - 1, PY), RGB(160, 160, 160));
  SigNoise->WorldToPixel(1, 5, 3, PX, PY);
  EXPECT_EQ(At(SigNoise, PX, PY), clRed);
  Form->BackBuffer()->SaveToPng(OutputPath("chart-main-window.png"));
}

} // namespace
} // namespace sumtrace::test
