// Mouse interaction, driven through the control's input entry points: zoom window,
// panning, drag zoom, crosshair and label dragging, cursors and events.

#include <cmath>

#include "ChartTestUtil.h"
#include "platform/ui/Screen.h"

namespace sumtrace::test {
namespace {

class ChartMouse : public ::testing::Test {
protected:
  void SetUp() override {
    C = MakeChart();   // area x 50..260, y 20..160
    C->SetLayerRanges(1, 0, 210, 0, 140);
    C->OnZoomPan = [this](TObject*) { ++ZoomPans; };
  }
  void Down(int X, int Y, TMouseButton B = mbLeft) { C->DispatchMouseDown(B, {}, X, Y); }
  void Move(int X, int Y, bool Left = true) { C->DispatchMouseMove(Left ? TShiftState{ssLeft} : TShiftState{}, X, Y); }
  void Up(int X, int Y, TMouseButton B = mbLeft) { C->DispatchMouseUp(B, {}, X, Y); }
  bool Wheel(int X, int Y, int Delta) { return C->DispatchMouseWheel({}, Delta, C->ClientToScreen(Point(X, Y))); }
  void Drag(TPoint From, TPoint To) {
    Down(From.X, From.Y);
    Move((From.X + To.X) / 2, (From.Y + To.Y) / 2);
    Move(To.X, To.Y);
    Up(To.X, To.Y);
  }
  struct Ranges {
    double XL, XH, YL, YH;
  };
  Ranges Current() const {
    return {C->Scale1X()->RangeLow(), C->Scale1X()->RangeHigh(), C->Scale1Y()->RangeLow(), C->Scale1Y()->RangeHigh()};
  }
  std::unique_ptr<TZAzuva> C;
  int ZoomPans = 0;
};

TEST_F(ChartMouse, ZoomWindowInBothModesAndDirections) {
  struct Case {
    TMouseActMode Mode;
    TPoint From, To;
    Ranges Expected;
  };
  // Pixel (x, y) is world (x - 50, 160 - y).
  const Case Cases[] = {
      {maZoomWindPos, {200, 140}, {100, 60}, {50, 150, 20, 100}},   // bottom-right to top-left
      {maZoomWindPos, {100, 60}, {200, 140}, {50, 150, 20, 100}},
      {maZoomWind, {100, 60}, {200, 140}, {50, 150, 100, 20}},      // y turns upside down
      {maZoomWind, {200, 140}, {100, 60}, {150, 50, 20, 100}},
  };
  for (const Case& K : Cases) {
    C->SetLayerRanges(1, 0, 210, 0, 140);
    C->SetMouseAction(K.Mode);
    ZoomPans = 0;
    Drag(K.From, K.To);
    const Ranges R = Current();
    EXPECT_DOUBLE_EQ(R.XL, K.Expected.XL) << int(K.Mode);
    EXPECT_DOUBLE_EQ(R.XH, K.Expected.XH) << int(K.Mode);
    EXPECT_DOUBLE_EQ(R.YL, K.Expected.YL) << int(K.Mode);
    EXPECT_DOUBLE_EQ(R.YH, K.Expected.YH) << int(K.Mode);
    EXPECT_EQ(ZoomPans, 1);
    EXPECT_FALSE(C->ZoomWindowActive());
  }
}

TEST_F(ChartMouse, ZoomWindowIsDrawnWithXorAndRemoved) {
  C->SetMouseAction(maZoomWindPos);
  TBitmap* Screen = C->SurfaceBitmap();
  const std::vector<uint32_t> Before = Snapshot(Screen);
  Down(100, 60);
  Move(200, 140);
  EXPECT_TRUE(C->ZoomWindowActive());
  EXPECT_EQ(PixelAt(Screen, 150, 60), clBlack);    // white xor white
  EXPECT_EQ(PixelAt(Screen, 150, 100), clWhite);   // inside stays
  // Past the chart area the corner is held at its edge.
  Move(275, 175);
  EXPECT_EQ(PixelAt(Screen, 260, 100), clBlack ^ clWhite ^ clBlack);
  EXPECT_EQ(PixelAt(Screen, 200, 140), clWhite);    // the old rectangle is gone
  // The right button cancels: the rectangle goes, the ranges stay.
  Up(275, 175, mbRight);
  EXPECT_FALSE(C->ZoomWindowActive());
  EXPECT_EQ(Snapshot(Screen), Before);
  const Ranges R = Current();
  EXPECT_EQ(R.XL, 0);
  EXPECT_EQ(R.XH, 210);
  EXPECT_EQ(ZoomPans, 0);
}

TEST_F(ChartMouse, AClickWithoutMovementChangesNothing) {
  C->SetMouseAction(maZoomWindPos);
  Down(100, 60);
  Up(100, 60);
  Down(100, 60);
  Move(100, 90);   // no width
  Up(100, 90);
  const Ranges R = Current();
  EXPECT_EQ(R.XL, 0);
  EXPECT_EQ(R.XH, 210);
  EXPECT_EQ(R.YL, 0);
  EXPECT_EQ(R.YH, 140);
  EXPECT_EQ(ZoomPans, 0);
  // A press outside the chart area opens no window; other buttons do nothing.
  Down(10, 10);
  EXPECT_FALSE(C->ZoomWindowActive());
  Down(100, 60, mbRight);
  EXPECT_FALSE(C->ZoomWindowActive());
  Down(100, 60);
  Up(100, 60, mbMiddle);
  EXPECT_TRUE(C->ZoomWindowActive());
}

TEST_F(ChartMouse, PanningByTheFullWidth) {
  C->SetLayerRanges(1, 0, 1, 0, 1);
  C->SetMouseAction(maPan);
  Move(50, 100);   // the drag starts
  EXPECT_TRUE(C->DragInProgress());
  Move(260, 100);
  EXPECT_DOUBLE_EQ(C->Scale1X()->RangeLow(), -1);
  EXPECT_DOUBLE_EQ(C->Scale1X()->RangeHigh(), 0);
  EXPECT_DOUBLE_EQ(C->Scale1Y()->RangeLow(), 0);
  Move(260, 30);   // up by half the height: y moves down by half its range
  EXPECT_DOUBLE_EQ(C->Scale1Y()->RangeLow(), -0.5);
  EXPECT_DOUBLE_EQ(C->Scale1Y()->RangeHigh(), 0.5);
  EXPECT_GE(ZoomPans, 2);
  Move(270, 30, false);   // the button is up: the drag ends
  EXPECT_FALSE(C->DragInProgress());
  // Horizontal panning leaves y alone; layers that do not zoom stay.
  C->SetMouseAction(maPanHoriz);
  C->SetLayerRanges(2, 0, 1, 0, 1);
  Move(150, 100);
  Move(255, 50);
  EXPECT_DOUBLE_EQ(C->Scale1X()->RangeLow(), -1.5);
  EXPECT_DOUBLE_EQ(C->Scale1Y()->RangeLow(), -0.5);
  EXPECT_DOUBLE_EQ(C->Scale2X()->RangeLow(), 0);
}

TEST_F(ChartMouse, LogarithmicPanningMultiplies) {
  C->SetLayerRanges(1, 1, 1000, 0, 1);
  C->Scale1X()->SetLogarithmic(true);
  C->SetMouseAction(maPan);
  Move(50, 100);
  Move(120, 100);   // a third of the width to the right
  EXPECT_NEAR(C->Scale1X()->RangeLow(), 0.1, 1e-12);
  EXPECT_NEAR(C->Scale1X()->RangeHigh(), 100, 1e-9);
}

TEST_F(ChartMouse, DragZoom) {
  C->SetMouseAction(maZoomDrag);
  Move(100, 100);
  Move(170, 100);   // a quarter of the control's width to the right: zoom in
  EXPECT_DOUBLE_EQ(C->Scale1X()->RangeLow(), 105 - 105 * 0.75);
  EXPECT_DOUBLE_EQ(C->Scale1X()->RangeHigh(), 105 + 105 * 0.75);
  EXPECT_DOUBLE_EQ(C->Scale1Y()->RangeLow(), 0);
  Move(170, 150);   // a quarter of the height down: y zooms out
  EXPECT_DOUBLE_EQ(C->Scale1Y()->RangeLow(), 70 - 70 * 1.25);
  EXPECT_DOUBLE_EQ(C->Scale1Y()->RangeHigh(), 70 + 70 * 1.25);
}

TEST_F(ChartMouse, CrossHairDragging) {
  C->SetMouseAction(maDragCrossH);
  TCrossHair* Moved = nullptr;
  C->OnCrossHairMove = [&](TObject*, TCrossHair* CH) { Moved = CH; };
  // All crosshairs off: crosshair 1 moves.
  Move(100, 100);
  Move(150, 80);
  EXPECT_EQ(Moved, C->CrossHair1());
  EXPECT_DOUBLE_EQ(C->CrossHair1()->PosX(), 100);
  EXPECT_DOUBLE_EQ(C->CrossHair1()->PosY(), 80);
  Move(150, 80, false);
  // The nearest line wins: crosshair 3's vertical line is 5 pixels away, crosshair
  // 2's horizontal line 10.
  C->CrossHair2()->SetMode(chHoriz);
  C->CrossHair2()->SetPosY(50);   // pixel row 110
  C->CrossHair3()->SetMode(chVert);
  C->CrossHair3()->SetLayer(1);
  C->CrossHair3()->SetPosX(55);   // pixel column 105
  Move(100, 100);
  Move(120, 90);
  EXPECT_EQ(Moved, C->CrossHair3());
  EXPECT_DOUBLE_EQ(C->CrossHair3()->PosX(), 70);
  // A crosshair may leave the chart area.
  Move(5, 5);
  EXPECT_DOUBLE_EQ(C->CrossHair3()->PosX(), -45);
}

TEST_F(ChartMouse, LabelDragging) {
  C->SetMouseAction(maDragLabel);
  TTextLabel* L = C->TextLabel(4);
  L->SetVisible(true);
  L->SetCaption("four");
  L->SetAttachToData(tlamXOnly);
  L->SetPosX(100);   // world: pixel column 150
  L->SetPosY(60);    // pixels
  C->TextLabel(7)->SetMode(tlOff);   // a label that is off does not compete
  C->TextLabel(7)->SetVisible(true);
  TTextLabel* Moved = nullptr;
  C->OnTextLabelMove = [&](TObject*, TTextLabel* Which) { Moved = Which; };
  Move(148, 62);
  Move(170, 90);
  EXPECT_EQ(Moved, L);
  EXPECT_DOUBLE_EQ(L->PosX(), 120);
  EXPECT_DOUBLE_EQ(L->PosY(), 90);
}

TEST_F(ChartMouse, CursorsAndMoveEvents) {
  ASSERT_NE(Screen, nullptr);
  bool InChart = false;
  double WX = 0, WY = 0;
  C->OnMouseMoveInChart = [&](TObject*, bool In, TShiftState, double X, double Y) {
    InChart = In;
    WX = X;
    WY = Y;
  };
  C->SetMouseAction(maPan);
  C->DispatchMouseEnter();
  Move(100, 100, false);
  EXPECT_EQ(Screen->Cursor(), crDefault);   // fixed cursor at creation
  EXPECT_TRUE(InChart);
  EXPECT_DOUBLE_EQ(WX, 50);
  EXPECT_DOUBLE_EQ(WY, 60);
  C->SetMouseCursorFixed(false);
  struct Case {
    TMouseActMode Mode;
    TCursor Cursor;
  };
  const Case Cases[] = {{maNone, crCross},
                        {maPan, TCustomZAzuva::crChartHand},
                        {maPanVert, TCustomZAzuva::crChartHand},
                        {maZoomWind, TCustomZAzuva::crChartZoomWind},
                        {maZoomWindPos, TCustomZAzuva::crChartZoomWindPos},
                        {maZoomDrag, TCustomZAzuva::crChartZoomDrag},
                        {maDragLabel, crDefault}};
  for (const Case& K : Cases) {
    C->SetMouseAction(K.Mode);
    Move(100, 100, false);
    EXPECT_EQ(Screen->Cursor(), K.Cursor) << int(K.Mode);
  }
  Move(10, 10, false);   // outside the chart area
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_FALSE(InChart);
  EXPECT_NE(Screen->CustomCursor(TCustomZAzuva::crChartHand), nullptr);
  C->SetMouseAction(maNone);
  Move(100, 100, false);
  C->DispatchMouseLeave();
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(ChartMouse, WheelZoomsAboutThePointerKeepingItsWorldPoint) {
  // One notch away from the user at world (50, 100): both ranges shrink to 0.8 of
  // their width about that point.
  EXPECT_TRUE(Wheel(100, 60, 120));
  Ranges R = Current();
  EXPECT_DOUBLE_EQ(R.XL, 10);
  EXPECT_DOUBLE_EQ(R.XH, 178);
  EXPECT_DOUBLE_EQ(R.YL, 20);
  EXPECT_DOUBLE_EQ(R.YH, 132);
  EXPECT_EQ(ZoomPans, 1);
  // Every mode zooms, on ascending and descending axes (the spectrum runs from 5
  // down to -0.2), and the world point under the pointer stays under it whichever
  // way the wheel turns.
  struct Case {
    TMouseActMode Mode;
    Ranges Start;
    TPoint At;
    int Delta;
  };
  for (const Case& K : {Case{maNone, {5, -0.2, 0, 1}, {70, 150}, 120}, Case{maZoomWindPos, {5, -0.2, -0.1, 1.02}, {250, 25}, 360},
                        Case{maPan, {0, 210, 0, 140}, {53, 100}, -120}, Case{maZoomDrag, {-3, 7, 5, -5}, {180, 90}, -240}}) {
    C->SetLayerRanges(1, K.Start.XL, K.Start.XH, K.Start.YL, K.Start.YH);
    C->SetMouseAction(K.Mode);
    double WX, WY;
    C->PixelToWorld(1, K.At.X, K.At.Y, WX, WY);
    ASSERT_TRUE(Wheel(K.At.X, K.At.Y, K.Delta));
    R = Current();
    const double Factor = std::pow(0.8, K.Delta / 120.0);
    EXPECT_NEAR(R.XH - R.XL, (K.Start.XH - K.Start.XL) * Factor, 1e-9) << int(K.Mode);
    EXPECT_NEAR(R.YH - R.YL, (K.Start.YH - K.Start.YL) * Factor, 1e-9) << int(K.Mode);
    double AfterX, AfterY;
    C->PixelToWorld(1, K.At.X, K.At.Y, AfterX, AfterY);
    EXPECT_NEAR(AfterX, WX, 1e-9) << int(K.Mode);
    EXPECT_NEAR(AfterY, WY, 1e-9) << int(K.Mode);
    int PX, PY;
    C->WorldToPixel(1, WX, WY, PX, PY);
    EXPECT_EQ(Point(PX, PY), K.At) << int(K.Mode);
    EXPECT_EQ(C->MouseAction(), K.Mode);
  }
  // A logarithmic axis zooms by its logarithms: the decades shrink about the point.
  C->SetLayerRanges(1, 1, 10000, 0, 1);
  C->Scale1X()->SetLogarithmic(true);
  double WX, WY;
  C->PixelToWorld(1, 155, 90, WX, WY);   // the middle: 100
  ASSERT_NEAR(WX, 100, 1e-9);
  Wheel(155, 90, 120);
  EXPECT_NEAR(C->Scale1X()->RangeLow(), 100 * std::pow(0.01, 0.8), 1e-9);
  EXPECT_NEAR(C->Scale1X()->RangeHigh(), 100 * std::pow(100.0, 0.8), 1e-6);
}

TEST_F(ChartMouse, WheelZoomStopsAtTheRangeRulesAndLeavesOtherNotchesAlone) {
  // Zooming in stops on the axis whose range would get narrower than MinRange; the
  // other axis goes on.
  C->Scale1X()->SetMinRange(100);
  Wheel(150, 90, 120);   // 210 -> 168
  Wheel(150, 90, 120);   // 168 -> 134.4
  Wheel(150, 90, 120);   // 134.4 -> 107.52
  const Ranges Held = Current();
  Wheel(150, 90, 120);   // would be 86 wide: refused
  Ranges R = Current();
  EXPECT_NEAR(Held.XH - Held.XL, 107.52, 1e-9);
  EXPECT_EQ(R.XL, Held.XL);
  EXPECT_EQ(R.XH, Held.XH);
  EXPECT_NEAR(R.YH - R.YL, 140 * std::pow(0.8, 4), 1e-9);
  // Zooming out on a logarithmic axis stops before its low end would pass 1e-100.
  C->SetLayerRanges(1, 1e-90, 1, 0, 1);
  C->Scale1X()->SetLogarithmic(true);
  Wheel(100, 90, -1200);
  EXPECT_EQ(C->Scale1X()->RangeLow(), 1e-90);
  EXPECT_GT(C->Scale1Y()->RangeHigh() - C->Scale1Y()->RangeLow(), 1);
  // Outside the chart area the notch is not the chart's; a handler of
  // OnMouseWheel that takes it keeps the ranges too.
  const int Before = ZoomPans;
  C->Scale1X()->SetLogarithmic(false);
  C->SetLayerRanges(1, 0, 210, 0, 140);
  EXPECT_FALSE(Wheel(20, 90, 120));
  C->OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& Handled) { Handled = true; };
  EXPECT_TRUE(Wheel(100, 90, 120));
  R = Current();
  EXPECT_EQ(R.XL, 0);
  EXPECT_EQ(R.XH, 210);
  EXPECT_EQ(ZoomPans, Before);
}

TEST_F(ChartMouse, DoubleClickRaisesOnDblClickAndAHandlerThatLeavesZoomModeLeavesNoWindow) {
  C->SetMouseAction(maZoomWindPos);
  int DoubleClicks = 0;
  C->OnDblClick = [&](TObject*) {
    ++DoubleClicks;
    C->SetMouseAction(maNone);   // as the window's Scale(1:1) does
  };
  Down(100, 60);
  Up(100, 60);
  C->DispatchMouseDown(mbLeft, {ssLeft, ssDouble}, 100, 60);
  Up(100, 60);
  EXPECT_EQ(DoubleClicks, 1);
  EXPECT_FALSE(C->ZoomWindowActive());
  // Back in zoom mode a window opens and zooms as before.
  C->SetMouseAction(maZoomWindPos);
  Drag({100, 60}, {200, 140});
  EXPECT_DOUBLE_EQ(C->Scale1X()->RangeLow(), 50);
  EXPECT_DOUBLE_EQ(C->Scale1X()->RangeHigh(), 150);
}

} // namespace
} // namespace sumtrace::test
