// Painting of the dot-matrix display: the main window repaints both of its displays on
// every 10 ms animation tick.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/platform.h"
#include "widgets/widgets.h"

namespace sumtrace {
namespace {

// The main window's display: 129 x 37, dot size 2, spacing 1, built-in font, lowered
// frame, automatic height and centring, raster mode.
void SetUpMainWindowDisplay(TRasterLab& Lab) {
  Lab.SetBounds(344, 352, 129, 37);
  Lab.SetColorDotOn(clWhite);
  Lab.SetColorDotOff(clNavy);
  Lab.SetCharBlockMode(rdbmRaster);
  Lab.SetDotSize(2);
  Lab.SetPosY(2);
  Lab.SetAutoHeight(true);
  Lab.SetAutoCenter(true);
}

// One painting of the display, off-screen picture and copy.
void BM_RasterLabPaint(benchmark::State& State) {
  TRasterLab Lab(nullptr);
  SetUpMainWindowDisplay(Lab);
  Lab.SetText("123.4");
  TBitmap Target(Lab.Width(), Lab.Height());
  for (auto _ : State) {
    Lab.PaintTo(Target.Canvas(), 0, 0);
    benchmark::DoNotOptimize(Target.Bits());
  }
}
BENCHMARK(BM_RasterLabPaint)->Unit(benchmark::kMicrosecond);

// What an animation tick does to a display: a new text, centred and painted at once.
void BM_RasterLabSetText(benchmark::State& State) {
  TRasterLab Lab(nullptr);
  SetUpMainWindowDisplay(Lab);
  TBitmap Target(Lab.Width(), Lab.Height());
  Lab.PaintTo(Target.Canvas(), 0, 0);   // gives the display its surface
  int N = 0;
  for (auto _ : State) {
    Lab.SetText(std::to_string(100 + N++ % 900) + ".0");
    benchmark::DoNotOptimize(Lab.RenderedWidth());
  }
}
BENCHMARK(BM_RasterLabSetText)->Unit(benchmark::kMicrosecond);

// The default 400 x 68 display with a long scrolling text in rdbmOn.
void BM_RasterLabPaintScrolling(benchmark::State& State) {
  TRasterLab Lab(nullptr);
  Lab.SetText("Signal to noise: the ratio grows with the square root of the number of spectra");
  Lab.SetScrollLoop(true);
  TBitmap Target(Lab.Width(), Lab.Height());
  for (auto _ : State) {
    Lab.PaintTo(Target.Canvas(), 0, 0);
    benchmark::DoNotOptimize(Target.Bits());
  }
}
BENCHMARK(BM_RasterLabPaintScrolling)->Unit(benchmark::kMicrosecond);

// Rasterising a platform font, done once whenever the font changes.
void BM_RasterLabRasterizeFont(benchmark::State& State) {
  TFont Font;
  Font.SetName("Arial");
  Font.SetHeight(-16);
  TDotFont Dots;
  for (auto _ : State) {
    RasterizeDotFont(Dots, Font);
    benchmark::DoNotOptimize(Dots.GlyphRows);
  }
}
BENCHMARK(BM_RasterLabRasterizeFont)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sumtrace
