/*
 * Checks the free functions that build scale labels: how many decimals a range calls for, how tick
 * numbers are written, item lists, decorations and zero trimming, seconds as clock text, and date
 * and time label patterns. Each test calls the functions directly with literal inputs. Only Format
 * is shared: it builds a TDTLabel from one set of settings, so every pattern function can be
 * rendered through DateTimeText for each combination.
 */
#include <gtest/gtest.h>

#include <memory>

#include "widgets/ScaleLabels.h"
#include "widgets/widgets.h"

namespace sumtrace {
namespace {

TEST(ScaleLabels, AutoDecimalsFollowTheSpan) {
  const struct {
    double Low, High;
    int Expected;
  } Cases[] = {{0, 10, 1},  {0, 1, 2},   {0, 0.1, 3},   {0, 50, 0},     {0, 100, 0},     {0, 2e6, -1},
               {0, 1e6, -1}, {5, -0.2, 1}, {0, 1e-4, -1}, {0, 2e-4, 5}, {100, 0, 0},      {0, 99, 0}};
  // Smaller spans get more decimals. -1 selects exponent form, as the tick-label test shows. The
  // order of the ends does not matter (100..0 matches 0..100). A span of 1e-4 already gives -1
  // while 2e-4 gives 5.
  for (const auto& C : Cases) EXPECT_EQ(AutoDecimals(C.Low, C.High), C.Expected) << C.Low << ".." << C.High;
}

TEST(ScaleLabels, LogDecimalsFollowTheLowEnd) {
  // Here the decimals follow the low end of a log range: 0.01 needs 3 and 0.5 needs 1. Very wide
  // or very small ranges fall back to -1.
  EXPECT_EQ(LogDecimals(1, 1000), 0);
  EXPECT_EQ(LogDecimals(0.01, 10), 3);
  EXPECT_EQ(LogDecimals(0.5, 100), 1);
  EXPECT_EQ(LogDecimals(1, 1e7), -1);
  EXPECT_EQ(LogDecimals(1e-7, 1e-5), -1);
}

TEST(ScaleLabels, TickLabelForms) {
  EXPECT_EQ(FormatTickLabel(0, 20), "20");
  EXPECT_EQ(FormatTickLabel(2, -0.5), "-0.50");
  // In exponent form there is one decimal and a leading space where the sign would go. -3 widens
  // the exponent to four digits, and a value too large for the field is written as eight
  // asterisks.
  EXPECT_EQ(FormatTickLabel(-1, 12345), " 1.2E+04");
  EXPECT_EQ(FormatTickLabel(-1, 2e6), " 2.0E+06");
  EXPECT_EQ(FormatTickLabel(-1, 1e150), "********");
  EXPECT_EQ(FormatTickLabel(-3, 12345), " 1.2E+0004");
}

TEST(ScaleLabels, UserItemsInscriptionsAndTrimming) {
  const char* Items = "low|mid|high";
  // Items are counted from 1. An index past the end gives the last item, so "a|b|" with index 3
  // gives its empty last field.
  EXPECT_EQ(UserTickItem(Items, 1), "low");
  EXPECT_EQ(UserTickItem(Items, 2), "mid");
  EXPECT_EQ(UserTickItem(Items, 3), "high");
  EXPECT_EQ(UserTickItem(Items, 5), "high");
  EXPECT_EQ(UserTickItem("a||c", 2), "");
  EXPECT_EQ(UserTickItem("", 3), "");
  EXPECT_EQ(UserTickItem("a|b|", 3), "");

  // & marks where the number goes. A decoration without & is put in front of the number, and an
  // empty number stays empty rather than getting the decoration.
  EXPECT_EQ(DecorateLabel("&%", "20"), "20%");
  EXPECT_EQ(DecorateLabel("$&", "20"), "$20");
  EXPECT_EQ(DecorateLabel("<&>", "20"), "<20>");
  EXPECT_EQ(DecorateLabel("x=", "20"), "x=20");
  EXPECT_EQ(DecorateLabel("&%", ""), "");

  // Only trailing zeros after a point are cut, along with a point left bare. Whole numbers and
  // exponent forms are unchanged.
  EXPECT_EQ(TrimFractionZeros("0.010"), "0.01");
  EXPECT_EQ(TrimFractionZeros("10.000"), "10");
  EXPECT_EQ(TrimFractionZeros("100"), "100");
  EXPECT_EQ(TrimFractionZeros(" 1.0E+06"), " 1.0E+06");
}

TEST(ScaleLabels, SecondsText) {
  // The first character is the sign, a space or '-'. Hours are not limited to two digits, and true
  // adds milliseconds.
  EXPECT_EQ(SecondsText(0, false), " 00:00:00");
  EXPECT_EQ(SecondsText(1200, false), " 00:20:00");
  EXPECT_EQ(SecondsText(3600, false), " 01:00:00");
  EXPECT_EQ(SecondsText(-3725, false), "-01:02:05");
  EXPECT_EQ(SecondsText(360000, false), " 100:00:00");
  EXPECT_EQ(SecondsText(1.25, true), " 00:00:01.250");
  EXPECT_EQ(SecondsText(-0.002, true), "-00:00:00.002");
  // A tick a rounding error below a whole second is that second.
  EXPECT_EQ(SecondsText(2.9999999999999996, false), " 00:00:03");
}

std::unique_ptr<TDTLabel> Format(TTimeFormat Time, TYearLength Year, bool MonthName, TDateOrder Order,
                                 char Sep = '-', char TimeSep = ':') {
  // Date separator defaults to '-' and time separator to ':', as most cases use.
  auto F = std::make_unique<TDTLabel>();
  F->SetTimeFormat(Time);
  F->SetYearLength(Year);
  F->SetMonthName(MonthName);
  F->SetDateOrder(Order);
  F->SetDateSeparator(Sep);
  F->SetTimeSeparator(TimeSep);
  return F;
}

TEST(ScaleLabels, DateLabelsFollowTheSettings) {
  // The day count that all expected strings show as 15 March 2024.
  const double March15 = 45366;
  const struct {
    TYearLength Year;
    bool MonthName;
    TDateOrder Order;
    const char *Month, *Day, *Beside;
  } Cases[] = {
      {ylYYYY, true, doDDMMYY, "Mar-2024", "15-Mar-2024", "15-Mar-2024"},
      {ylYY, false, doMMDDYY, "03-24", "03-15-24", "03-15-24"},
      {ylYYYY, false, doYYMMDD, "2024-03", "2024-03-15", "2024-03-15"},
      // Without a year part the separator stays on month and day labels only.
      {ylNone, false, doDDMMYY, "03-", "15-03-", "15-03"},
      {ylNone, true, doMMDDYY, "Mar-", "Mar-15-", "Mar-15"},
      {ylNone, false, doYYMMDD, "-03", "-03-15", "03-15"},
  };
  for (const auto& C : Cases) {
    const auto F = Format(tfHHMMSS, C.Year, C.MonthName, C.Order);
    EXPECT_EQ(DateTimeText(MonthLabelPattern(*F), March15), C.Month);
    EXPECT_EQ(DateTimeText(DayLabelPattern(*F), March15), C.Day);
    EXPECT_EQ(DateTimeText(DateBesideTimePattern(*F), March15), C.Beside);
  }
  // Two-digit years are zero-padded; four-digit years are not.
  EXPECT_EQ(YearLabel(2024, ylYY), "24");
  EXPECT_EQ(YearLabel(2005, ylYY), "05");
  EXPECT_EQ(YearLabel(800, ylYYYY), "800");
  EXPECT_EQ(YearLabel(2024, ylNone), "");
  // A separator that is a quote character or a pattern letter is written as it is.
  const auto Odd = Format(tfHHMMSS, ylYYYY, false, doDDMMYY, '"', 'h');
  // Separators that are quote characters or pattern letters must come out literally, so the
  // patterns have to quote them.
  EXPECT_EQ(DateTimeText(DayLabelPattern(*Odd), March15), "15\"03\"2024");
  EXPECT_EQ(DateTimeText(TimeLabelPattern(*Odd, dlSeconds), 0.5), "12h00h00");
}

TEST(ScaleLabels, TimeLabelsForEveryFormatAndLevel) {
  // 14:05:30.25 as a fraction of a day.
  const double At = (14 * 3600 + 5 * 60 + 30.25) / 86400.0;
  const double Morning = (9 * 3600 + 5 * 60 + 30.25) / 86400.0;
  const struct {
    TTimeFormat Format;
    TDayPartLevel Level;
    const char *Afternoon, *Morning;
  } Cases[] = {
      {tfHHMMSS, dlHours, "14:05", "09:05"},
      {tfHHMMSS, dlMinutes, "14:05", "09:05"},
      {tfHHMMSS, dlSeconds, "14:05:30", "09:05:30"},
      {tfHHMMSS, dlCentiseconds, "14:05:30.250", "09:05:30.250"},
      {tfHHhMM, dlHours, "14h", "9h"},
      {tfHHhMM, dlMinutes, "14h05", "9h05"},
      {tfHHhMM, dlSeconds, "14h05:30", "9h05:30"},
      {tfHHhMM, dlCentiseconds, "14h05:30.250", "9h05:30.250"},
      {tfAMPM, dlHours, "2pm", "9am"},
      {tfAMPM, dlMinutes, "2:05pm", "9:05am"},
      {tfAMPM, dlSeconds, "2:05.30pm", "9:05.30am"},
      {tfAMPM, dlCentiseconds, "2:05.30.250pm", "9:05.30.250am"},
  };
  for (const auto& C : Cases) {
    const auto F = Format(C.Format, ylYYYY, true, doDDMMYY);
    // The HHhMM forms drop the hour's leading zero. The AM/PM forms use a 12-hour clock and put
    // '.' before the seconds.
    EXPECT_EQ(DateTimeText(TimeLabelPattern(*F, C.Level), At), C.Afternoon);
    EXPECT_EQ(DateTimeText(TimeLabelPattern(*F, C.Level), Morning), C.Morning);
  }
  // The time separator is the setting's.
  const auto Dots = Format(tfHHMMSS, ylYYYY, true, doDDMMYY, '-', '.');
  EXPECT_EQ(DateTimeText(TimeLabelPattern(*Dots, dlSeconds), At), "14.05.30");
}

} // namespace
} // namespace sumtrace
