// Ticks and labels of numeric axes: linear ones with steps of 1, 2 or 5 times a power
// of ten, and logarithmic ones with a tick per decade (and at 2 and 5, with unlabelled
// ticks between, when there are few decades).

#include <cmath>

#include "widgets/NumericHelpers.h"
#include "widgets/Scale.h"
#include "widgets/ScaleLabels.h"

namespace sumtrace {

namespace {

// Walks of more ticks than this are broken off: no axis can show them apart.
constexpr int MaxWalk = 100000;

// Tolerance factor of the logarithmic rules.
constexpr double K = 0.999999999;

} // namespace

void TScale::DrawNumericTicks() {
  if (FLogarithmic)
    DrawLogTicks();
  else
    DrawLinearTicks();
}

std::string TScale::NumericLabel(int Index, double Value, int Decimals) const {
  if (FLabelType == ftUserText) return UserTickItem(FUserTickText, Index);
  const double Span = std::fabs(FRangeHigh - FRangeLow);
  std::string Text;
  // A tick a rounding error away from zero is zero; on wide ranges it is written
  // plainly instead of in the exponent form of its neighbours.
  if (std::fabs(Value / (FRangeHigh - FRangeLow)) < 1e-14) {
    Value = 0;
    if (Span > 100000) Text = Decimals != 0 ? "0.0" : "0";
  }
  if (Text.empty()) Text = FormatTickLabel(Decimals, Value);
  return DecorateLabel(FScaleInscript, Text.substr(0, 14));
}

void TScale::DrawLinearTicks() {
  const double Low = FRangeLow, High = FRangeHigh;
  const extended D = High > Low ? 1 : -1;
  extended First = 0, Step = 0;
  uint16_t Sub = 1;
  CalcTickStep(FMinTicks, Low, High, First, Step, Sub);
  if (Step == 0) return;

  if (FShortTicks) {
    // Short ticks from one step before the first long tick; they fall on the long
    // ticks too, which are drawn over them.
    const extended T = Step / Sub;
    const extended Start = First - Step;
    for (int I = 0; I < MaxWalk; ++I) {
      const extended V = Start + I * T;
      if (D * V >= D * Low) {
        DrawTick(static_cast<double>(V), ShortTickLength);
        ListTick(static_cast<double>(V));
      }
      if (!(D * (Start + (I + 1) * T - High) <= 0.001L * std::fabs(T))) break;
    }
  }

  const int Decimals = (FDecPlaces == -2 || FDecPlaces == -3) ? AutoDecimals(Low, High) : FDecPlaces;
  for (int J = 0; J < MaxWalk; ++J) {
    const extended V = First + J * Step;
    if (!(D * (V - High) <= 0.001L * std::fabs(Step))) break;
    const double Value = static_cast<double>(V);
    const int Pos = DrawTick(Value, LongTickLength());
    if (!FShortTicks) ListTick(Value);
    if (FLabelType != ftNoFigs) DrawTickLabel(Pos, NumericLabel(J + 1, Value, Decimals), false);
    FireTickDrawn(Value, Pos);
  }
}

void TScale::DrawLogTicks() {
  const double Low = std::min(FRangeLow, FRangeHigh);
  const double High = std::max(FRangeLow, FRangeHigh);
  // A logarithm has no ticks for a range that reaches zero (or beyond a number).
  if (!(Low > 0) || !std::isfinite(High)) return;
  const double Decades = std::fabs(std::log10(FRangeHigh / FRangeLow));
  if (Decades < 1) {
    DrawLinearTicks();
    return;
  }
  const int Decimals = FDecPlaces == -2 ? LogDecimals(Low, High) : FDecPlaces;
  const bool FewDecades = FMinTicks > Decades + 0.5;
  const double FirstExp = std::floor(std::log10(Low * K));
  int Labelled = 0;
  for (int E = 0; E < MaxWalk; ++E) {
    const double Decade = std::pow(10.0, FirstExp + E);
    if (!(High >= K * Decade)) break;
    for (int F = 1; F <= 9; ++F) {
      const bool Long = F == 1 || (FewDecades && (F == 2 || F == 5));
      const bool Short = !Long && FewDecades && FShortTicks;
      if (!Long && !Short) continue;
      const double V = F * Decade;
      if (!(V > Low * K && V < High / K)) continue;
      const int Length = Horizontal() ? (Long ? LongTickLength() : ShortTickLength) : 6;
      const int Pos = DrawTick(V, Length);
      ListTick(V);
      if (!Long) continue;
      ++Labelled;
      if (FLabelType != ftNoFigs) {
        std::string Text;
        if (FLabelType == ftUserText) {
          Text = UserTickItem(FUserTickText, Labelled);
        } else {
          if (FDecPlaces == -3) {
            // Decade exponents only; the 2 and 5 ticks stay unlabelled.
            if (F == 1) Text = std::to_string(static_cast<long long>(std::nearbyint(std::log10(Decade))));
          } else {
            Text = FormatTickLabel(Decimals, V).substr(0, 14);
            if (FDecPlaces == -2) Text = TrimFractionZeros(Text);
          }
          Text = DecorateLabel(FScaleInscript, Text);
        }
        DrawTickLabel(Pos, Text, false);
      }
      FireTickDrawn(V, Pos);
    }
  }
}

} // namespace sumtrace
