#pragma once
// The accumulation experiment of the main window: a noise-free reference spectrum
// of 4001 points, noisy copies of it added up one at a time, the running average
// drawn in the spectrum chart, and the signal-to-noise ratio measured from the
// noise left in the average.
//
// The experiment works on the main window's own components; the window creates
// them (from its stored layout) and hands them over, and keeps the step workflow,
// which the experiment reaches through ShowStep.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/os/Random.h"

namespace sumtrace {

class TCustomZAzuva;
class TRasterLab;
class TSpeedButton;
class TTimer;

// The components of the main window the experiment works on.
struct TExperimentControls {
  TCustomZAzuva* RCSpectr = nullptr;     // the averaged spectrum
  TCustomZAzuva* RCSigNoise = nullptr;   // S/N against the number of spectra
  TRasterLab* RLabNumSpec = nullptr;     // dot-matrix display of the count
  TRasterLab* RLabSigNoise = nullptr;    // dot-matrix display of the ratio
  TTimer* Timer1 = nullptr;              // the animation timer
  TSpeedButton* SBSingleSteps = nullptr; // Add Spectrum
  TSpeedButton* SBAnimation = nullptr;
  TSpeedButton* SBNext = nullptr;
  TSpeedButton* SBRestart = nullptr;
};

// One measurement of the signal-to-noise ratio: after Spectra spectra, SigNoise.
struct TSigNoisePoint {
  int32_t Spectra = 0;
  double SigNoise = 0;
};

class TAccumulationExperiment {
public:
  static constexpr int NumPoints = 4001;
  // The count stops here: the timer and the buttons that add spectra are disabled.
  static constexpr int MaxSpectra = 999;

  explicit TAccumulationExperiment(const TExperimentControls& Controls);

  // The reference spectrum at x: thirteen Gaussian bands of width 0.02.
  static double ReferenceValue(double X);

  // Fills XValues and RefSpectrum and draws the S/N chart's reference curve 1.5·√n.
  void InitReference();
  // A fresh experiment at explanation step 1 (also restores the spectrum chart's
  // horizontal range).
  void ResetDemo();
  // A fresh experiment without changing the step or the spectrum chart's ranges.
  void SBRestartClick();
  // Adds one noisy spectrum to the sums and redraws the average.
  void AddSpectrum();
  // Measures the noise left in the average and shows the signal-to-noise ratio.
  void UpdateSigNoise();

  // Whether another spectrum may be added: the count stops at MaxSpectra until a
  // reset or restart empties it.
  bool CanAddSpectra() const { return NumSpectra < MaxSpectra; }
  // Enables or disables one of the two buttons that add spectra (Add Spectrum and
  // Animation). Every change of their Enabled state goes through here, so that the
  // count's limit is kept in this one place: while the count stands at MaxSpectra a
  // button stays disabled, whichever step or handler asks for it.
  void EnableAdding(TSpeedButton* Button, bool Enabled);

  int32_t NumSpectra = 0;
  uint16_t CurrentStep = 1;
  std::array<double, NumPoints> XValues{};
  std::array<double, NumPoints> RefSpectrum{};
  std::array<double, NumPoints> SumSpectrum{};
  double SignalRef = 0;

  // Shows the page of CurrentStep (the main window's step workflow).
  std::function<void()> ShowStep;

  // Every ratio measured since the last reset or restart, one per count, in order.
  const std::vector<TSigNoisePoint>& SigNoiseHistory() const { return FHistory; }
  // The averaged spectrum at point I (0..NumPoints-1).
  double AverageAt(size_t I) const { return NumSpectra > 0 ? SumSpectrum[I] / NumSpectra : 0; }

  // Fixes the noise for a repeatable run: the generator is seeded with Seed now, and
  // resets and restarts go on with its sequence instead of seeding from the clock,
  // so that the same seed and the same steps give the same spectra and ratios.
  void FixSeed(uint64_t Seed);
  bool SeedFixed() const { return FSeedFixed; }

  // The noise source; reseeded from the clock at every reset and restart unless the
  // seed is fixed (tests also seed it afterwards for repeatable runs).
  TRandomGenerator& Rng() { return FRng; }
  const TExperimentControls& Controls() const { return FC; }

private:
  // A new experiment's noise: from the clock, or the fixed sequence going on.
  void Reseed();
  TExperimentControls FC;
  TRandomGenerator FRng;
  bool FSeedFixed = false;
  std::vector<TSigNoisePoint> FHistory;
};

} // namespace sumtrace
