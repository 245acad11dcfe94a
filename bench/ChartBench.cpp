// The chart and the experiment on the animation's hot path: one spectrum added and
// measured, the quick repaint of the spectrum chart, and a full paint of the
// signal-to-noise chart with its 4001-point reference curve.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/Simulation.h"
#include "chart/chart.h"
#include "platform/platform.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "widgets/RasterLab.h"

namespace sumtrace {
namespace {

// The main window's parts the experiment works on, with the charts' settings.
struct TBenchWindow {
  TBenchWindow() {
    Spectr = new TZAzuva(&Owner);
    Spectr->SetBounds(0, 42, 481, 225);
    Spectr->SetMarginLeft(40);
    Spectr->SetDataColor(clNavy);
    Spectr->Scale1X()->SetRangeLow(5);
    Spectr->Scale1X()->SetRangeHigh(-0.2);
    Spectr->Scale1Y()->SetShortTicks(false);
    SigNoise = new TZAzuva(&Owner);
    SigNoise->SetBounds(0, 272, 337, 217);
    SigNoise->SetMarginLeft(40);
    SigNoise->SetChartColor(clSilver);
    SigNoise->Scale1X()->SetRangeHigh(1000);
    SigNoise->Scale1Y()->SetRangeHigh(50);
    TExperimentControls C;
    C.RCSpectr = Spectr;
    C.RCSigNoise = SigNoise;
    C.RLabNumSpec = new TRasterLab(&Owner);
    C.RLabSigNoise = new TRasterLab(&Owner);
    C.Timer1 = new TTimer(&Owner);
    C.Timer1->SetEnabled(false);
    C.SBSingleSteps = new TSpeedButton(&Owner);
    C.SBAnimation = new TSpeedButton(&Owner);
    C.SBNext = new TSpeedButton(&Owner);
    C.SBRestart = new TSpeedButton(&Owner);
    Experiment = std::make_unique<TAccumulationExperiment>(C);
  }
  TComponent Owner{nullptr};
  TZAzuva* Spectr = nullptr;
  TZAzuva* SigNoise = nullptr;
  std::unique_ptr<TAccumulationExperiment> Experiment;
};

// AddSpectrum and UpdateSigNoise without drawing: the charts have no window.
void BM_AddSpectrumUpdate(benchmark::State& State) {
  TBenchWindow W;
  W.Experiment->ResetDemo();
  for (auto _ : State) {
    if (W.Experiment->NumSpectra >= 990) {
      State.PauseTiming();
      W.Experiment->SBRestartClick();
      State.ResumeTiming();
    }
    W.Experiment->AddSpectrum();
    W.Experiment->UpdateSigNoise();
  }
}
BENCHMARK(BM_AddSpectrumUpdate)->Unit(benchmark::kMicrosecond);

// ShowChart of the spectrum chart with one averaged spectrum (about 460 segments).
void BM_SpectrumShowChart(benchmark::State& State) {
  TBenchWindow W;
  W.Spectr->HandleNeeded();
  W.Experiment->ResetDemo();
  W.Spectr->Paint();
  for (auto _ : State) W.Spectr->ShowChart();
  State.counters["items"] = W.Spectr->ItemCount();
}
BENCHMARK(BM_SpectrumShowChart)->Unit(benchmark::kMicrosecond);

// A full paint of the S/N chart: face, axes, and the 4001-point reference curve.
void BM_SigNoisePaint(benchmark::State& State) {
  TBenchWindow W;
  W.SigNoise->HandleNeeded();
  W.Experiment->ResetDemo();
  for (auto _ : State) W.SigNoise->Paint();
  State.counters["items"] = W.SigNoise->ItemCount();
}
BENCHMARK(BM_SigNoisePaint)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sumtrace
