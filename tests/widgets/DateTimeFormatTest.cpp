/*
 * Checks the day-number calendar and pattern-driven date and time formatting. Day 0 is 30 December
 * 1899, and the calendar runs from MinDayNumber (1 January of year 1) to MaxDayNumber (31 December
 * 9999). Each day decodes to a date that encodes back to the same number. DateTimeText then
 * formats whole days plus a time-of-day fraction by letter patterns.
 */
#include <gtest/gtest.h>

#include "widgets/widgets.h"

namespace sumtrace {
namespace {

TEST(Calendar, KnownDayNumbers) {
  const struct {
    int64_t Day;
    int Y, M, D;
  } Cases[] = {{0, 1899, 12, 30},       {1, 1899, 12, 31},       {2, 1900, 1, 1},
               {60, 1900, 2, 28},       {61, 1900, 3, 1},        {36526, 2000, 1, 1},
               {36585, 2000, 2, 29},    {-1, 1899, 12, 29},      {MinDayNumber, 1, 1, 1},
               {MaxDayNumber, 9999, 12, 31}, {45658, 2025, 1, 1}, {-693594, 0, 12, 31}};
  for (const auto& C : Cases) {
    int Y, M, D;
    DecodeDate(C.Day, Y, M, D);
    EXPECT_EQ(Y, C.Y) << C.Day;
    EXPECT_EQ(M, C.M) << C.Day;
    EXPECT_EQ(D, C.D) << C.Day;
    EXPECT_EQ(EncodeDate(C.Y, C.M, C.D), C.Day);
  }
}

TEST(Calendar, EveryDayOfTheCalendarRoundTrips) {
  // The previous date starts as 31 December of year 0, the day before MinDayNumber, so the first
  // iteration already checks a month and year carry.
  int PrevY = 0, PrevM = 12, PrevD = 31;
  // The loop runs 400 days past MaxDayNumber, so decoding beyond 9999-12-31 is exercised too.
  for (int64_t Day = MinDayNumber; Day <= MaxDayNumber + 400; ++Day) {
    int Y, M, D;
    DecodeDate(Day, Y, M, D);
    ASSERT_EQ(EncodeDate(Y, M, D), Day);
    // Consecutive days: the next day of the month, or the first of the next month.
    if (D == 1) {
      ASSERT_EQ(PrevD, DaysInMonth(PrevY, PrevM)) << Day;
      ASSERT_EQ(M, PrevM == 12 ? 1 : PrevM + 1) << Day;
    } else {
      ASSERT_EQ(D, PrevD + 1) << Day;
    }
    PrevY = Y, PrevM = M, PrevD = D;
  }
}

TEST(Calendar, LeapYearsAndCarries) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(2023, 2), 28);
  // A month outside 1..12 has no days.
  EXPECT_EQ(DaysInMonth(2023, 13), 0);
  // EncodeDate carries out-of-range months and days into the neighbouring month or year; day 0 is
  // the last day of the month before.
  EXPECT_EQ(EncodeDate(2023, 13, 1), EncodeDate(2024, 1, 1));
  EXPECT_EQ(EncodeDate(2024, 0, 1), EncodeDate(2023, 12, 1));
  EXPECT_EQ(EncodeDate(2024, 3, 0), EncodeDate(2024, 2, 29));
  EXPECT_EQ(YearOf(36525.99), 1999);
  // YearOf takes the day below the value: -0.5 lies in day -1, 29 December 1899.
  EXPECT_EQ(YearOf(-0.5), 1899);
}

struct TPatternCase {
  const char* Pattern;
  double Value;
  const char* Expected;
};

class DateTimeTextTest : public ::testing::TestWithParam<TPatternCase> {};

TEST_P(DateTimeTextTest, FormatsByPattern) {
  const TPatternCase& C = GetParam();
  EXPECT_EQ(DateTimeText(C.Pattern, C.Value), C.Expected) << C.Pattern << " " << C.Value;
}

// 45366 is 15 March 2024; 0.5871556713 is 14:05:30.250.
constexpr double March15 = 45366;
// Fraction of a day for 14:05:30.250.
constexpr double At140530 = (14 * 3600 + 5 * 60 + 30.25) / 86400.0;

// "z" prints milliseconds unpadded and "zz" pads to at least two digits, so 250 stays "250" and 7
// becomes "07". "am/pm" switches to a 12-hour clock with 0 shown as 12. For negative values the
// time is measured from the day below: -1.75 lies in day -2 at fraction 0.25, which gives 06:00.
// NaN prints as day 0 at 00:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeTextTest,
    ::testing::Values(
        TPatternCase{"dd-mm-yyyy", March15, "15-03-2024"},
        TPatternCase{"dd-mmm-yy", March15, "15-Mar-24"},
        TPatternCase{"yyyy/mm/dd", 2, "1900/01/01"},
        TPatternCase{"yyyy", MinDayNumber, "0001"},
        TPatternCase{"hh:nn:ss.zzz", March15 + At140530, "14:05:30.250"},
        TPatternCase{"hh:nn:ss.zz", At140530, "14:05:30.250"},
        TPatternCase{"h\"h\"nn", March15 + 9.0 / 24 + 5.0 / 1440, "9h05"},
        TPatternCase{"ham/pm", At140530, "2pm"},
        TPatternCase{"h:nn.ssam/pm", At140530, "2:05.30pm"},
        TPatternCase{"ham/pm", 0, "12am"},
        TPatternCase{"ham/pm", 0.5, "12pm"},
        TPatternCase{"hAM/PM", 0.25, "6AM"},
        TPatternCase{"z", 1.0 / 86400000 * 7, "7"},
        TPatternCase{"zz", 1.0 / 86400000 * 7, "07"},
        // Months are m, minutes n; quoted text is copied.
        TPatternCase{"\"mm\" mm 'nn' nn", 30.0 / 1440, "mm 12 nn 30"},
        TPatternCase{"d m", March15, "15 3"},
        // Near zero is zero; negative values fall on the day below them.
        TPatternCase{"dd-mm-yyyy hh:nn", -1e-9, "30-12-1899 00:00"},
        TPatternCase{"dd-mm-yyyy hh:nn", -0.25, "29-12-1899 18:00"},
        TPatternCase{"dd-mm-yyyy hh:nn", -1.75, "28-12-1899 06:00"},
        // A value a hair before midnight is the next day's midnight.
        TPatternCase{"dd hh:nn:ss.zzz", 1 - 1e-12, "31 00:00:00.000"},
        TPatternCase{"hh:nn", std::numeric_limits<double>::quiet_NaN(), "00:00"}));

TEST(DateTimeText, QuotedLiteralsSurviveAnyCharacter) {
  for (const char* Text : {"-", ":", "\"", "'", "h", "a\"b'c"})
    EXPECT_EQ(DateTimeText(QuoteLiteral(Text), 1234.5), Text) << Text;
  EXPECT_EQ(ShortMonthName(1), "Jan");
  EXPECT_EQ(ShortMonthName(12), "Dec");
  // Month numbers outside 1..12 give an empty name.
  EXPECT_EQ(ShortMonthName(0), "");
}

} // namespace
} // namespace sumtrace
