// The accumulation experiment on real charts, displays, buttons and timer.

#include <gtest/gtest.h>

#include <cmath>

#include "app/Simulation.h"
#include "chart/chart.h"
#include "platform/platform.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "widgets/RasterLab.h"

namespace sumtrace {
namespace {

TColor PixelAt(TBitmap& B, int X, int Y) { return B.Canvas()->Pixels(X, Y); }

class Experiment : public ::testing::Test {
protected:
  void SetUp() override {
    Owner = std::make_unique<TComponent>(nullptr);
    Spectr = new TZAzuva(Owner.get());
    Spectr->SetBounds(0, 42, 481, 225);
    Spectr->SetMarginLeft(40);
    Spectr->SetDataColor(clNavy);
    Spectr->Scale1X()->SetRangeLow(5);
    Spectr->Scale1X()->SetRangeHigh(-0.2);
    SigNoise = new TZAzuva(Owner.get());
    SigNoise->SetBounds(0, 272, 337, 217);
    SigNoise->SetMarginLeft(40);
    SigNoise->Scale1X()->SetRangeHigh(1000);
    SigNoise->Scale1Y()->SetRangeHigh(50);
    NumSpec = new TRasterLab(Owner.get());
    SigNoiseLab = new TRasterLab(Owner.get());
    NumSpec->SetText("0.0");
    SigNoiseLab->SetText("0.0");
    Timer = new TTimer(Owner.get());
    Timer->SetInterval(10);
    Timer->SetEnabled(false);
    for (auto** B : {&Single, &Animation, &Next, &Restart}) *B = new TSpeedButton(Owner.get());
    Animation->SetGroupIndex(999);
    Animation->SetAllowAllUp(true);
    TExperimentControls Ctl;
    Ctl.RCSpectr = Spectr;
    Ctl.RCSigNoise = SigNoise;
    Ctl.RLabNumSpec = NumSpec;
    Ctl.RLabSigNoise = SigNoiseLab;
    Ctl.Timer1 = Timer;
    Ctl.SBSingleSteps = Single;
    Ctl.SBAnimation = Animation;
    Ctl.SBNext = Next;
    Ctl.SBRestart = Restart;
    E = std::make_unique<TAccumulationExperiment>(Ctl);
    E->ShowStep = [this] { ++StepsShown; };
  }
  void TearDown() override {
    E.reset();
    Owner.reset();
  }
  void Step() {
    E->AddSpectrum();
    E->UpdateSigNoise();
  }
  // Items of the last curve of the S/N chart in the given colour.
  std::vector<const TChartItem*> ItemsIn(TCustomZAzuva* C, TColor Color) {
    std::vector<const TChartItem*> R;
    for (int I = 0; I < C->ItemCount(); ++I)
      if (C->Items()[I].Color == Color) R.push_back(&C->Items()[I]);
    return R;
  }

  std::unique_ptr<TComponent> Owner;
  TZAzuva* Spectr = nullptr;
  TZAzuva* SigNoise = nullptr;
  TRasterLab* NumSpec = nullptr;
  TRasterLab* SigNoiseLab = nullptr;
  TTimer* Timer = nullptr;
  TSpeedButton *Single = nullptr, *Animation = nullptr, *Next = nullptr, *Restart = nullptr;
  std::unique_ptr<TAccumulationExperiment> E;
  int StepsShown = 0;
};

TEST_F(Experiment, ReferenceSpectrumBands) {
  // Each band's height at its centre; neighbours 0.1 apart add exp(-25) of theirs,
  // about 1e-11.
  struct Band {
    double Centre, Height, Neighbours;
  };
  const double Tail = std::exp(-25.0);
  const Band Bands[] = {
      {4.55, 0.4, 0.8 * Tail},         {4.45, 0.8, 0.8 * Tail},         {4.35, 0.4, 0.8 * Tail},
      {2.35, 0.05, 0.25 * Tail},       {2.25, 0.25, 0.55 * Tail},       {2.15, 0.5, 0.75 * Tail},
      {2.05, 0.5, 0.75 * Tail},        {1.95, 0.25, 0.55 * Tail},       {1.85, 0.05, 0.25 * Tail},
      {1.15, 0.5, 1.0 * Tail},         {1.05, 1.0, 1.0 * Tail},         {0.95, 0.5, 1.0 * Tail},
      {0, 0.3, 0},
  };
  for (const Band& B : Bands)
    EXPECT_NEAR(TAccumulationExperiment::ReferenceValue(B.Centre), B.Height + B.Neighbours, 1e-12) << B.Centre;
  // Where the noise is measured the reference is zero next to the bands' heights.
  E->InitReference();
  for (int I = 600; I <= 1600; ++I) ASSERT_LT(E->RefSpectrum[static_cast<size_t>(I)], 1e-17) << I;
  EXPECT_EQ(E->XValues[0], 5);
  EXPECT_NEAR(E->XValues[4000], -0.2, 1e-15);
  EXPECT_NEAR(E->XValues[1], 5 - 0.0013, 1e-15);
}

TEST_F(Experiment, ResetAndRestartStartWithOneSpectrum) {
  Timer->SetEnabled(true);
  E->ResetDemo();
  EXPECT_EQ(E->NumSpectra, 1);
  EXPECT_EQ(E->CurrentStep, 1);
  EXPECT_EQ(NumSpec->Text(), "1");
  EXPECT_EQ(SigNoiseLab->Text(), "1.5");
  EXPECT_FALSE(Timer->Enabled());
  EXPECT_FALSE(Restart->Visible());
  EXPECT_EQ(StepsShown, 1);
  for (int K = 0; K < 5; ++K) Step();
  EXPECT_EQ(NumSpec->Text(), "6");
  E->CurrentStep = 3;
  Animation->SetDown(true);
  E->SBRestartClick();
  EXPECT_EQ(E->NumSpectra, 1);
  EXPECT_EQ(E->CurrentStep, 3);
  EXPECT_EQ(NumSpec->Text(), "1");
  EXPECT_EQ(SigNoiseLab->Text(), "1.5");
  EXPECT_FALSE(Animation->Down());
  EXPECT_EQ(StepsShown, 1);
  EXPECT_EQ(SigNoise->LineWidth(), 3);
}

TEST_F(Experiment, CalibratedRatiosForSeveralSeeds) {
  for (uint64_t Seed : {1u, 42u, 20240613u, 987654321u}) {
    E->ResetDemo();
    E->Rng().SetSeed(Seed);
    std::map<int, std::string> Texts;
    for (int N = 2; N <= 40; ++N) {
      Step();
      Texts[N] = SigNoiseLab->Text();
    }
    EXPECT_EQ(Texts[9], "4.5") << Seed;
    EXPECT_EQ(Texts[25], "7.5") << Seed;
    EXPECT_EQ(Texts[36], "9.0") << Seed;
    // In between, the ratio follows the measured noise.
    EXPECT_NE(Texts[10], "4.5") << Seed;
  }
}

TEST_F(Experiment, TheCountStopsAt999) {
  E->ResetDemo();
  Timer->SetEnabled(true);
  for (int N = 2; N <= 998; ++N) Step();
  EXPECT_TRUE(Single->Enabled());
  EXPECT_TRUE(Timer->Enabled());
  Animation->SetDown(true);
  Step();
  EXPECT_EQ(E->NumSpectra, 999);
  EXPECT_EQ(NumSpec->Text(), "999");
  EXPECT_FALSE(Timer->Enabled());
  EXPECT_FALSE(Single->Enabled());
  EXPECT_FALSE(Animation->Enabled());
  EXPECT_TRUE(Animation->Down());   // keeps its pressed look
  E->SBRestartClick();
  EXPECT_TRUE(Single->Enabled());
  EXPECT_TRUE(Animation->Enabled());
}

TEST_F(Experiment, ThinnedDrawingOfTheAverage) {
  E->ResetDemo();
  // One move to (5, 0), then about 460 line items at the 1:1 span.
  ASSERT_GT(Spectr->ItemCount(), 1);
  EXPECT_EQ(Spectr->Items()[0].Kind, ikMoveTo);
  EXPECT_EQ(Spectr->Items()[0].X, 5);
  EXPECT_EQ(Spectr->Items()[0].Y, 0);
  EXPECT_EQ(Spectr->Items()[0].Color, clNavy);
  const int Lines = Spectr->ItemCount() - 1;
  EXPECT_GE(Lines, 455);
  EXPECT_LE(Lines, 465);
  EXPECT_NE(Spectr->Items()[1].X, 5);   // point 0 is not drawn at a positive span
  for (int I = 1; I <= Lines; ++I) ASSERT_EQ(Spectr->Items()[I].Kind, ikLineTo);
  // Zoomed in to about half the span, every fifth point is drawn.
  Spectr->Scale1X()->SetRangeLow(2.5);
  Step();
  EXPECT_EQ(Spectr->ItemCount() - 1, 800);
  // With a negative span every point is drawn, point 0 included.
  Spectr->Scale1X()->SetRangeLow(-0.2);
  Spectr->Scale1X()->SetRangeHigh(5);
  Step();
  EXPECT_EQ(Spectr->ItemCount(), 1 + 4001);
  EXPECT_EQ(Spectr->Items()[1].X, 5);
  EXPECT_DOUBLE_EQ(Spectr->Items()[1].Y, E->SumSpectrum[0] / E->NumSpectra);
}

TEST_F(Experiment, RangesAfterResetAndRestart) {
  E->ResetDemo();
  Spectr->SetLayerRanges(1, 4, 1, 0.2, 0.8);
  E->SBRestartClick();
  EXPECT_EQ(Spectr->Scale1X()->RangeLow(), 4);
  EXPECT_EQ(Spectr->Scale1X()->RangeHigh(), 1);
  EXPECT_EQ(Spectr->Scale1Y()->RangeLow(), 0.2);
  E->ResetDemo();
  EXPECT_EQ(Spectr->Scale1X()->RangeLow(), 5);
  EXPECT_EQ(Spectr->Scale1X()->RangeHigh(), -0.2);
  EXPECT_EQ(Spectr->Scale1Y()->RangeLow(), 0.2);
  EXPECT_EQ(Spectr->Scale1Y()->RangeHigh(), 0.8);
}

TEST_F(Experiment, SignalToNoiseChart) {
  E->ResetDemo();
  // Steps 1 to 3: only the grey reference curve (and the red move to (-1, 0)).
  const TColor Grey = RGB(160, 160, 160);
  EXPECT_EQ(ItemsIn(SigNoise, Grey).size(), 4001u);
  EXPECT_EQ(SigNoise->Items()[0].Kind, ikLineTo);   // no move first
  EXPECT_EQ(SigNoise->Items()[0].LineWidth, 1);
  EXPECT_DOUBLE_EQ(SigNoise->Items()[4000].X, 1000);
  EXPECT_DOUBLE_EQ(SigNoise->Items()[4000].Y, 1.5 * std::sqrt(1000.0));
  Step();
  std::vector<const TChartItem*> Red = ItemsIn(SigNoise, clRed);
  ASSERT_EQ(Red.size(), 1u);
  EXPECT_EQ(Red[0]->Kind, ikMoveTo);
  // Step 4 begins with a restart; every spectrum then adds one red segment.
  E->CurrentStep = 4;
  E->SBRestartClick();
  Red = ItemsIn(SigNoise, clRed);
  ASSERT_EQ(Red.size(), 2u);
  EXPECT_EQ(Red[0]->X, -1);
  EXPECT_EQ(Red[0]->Y, 0);
  EXPECT_EQ(Red[1]->Kind, ikLineTo);
  EXPECT_EQ(Red[1]->X, 1);
  EXPECT_DOUBLE_EQ(Red[1]->Y, 1.5);
  EXPECT_EQ(Red[1]->LineWidth, 3);
  Step();
  Step();
  EXPECT_EQ(ItemsIn(SigNoise, clRed).size(), 4u);
  EXPECT_EQ(ItemsIn(SigNoise, clRed).back()->X, 3);
}

TEST_F(Experiment, PictureOfBothCharts) {
  E->ResetDemo();
  E->Rng().SetSeed(7);
  E->CurrentStep = 4;
  E->SBRestartClick();
  for (int N = 2; N <= 60; ++N) Step();
  TBitmap Picture(484, 500);
  Picture.Canvas()->Brush()->SetColor(clBtnFace);
  Picture.Canvas()->FillRect(Rect(0, 0, 484, 500));
  Spectr->PaintTo(Picture.Canvas(), Spectr->Left(), Spectr->Top());
  SigNoise->PaintTo(Picture.Canvas(), SigNoise->Left(), SigNoise->Top());
  Picture.SaveToPng(std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/experiment-60-spectra.png");
  // The averaged spectrum's tallest band (height 1 at x = 1.05) rises above 0.7
  // there, and nowhere in the empty stretch between 4.2 and 2.9.
  auto NavyAbove = [&](double XFrom, double XTo, double Level) {
    int L, R, Top, Y;
    Spectr->WorldToPixel(1, XFrom, Level, L, Y);
    Spectr->WorldToPixel(1, XTo, 1.0, R, Top);
    int Count = 0;
    for (int Row = Top; Row < Y; ++Row)
      for (int X = L; X <= R; ++X) Count += PixelAt(Picture, Spectr->Left() + X, Spectr->Top() + Row) == clNavy;
    return Count;
  };
  EXPECT_GT(NavyAbove(1.1, 1.0, 0.7), 3);
  EXPECT_EQ(NavyAbove(4.2, 2.9, 0.3), 0);
}

TEST_F(Experiment, AFixedSeedRepeatsEveryExperimentAndTheHistoryFollowsTheCount) {
  // A run: reset, eight more spectra, a restart, five more. What it measured, and the
  // averaged spectrum at its end.
  auto Run = [this](uint64_t Seed) {
    E->FixSeed(Seed);
    E->ResetDemo();
    for (int I = 0; I < 8; ++I) {
      E->AddSpectrum();
      E->UpdateSigNoise();
    }
    E->SBRestartClick();
    for (int I = 0; I < 5; ++I) {
      E->AddSpectrum();
      E->UpdateSigNoise();
    }
    std::vector<double> Seen;
    for (const TSigNoisePoint& P : E->SigNoiseHistory()) Seen.push_back(P.SigNoise);
    for (size_t I = 0; I < TAccumulationExperiment::NumPoints; I += 97) Seen.push_back(E->AverageAt(I));
    return Seen;
  };
  const std::vector<double> First = Run(42);
  EXPECT_TRUE(E->SeedFixed());
  EXPECT_EQ(Run(42), First);
  EXPECT_NE(Run(43), First);
  // The history starts afresh with the restart: one entry per count, in order.
  ASSERT_EQ(E->SigNoiseHistory().size(), 6u);
  for (size_t I = 0; I < 6; ++I) EXPECT_EQ(E->SigNoiseHistory()[I].Spectra, static_cast<int32_t>(I + 1));
  EXPECT_DOUBLE_EQ(E->SigNoiseHistory()[0].SigNoise, 1.5);
  // The restart went on with the sequence instead of starting it again: its first
  // spectrum differs from the reset's.
  E->FixSeed(42);
  E->ResetDemo();
  const double AfterReset = E->SumSpectrum[700];
  E->SBRestartClick();
  EXPECT_NE(E->SumSpectrum[700], AfterReset);
}

} // namespace
} // namespace sumtrace
