/*
 * Converts between calendar dates and day numbers, and formats a day number by a pattern.
 * EncodeDate and DecodeDate count whole days with 64-bit integer arithmetic. Years are counted
 * from 1 March in eras of 400 years, so that the whole Gregorian cycle repeats every 146097 days.
 * SplitDateTime turns a possibly fractional day number into date and clock parts with milliseconds
 * rounded; DateTimeText and DecodeDateTime both build on it. DateTimeText scans the pattern left
 * to right and turns quoted text, am/pm and runs of one letter into output pieces.
 */
#include "widgets/DateTimeFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sumtrace {

namespace {

// Days from 1 March of year 0 to 30 December 1899. The conversions below count
// years from 1 March, so that the leap day is the last day of a year, and the
// Gregorian calendar in eras of 400 years (146097 days).
constexpr int64_t DaysFromMarch0000 = 693899;

// Rounds toward minus infinity where C++ division truncates. FloorDiv(-1, 12) is -1, while -1 / 12
// is 0, so month 0 lands in December of the year before.
int64_t FloorDiv(int64_t A, int64_t B) { return A / B - ((A % B != 0) && ((A < 0) != (B < 0))); }

// MinWidth only pads with zeros and never cuts: Digits(7, 2) is "07", while Digits(2024, 2) stays
// "2024".
std::string Digits(int64_t Value, int MinWidth) {
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%0*lld", MinWidth, static_cast<long long>(Value));
  return Buf;
}

struct TDateTimeParts {
  int Year = 1899, Month = 12, Day = 30;
  int Hour = 0, Minute = 0, Second = 0, MSec = 0;
};

TDateTimeParts SplitDateTime(double Value) {
  // Values within 1e-8 of 0 are set to 0, so noise left by arithmetic near the base date cannot
  // show up as a stray millisecond on day -1.
  if (!std::isfinite(Value) || std::fabs(Value) < 1e-8) Value = 0;
  // Day numbers far beyond any calendar in use are held to a range that the integer
  // arithmetic below carries without overflow.
  Value = std::clamp(Value, -1e12, 1e12);
  const double DayPart = std::floor(Value);
  int64_t Day = static_cast<int64_t>(DayPart);
  // Milliseconds are rounded instead of cut. A value a hair below a whole day rounds to 86400000,
  // and the next step carries that over to 00:00 of the following day. For example, -0.25 gives
  // day -1 and 64800000 ms, which is 18:00 on 29 December 1899.
  int64_t MSecs = std::llround((Value - DayPart) * 86400000.0);
  if (MSecs >= 86400000) {
    MSecs -= 86400000;
    ++Day;
  }
  TDateTimeParts P;
  DecodeDate(Day, P.Year, P.Month, P.Day);
  P.Hour = static_cast<int>(MSecs / 3600000);
  P.Minute = static_cast<int>(MSecs / 60000 % 60);
  P.Second = static_cast<int>(MSecs / 1000 % 60);
  P.MSec = static_cast<int>(MSecs % 1000);
  return P;
}

// Word must be given in lower case; only the text is folded. The comparison fails rather than
// reading past the end of S.
bool StartsWithNoCase(const std::string& S, size_t Pos, const char* Word) {
  for (size_t I = 0; Word[I]; ++I) {
    if (Pos + I >= S.size()) return false;
    char C = S[Pos + I];
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
    if (C != Word[I]) return false;
  }
  return true;
}

// Whether the pattern asks for the twelve-hour clock (an am/pm outside quotes).
bool UsesTwelveHours(const std::string& Pattern) {
  // Quoted text is skipped, so an "am/pm" between quotes does not switch the clock. An unclosed
  // quote returns false, because DateTimeText copies all the rest of the pattern as literal text.
  for (size_t I = 0; I < Pattern.size(); ++I) {
    const char C = Pattern[I];
    if (C == '"' || C == '\'') {
      const size_t End = Pattern.find(C, I + 1);
      if (End == std::string::npos) return false;
      I = End;
    } else if (StartsWithNoCase(Pattern, I, "am/pm")) {
      return true;
    }
  }
  return false;
}

char Lower(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

} // namespace

bool IsLeapYear(int Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }

int DaysInMonth(int Year, int Month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

// Worked example, 30 December 1899: Y = 1899, M = 12, Era = 4, YearOfEra = 299, MonthFromMarch =
// 9, DayOfYear = 275, DayOfEra = 109482; 584388 + 109482 + 29 - 693899 = 0. For month 13, FloorDiv
// moves one year on and M becomes 1.
int64_t EncodeDate(int Year, int Month, int Day) {
  int64_t Y = Year + FloorDiv(Month - 1, 12);
  const int64_t M = Month - 1 - 12 * FloorDiv(Month - 1, 12) + 1;   // 1..12
  // Years begin on 1 March: January and February belong to the year before.
  if (M <= 2) --Y;
  const int64_t Era = FloorDiv(Y, 400);
  const int64_t YearOfEra = Y - Era * 400;
  const int64_t MonthFromMarch = (M + 9) % 12;
  const int64_t DayOfYear = (153 * MonthFromMarch + 2) / 5;
  const int64_t DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
  // Days from 1 March of year 0 to the first of the month, plus the day.
  return Era * 146097 + DayOfEra + (Day - 1) - DaysFromMarch0000;
}

// This reverses EncodeDate. For day 0: Z = 693899, Era = 4, DayOfEra = 109511, YearOfEra = 299,
// DayOfYear = 304, MonthFromMarch = 9, which gives day 30 of month 12. Month 12 is not January or
// February, so no year is added, and the year is 299 + 1600 = 1899.
void DecodeDate(int64_t DayNumber, int& Year, int& Month, int& Day) {
  const int64_t Z = DayNumber + DaysFromMarch0000;   // days from 1 March of year 0
  const int64_t Era = FloorDiv(Z, 146097);
  const int64_t DayOfEra = Z - Era * 146097;
  const int64_t YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
  const int64_t DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
  const int64_t MonthFromMarch = (5 * DayOfYear + 2) / 153;
  Day = static_cast<int>(DayOfYear - (153 * MonthFromMarch + 2) / 5 + 1);
  Month = static_cast<int>(MonthFromMarch < 10 ? MonthFromMarch + 3 : MonthFromMarch - 9);
  Year = static_cast<int>(YearOfEra + Era * 400 + (Month <= 2 ? 1 : 0));
}

// The value is clamped and floored before decoding, so 0.9 and 0 both fall in 1899, and -0.1 falls
// on day -1.
int YearOf(double DayNumber) {
  if (!std::isfinite(DayNumber)) DayNumber = 0;
  int Y, M, D;
  DecodeDate(static_cast<int64_t>(std::floor(std::clamp(DayNumber, -1e12, 1e12))), Y, M, D);
  return Y;
}

void DecodeDateTime(double Value, int& Year, int& Month, int& Day, int& Hour, int& Minute, int& Second,
                    int& MSec) {
  const TDateTimeParts P = SplitDateTime(Value);
  Year = P.Year;
  Month = P.Month;
  Day = P.Day;
  Hour = P.Hour;
  Minute = P.Minute;
  Second = P.Second;
  MSec = P.MSec;
}

std::string ShortMonthName(int Month) {
  static const char* const Names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (Month < 1 || Month > 12) return {};
  return Names[Month - 1];
}

// The quote character is one that the text does not contain: double quotes are used unless the
// text has one, in which case single quotes are used. A text that holds both kinds is quoted one
// character at a time, so each quote character sits inside the other kind.
std::string QuoteLiteral(const std::string& Text) {
  if (Text.empty()) return {};
  const char Quote = Text.find('"') == std::string::npos ? '"' : '\'';
  if (Text.find(Quote) == std::string::npos) return Quote + Text + Quote;
  // Both quote characters: quote the pieces one by one.
  std::string R;
  // A single character never contains both quote kinds, so this recursion stops after one level.
  for (char C : Text) R += QuoteLiteral(std::string(1, C));
  return R;
}

std::string DateTimeText(const std::string& Pattern, double Value) {
  const TDateTimeParts P = SplitDateTime(Value);
  const bool Twelve = UsesTwelveHours(Pattern);
  std::string R;
  size_t I = 0;
  while (I < Pattern.size()) {
    const char C = Pattern[I];
    if (C == '"' || C == '\'') {
      const size_t End = Pattern.find(C, I + 1);
      if (End == std::string::npos) {
        // An unclosed quote copies all the rest of the pattern as literal text.
        R.append(Pattern, I + 1, std::string::npos);
        break;
      }
      R.append(Pattern, I + 1, End - I - 1);
      I = End + 1;
      continue;
    }
    if (StartsWithNoCase(Pattern, I, "am/pm")) {
      // Only the first letter sets the case: "Am/pm" writes "AM" or "PM", while "aM/PM" writes
      // "am" or "pm".
      const bool Upper = C == 'A';
      R += P.Hour < 12 ? (Upper ? "AM" : "am") : (Upper ? "PM" : "pm");
      I += 5;
      continue;
    }
    const char L = Lower(C);
    size_t Run = 1;
    while (I + Run < Pattern.size() && Lower(Pattern[I + Run]) == L) ++Run;
    switch (L) {
      case 'y':
        // Adding 100 keeps the result between 0 and 99 even for negative years, where % can give a
        // negative remainder.
        R += Run >= 3 ? Digits(P.Year, 4) : Digits(((P.Year % 100) + 100) % 100, 2);
        break;
      case 'm':
        // Three or more m's give the short month name, so "mmmm" also writes "Jan".
        R += Run >= 3 ? ShortMonthName(P.Month) : Digits(P.Month, static_cast<int>(Run));
        break;
      case 'd':
        R += Digits(P.Day, std::min<int>(static_cast<int>(Run), 2));
        break;
      case 'h': {
        int H = P.Hour;
        // With am/pm present, hour 0 becomes 12 and hour 13 becomes 1.
        if (Twelve) H = H % 12 == 0 ? 12 : H % 12;
        R += Digits(H, std::min<int>(static_cast<int>(Run), 2));
        break;
      }
      case 'n':
        R += Digits(P.Minute, std::min<int>(static_cast<int>(Run), 2));
        break;
      case 's':
        R += Digits(P.Second, std::min<int>(static_cast<int>(Run), 2));
        break;
      case 'z':
        R += Digits(P.MSec, std::min<int>(static_cast<int>(Run), 3));
        break;
      default:
        R.append(Pattern, I, Run);
        break;
    }
    I += Run;
  }
  return R;
}

} // namespace sumtrace
