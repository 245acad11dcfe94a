// How the chart composes its picture: face, shadow, background picture and
// coloured areas, crosshairs, and when the screen changes.

#include <cstdio>

#include "ChartTestUtil.h"

namespace sumtrace::test {
namespace {

TColor Face() { return ColorToRGB(clBtnFace); }

TEST(ChartRendering, NoShadowNoOutline) {
  auto C = MakeChart();
  C->Paint();
  TBitmap* I = C->ControlImage();
  EXPECT_EQ(PixelAt(I, 0, 0), Face());
  EXPECT_EQ(PixelAt(I, 279, 199), Face());
  EXPECT_EQ(PixelAt(I, 140, 20), clBlack);   // the chart area's frame line
}

TEST(ChartRendering, ShadowStyles) {
  struct Case {
    TShadowStyle Style;
    TColor BottomRightCorner;   // the last pixel of the shadow
    TColor SlantedEdge;         // on the slanted left end of the box shadow
  };
  const Case Cases[] = {{ssFlying, RGB(0, 0, 255), RGB(0, 255, 0)}, {ssBox, clBlack, clBlack}};
  for (const Case& K : Cases) {
    auto C = MakeChart();
    C->SetShadowColor(clBlue);
    C->SetShadowBakColor(clLime);
    C->SetShadowWidth(6);
    C->SetShadowStyle(K.Style);
    C->Paint();
    TBitmap* I = C->ControlImage();
    const int W = 280, H = 200, S = 6;
    EXPECT_EQ(PixelAt(I, W - 1, 0), clLime);    // the corner beside the right shadow
    EXPECT_EQ(PixelAt(I, 0, H - 1), clLime);
    EXPECT_EQ(PixelAt(I, 0, 0), clBlack);       // the outline around the face
    EXPECT_EQ(PixelAt(I, W - S, 50), clBlack);
    EXPECT_EQ(PixelAt(I, 100, H - S), clBlack);
    EXPECT_EQ(PixelAt(I, 100, H - 3), clBlue);  // inside the bottom shadow
    EXPECT_EQ(PixelAt(I, W - 1, H - 1), K.BottomRightCorner) << int(K.Style);
    // The flying shadow starts one shadow width in from the corner; the box shadow
    // starts at the control's edge and has a black border.
    EXPECT_EQ(PixelAt(I, 2, H - S + 2), K.SlantedEdge) << int(K.Style);
  }
}

TEST(ChartRendering, AMissingBackgroundPictureIsDropped) {
  auto C = MakeChart();
  C->SetChartColor(clYellow);
  // The name's repaint request paints at once and finds no file.
  C->BackGroundImg()->SetName("no-such-picture.bmp");
  EXPECT_EQ(C->BackGroundImg()->Name(), "");
  EXPECT_EQ(PixelAt(C->ControlImage(), 100, 100), clYellow);
}

TEST(ChartRendering, BackgroundPictureIsReadAtEveryPaint) {
  const std::string File = OutputPath("chart-background.bmp");
  TBitmap Pic(20, 10);
  Pic.Canvas()->Brush()->SetColor(clRed);
  Pic.Canvas()->FillRect(Rect(0, 0, 20, 10));
  Pic.SaveToFile(File);
  auto C = MakeChart();
  C->BackGroundImg()->SetIncludePath(true);
  C->BackGroundImg()->SetName(File);
  C->BackGroundImg()->SetFillMode(bfSimple);
  C->BackGroundImg()->SetAreaMode(bamRect);   // ignored while there is a picture
  C->Paint();
  TBitmap* A = C->ChartAreaImage();
  EXPECT_EQ(PixelAt(A, 5, 5), clRed);
  EXPECT_EQ(PixelAt(A, 25, 5), clWhite);
  C->BackGroundImg()->SetFillMode(bfTile);
  EXPECT_EQ(PixelAt(A, 205, 135), clRed);
  // The file is read again: a new picture shows without telling the chart.
  Pic.Canvas()->Brush()->SetColor(clBlue);
  Pic.Canvas()->FillRect(Rect(0, 0, 20, 10));
  Pic.SaveToFile(File);
  C->Paint();
  EXPECT_EQ(PixelAt(A, 105, 65), clBlue);
  std::remove(File.c_str());
}

TEST(ChartRendering, PictureNamesKeepTheirPathOnlyWhenAsked) {
  TBakGndImg B;
  int Changes = 0;
  B.OnChange = [&](TObject*) { ++Changes; };
  B.SetName("/some/dir/pic.bmp");
  EXPECT_EQ(B.Name(), "pic.bmp");
  B.SetIncludePath(true);
  B.SetName("/some/dir/pic.bmp");
  EXPECT_EQ(B.Name(), "/some/dir/pic.bmp");
  B.SetIncludePath(false);
  EXPECT_EQ(B.Name(), "pic.bmp");
  EXPECT_EQ(Changes, 4);
}

TEST(ChartRendering, ColouredAreas) {
  struct Case {
    TBGAreaMode Mode;
    bool At[4];   // inside at image points (20, 70), (105, 70), (190, 70), (105, 10)
  };
  const Case Cases[] = {
      {bamNone, {false, false, false, false}}, {bamLeft, {true, false, false, false}},
      {bamRight, {false, false, true, false}}, {bamTop, {false, false, false, true}},
      {bamVStripe, {false, true, false, true}}, {bamHStripe, {true, true, true, false}},
      {bamRect, {false, true, false, false}},
  };
  const TPoint Points[4] = {{20, 70}, {105, 70}, {190, 70}, {105, 10}};
  for (const Case& K : Cases) {
    auto C = MakeChart();   // area 210 x 140
    C->SetLayerRanges(1, -1.5, 1.5, -1.5, 1.5);
    C->BackGroundImg()->SetAreaMode(K.Mode);
    C->Paint();
    for (int P = 0; P < 4; ++P)
      EXPECT_EQ(PixelAt(C->ChartAreaImage(), Points[P].X, Points[P].Y) == TColor(14540253), K.At[P])
          << int(K.Mode) << " point " << P;
  }
}

TEST(ChartRendering, AutoRedrawOffLeavesTheScreenAlone) {
  auto C = MakeChart();
  C->SetAutoRedraw(false);
  C->Paint();
  TBitmap* Screen = C->SurfaceBitmap();
  EXPECT_EQ(PixelAt(Screen, 100, 100), clWhite);
  C->SetChartColor(clYellow);
  C->Scale1X()->SetRangeHigh(5);
  EXPECT_EQ(PixelAt(Screen, 100, 100), clWhite);
  C->ShowChart();
  EXPECT_EQ(PixelAt(Screen, 100, 100), clYellow);
  C->SetAutoRedraw(true);
  C->SetChartColor(clAqua);
  EXPECT_EQ(PixelAt(Screen, 100, 100), clAqua);
}

TEST(ChartRendering, NothingIsPaintedWithoutAWindowOrWhileLoading) {
  TZAzuva C(nullptr);
  C.Paint();
  EXPECT_EQ(C.ControlImage()->Width(), 0);
  C.SetVisible(false);
  C.HandleNeeded();
  C.Paint();
  EXPECT_EQ(C.ControlImage()->Width(), 0);
}

TEST(ChartRendering, CrossHairsLeaveTheEdgesFree) {
  // Chart coordinates: the area spans x 50..260 and y 20..160; one world unit is
  // one pixel.
  struct Case {
    TCrossHMode Mode;
    int LineWid;
    double Pos;       // x and y of the crosshair point (chart pixels)
    bool Drawn;
  };
  const Case Cases[] = {
      {chHoriz, 1, 20, false}, {chHoriz, 1, 21, true}, {chHoriz, 1, 159, true}, {chHoriz, 1, 160, false},
      {chHoriz, 3, 21, false}, {chHoriz, 3, 22, true},  {chVert, 1, 50, false},  {chVert, 1, 51, true},
      {chVert, 3, 258, true},  {chVert, 3, 259, false},
  };
  for (const Case& K : Cases) {
    auto C = MakeChart();
    C->SetLayerRanges(1, 50, 260, 160, 20);
    TCrossHair* CH = C->CrossHair2();
    CH->SetLayer(1);
    CH->SetColor(clRed);
    CH->SetLineWid(K.LineWid);
    CH->SetPosX(K.Pos);
    CH->SetPosY(K.Pos);
    CH->SetMode(K.Mode);
    const int P = static_cast<int>(K.Pos);
    const TPoint Probe = K.Mode == chHoriz ? Point(150, P) : Point(P, 90);
    EXPECT_EQ(PixelAt(C->SurfaceBitmap(), Probe.X, Probe.Y) == clRed, K.Drawn)
        << int(K.Mode) << " width " << K.LineWid << " at " << K.Pos;
  }
}

TEST(ChartRendering, CaptionAndEvents) {
  auto C = MakeChart();
  int Scales = 0, Before = 0, After = 0, Ticks = 0;
  C->OnScalesRendered = [&](TObject* S, TCanvas*&, int Top, int Left) {
    EXPECT_EQ(S, C.get());
    EXPECT_EQ(Top, 0);
    EXPECT_EQ(Left, 0);
    ++Scales;
  };
  C->OnBeforeRenderData = [&](TObject*, TCanvas*& Canvas, int Top, int Left) {
    EXPECT_EQ(Canvas, C->ChartAreaImage()->Canvas());
    EXPECT_EQ(Top, 20);
    EXPECT_EQ(Left, 50);
    ++Before;
  };
  C->OnDataRendered = [&](TObject*, TCanvas*&, int, int) { ++After; };
  C->OnScaleTickDrawn = [&](TObject* S, TCanvas*&, TScaleType, double, int, int) {
    EXPECT_EQ(S, C.get());
    ++Ticks;
  };
  C->SetCaption("Caption");
  EXPECT_EQ(Scales, 1);
  EXPECT_EQ(Before, 1);
  EXPECT_EQ(After, 1);
  EXPECT_GT(Ticks, 3);
  C->ShowChart();
  EXPECT_EQ(Scales, 1);   // the quick repaint leaves the frame alone
  EXPECT_EQ(Before, 2);
  // The caption sits right-aligned above the chart area's right end.
  int Dark = 0;
  for (int Y = 4; Y < 20; ++Y)
    for (int X = 200; X < 260; ++X) Dark += GetRValue(PixelAt(C->ControlImage(), X, Y)) < 100;
  EXPECT_GT(Dark, 10);
}

} // namespace
} // namespace sumtrace::test
