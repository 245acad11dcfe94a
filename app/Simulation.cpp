#include "app/Simulation.h"

#include <cmath>
#include <string>

#include "chart/ZAzuva.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "widgets/NumericHelpers.h"
#include "widgets/RasterLab.h"

namespace sumtrace {

namespace {
// The stretch of the spectrum without bands where the remaining noise is measured.
constexpr int NoiseFirst = 600;
constexpr int NoiseLast = 1600;
// Below this noise sum the ratio display keeps its text.
constexpr double NoiseFloor = 0.003;
} // namespace

TAccumulationExperiment::TAccumulationExperiment(const TExperimentControls& Controls) : FC(Controls) {
  // The history never grows past the count's limit: no allocation while spectra
  // are added.
  FHistory.reserve(MaxSpectra);
}

void TAccumulationExperiment::FixSeed(uint64_t Seed) {
  FRng.SetSeed(Seed);
  FSeedFixed = true;
}

void TAccumulationExperiment::Reseed() {
  if (!FSeedFixed) FRng.Randomize();
}

double TAccumulationExperiment::ReferenceValue(double X) {
  auto G = [X](double Centre) -> long double {
    const long double T = (X - Centre) / 0.02;
    return std::exp(-T * T);
  };
  // Bands in groups: a triplet, a sextet, a triplet and a single band; the terms are
  // added in this order.
  long double R = 0.8L * (0.5L * G(4.55) + G(4.45) + 0.5L * G(4.35));
  R += 0.5L * (0.1L * G(2.35) + 0.5L * G(2.25) + G(2.15) + G(2.05) + 0.5L * G(1.95) + 0.1L * G(1.85));
  R += 0.5L * G(1.15) + G(1.05) + 0.5L * G(0.95);
  R += 0.3L * G(0);
  return static_cast<double>(R);
}

void TAccumulationExperiment::InitReference() {
  TCustomZAzuva& SN = *FC.RCSigNoise;
  SN.ClearItems();
  for (int I = 0; I < NumPoints; ++I) {
    const double X = 5 - (I / 4000.0) * 5.2;
    XValues[static_cast<size_t>(I)] = X;
    RefSpectrum[static_cast<size_t>(I)] = ReferenceValue(X);
  }
  SN.SetLineWidth(1);
  SN.SetDataColor(RGB(160, 160, 160));
  // The curve starts at the pen's home, the top-left corner of the chart area.
  for (int I = 0; I < NumPoints; ++I) {
    const double Lo = SN.Scale1X()->RangeLow(), Hi = SN.Scale1X()->RangeHigh();
    const double T = Lo + (Hi - Lo) * (I / 4000.0);
    SN.LineToWorld(T, 1.5 * std::sqrt(T));
  }
  // Measured points are red lines of width 3 starting just left of the area.
  SN.SetDataColor(clRed);
  SN.MoveToWorld(-1, 0);
  SN.SetLineWidth(3);
}

void TAccumulationExperiment::ResetDemo() {
  FC.Timer1->SetEnabled(false);
  // The count is emptied before the buttons that add spectra are offered again
  // (nothing in between looks at it), so that the limit no longer holds them back.
  NumSpectra = 0;
  FC.RCSpectr->Scale1X()->SetRangeLow(5);
  FC.RCSpectr->Scale1X()->SetRangeHigh(-0.2);
  EnableAdding(FC.SBSingleSteps, true);
  EnableAdding(FC.SBAnimation, true);
  FC.SBNext->SetEnabled(true);
  FC.SBRestart->SetVisible(false);
  CurrentStep = 1;
  Reseed();
  FHistory.clear();
  SumSpectrum.fill(0);
  InitReference();
  AddSpectrum();
  UpdateSigNoise();
  if (ShowStep) ShowStep();
}

void TAccumulationExperiment::SBRestartClick() {
  FC.Timer1->SetEnabled(false);
  NumSpectra = 0;
  Reseed();
  FHistory.clear();
  EnableAdding(FC.SBAnimation, true);
  FC.SBAnimation->SetDown(false);
  EnableAdding(FC.SBSingleSteps, true);
  FC.RCSigNoise->SetLineWidth(1);
  InitReference();
  SumSpectrum.fill(0);
  AddSpectrum();
  UpdateSigNoise();
  FC.RCSigNoise->SetLineWidth(3);
}

void TAccumulationExperiment::AddSpectrum() {
  TCustomZAzuva& Sp = *FC.RCSpectr;
  const double Span = Sp.Scale1X()->RangeLow() - Sp.Scale1X()->RangeHigh();
  ++NumSpectra;
  Sp.ClearItems();
  Sp.MoveToWorld(5, 0);
  for (size_t I = 0; I < NumPoints; ++I) {
    const double V = RefSpectrum[I] + (0.5 - FRng.Random());
    SumSpectrum[I] += V;
  }
  // Only points more than 1/500 of the visible span apart are drawn; with a
  // negative span that is every point.
  const double MinGap = Span / 500;
  double Last = XValues[0];
  for (size_t I = 0; I < NumPoints; ++I) {
    if (std::fabs(Last - XValues[I]) > MinGap) {
      Sp.LineToWorld(XValues[I], SumSpectrum[I] / NumSpectra);
      Last = XValues[I];
    }
  }
  Sp.ShowChart();
  FC.RLabNumSpec->SetText(std::to_string(NumSpectra));
  if (!CanAddSpectra()) {
    // Full: nothing more is added until a reset or restart. The animation button
    // keeps its pressed look if it was down.
    FC.Timer1->SetEnabled(false);
    EnableAdding(FC.SBSingleSteps, false);
    EnableAdding(FC.SBAnimation, false);
  }
}

void TAccumulationExperiment::EnableAdding(TSpeedButton* Button, bool Enabled) {
  Button->SetEnabled(Enabled && CanAddSpectra());
}

void TAccumulationExperiment::UpdateSigNoise() {
  double NoiseSum = 0;
  for (int I = NoiseFirst; I <= NoiseLast; ++I) NoiseSum += std::fabs(SumSpectrum[static_cast<size_t>(I)] / NumSpectra);
  // Calibration: at 1, 9, 25 and 36 spectra the ratio is exactly 1.5·√n.
  switch (NumSpectra) {
    case 1: SignalRef = NoiseSum; break;
    case 9: SignalRef = 3 * NoiseSum; break;
    case 25: SignalRef = 5 * NoiseSum; break;
    case 36: SignalRef = 6 * NoiseSum; break;
    default: break;
  }
  const double SigNoise = 1.5 * SignalRef / NoiseSum;
  // One entry per count, the latest measurement of it.
  if (!FHistory.empty() && FHistory.back().Spectra == NumSpectra) FHistory.back().SigNoise = SigNoise;
  else FHistory.push_back({NumSpectra, SigNoise});
  if (std::fabs(NoiseSum) > NoiseFloor) FC.RLabSigNoise->SetText(FormatFixed(1, 1, SigNoise));
  // A ratio without noise has no place on the chart.
  if (CurrentStep >= 4 && std::isfinite(SigNoise)) FC.RCSigNoise->LineToWorld(NumSpectra, SigNoise);
  if (FC.RCSigNoise->Visible()) FC.RCSigNoise->ShowChart();
}

} // namespace sumtrace
