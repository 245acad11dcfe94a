// Ticks and labels of calendar axes: axis values are day numbers, and ticks fall on
// years, months, days, hours, minutes, seconds or 10-millisecond units.

#include <algorithm>
#include <cmath>

#include "widgets/DateTimeFormat.h"
#include "widgets/Scale.h"
#include "widgets/ScaleLabels.h"

namespace sumtrace {

namespace {

// Calendar walks end at the range's end plus this much (a rounding allowance).
constexpr double EndAllowance = 1e-8;
// Ticks this close before RangeLow still count as inside the range.
constexpr double StartAllowance = 1e-9;

// Day numbers carry rounding errors: a range of one hour cut in three is a hair
// below 20 minutes. Limits and steps are compared with this relative allowance.
constexpr double Slack = 1 + 1e-9;

// The largest step of the list (largest first) not above A, else the last (smallest).
template <size_t N>
int LargestStepNotAbove(const int (&Steps)[N], double A) {
  // Steps run largest first, so the first that fits is the largest; Slack lets an A a rounding
  // error below a step still take it. With {6, 4, 3, 2, 1}, A = 3.5 gives 3 and A = 0.4 gives 1.
  for (int S : Steps)
    if (S <= A * Slack) return S;
  return Steps[N - 1];
}

// Keeps the remainder in 0..B-1 when A is negative, so negative day numbers stay on the same grid:
// FloorMod(-3, 7) is 4, where -3 % 7 is -3.
long long FloorMod(long long A, long long B) {
  const long long M = A % B;
  return M < 0 ? M + B : M;
}

// The long and short steps of the time-of-day levels, in units of the level.
struct TDayPartRow {
  double UnitsPerDay;
  // Long[I] and Short[I] are chosen together; each Short divides its Long, so a walk in short
  // steps lands on every long tick.
  int Long[6];
  int Short[6];
};

constexpr TDayPartRow DayPartRows[] = {
    {24, {1, 2, 3, 6, 8, 12}, {1, 1, 1, 2, 2, 3}},                       // hours
    {1440, {1, 2, 5, 10, 20, 30}, {1, 1, 1, 2, 5, 10}},                  // minutes
    {86400, {1, 2, 5, 10, 20, 30}, {1, 1, 1, 2, 5, 10}},                 // seconds
    {8640000, {1, 2, 5, 10, 20, 50}, {1, 1, 1, 5, 10, 10}},              // 10 milliseconds
};

} // namespace

void TScale::DrawDateTimeTicks() {
  const double Low = FRangeLow, High = FRangeHigh;
  if (!(High >= Low && Low >= MinDayNumber && High <= 3000000)) {
    DrawAxisMessage({"invalid", "DateTime", "scale"}, "invalid DateTime scale");
    return;
  }
  // The granularity follows the range per interval; only vertical scales go down to
  // 10-millisecond units.
  const double R = (High - Low) / FMinTicks;
  const bool Vertical = !Horizontal();
  const auto UpTo = [R](double Limit) { return R <= Limit * Slack; };
  if (UpTo(1.0 / 8640000) || (!Vertical && UpTo(1.0 / 86400))) {
    DrawAxisMessage({"DateTime", "range is", "below 1", "second"}, "DateTime range is below 1 second");
    return;
  }
  // Limits are tested smallest first, so each branch takes the ranges above the previous limit;
  // months take 30 to 366 days per interval, and years take anything more.
  if (UpTo(1.0 / 86400))
    DrawTimeOfDayTicks(dlCentiseconds, R);
  else if (UpTo(60.0 / 86400))
    DrawTimeOfDayTicks(dlSeconds, R);
  else if (UpTo(0.041667))
    DrawTimeOfDayTicks(dlMinutes, R);
  else if (UpTo(1))
    DrawTimeOfDayTicks(dlHours, R);
  else if (UpTo(30))
    DrawDayTicks();
  else if (!UpTo(366))
    DrawYearTicks();
  else
    DrawMonthTicks();
}

void TScale::DrawYearTicks() {
  const double Low = FRangeLow, High = FRangeHigh;
  // A, the years per interval, is rounded down to 1, 2 or 5 times a power of ten: 40 years with
  // MinTicks 3 gives A = 13.3, P = 1.33, F = 1, Y = 10; A = 30 gives F = 2, Y = 20.
  const double A = std::max(1.0, (High - Low) / 365.25 / FMinTicks);
  const double E = std::log10(A);
  const double P = std::pow(10.0, E - std::trunc(E));
  const int F = P < 2 ? 1 : (P < 5 ? 2 : 5);
  const int Y = std::max(1, static_cast<int>(std::llround(std::pow(10.0, std::trunc(E)) * F)));
  int Step = Y;
  // Short ticks halve a long interval, or cut it in five when F is 5: Y = 10 gives a tick every 5
  // years, labelled every 10.
  if (FShortTicks && Y > 1) Step = std::max(1, static_cast<int>(std::llround(Y / (F == 5 ? 5.0 : 2.0))));
  int Year = YearOf(Low);
  // The walk starts at the first New Year at or after Low, raised to a multiple of Step.
  if (Low > static_cast<double>(EncodeDate(Year, 1, 1))) ++Year;
  Year = (Year + Step - 1) / Step * Step;
  for (; Year <= 9999; Year += Step) {
    const double V = static_cast<double>(EncodeDate(Year, 1, 1));
    if (V > High + EndAllowance) break;
    const bool Long = Year % Y == 0;
    const int Pos = DrawTick(V, Long ? LongTickLength() : ShortTickLength);
    ListTick(V);
    if (!Long) continue;
    DrawTickLabel(Pos, YearLabel(Year, FDateFormat->YearLength()), true);
    FireTickDrawn(V, Pos);
  }
}

void TScale::DrawMonthTicks() {
  const double Low = FRangeLow, High = FRangeHigh;
  static constexpr int Steps[] = {6, 4, 3, 2, 1};
  // The argument is months per interval: a 365-day range with MinTicks 3 gives 4.0, so Step is 4.
  const int Step = LargestStepNotAbove(Steps, (High - Low) / 30.4375 / FMinTicks);
  int Year, Month, Day;
  DecodeDate(static_cast<int64_t>(std::floor(Low)), Year, Month, Day);
  // Without short ticks the walk starts on a month with Month % Step == 1; from November with Step
  // 4 it reaches 13, which the next lines turn into January of the next year.
  if (!FShortTicks && Step > 1)
    while (Month % Step != 1) ++Month;
  if (Month > 12) {
    Month -= 12;
    ++Year;
  }
  const int Increment = FShortTicks ? 1 : Step;
  const std::string Pattern = MonthLabelPattern(*FDateFormat);
  for (int Guard = 0; Guard < 100000; ++Guard) {
    const double V = static_cast<double>(EncodeDate(Year, Month, 1));
    if (V > High + EndAllowance) break;
    // The walk starts on the first of Low's month, which may lie before Low and is then skipped.
    if (V >= Low - StartAllowance) {
      const bool Long = !(FShortTicks && Step > 1 && Month % Step != 1);
      const int Pos = DrawTick(V, Long ? LongTickLength() : ShortTickLength);
      ListTick(V);
      if (Long) {
        DrawTickLabel(Pos, DateTimeText(Pattern, V), true);
        FireTickDrawn(V, Pos);
      }
    }
    Month += Increment;
    if (Month > 12) {
      Month -= 12;
      ++Year;
    }
  }
}

void TScale::DrawDayTicks() {
  const double Low = FRangeLow, High = FRangeHigh;
  static constexpr int Steps[] = {28, 14, 7, 3, 2, 1};
  const int Step = LargestStepNotAbove(Steps, (High - Low) / FMinTicks);
  const double NewYear = static_cast<double>(EncodeDate(YearOf(Low), 1, 1));
  // Start is the last multiple of Step days from New Year at or before Low: Step 7 with Low ten
  // days in gives New Year + 7. Phase keeps that grid as a remainder, which marks the long ticks
  // among the daily or weekly short ones.
  const double Start = NewYear + std::floor((Low - NewYear) / Step) * Step;
  const long long Phase = FloorMod(std::llround(Start), Step);
  // Short ticks are weekly for steps of 14 and 28 days and daily otherwise; both divide Step.
  const int Increment = FShortTicks ? (Step >= 14 ? 7 : 1) : Step;
  const std::string Pattern = DayLabelPattern(*FDateFormat);
  for (int I = 0; I < 100000; ++I) {
    const double V = Start + static_cast<double>(I) * Increment;
    if (V > High + EndAllowance) break;
    if (V < Low - StartAllowance) continue;
    const bool Long = !FShortTicks || FloorMod(std::llround(V), Step) == Phase;
    const int Pos = DrawTick(V, Long ? LongTickLength() : ShortTickLength);
    ListTick(V);
    if (!Long) continue;
    DrawTickLabel(Pos, DateTimeText(Pattern, V), true);
    FireTickDrawn(V, Pos);
  }
}

void TScale::DrawTimeOfDayTicks(int Level, double DayFraction) {
  const double Low = FRangeLow, High = FRangeHigh;
  const TDayPartRow& Row = DayPartRows[Level];
  const double U = Row.UnitsPerDay;
  int Index = 0;
  // Takes the largest long step not above the interval in units, else index 0: 15 minutes on the
  // minutes level gives Long 10 and Short 2.
  for (int I = 5; I >= 0; --I) {
    if (Row.Long[I] <= DayFraction * U * Slack) {
      Index = I;
      break;
    }
  }
  const long long LongStep = Row.Long[Index], ShortStep = Row.Short[Index];
  // Positions count in units from midnight of RangeLow's day.
  const double Midnight = std::floor(Low);
  const double LowUnits = (Low - Midnight) * U;
  // This is the first long position at or after Low. With short ticks it is then stepped back to
  // at or before Low, so the short ticks ahead of it are drawn: Low 08:07 with steps 10 and 2
  // gives 490, then 486.
  long long Start = static_cast<long long>(std::ceil(LowUnits / LongStep - 1e-6)) * LongStep;
  if (FShortTicks)
    while (static_cast<double>(Start) > LowUnits) Start -= ShortStep;
  const long long Increment = FShortTicks ? ShortStep : LongStep;

  const auto DayPart = static_cast<TDayPartLevel>(Level);
  const std::string TimePattern = TimeLabelPattern(*FDateFormat, DayPart);
  const std::string DatePattern = DateBesideTimePattern(*FDateFormat);
  const TDateForTime DateMode = FDateFormat->DateForTime();
  bool DateWritten = false;
  int LastDay = 0;
  for (long long N = Start, Guard = 0; Guard < 100000; N += Increment, ++Guard) {
    const double V = Midnight + static_cast<double>(N) / U;
    if (V > High + EndAllowance) break;
    if (V < Low - StartAllowance) continue;
    const double Steps = static_cast<double>(N) / static_cast<double>(LongStep);
    // A tick is long where N is a whole number of long steps from midnight.
    const bool Long = !FShortTicks || std::fabs(Steps - std::nearbyint(Steps)) < 0.1;
    const int Pos = DrawTick(V, Long ? LongTickLength() : ShortTickLength);
    ListTick(V);
    if (!Long) continue;
    DrawTickLabel(Pos, DateTimeText(TimePattern, V), true);
    int Y, M, D, H, Mi, S, Ms;
    DecodeDateTime(V, Y, M, D, H, Mi, S, Ms);
    bool WithDate = false;
    // With dtOnePerDay the date goes one line outside at the first labelled tick and wherever the
    // day of month changes; with dtAllTicks it goes at every labelled tick; with dtOnePezAzuva it
    // goes only at the first.
    switch (DateMode) {
      case dtOnePezAzuva: WithDate = !DateWritten; break;
      case dtOnePerDay: WithDate = !DateWritten || D != LastDay; break;
      case dtAllTicks: WithDate = true; break;
      default: break;
    }
    if (WithDate) {
      DrawTickLabel(Pos, DateTimeText(DatePattern, V), true, 1);
      DateWritten = true;
      LastDay = D;
    }
    FireTickDrawn(V, Pos);
  }
}

} // namespace sumtrace
