// The canvas's polyline path against cairo's on the same drawing: a 481 x 225
// picture filled white, a one-pixel frame, and a navy one-pixel polyline of N
// points spread evenly across the width at pseudo-random heights.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/Bitmap.h"

#ifdef SUMTRACE_HAVE_CAIRO
#include <cairo.h>
#endif

namespace {

using namespace sumtrace;

constexpr int PicW = 481, PicH = 225;

std::vector<TPoint> PolylinePoints(int N) {
  std::vector<TPoint> P(static_cast<size_t>(N));
  uint32_t Seed = 20240601u;   // fixed, so every run draws the same line
  for (int I = 0; I < N; ++I) {
    Seed = Seed * 1664525u + 1013904223u;
    const int X = N > 1 ? static_cast<int>(static_cast<int64_t>(I) * (PicW - 1) / (N - 1)) : 0;
    P[static_cast<size_t>(I)] = {X, static_cast<int>((Seed >> 8) % PicH)};
  }
  return P;
}

void BM_CanvasPolyline(benchmark::State& State) {
  const std::vector<TPoint> Points = PolylinePoints(static_cast<int>(State.range(0)));
  TBitmap B(PicW, PicH);
  TCanvas* C = B.Canvas();
  for (auto _ : State) {
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetWidth(1);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clWhite);
    C->FillRect(Rect(0, 0, PicW, PicH));
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(0, 0, PicW, PicH);
    C->Pen()->SetColor(clNavy);
    C->Polyline(Points);
    benchmark::DoNotOptimize(B.Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CanvasPolyline)->Arg(460)->Arg(4001);

#ifdef SUMTRACE_HAVE_CAIRO
void BM_PeerCairoPolyline(benchmark::State& State) {
  const std::vector<TPoint> Points = PolylinePoints(static_cast<int>(State.range(0)));
  cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, PicW, PicH);
  cairo_t* Cr = cairo_create(Surface);
  cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(Cr, 1.0);
  for (auto _ : State) {
    cairo_set_source_rgb(Cr, 1, 1, 1);
    cairo_paint(Cr);
    // Pixel centres lie at half coordinates in cairo.
    cairo_set_source_rgb(Cr, 0, 0, 0);
    cairo_rectangle(Cr, 0.5, 0.5, PicW - 1, PicH - 1);
    cairo_stroke(Cr);
    cairo_set_source_rgb(Cr, 0, 0, 0.5);
    cairo_move_to(Cr, Points[0].X + 0.5, Points[0].Y + 0.5);
    for (size_t I = 1; I < Points.size(); ++I) cairo_line_to(Cr, Points[I].X + 0.5, Points[I].Y + 0.5);
    cairo_stroke(Cr);
    cairo_surface_flush(Surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(Surface));
    benchmark::ClobberMemory();
  }
  cairo_destroy(Cr);
  cairo_surface_destroy(Surface);
}
BENCHMARK(BM_PeerCairoPolyline)->Arg(460)->Arg(4001);
#endif

} // namespace

BENCHMARK_MAIN();
