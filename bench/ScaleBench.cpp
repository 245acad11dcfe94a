// The projector scale's cost: the main window's whole client area (484 x 592)
// presented as blocks of N x N pixels, as the window system does for every frame
// it shows at scale N (an animation tick presents less: the two charts and the
// displays).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gfx/BlockScale.h"
#include "platform/platform.h"

namespace sumtrace {
namespace {

void BM_ScaledPresent(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  TBitmap Window(484, 592);
  for (int Y = 0; Y < Window.Height(); ++Y)
    for (int X = 0; X < Window.Width(); ++X) Window.ScanLine(Y)[X] = static_cast<uint32_t>(X * 2654435761u + Y);
  std::vector<uint32_t> Screen(static_cast<size_t>(484 * N) * static_cast<size_t>(592 * N));
  for (auto _ : State) {
    DrawScaledBlocks(Window, Rect(0, 0, 484, 592), N, Screen.data(), static_cast<size_t>(484 * N), 484 * N, 592 * N);
    benchmark::DoNotOptimize(Screen.data());
    benchmark::ClobberMemory();
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Screen.size()) * 4);
}
BENCHMARK(BM_ScaledPresent)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sumtrace
