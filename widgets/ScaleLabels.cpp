/*
 * Turns axis settings and tick values into label texts: number formats with automatic decimals,
 * items of a '|' list, inscriptions around labels, times from seconds, and the date/time patterns
 * that the calendar tick rules pass to DateTimeText. The functions keep no state. The pattern
 * builders only read the TDTLabel settings and combine a year part, a month part and the
 * separators in the chosen date order.
 */
#include "widgets/ScaleLabels.h"

#include <cmath>
#include <cstdio>

#include "widgets/DateTimeFormat.h"
#include "widgets/NumericHelpers.h"

namespace sumtrace {

int AutoDecimals(double Low, double High) {
  const double S = std::fabs(High - Low);
  if (S >= 1e6 || S <= 1e-4) return -1;
  if (S >= 100) return 0;
  // Fewer decimals as the span grows: S = 10 gives ln 10 / 2.5 = 0.92, rounded to 1, so 1 decimal;
  // S = 1 gives 2; S = 0.01 gives 4.
  return 2 - static_cast<int>(std::nearbyint(std::log(S) / 2.5));
}

int LogDecimals(double Low, double High) {
  const double S = High - Low;
  if (S >= 1e6 || S <= 1e-4) return -1;
  if (Low >= 1) return 0;
  // Decimals follow the lowest decade: Low = 0.01 gives 1 + 2 = 3, and Low = 0.5 gives 1.
  return 1 - static_cast<int>(std::nearbyint(std::log10(Low)));
}

std::string FormatTickLabel(int Decimals, double Value) {
  if (Decimals >= 0) return FormatFixed(1, Decimals, Value);
  // Field width 1 gives two significant digits in both exponent forms.
  return FormatFixed(1, Decimals == -1 ? -2 : -1, Value);
}

std::string UserTickItem(const std::string& UserTickText, int Index) {
  size_t Start = 0;
  // With "a|b|c", Index 2 gives "b" and Index 5 gives "c"; an Index of 1 or less gives the first
  // item, and an empty text gives an empty item.
  for (int I = 1; I < Index; ++I) {
    const size_t Bar = UserTickText.find('|', Start);
    if (Bar == std::string::npos) break;   // past the last item: the last item
    Start = Bar + 1;
  }
  const size_t End = UserTickText.find('|', Start);
  return UserTickText.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
}

std::string DecorateLabel(const std::string& Inscript, const std::string& Label) {
  if (Label.empty()) return Label;
  const size_t Amp = Inscript.find('&');
  if (Amp == std::string::npos) return Inscript + Label;
  // With Inscript "$&/h" and Label "5" the result is "$5/h"; only the first '&' splits, and any
  // later ones stay in the suffix.
  return Inscript.substr(0, Amp) + Label + Inscript.substr(Amp + 1);
}

std::string TrimFractionZeros(const std::string& Label) {
  // Only a number with a point and no exponent is trimmed: "12.500" becomes "12.5", "3.000"
  // becomes "3", and "100" stays as it is.
  if (Label.find('.') == std::string::npos || Label.find_first_of("eE") != std::string::npos) return Label;
  std::string S = Label;
  while (!S.empty() && S.back() == '0') S.pop_back();
  if (!S.empty() && S.back() == '.') S.pop_back();
  return S;
}

std::string SecondsText(double Value, bool WithMilliseconds) {
  // Whole milliseconds first, so that a tick a rounding error below a whole second
  // is not written as the second before.
  const double A = std::fabs(Value);
  // Values of 9e15 and more take a fixed total, since their product by 1000 would not fit a long
  // long. For example, 3725.4 gives 3725400 ms, written " 01:02:05.400".
  const long long Total = A < 9e15 ? std::llround(A * 1000) : 9000000000000000000LL;
  const long long H = Total / 3600000;
  const long long M = Total / 60000 % 60;
  const long long S = Total / 1000 % 60;
  const long long MS = Total % 1000;
  char Buf[64];
  if (WithMilliseconds)
    std::snprintf(Buf, sizeof Buf, "%c%02lld:%02lld:%02lld.%03lld", Value >= 0 ? ' ' : '-', H, M, S, MS);
  else
    std::snprintf(Buf, sizeof Buf, "%c%02lld:%02lld:%02lld", Value >= 0 ? ' ' : '-', H, M, S);
  return Buf;
}

namespace {

std::string YearPart(const TDTLabel& F) {
  switch (F.YearLength()) {
    case ylYY: return "yy";
    case ylYYYY: return "yyyy";
    default: return {};
  }
}

std::string MonthPart(const TDTLabel& F) { return F.MonthName() ? "mmm" : "mm"; }

std::string Separator(char C) { return C ? QuoteLiteral(std::string(1, C)) : std::string(); }

} // namespace

std::string YearLabel(int Year, TYearLength Length) {
  char Buf[16];
  switch (Length) {
    case ylYY:
      // Negative years also give two digits: -5 gives 95.
      std::snprintf(Buf, sizeof Buf, "%02d", ((Year % 100) + 100) % 100);
      return Buf;
    case ylYYYY:
      return std::to_string(Year);
    default:
      return {};
  }
}

std::string MonthLabelPattern(const TDTLabel& F) {
  const std::string Sep = Separator(F.DateSeparator());
  if (F.DateOrder() == doYYMMDD) return YearPart(F) + Sep + MonthPart(F);
  return MonthPart(F) + Sep + YearPart(F);
}

std::string DayLabelPattern(const TDTLabel& F) {
  const std::string Sep = Separator(F.DateSeparator());
  const std::string Y = YearPart(F), M = MonthPart(F);
  switch (F.DateOrder()) {
    case doMMDDYY: return M + Sep + "dd" + Sep + Y;
    case doDDMMYY: return "dd" + Sep + M + Sep + Y;
    default: return Y + Sep + M + Sep + "dd";
  }
}

std::string DateBesideTimePattern(const TDTLabel& F) {
  if (F.YearLength() != ylNone) return DayLabelPattern(F);
  const std::string Sep = Separator(F.DateSeparator());
  const std::string M = MonthPart(F);
  // Without a year the text shows month and day only, with the day first just for doDDMMYY.
  return F.DateOrder() == doDDMMYY ? "dd" + Sep + M : M + Sep + "dd";
}

std::string TimeLabelPattern(const TDTLabel& F, TDayPartLevel Level) {
  const std::string Sep = Separator(F.TimeSeparator());
  switch (F.TimeFormat()) {
    case tfHHhMM: {
      static const char* const Hour = "h\"h\"";
      switch (Level) {
        case dlHours: return Hour;
        case dlMinutes: return std::string(Hour) + "nn";
        case dlSeconds: return std::string(Hour) + "nn" + Sep + "ss";
        default: return std::string(Hour) + "nn" + Sep + "ss.zzz";
      }
    }
    case tfAMPM:
      switch (Level) {
        case dlHours: return "ham/pm";
        case dlMinutes: return "h" + Sep + "nnam/pm";
        case dlSeconds: return "h" + Sep + "nn.ssam/pm";
        default: return "h" + Sep + "nn.ss.zzzam/pm";
      }
    default:
      switch (Level) {
        case dlHours:
        // The plain form writes minutes even on the hours level.
        case dlMinutes: return "hh" + Sep + "nn";
        case dlSeconds: return "hh" + Sep + "nn" + Sep + "ss";
        default: return "hh" + Sep + "nn" + Sep + "ss.zzz";
      }
  }
}

} // namespace sumtrace
