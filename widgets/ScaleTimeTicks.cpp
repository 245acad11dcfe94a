// Ticks and labels of time axes: axis values are seconds, labels times of day.

#include <cmath>

#include "widgets/Scale.h"
#include "widgets/ScaleLabels.h"

namespace sumtrace {

namespace {

struct TTimeStep {
  double Seconds;
  int ShortIntervals;
};

constexpr TTimeStep TimeSteps[] = {
    {0.001, 5}, {0.002, 4}, {0.005, 5}, {0.01, 5}, {0.02, 4}, {0.05, 5}, {0.1, 5},
    {0.2, 4},   {0.5, 5},   {1, 5},     {2, 4},    {5, 5},    {10, 5},   {20, 4},
    {30, 6},    {60, 6},    {120, 6},   {180, 6},  {300, 5},  {600, 5},  {1200, 6},
    {1800, 6},  {3600, 6},  {7200, 4},  {14400, 4}, {21600, 6}, {43200, 6}, {86400, 6},
};
constexpr int NumTimeSteps = sizeof(TimeSteps) / sizeof(TimeSteps[0]);

// Tolerance factor that keeps ticks on the range ends despite rounding errors.
constexpr double K = 0.999999999;

// A range end moved outwards by the tolerance, Outwards being the direction away
// from the range (-1 below it, +1 above it).
double Widen(double Value, double Outwards) {
  const bool Grow = (Value >= 0) == (Outwards > 0);
  return Grow ? Value / K : Value * K;
}

} // namespace

bool TScale::DrawTimeTicks() {
  const double Low = FRangeLow, High = FRangeHigh;
  const double R = std::fabs(High - Low) / FMinTicks;
  int Index = -1;
  for (int I = NumTimeSteps - 1; I >= 0; --I) {
    if (TimeSteps[I].Seconds <= R) {
      Index = I;
      break;
    }
  }
  // A day or more per interval, or less than a millisecond: numeric labels instead.
  if (Index < 0 || Index == NumTimeSteps - 1) return false;

  const double D = High >= Low ? 1 : -1;
  const double T = D * TimeSteps[Index].Seconds;
  const double Short = T / TimeSteps[Index].ShortIntervals;
  // The walk starts on the last whole step at or before RangeLow in the walking
  // direction, so that the short ticks before the first long one are drawn too.
  const double First = std::floor(Low / T / K) * T;
  const double L = Widen(Low, -D), U = Widen(High, D);
  const long long Count = static_cast<long long>(std::fabs((High - First) / Short)) + 5;
  const bool WithMilliseconds = TimeSteps[Index].Seconds < 1;
  for (long long I = 0; I <= Count && I <= 100000; ++I) {
    const double V = First + static_cast<double>(I) * Short;
    if (!(D * V >= D * L && D * V <= D * U)) continue;
    const bool Long = std::fabs(V / T - std::nearbyint(V / T)) < 0.01;
    if (FShortTicks) {
      DrawTick(V, ShortTickLength);
      ListTick(V);
    }
    if (!Long) continue;
    const int Pos = DrawTick(V, LongTickLength());
    if (!FShortTicks) ListTick(V);
    if (FLabelType != ftNoFigs) DrawTickLabel(Pos, SecondsText(V, WithMilliseconds), true);
    FireTickDrawn(V, Pos);
  }
  return true;
}

} // namespace sumtrace
