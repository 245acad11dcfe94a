// What a scale draws, pixel by pixel: base line, tick lengths and positions, label
// sides and margins, frames, offsets; and a picture of every kind of axis.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/widgets/ScaleTestUtil.h"

namespace sumtrace {
namespace {

using scaletest::TScaleHarness;

const TColor Face = RGB(240, 240, 240);   // the button face the background defaults to

bool Ink(TCanvas* C, int X, int Y, TColor Background) { return C->Pixels(X, Y) != Background; }

// Non-background pixels in the rectangle [X1, X2) x [Y1, Y2).
int InkIn(TCanvas* C, int X1, int Y1, int X2, int Y2, TColor Background) {
  int N = 0;
  for (int Y = Y1; Y < Y2; ++Y)
    for (int X = X1; X < X2; ++X) N += Ink(C, X, Y, Background) ? 1 : 0;
  return N;
}

// The number of black pixels going from (X, Y) in steps of (DX, DY).
int RunLength(TCanvas* C, int X, int Y, int DX, int DY) {
  int N = 0;
  while (C->Pixels(X + N * DX, Y + N * DY) == clBlack) ++N;
  return N;
}

TEST(ScalePixels, BaseLineAndTicksOfABottomAxis) {
  TScaleHarness H(200, 60);
  H.Draw();
  TCanvas* C = H.Image.Canvas();
  const int Y0 = 60 - 20 - 1;
  // The base line covers the band, both end pixels included.
  for (int X = 20; X <= 179; ++X) ASSERT_EQ(C->Pixels(X, Y0), clBlack) << X;
  EXPECT_EQ(C->Pixels(19, Y0), Face);
  EXPECT_EQ(C->Pixels(180, Y0), Face);
  EXPECT_EQ(InkIn(C, 2, Y0 + 1, 198, 58, Face), 0);
  // Long ticks every 20, 7 pixels up from the base line (base line included).
  for (int V = 0; V <= 100; V += 20) {
    const int X = H.Scale.ValueToPixel(V);
    EXPECT_EQ(RunLength(C, X, Y0, 0, -1), 7) << V;
  }
  // Short ticks every 5, 4 pixels.
  for (int V = 5; V < 100; V += 10) {
    const int X = H.Scale.ValueToPixel(V);
    EXPECT_EQ(RunLength(C, X, Y0, 0, -1), 4) << V;
  }
  EXPECT_EQ(H.Scale.ValueToPixel(0), 20);
  EXPECT_EQ(H.Scale.ValueToPixel(20), 52);
  EXPECT_EQ(H.Scale.ValueToPixel(100), 179);
  // Nothing but ticks and base line between the base line and the labels.
  EXPECT_EQ(InkIn(C, 21, Y0 - 6, 51, Y0, Face), 3 * 3);   // short ticks at 5, 10, 15
}

TEST(ScalePixels, LabelsStayTwoPixelsFromTheEdges) {
  TScaleHarness H(200, 60);
  H.Scale.SetMarginLeft(0);
  H.Scale.SetMarginRight(0);
  H.Scale.SetFrameStyle(fsNone);
  H.Draw();
  TCanvas* C = H.Image.Canvas();
  const int LabelBottom = 60 - 20 - 1 - 7;   // label rows end above the long ticks
  EXPECT_EQ(InkIn(C, 0, 0, 2, LabelBottom, Face), 0);
  EXPECT_EQ(InkIn(C, 198, 0, 200, LabelBottom, Face), 0);
  EXPECT_GT(InkIn(C, 2, 0, 12, LabelBottom, Face), 0);     // "0" starts at x = 2
  EXPECT_GT(InkIn(C, 180, 0, 198, LabelBottom, Face), 0);  // "100" ends near the right edge
}

struct TSideCase {
  TScaleType Type;
  // The region that must hold the labels and the one that must stay empty.
  TRect Labels, Empty;
};

class ScaleLabelSide : public ::testing::TestWithParam<TSideCase> {};

TEST_P(ScaleLabelSide, LabelsAreOnTheInnerSide) {
  const TSideCase& C = GetParam();
  TScaleHarness H(200, 200, C.Type);
  H.Scale.SetMarginLeft(40);
  H.Scale.SetMarginRight(40);
  H.Scale.SetMarginTop(40);
  H.Scale.SetMarginBottom(40);
  H.Scale.SetFrameStyle(fsNone);
  H.Draw();
  TCanvas* Cv = H.Image.Canvas();
  EXPECT_GT(InkIn(Cv, C.Labels.Left, C.Labels.Top, C.Labels.Right, C.Labels.Bottom, Face), 20);
  EXPECT_EQ(InkIn(Cv, C.Empty.Left, C.Empty.Top, C.Empty.Right, C.Empty.Bottom, Face), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ScaleLabelSide,
    ::testing::Values(
        // Base line at y 159: labels above it, nothing below.
        TSideCase{sctXB, Rect(0, 100, 200, 152), Rect(0, 160, 200, 200)},
        // Base line at y 40: labels from y 47 on, nothing above.
        TSideCase{sctXT, Rect(0, 47, 200, 80), Rect(0, 0, 200, 40)},
        // Base line at x 40: labels from x 48 on, nothing to the left.
        TSideCase{sctYL, Rect(48, 0, 120, 200), Rect(0, 0, 40, 200)},
        // Base line at x 159: labels left of x 151, nothing to the right.
        TSideCase{sctYR, Rect(80, 0, 151, 200), Rect(160, 0, 200, 200)}));

TEST(ScalePixels, VerticalTicksAreSixAndFourPixelsLong) {
  TScaleHarness H(100, 200, sctYL);
  H.Draw();
  TCanvas* C = H.Image.Canvas();
  EXPECT_EQ(RunLength(C, 20, 200 - 21, 1, 0), 6);   // the tick at 0 on the bottom end
  EXPECT_EQ(C->Pixels(26, 200 - 21), Face);
  EXPECT_EQ(RunLength(C, 20, H.Scale.ValueToPixel(40), 1, 0), 6);
  EXPECT_EQ(RunLength(C, 20, H.Scale.ValueToPixel(45), 1, 0), 4);
  H.Scale.SetScaleType(sctYR);
  H.Draw();
  EXPECT_EQ(RunLength(C, 79, H.Scale.ValueToPixel(40), -1, 0), 6);
  EXPECT_EQ(RunLength(C, 79, H.Scale.ValueToPixel(45), -1, 0), 4);
  // On logarithmic vertical axes every tick is 6 pixels long.
  H.Scale.SetRangeLow(1);
  H.Scale.SetRangeHigh(1000);
  H.Scale.SetLogarithmic(true);
  H.Scale.SetMinTicks(4);
  H.Draw();
  EXPECT_EQ(RunLength(C, 79, H.Scale.ValueToPixel(10), -1, 0), 6);
  EXPECT_EQ(RunLength(C, 79, H.Scale.ValueToPixel(30), -1, 0), 6);
  // On horizontal ones the unlabelled ticks are short.
  H.Scale.SetScaleType(sctXB);
  H.Draw();
  EXPECT_EQ(RunLength(C, H.Scale.ValueToPixel(20), 179, 0, -1), 7);
  EXPECT_EQ(RunLength(C, H.Scale.ValueToPixel(30), 179, 0, -1), 4);
}

TEST(ScalePixels, FrameStyles) {
  const TColor Grey = RGB(128, 128, 128), Silver = RGB(192, 192, 192);
  const struct {
    TFrameStyle Style;
    TColor OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight;
  } Cases[] = {
      {fsLowered, Grey, clWhite, clBlack, Silver},  {fsRaised, clWhite, clBlack, Silver, Grey},
      {fsEmbossed, clWhite, Grey, Grey, clWhite},   {fsEngraved, Grey, clWhite, clWhite, Grey},
      {fsSimple, clBlack, clBlack, Face, Face},     {fsNone, Face, Face, Face, Face},
  };
  for (const auto& F : Cases) {
    TScaleHarness H(60, 40);
    H.Scale.SetLabelType(ftNoFigs);
    H.Scale.SetShowBaseLine(false);
    H.Scale.SetShortTicks(false);
    H.Scale.SetRangeHigh(1e-300);   // no tick lands inside the frame's reach
    H.Scale.SetFrameStyle(F.Style);
    H.Draw();
    TCanvas* C = H.Image.Canvas();
    EXPECT_EQ(C->Pixels(0, 10), F.OuterTopLeft) << int(F.Style);
    EXPECT_EQ(C->Pixels(10, 0), F.OuterTopLeft) << int(F.Style);
    EXPECT_EQ(C->Pixels(59, 10), F.OuterBottomRight) << int(F.Style);
    EXPECT_EQ(C->Pixels(10, 39), F.OuterBottomRight) << int(F.Style);
    EXPECT_EQ(C->Pixels(59, 0), F.OuterBottomRight) << int(F.Style);   // far corners
    EXPECT_EQ(C->Pixels(1, 10), F.InnerTopLeft) << int(F.Style);
    EXPECT_EQ(C->Pixels(58, 10), F.InnerBottomRight) << int(F.Style);
    EXPECT_EQ(C->Pixels(10, 38), F.InnerBottomRight) << int(F.Style);
    EXPECT_EQ(C->Pixels(30, 20), Face) << int(F.Style);
  }
  // The system scheme takes the system's shadow and highlight colours.
  TScaleHarness H(60, 40);
  H.Scale.SetColorScheme(csSystem);
  H.Draw();
  EXPECT_EQ(H.Image.Canvas()->Pixels(0, 10), ColorToRGB(clBtnShadow));
  EXPECT_EQ(H.Image.Canvas()->Pixels(59, 10), ColorToRGB(clBtnHighlight));
}

TEST(ScalePixels, OffsetsShiftTheImageOrOnlyTheBaseLine) {
  // Opaque: the whole image is copied to (DX, DY).
  TScaleHarness H(200, 60);
  TBitmap Big(240, 100);
  TCanvas* C = Big.Canvas();
  C->FillRect(Rect(0, 0, 240, 100));
  H.Scale.SetExternalCanvas(C, 10, 5);
  H.Scale.ForceRefresh();
  EXPECT_EQ(C->Pixels(30, 44), clBlack);
  EXPECT_EQ(C->Pixels(29, 44), Face);
  EXPECT_EQ(C->Pixels(189, 44), clBlack);
  EXPECT_EQ(C->Pixels(9, 50), clWhite);
  EXPECT_EQ(C->Pixels(10, 5), RGB(128, 128, 128));   // the frame's corner
  // Transparent: the base line moves across the axis only.
  C->FillRect(Rect(0, 0, 240, 100));
  H.Scale.SetTransparent(true);
  H.Scale.ForceRefresh();
  EXPECT_EQ(C->Pixels(20, 44), clBlack);
  EXPECT_EQ(C->Pixels(19, 44), clWhite);
  EXPECT_EQ(C->Pixels(179, 44), clBlack);
  EXPECT_EQ(C->Pixels(180, 44), clWhite);
  EXPECT_EQ(RunLength(C, H.Scale.ValueToPixel(20), 44, 0, -1), 7);
  EXPECT_EQ(C->Pixels(10, 5), clWhite);
  // A vertical scale moves sideways.
  C->FillRect(Rect(0, 0, 240, 100));
  H.Scale.SetScaleType(sctYL);
  H.Scale.ForceRefresh();
  EXPECT_EQ(C->Pixels(30, 20), clBlack);
  EXPECT_EQ(C->Pixels(30, 39), clBlack);
  EXPECT_EQ(C->Pixels(30, 40), clWhite);
}

TEST(ScalePixels, TicksAndLabelsUseTheirOwnColours) {
  TScaleHarness H(200, 60);
  H.Scale.SetColorScale(clRed);
  H.Scale.Font()->SetColor(clBlue);
  H.Scale.SetColorBackGnd(clWhite);
  H.Scale.SetFrameStyle(fsNone);
  H.Draw();
  TCanvas* C = H.Image.Canvas();
  EXPECT_EQ(C->Pixels(100, 39), clRed);
  EXPECT_EQ(C->Pixels(52, 33), clRed);
  // Label pixels are blue blended into white; none of them is reddish.
  int Blue = 0, Red = 0;
  for (int Y = 0; Y < 32; ++Y) {
    for (int X = 0; X < 200; ++X) {
      const TColor P = C->Pixels(X, Y);
      Blue += GetBValue(P) > GetRValue(P) + 60 ? 1 : 0;
      Red += GetRValue(P) > GetBValue(P) + 60 ? 1 : 0;
    }
  }
  EXPECT_GT(Blue, 20);
  EXPECT_EQ(Red, 0);
}

TEST(ScalePixels, AScaleWithoutExternalCanvasPaintsThroughItsOwnSurface) {
  TScale S(nullptr);
  S.SetBounds(0, 0, 200, 60);
  S.SetFrameStyle(fsNone);
  TBitmap B(220, 70);
  B.Canvas()->FillRect(Rect(0, 0, 220, 70));
  S.PaintTo(B.Canvas(), 10, 5);
  TCanvas* C = B.Canvas();
  EXPECT_EQ(C->Pixels(10 + 20, 5 + 39), clBlack);
  EXPECT_EQ(C->Pixels(10 + 179, 5 + 39), clBlack);
  EXPECT_EQ(C->Pixels(10 + 100, 5 + 30), Face);
  EXPECT_EQ(C->Pixels(5, 5), clWhite);
  EXPECT_EQ(S.NumTicks(), 21);
}

// A picture of every kind of axis in all four orientations, written to the test
// output folder to be looked at.
TEST(ScalePicture, WritesAGalleryOfAxes) {
  struct TRow {
    const char* Name;
    double Low, High;
    bool Log;
    TFigType Labels;
    int MinTicks;
  };
  const TRow Rows[] = {
      {"linear 0..100", 0, 100, false, ftNum, 3},
      {"reversed 5..-0.2", 5, -0.2, false, ftNum, 5},
      {"log 1..1000", 1, 1000, true, ftNum, 4},
      {"time 0..3600 s", 0, 3600, false, ftTime, 3},
      {"dates 2024", 45292, 45658, false, ftDateTime, 3},
      {"hours 15 Mar 2024", 45366, 45367.5, false, ftDateTime, 3},
  };
  const int HorzW = 340, HorzH = 80, VertW = 130, VertH = 170;
  const int RowH = 2 * HorzH + 10, W = HorzW + 2 * VertW + 20;
  TBitmap Picture(W, RowH * 6);
  Picture.Canvas()->FillRect(Rect(0, 0, Picture.Width(), Picture.Height()));
  int Row = 0;
  for (const TRow& R : Rows) {
    const TScaleType Types[] = {sctXB, sctXT, sctYL, sctYR};
    for (TScaleType T : Types) {
      const bool Horz = T == sctXB || T == sctXT;
      TScale S(nullptr);
      S.SuspendUpdates(true);
      S.SetBounds(0, 0, Horz ? HorzW : VertW, Horz ? HorzH : VertH);
      S.SetScaleType(T);
      S.SetLabelType(R.Labels);
      S.SetRangeLow(R.Low);
      S.SetRangeHigh(R.High);
      S.SetLogarithmic(R.Log);
      S.SetMinTicks(R.MinTicks);
      S.SetMarginLeft(Horz ? 25 : (T == sctYL ? 12 : 65));
      S.SetMarginRight(Horz ? 25 : (T == sctYL ? 65 : 12));
      S.SetMarginTop(Horz ? 10 : 25);
      S.SetMarginBottom(Horz ? 30 : 25);
      S.SetCaption(T == sctXB ? R.Name : "");
      S.SetCaptionAnchor(uaSclCenter);
      S.SetCaptionPosY(6);
      S.Font()->SetName("Arial");
      const int X = T == sctYL ? HorzW + 10 : (T == sctYR ? HorzW + VertW + 10 : 0);
      const int Y = Row * RowH + (T == sctXT ? HorzH : 0);
      S.SetExternalCanvas(Picture.Canvas(), X, Y);
      S.ForceRefresh();
      EXPECT_GT(InkIn(Picture.Canvas(), X + 3, Y + 3, X + S.Width() - 3, Y + S.Height() - 3, Face), 100)
          << R.Name << " " << int(T);
    }
    ++Row;
  }
  const std::string File = std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/scale-gallery.png";
  Picture.SaveToPng(File);
  EXPECT_GT(std::filesystem::file_size(File), 1000u);
}

} // namespace
} // namespace sumtrace
