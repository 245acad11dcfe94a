// One animation tick of the main window, headless: Timer1Timer adds a spectrum,
// measures it, redraws both charts, and the loop's paint brings both displays up to
// date and presents the window's back buffer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/app.h"
#include "platform/platform.h"
#include "platform/ui/Timer.h"

namespace sumtrace {
namespace {

// In step 4, the dearest step: every tick also adds a segment to the S/N chart, whose
// measured curve (a pen 3 pixels wide) grows to 990 segments before the experiment
// is restarted. The counters give the median and the 99th percentile of single ticks.
void BM_AnimationTick(benchmark::State& State) {
  Application->Initialize(wskHeadless);
  TForm1* Form = nullptr;
  Application->CreateForm(&Form);
  Form->Show();
  DriveExperiment(*Form, 4, 1);
  Application->PaintAll();
  std::vector<double> Micros;
  for (auto _ : State) {
    if (Form->NumSpectra() >= 990) {
      State.PauseTiming();
      Form->SBRestartClick(Form->SBRestart);
      Application->PaintAll();
      State.ResumeTiming();
    }
    const auto T0 = std::chrono::steady_clock::now();
    Form->Timer1Timer(Form->Timer1);
    Application->PaintAll();
    Micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - T0).count());
  }
  std::sort(Micros.begin(), Micros.end());
  if (!Micros.empty()) {
    State.counters["median_us"] = Micros[Micros.size() / 2];
    State.counters["p99_us"] = Micros[Micros.size() * 99 / 100];
  }
  delete Form;
  Application->ResetTerminated();
}
BENCHMARK(BM_AnimationTick)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sumtrace
