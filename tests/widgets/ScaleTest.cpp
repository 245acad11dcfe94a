// The axis scale's properties, mapping, operations, tick lists and label texts.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/ClassBuilder.h"
#include "platform/core/LayoutReader.h"
#include "tests/widgets/ScaleTestUtil.h"

namespace sumtrace {
namespace {

using scaletest::TRecordingScale;
using scaletest::TScaleHarness;
using Strings = std::vector<std::string>;

// Collects From, From+Step, … up to To inclusive, for a positive Step. The bound is widened by
// 1e-9 of the step so that a last value landing just past To through floating error is still kept.
// For example, Range(0, 100, 5) gives 21 values, 0 to 100.
std::vector<double> Range(double From, double To, double Step) {
  std::vector<double> R;
  for (int I = 0; From + I * Step <= To + 1e-9 * std::fabs(Step); ++I) R.push_back(From + I * Step);
  return R;
}

// The sizes must match first, because the loop indexes both vectors. A failed ASSERT returns only
// from this helper, not from the calling test. Each element may differ by 1e-9 relative to its
// expected value, plus an absolute 1e-9, so zeros compare too. For example, an expected 100 allows
// about 1.01e-7.
void ExpectValues(const std::vector<double>& Actual, const std::vector<double>& Expected) {
  ASSERT_EQ(Actual.size(), Expected.size());
  for (size_t I = 0; I < Actual.size(); ++I) EXPECT_NEAR(Actual[I], Expected[I], 1e-9 * (1 + std::fabs(Expected[I]))) << I;
}

// --- Properties and setters ---------------------------------------------------------

TEST(Scale, StartValues) {
  // A scale made with no owner starts at 400 x 400 over 0..100, with the defaults checked below.
  TScale S(nullptr);
  EXPECT_EQ(S.Width(), 400);
  EXPECT_EQ(S.Height(), 400);
  EXPECT_EQ(S.RangeLow(), 0);
  EXPECT_EQ(S.RangeHigh(), 100);
  EXPECT_EQ(S.ScaleType(), sctXB);
  EXPECT_FALSE(S.Logarithmic());
  EXPECT_EQ(S.LabelType(), ftNum);
  // DecPlaces -2 is one of the negative settings that pick the label format by range, as the label
  // tables further down show.
  EXPECT_EQ(S.DecPlaces(), -2);
  EXPECT_EQ(S.MinTicks(), 3);
  EXPECT_EQ(S.NumTicks(), 0);
  EXPECT_TRUE(S.ShortTicks());
  EXPECT_TRUE(S.ShowBaseLine());
  EXPECT_EQ(S.CaptionPosX(), 4);
  EXPECT_EQ(S.CaptionPosY(), 4);
  EXPECT_EQ(S.CaptionAlignment(), taCenter);
  EXPECT_EQ(S.CaptionAnchor(), uaSclTopLft);
  // Only the sum of the margins is fixed here. The mapping checks at the end pin the left margin
  // at 20 and the right margin at 20.
  EXPECT_EQ(S.MarginTop() + S.MarginBottom() + S.MarginLeft() + S.MarginRight(), 80);
  EXPECT_EQ(S.ColorScale(), clBlack);
  EXPECT_EQ(S.ColorBackGnd(), clBtnFace);
  EXPECT_EQ(S.ColorScheme(), csBWG);
  EXPECT_EQ(S.FrameStyle(), fsLowered);
  EXPECT_FALSE(S.Transparent());
  EXPECT_FALSE(S.Embedded());
  EXPECT_FALSE(S.UpdatesSuspended());
  EXPECT_EQ(S.ExternalCanvas(), nullptr);
  EXPECT_EQ(S.FrameShadow(), RGB(128, 128, 128));
  EXPECT_EQ(S.FrameLight(), clWhite);
  TDTLabel* F = S.DateFormat();
  EXPECT_EQ(F->TimeFormat(), tfHHMMSS);
  EXPECT_EQ(F->DateSeparator(), '-');
  EXPECT_EQ(F->TimeSeparator(), ':');
  EXPECT_EQ(F->YearLength(), ylYYYY);
  EXPECT_TRUE(F->MonthName());
  EXPECT_EQ(F->DateForTime(), dtOnePerDay);
  EXPECT_EQ(F->DateOrder(), doDDMMYY);
  // The mapping is ready at construction: 0 on the left margin, 100 on the last
  // pixel of the band.
  EXPECT_EQ(S.ValueToPixel(0), 20);
  // 379 is 400 - 20 - 1, so the band runs over pixels 20..379, which is 360 pixels and a
  // PixelFactor of 359/100.
  EXPECT_EQ(S.ValueToPixel(100), 379);
}

TEST(Scale, SettersClampAndCorrect) {
  TScaleHarness H(200, 60);
  TScale& S = H.Scale;
  // Setting an end equal to the other moves the other one unit away from the value set. Low 100
  // against high 100 pushes high to 101.
  S.SetRangeLow(100);
  EXPECT_EQ(S.RangeLow(), 100);
  EXPECT_EQ(S.RangeHigh(), 101);
  // Now high 100 meets low 100, so low goes to 101 and the axis becomes reversed.
  S.SetRangeHigh(100);
  EXPECT_EQ(S.RangeHigh(), 100);
  EXPECT_EQ(S.RangeLow(), 101);
  // A NaN end is ignored and the previous value stays.
  S.SetRangeLow(std::nan(""));
  EXPECT_EQ(S.RangeLow(), 101);

  // Each row sets DecPlaces and MinTicks to the same value. DecPlaces is held to -3..12 and
  // MinTicks to 2..10. For example, 20 gives 12 and 10, and -1 keeps -1 but lifts MinTicks to 2.
  const struct {
    int Set, DecPlaces, MinTicks;
  } Clamps[] = {{20, 12, 10}, {-9, -3, 2}, {5, 5, 5}, {-1, -1, 2}};
  for (const auto& C : Clamps) {
    S.SetDecPlaces(C.Set);
    S.SetMinTicks(C.Set);
    EXPECT_EQ(S.DecPlaces(), C.DecPlaces);
    EXPECT_EQ(S.MinTicks(), C.MinTicks);
  }
  // Negative margins are raised to 0.
  S.SetMarginLeft(-5);
  S.SetMarginTop(-1);
  EXPECT_EQ(S.MarginLeft(), 0);
  EXPECT_EQ(S.MarginTop(), 0);

  // Choosing time labels sets 4 decimals, the precision the time table uses when it falls back to
  // numbers.
  S.SetLabelType(ftTime);
  EXPECT_EQ(S.DecPlaces(), 4);
  // The colour scheme sets the frame's shadow and light colours: system button colours for
  // csSystem, and grey 128 with white for csBWG.
  S.SetColorScheme(csSystem);
  EXPECT_EQ(S.FrameShadow(), clBtnShadow);
  EXPECT_EQ(S.FrameLight(), clBtnHighlight);
  S.SetColorScheme(csBWG);
  EXPECT_EQ(S.FrameShadow(), RGB(128, 128, 128));

  // DateFormat copies the settings given into the scale's own object.
  TDTLabel Other;
  Other.SetTimeFormat(tfAMPM);
  // SetDateFormat copies the values into the scale's own TDTLabel; the returned pointer is not the
  // argument.
  S.SetDateFormat(&Other);
  EXPECT_EQ(S.DateFormat()->TimeFormat(), tfAMPM);
  EXPECT_NE(S.DateFormat(), &Other);
}

TEST(Scale, LogarithmicIsCheckedOnlyOnceLoaded) {
  // A scale made by code keeps accepting any value.
  TScale Coded(nullptr);
  // Without Loaded() the setter performs no range or label-type check.
  Coded.SetLogarithmic(true);
  EXPECT_TRUE(Coded.Logarithmic());

  TScale S(nullptr);
  S.SuspendUpdates(true);
  // After Loaded(), SetLogarithmic(true) is refused while the range includes zero or the labels
  // are dates.
  S.Loaded();
  S.SetLogarithmic(true);   // the range 0..100 reaches zero
  EXPECT_FALSE(S.Logarithmic());
  S.SetRangeLow(1);
  S.SetRangeHigh(1000);
  S.SetLabelType(ftDateTime);
  S.SetLogarithmic(true);
  EXPECT_FALSE(S.Logarithmic());
  S.SetLabelType(ftNum);
  S.SetLogarithmic(true);
  EXPECT_TRUE(S.Logarithmic());
  // A date/time label type switches it off again.
  S.SetLabelType(ftDateTime);
  EXPECT_FALSE(S.Logarithmic());
  S.SetLabelType(ftNum);
  S.SetLogarithmic(true);
  // Turning logarithmic off is always accepted.
  S.SetLogarithmic(false);
  EXPECT_FALSE(S.Logarithmic());
}

// --- Mapping -------------------------------------------------------------------------------

TEST(Scale, MapsLinearlyInBothOrientations) {
  // Updates are suspended so that setters change the mapping without drawing.
  TScale S(nullptr);
  S.SuspendUpdates(true);
  EXPECT_DOUBLE_EQ(S.PixelFactor(), 359.0 / 100);
  EXPECT_DOUBLE_EQ(S.PixelOffset(), 20);
  // 50 × 3.59 + 20 = 199.5.
  EXPECT_EQ(S.ValueToPixel(50), 200);   // 199.5 rounds to even
  S.SetRangeLow(100);
  // A reversed range flips the mapping, so 100 lands on the left band edge and 0 on the right.
  S.SetRangeHigh(0);                     // a reversed axis
  EXPECT_EQ(S.ValueToPixel(100), 20);
  EXPECT_EQ(S.ValueToPixel(0), 379);
  // On vertical types the factor turns negative, so larger values get smaller y.
  S.SetScaleType(sctYL);
  S.SetRangeLow(0);
  S.SetRangeHigh(100);
  // Values grow upwards.
  EXPECT_EQ(S.ValueToPixel(100), 20);
  EXPECT_EQ(S.ValueToPixel(0), 379);
  EXPECT_LT(S.PixelFactor(), 0);
  // Far values are clamped, not wrapped.
  EXPECT_EQ(S.ValueToPixel(1e300), -2147483647);
  EXPECT_EQ(S.ValueToPixel(-1e300), 2147483647);
}

TEST(Scale, MapsLogarithmically) {
  TScale S(nullptr);
  S.SuspendUpdates(true);
  S.SetRangeLow(1);
  S.SetRangeHigh(1000);
  S.SetLogarithmic(true);
  // On a log axis 1 and 1000 take the band ends. √1000 is half of the three decades, (20 + 379) /
  // 2 = 199.5, which becomes 200.
  EXPECT_EQ(S.ValueToPixel(1), 20);
  EXPECT_EQ(S.ValueToPixel(1000), 379);
  EXPECT_EQ(S.ValueToPixel(std::sqrt(1000.0)), 200);
  // Values a logarithm cannot place go to the low end of the axis.
  EXPECT_EQ(S.ValueToPixel(0), 0);
  EXPECT_EQ(S.ValueToPixel(-5), 0);
  S.SetRangeLow(1000);
  S.SetRangeHigh(1);
  EXPECT_EQ(S.ValueToPixel(0), 400);
  S.SetScaleType(sctYL);
  EXPECT_EQ(S.ValueToPixel(0), 0);
  S.SetRangeLow(1);
  S.SetRangeHigh(1000);
  EXPECT_EQ(S.ValueToPixel(0), 400);
  // A range reaching zero leaves the mapping as it was.
  const double Factor = S.PixelFactor();
  // With logarithmic on, a low end of 0 is accepted as a range, but the factor is not recomputed.
  // Equality is exact here.
  S.SetRangeLow(0);
  EXPECT_EQ(S.PixelFactor(), Factor);
}

TEST(Scale, BandWithoutRoomMapsToTheMiddle) {
  TScale S(nullptr);
  S.SuspendUpdates(true);
  // A width of 41 with 20-pixel margins leaves a one-pixel band, 20..20. The factor becomes 0 and
  // the offset the control's middle, 20.5, so every value lands on 20 after rounding 20.5.
  S.SetBounds(0, 0, 41, 30);
  EXPECT_EQ(S.PixelFactor(), 0);
  EXPECT_EQ(S.PixelOffset(), 20.5);
  EXPECT_EQ(S.ValueToPixel(77), 20);
  // At width 42 the band is 20..21: (21 - 20) / 100 = 0.01.
  S.SetBounds(0, 0, 42, 30);
  EXPECT_EQ(S.PixelFactor(), 1.0 / 100);
}

// --- Tick lists and labels of linear axes -----------------------------------------------

TEST(ScaleLinear, TicksEvery20WithShortTicksEvery5) {
  // The harness band is 20..179. With MinTicks 3 it gives long ticks every 20 and short ones every
  // 5. Draw returns the label texts. TickList holds long and short ticks together, 21 values, or
  // only the 6 long ones without short ticks.
  TScaleHarness H(200, 60);
  EXPECT_EQ(H.Draw(), (Strings{"0", "20", "40", "60", "80", "100"}));
  ExpectValues(H.Scale.TickList(), Range(0, 100, 5));
  H.Scale.SetShortTicks(false);
  H.Draw();
  ExpectValues(H.Scale.TickList(), Range(0, 100, 20));
}

TEST(ScaleLinear, MinTicks10GivesTicksEvery10AndAListOf50) {
  TScaleHarness H(200, 60);
  // MinTicks 10 halves the long step to 10, and the short step becomes 2.
  H.Scale.SetMinTicks(10);
  EXPECT_EQ(H.Draw(), (Strings{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
  // 51 short ticks are drawn; the list keeps the first 50.
  EXPECT_EQ(H.Scale.NumTicks(), 50);
  // 0..100 in steps of 2 is 51 ticks; the list stops at 50 entries, ending at 98.
  ExpectValues(H.Scale.TickList(), Range(0, 98, 2));
  // An index past the list reads 0, the same value the first tick holds.
  EXPECT_EQ(H.Scale.TickValue(51), 0);
  EXPECT_EQ(H.Scale.TickValue(0), 0);
}

// Inscript wraps each number, with & marking where it goes. UserText gives '|'-separated labels in
// tick order. Labels is what Draw must return, in drawing order.
struct TLinearCase {
  double Low, High;
  int MinTicks, DecPlaces;
  const char* Inscript;
  const char* UserText;
  TFigType LabelType;
  Strings Labels;
};

class ScaleLinearLabels : public ::testing::TestWithParam<TLinearCase> {};

TEST_P(ScaleLinearLabels, WritesTheLabels) {
  const TLinearCase& C = GetParam();
  // A 300-wide harness gives a 260-pixel band from 20 to 279.
  TScaleHarness H(300, 60);
  H.Scale.SetRangeLow(C.Low);
  H.Scale.SetRangeHigh(C.High);
  H.Scale.SetMinTicks(C.MinTicks);
  H.Scale.SetDecPlaces(C.DecPlaces);
  H.Scale.SetScaleInscript(C.Inscript);
  H.Scale.SetUserTickText(C.UserText);
  H.Scale.SetLabelType(C.LabelType);
  EXPECT_EQ(H.Draw(), C.Labels);
}

// Exponent labels start with a space where a minus sign would go, and DecPlaces 0 writes plain
// integers. In 5..-0.2 the end -0.2 is no tick value, so the labels stop at 0.0. With user text,
// "low|mid|high" over five ticks repeats the last entry. Twelve decimals are cut to 14 characters,
// so "10.000000000000" loses its last digit. ftNoFigs writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleLinearLabels,
    ::testing::Values(
        // Exponent labels on wide ranges; the tick at zero reads 0.0.
        TLinearCase{0, 2e6, 3, -2, "", "", ftNum, {"0.0", " 5.0E+05", " 1.0E+06", " 1.5E+06", " 2.0E+06"}},
        TLinearCase{0, 2e6, 3, 0, "", "", ftNum, {"0", "500000", "1000000", "1500000", "2000000"}},
        TLinearCase{0, 10, 3, -2, "", "", ftNum, {"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"}},
        TLinearCase{5, -0.2, 3, -2, "", "", ftNum, {"5.0", "4.0", "3.0", "2.0", "1.0", "0.0"}},
        TLinearCase{-1, 1, 3, -2, "", "", ftNum, {"-1.00", "-0.50", "0.00", "0.50", "1.00"}},
        TLinearCase{0, 1e-5, 3, -3, "", "", ftNum, {" 0.0E+00", " 2.0E-06", " 4.0E-06", " 6.0E-06", " 8.0E-06", " 1.0E-05"}},
        TLinearCase{0, 100, 3, 3, "", "", ftNum, {"0.000", "20.000", "40.000", "60.000", "80.000", "100.000"}},
        TLinearCase{0, 100, 3, -2, "&%", "", ftNum, {"0%", "20%", "40%", "60%", "80%", "100%"}},
        TLinearCase{0, 100, 3, -2, "$&", "", ftNum, {"$0", "$20", "$40", "$60", "$80", "$100"}},
        TLinearCase{0, 80, 3, -2, "&%", "low|mid|high", ftUserText, {"low", "mid", "high", "high", "high"}},
        TLinearCase{0, 100, 3, -2, "", "", ftNoFigs, {}},
        // Labels are cut to 14 characters.
        TLinearCase{0, 4, 3, 12, "", "", ftNum, {"0.000000000000", "1.000000000000", "2.000000000000", "3.000000000000", "4.000000000000"}},
        TLinearCase{0, 20, 3, 12, "", "", ftNum, {"0.000000000000", "5.000000000000", "10.00000000000", "15.00000000000", "20.00000000000"}}));

// --- Logarithmic axes -------------------------------------------------------------------

struct TLogCase {
  // NumTicks is the count of long and short ticks that the scale reports after drawing.
  double Low, High;
  int MinTicks, DecPlaces;
  bool ShortTicks;
  Strings Labels;
  int NumTicks;
};

class ScaleLogLabels : public ::testing::TestWithParam<TLogCase> {};

TEST_P(ScaleLogLabels, WritesTheLabels) {
  const TLogCase& C = GetParam();
  TScaleHarness H(300, 60);
  H.Scale.SetRangeLow(C.Low);
  H.Scale.SetRangeHigh(C.High);
  H.Scale.SetLogarithmic(true);
  H.Scale.SetMinTicks(C.MinTicks);
  H.Scale.SetDecPlaces(C.DecPlaces);
  H.Scale.SetShortTicks(C.ShortTicks);
  EXPECT_EQ(H.Draw(), C.Labels);
  EXPECT_EQ(H.Scale.NumTicks(), C.NumTicks);
}

// Over three decades with MinTicks 4, the labels fall on 1, 2 and 5 of each decade. Ticks fall on
// every integer multiple: 1..9, 10..90 and 100..900 plus 1000 make 28, or just the 10 labelled
// ones without short ticks. DecPlaces -3 writes the decade exponent. The case 2..8 uses 1-unit
// labels with 0.2-unit ticks: (8 - 2) / 0.2 + 1 = 31.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleLogLabels,
    ::testing::Values(
        // 3 decades: N + 0.5 = 3.5 is not below MinTicks 3, so decades only.
        TLogCase{1, 1000, 3, -2, true, {"1", "10", "100", "1000"}, 4},
        TLogCase{1, 1000, 4, -2, true, {"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"}, 28},
        TLogCase{1, 1000, 4, -2, false, {"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"}, 10},
        TLogCase{1000, 1, 3, -2, true, {"1", "10", "100", "1000"}, 4},
        // Decade exponents; the 2 and 5 ticks stay unlabelled.
        TLogCase{1, 1000, 3, -3, true, {"0", "1", "2", "3"}, 4},
        TLogCase{1, 1000, 4, -3, true, {"0", "1", "2", "3"}, 28},
        TLogCase{0.01, 10, 4, -2, true, {"0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1", "2", "5", "10"}, 28},
        TLogCase{0.01, 10, 3, 2, true, {"0.01", "0.10", "1.00", "10.00"}, 4},
        TLogCase{1, 1e7, 3, -2, true, {" 1.0E+00", " 1.0E+01", " 1.0E+02", " 1.0E+03", " 1.0E+04", " 1.0E+05",
                                       " 1.0E+06", " 1.0E+07"}, 8},
        // Less than a decade: the linear rules on the logarithmic mapping.
        TLogCase{2, 8, 3, -2, true, {"2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0"}, 31}));

TEST(ScaleLog, RangeReachingZeroDrawsNoTicks) {
  TScaleHarness H(300, 60);
  // The harness scale is never loaded, so logarithmic is accepted on 0..100; the drawing then
  // produces neither labels nor ticks.
  H.Scale.SetLogarithmic(true);   // a scale made by code takes it on 0..100
  EXPECT_EQ(H.Draw(), Strings{});
  EXPECT_EQ(H.Scale.NumTicks(), 0);
}

// --- Time axes ---------------------------------------------------------------------------

struct TTimeCase {
  double Low, High;
  bool Vertical;
  Strings Labels;
  int NumTicks;
};

class ScaleTimeLabels : public ::testing::TestWithParam<TTimeCase> {};

TEST_P(ScaleTimeLabels, WritesTheLabels) {
  const TTimeCase& C = GetParam();
  // A 400 x 400 control gives a 360-pixel band in either orientation.
  TScaleHarness H(400, 400, C.Vertical ? sctYL : sctXB);
  H.Scale.SetLabelType(ftTime);
  H.Scale.SetRangeLow(C.Low);
  H.Scale.SetRangeHigh(C.High);
  EXPECT_EQ(H.Draw(), C.Labels);
  EXPECT_EQ(H.Scale.NumTicks(), C.NumTicks);
}

// Ranges are in seconds. Over 0..3600, long steps of 1200 s with 200 s short ticks give 3600 / 200
// + 1 = 19 ticks. A minus sign takes the leading space on negative times. 1.5 s with 0.1 s ticks
// gives 16. Three days, 259200 s, go numeric with long ticks every 50000 and short every 10000,
// giving 26 ticks; zero still reads "0.0".
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleTimeLabels,
    ::testing::Values(
        // 1200 s steps with six short intervals of 200 s.
        TTimeCase{0, 3600, false, {" 00:00:00", " 00:20:00", " 00:40:00", " 01:00:00"}, 19},
        TTimeCase{0, 3600, true, {" 00:00:00", " 00:20:00", " 00:40:00", " 01:00:00"}, 19},
        // Reversed and negative ranges keep the ticks at both ends.
        TTimeCase{3600, 0, false, {" 01:00:00", " 00:40:00", " 00:20:00", " 00:00:00"}, 19},
        TTimeCase{-3000, 600, false, {"-00:40:00", "-00:20:00", " 00:00:00"}, 19},
        // Steps below a second write milliseconds.
        TTimeCase{0, 1.5, false, {" 00:00:00.000", " 00:00:00.500", " 00:00:01.000", " 00:00:01.500"}, 16},
        // A day or more per interval falls back to numeric labels (4 decimals).
        TTimeCase{0, 3 * 86400.0, false, {"0.0", "50000.0000", "100000.0000", "150000.0000", "200000.0000",
                                          "250000.0000"}, 26}));

// --- Date/time axes ----------------------------------------------------------------------

constexpr double March15 = 45366;   // 15 March 2024

// Name is printed with each failure so the row can be found. Low and High are day numbers, on the
// scale where the March15 constant is 15 March 2024.
struct TDateCase {
  const char* Name;
  double Low, High;
  bool Vertical;
  TTimeFormat TimeFormat;
  TDateForTime DateForTime;
  Strings Labels;
  int NumTicks;
};

class ScaleDateLabels : public ::testing::TestWithParam<TDateCase> {};

TEST_P(ScaleDateLabels, WritesTheLabels) {
  const TDateCase& C = GetParam();
  TScaleHarness H(400, 400, C.Vertical ? sctYL : sctXB);
  H.Scale.SetLabelType(ftDateTime);
  H.Scale.SetRangeLow(C.Low);
  H.Scale.SetRangeHigh(C.High);
  // The time format and date placement are set on the scale's own date-format object after the
  // range is set.
  H.Scale.DateFormat()->SetTimeFormat(C.TimeFormat);
  H.Scale.DateFormat()->SetDateForTime(C.DateForTime);
  EXPECT_EQ(H.Draw(), C.Labels) << C.Name;
  EXPECT_EQ(H.Scale.NumTicks(), C.NumTicks) << C.Name;
}

// The tick counts follow calendar steps: 2000..2024 yearly is 25, a year monthly is 13, 21 days
// daily is 22, and a day in 2-hour steps is 13. The date is written after the first time label and
// at the change of day for dtOnePerDay, after every label for dtAllTicks, and never for dtNone.
// Too fine, reversed or out-of-range spans produce a message instead of ticks, one line on
// horizontal axes and several on vertical ones, with NumTicks 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleDateLabels,
    ::testing::Values(
        TDateCase{"years", 36526, 45292, false, tfHHMMSS, dtOnePerDay, {"2000", "2005", "2010", "2015", "2020"}, 25},
        TDateCase{"months", 45292, 45658, false, tfHHMMSS, dtOnePerDay,
                  {"Jan-2024", "May-2024", "Sep-2024", "Jan-2025"}, 13},
        TDateCase{"days", 45352, 45373, false, tfHHMMSS, dtOnePerDay,
                  {"04-Mar-2024", "11-Mar-2024", "18-Mar-2024"}, 22},
        TDateCase{"hours", March15, March15 + 1, false, tfHHMMSS, dtOnePerDay,
                  {"00:00", "15-Mar-2024", "08:00", "16:00", "00:00", "16-Mar-2024"}, 13},
        TDateCase{"hours am/pm", March15, March15 + 1, false, tfAMPM, dtNone, {"12am", "8am", "4pm", "12am"}, 13},
        TDateCase{"hours hh h", March15, March15 + 1, true, tfHHhMM, dtAllTicks,
                  {"0h", "15-Mar-2024", "8h", "15-Mar-2024", "16h", "15-Mar-2024", "0h", "16-Mar-2024"}, 13},
        TDateCase{"minutes", March15 + 0.5, March15 + 0.5 + 1.0 / 24, false, tfHHMMSS, dtOnePezAzuva,
                  {"12:00", "15-Mar-2024", "12:20", "12:40", "13:00"}, 13},
        TDateCase{"seconds", March15 + 0.5, March15 + 0.5 + 60.0 / 86400, false, tfHHMMSS, dtNone,
                  {"12:00:00", "12:00:20", "12:00:40", "12:01:00"}, 13},
        TDateCase{"10 ms", March15 + 0.5, March15 + 0.5 + 1.5 / 86400, true, tfHHMMSS, dtOnePerDay,
                  {"12:00:00.000", "15-Mar-2024", "12:00:00.500", "12:00:01.000", "12:00:01.500"}, 16},
        TDateCase{"too fine for a horizontal axis", March15 + 0.5, March15 + 0.5 + 1.5 / 86400, false, tfHHMMSS,
                  dtOnePerDay, {"DateTime range is below 1 second"}, 0},
        TDateCase{"too fine for a vertical axis", March15, March15 + 0.02 / 86400, true, tfHHMMSS, dtOnePerDay,
                  {"DateTime", "range is", "below 1", "second"}, 0},
        TDateCase{"reversed", March15 + 10, March15, false, tfHHMMSS, dtOnePerDay, {"invalid DateTime scale"}, 0},
        TDateCase{"before year 1", -693594, 0, true, tfHHMMSS, dtOnePerDay, {"invalid", "DateTime", "scale"}, 0},
        TDateCase{"too late", 2999000, 3000001, false, tfHHMMSS, dtOnePerDay, {"invalid DateTime scale"}, 0}));

TEST(ScaleDate, MessagesArePlacedAtTheMiddleOfTheAxis) {
  // A reversed range makes the date/time axis invalid, so the three message lines are the only
  // texts.
  TScaleHarness H(200, 300, sctYL);
  H.Scale.SetLabelType(ftDateTime);
  H.Scale.SetRangeLow(10);
  H.Scale.SetRangeHigh(5);
  H.Draw();
  ASSERT_EQ(H.Scale.Texts.size(), 3u);
  // The lines are centred on the pixel of the range's middle value, 7.5, and spaced one text
  // height apart.
  const int Mid = H.Scale.ValueToPixel(7.5);
  const int LineHeight = H.Image.Canvas()->TextHeight("T");
  for (int I = 0; I < 3; ++I) {
    // Left-side lines start 2 pixels right of the base line at x 20.
    EXPECT_EQ(H.Scale.Texts[static_cast<size_t>(I)].X, 20 + 2);
    EXPECT_EQ(H.Scale.Texts[static_cast<size_t>(I)].Y, Mid + (I - 1) * LineHeight);
  }
  // On the right-hand side the lines end 2 pixels before the base line.
  H.Scale.SetScaleType(sctYR);
  H.Draw();
  ASSERT_EQ(H.Scale.Texts.size(), 3u);
  // The right-side base line is at 200 - 21 = 179, and the longest line "invalid" ends 2 pixels
  // before it.
  EXPECT_EQ(H.Scale.Texts[0].X + H.Image.Canvas()->TextWidth("invalid"), 200 - 21 - 2);
}

// --- Label and caption placement ------------------------------------------------------

TEST(ScaleLayout, HorizontalLabelsAreCentredAndKept2PixelsFromTheEdges) {
  TScaleHarness H(200, 60);
  H.Scale.SetMarginLeft(0);
  H.Scale.SetMarginRight(0);
  H.Draw();
  TCanvas* C = H.Image.Canvas();
  const auto& T = H.Scale.Texts;
  ASSERT_EQ(T.size(), 6u);
  // The base line is at y 39 and the long ticks reach 7 pixels up, so the label rows end where the
  // ticks begin.
  const int LabelTop = 60 - 20 - 1 - C->TextHeight("0") - 7;
  for (const auto& L : T) EXPECT_EQ(L.Y, LabelTop) << L.Text;
  // "0" sits on x 0 with margin 0. Centring would put it off the left edge, so it is pushed to x =
  // 2.
  EXPECT_EQ(T[0].X, 2);                                         // "0" at x = 0
  const int Half100 = C->TextWidth("100") / 2;
  // "100" at x 199 is pulled in so that it ends 2 pixels inside the right edge. The width is
  // halved and doubled, as the centring does, so an odd width loses a pixel.
  EXPECT_EQ(T[5].X, 200 - 2 * Half100 - 2);                     // "100" at x = 199
  const int X40 = H.Scale.ValueToPixel(40);
  EXPECT_EQ(T[2].X, X40 - C->TextWidth("40") / 2);
  // Top axes write below the base line.
  H.Scale.SetScaleType(sctXT);
  H.Draw();
  // On a top axis the base line lies at the top margin, 20, and labels start 7 pixels below it.
  EXPECT_EQ(H.Scale.Texts[2].Y, 20 + 7);
}

TEST(ScaleLayout, VerticalLabelsAreCentredOnTheHeightOfZero) {
  TScaleHarness H(100, 200, sctYL);
  H.Draw();
  TCanvas* C = H.Image.Canvas();
  const int Half = C->TextHeight("0") / 2;
  for (int I = 0; I < 6; ++I) {
    const auto& L = H.Scale.Texts[static_cast<size_t>(I)];
    // Base line at x 20, 6-pixel long ticks and a 2-pixel gap give x 28.
    EXPECT_EQ(L.X, 20 + 8) << L.Text;
    // Every label is shifted by half the height of "0", whatever its own text.
    EXPECT_EQ(L.Y, H.Scale.ValueToPixel(20.0 * I) - Half) << L.Text;
  }
  H.Scale.SetScaleType(sctYR);
  H.Draw();
  const auto& L = H.Scale.Texts[1];
  // On the right, each label ends 8 pixels left of the base line at x 79.
  EXPECT_EQ(L.X, 100 - 20 - 1 - C->TextWidth("20") - 8);
}

TEST(ScaleLayout, CaptionAnchorsAndAlignments) {
  struct TCase {
    TScaleType Type;
    TScaleUnitAnchor Anchor;
    TAlignment Alignment;
    int PosX, PosY;
    // The anchor points lie on the base line at the band's start, middle or end. For a 300-wide
    // axis with left margin 30 the middle is 30 + 250/2 = 155, and the bottom-right anchor x is
    // 280 on XB but 279 on YR.
    int AnchorX, AnchorY;   // before the offset and alignment
  };
  // 300 x 200 with margins 20 (left 30 to tell the anchors apart).
  const TCase Cases[] = {
      {sctXB, uaSclTopLft, taLeftJustify, 4, 4, 30, 179},
      {sctXB, uaSclCenter, taCenter, 0, 22, 30 + (300 - 30 - 20) / 2, 179},
      {sctXB, uaSclBotRgt, taRightJustify, -2, 0, 280, 179},
      {sctXT, uaSclCenter, taCenter, 0, -16, 30 + (300 - 30 - 20) / 2, 20},
      {sctYL, uaSclTopLft, taLeftJustify, 0, -16, 30, 20},
      {sctYL, uaSclCenter, taRightJustify, 5, 0, 30, 20 + (200 - 40) / 2},
      {sctYR, uaSclBotRgt, taCenter, 0, 3, 279, 180},
  };
  for (const TCase& C : Cases) {
    TScaleHarness H(300, 200, C.Type);
    H.Scale.SetMarginLeft(30);
    // No figures, so the caption is the only text recorded.
    H.Scale.SetLabelType(ftNoFigs);
    H.Scale.SetCaption("Wavelength");
    H.Scale.SetCaptionAnchor(C.Anchor);
    H.Scale.SetCaptionAlignment(C.Alignment);
    H.Scale.SetCaptionPosX(C.PosX);
    H.Scale.SetCaptionPosY(C.PosY);
    H.Draw();
    ASSERT_EQ(H.Scale.Texts.size(), 1u);
    const int W = H.Image.Canvas()->TextWidth("Wavelength");
    // PosX and PosY shift the anchor; the alignment then moves the text left by its full width or
    // half of it.
    int X = C.AnchorX + C.PosX;
    if (C.Alignment == taRightJustify) X -= W;
    if (C.Alignment == taCenter) X -= W / 2;
    EXPECT_EQ(H.Scale.Texts[0].X, X) << int(C.Type) << " " << int(C.Anchor);
    EXPECT_EQ(H.Scale.Texts[0].Y, C.AnchorY + C.PosY) << int(C.Type) << " " << int(C.Anchor);
  }
}

// --- Events, suspension, assignment ----------------------------------------------------

TEST(ScaleEvents, TickEventForEveryLongTickAndTheRenderEvents) {
  TScaleHarness H(200, 60);
  std::vector<std::tuple<double, int, int>> Ticks;
  // The handler gets the canvas by reference and is called once per long tick, with the tick's
  // value, pixel x and the base line's y.
  H.Scale.OnScaleTickDrawn = [&](TObject* Sender, TCanvas*& C, TScaleType Type, double V, int X, int Y) {
    EXPECT_EQ(Sender, &H.Scale);
    EXPECT_NE(C, nullptr);
    EXPECT_EQ(Type, sctXB);
    Ticks.emplace_back(V, X, Y);
  };
  std::vector<std::string> Order;
  TCanvas* Before = nullptr;
  // The before-render handler is given the harness's canvas, and it runs before the after-render
  // one.
  H.Scale.OnBeforeScaleRendered = [&](TObject*, TCanvas* C) { Order.push_back("before"), Before = C; };
  H.Scale.OnAfterScaleRendered = [&](TObject*, TCanvas*) { Order.push_back("after"); };
  H.Draw();
  EXPECT_EQ(Order, (Strings{"before", "after"}));
  EXPECT_EQ(Before, H.Image.Canvas());
  ASSERT_EQ(Ticks.size(), 6u);
  for (size_t I = 0; I < 6; ++I) {
    EXPECT_DOUBLE_EQ(std::get<0>(Ticks[I]), 20.0 * static_cast<double>(I));
    EXPECT_EQ(std::get<1>(Ticks[I]), H.Scale.ValueToPixel(20.0 * static_cast<double>(I)));
    // y 39 is the base line, 60 - 20 - 1.
    EXPECT_EQ(std::get<2>(Ticks[I]), 39);
  }
}

TEST(ScaleEvents, ATickHandlerCanRedirectTheRestOfTheDrawing) {
  TScaleHarness H(200, 60);
  H.Scale.SetTransparent(true);
  TBitmap Other(200, 60);
  Other.Canvas()->FillRect(Rect(0, 0, 200, 60));
  // At the tick for 0 the handler swaps the canvas, so every tick drawn after it and the base line
  // land on Other.
  H.Scale.OnScaleTickDrawn = [&](TObject*, TCanvas*& C, TScaleType, double V, int, int) {
    if (V == 0) C = Other.Canvas();
  };
  H.Draw();
  const int X0 = H.Scale.ValueToPixel(0), X20 = H.Scale.ValueToPixel(20);
  // The first long tick went to the harness's image, the rest to the other one.
  EXPECT_EQ(H.Image.Canvas()->Pixels(X0, 33), clBlack);
  EXPECT_NE(H.Image.Canvas()->Pixels(X20, 33), clBlack);
  EXPECT_EQ(Other.Canvas()->Pixels(X20, 33), clBlack);
  EXPECT_EQ(Other.Canvas()->Pixels(100, 39), clBlack);   // the base line, drawn last
}

TEST(ScaleEvents, SuspendedOrInvisibleScalesDrawOnlyWhenForced) {
  TScaleHarness H(200, 60);
  int Drawings = 0;
  H.Scale.OnBeforeScaleRendered = [&](TObject*, TCanvas*) { ++Drawings; };
  // The harness scale starts suspended, so setters change values without drawing.
  H.Scale.SetRangeHigh(50);
  H.Scale.SetCaption("x");
  EXPECT_EQ(Drawings, 0);
  H.Scale.ForceRefresh();
  EXPECT_EQ(Drawings, 1);
  EXPECT_TRUE(H.Scale.UpdatesSuspended());
  // Resuming draws once, and from then on an opaque scale draws on each change.
  H.Scale.SuspendUpdates(false);   // resuming draws once
  EXPECT_EQ(Drawings, 2);
  H.Scale.SetMinTicks(4);          // an opaque scale draws at once
  EXPECT_EQ(Drawings, 3);
  // Setting a value it already holds causes no drawing.
  H.Scale.SetShortTicks(true);     // unchanged: no drawing
  EXPECT_EQ(Drawings, 3);
  H.Scale.SetVisible(false);
  const int Before = Drawings;
  // An invisible scale skips even a forced refresh.
  H.Scale.ForceRefresh();
  EXPECT_EQ(Drawings, Before);
}

TEST(ScaleEvents, EmbeddedTransparentScalesDrawAtOnce) {
  TScaleHarness H(200, 60);
  H.Scale.SetTransparent(true);
  H.Scale.SetEmbedded(false);
  H.Scale.SuspendUpdates(false);
  int Drawings = 0;
  H.Scale.OnBeforeScaleRendered = [&](TObject*, TCanvas*) { ++Drawings; };
  H.Scale.SetCaptionPosX(3);   // a transparent scale on its own only asks for a repaint
  EXPECT_EQ(Drawings, 0);
  // Turning embedding on draws at once, and later changes to an embedded transparent scale draw
  // immediately. Setting the same value again does not.
  H.Scale.SetEmbedded(true);
  EXPECT_EQ(Drawings, 1);
  H.Scale.SetEmbedded(true);
  EXPECT_EQ(Drawings, 1);
  H.Scale.SetCaptionPosX(7);
  EXPECT_EQ(Drawings, 2);
}

TEST(Scale, AssignCopiesTheAxisAndItsState) {
  TScaleHarness H(300, 80);
  TScale& A = H.Scale;
  A.SetRangeLow(-5);
  A.SetRangeHigh(5);
  A.SetScaleType(sctXT);
  A.SetDecPlaces(1);
  A.SetMinTicks(5);
  A.SetShortTicks(false);
  A.SetUserTickText("a|b");
  A.SetScaleInscript("&V");
  A.SetCaption("Volts");
  A.SetCaptionAnchor(uaSclCenter);
  A.SetMarginLeft(33);
  A.SetColorScale(clRed);
  A.SetColorScheme(csSystem);
  A.SetFrameStyle(fsRaised);
  A.SetTransparent(true);
  A.DateFormat()->SetYearLength(ylYY);
  int Calls = 0;
  A.OnScaleTickDrawn = [&](TObject*, TCanvas*&, TScaleType, double, int, int) { ++Calls; };
  H.Draw();
  // The tick list must be filled so that the tick comparison after Assign has something to
  // compare.
  ASSERT_GT(A.NumTicks(), 0);

  TScale B(nullptr);
  B.SuspendUpdates(true);
  // Assign copies settings, the date format, the computed mapping, the tick list, the external
  // canvas and the tick handler.
  B.Assign(&A);
  EXPECT_EQ(B.RangeLow(), -5);
  EXPECT_EQ(B.RangeHigh(), 5);
  EXPECT_EQ(B.ScaleType(), sctXT);
  EXPECT_EQ(B.DecPlaces(), 1);
  EXPECT_EQ(B.MinTicks(), 5);
  EXPECT_FALSE(B.ShortTicks());
  EXPECT_EQ(B.UserTickText(), "a|b");
  EXPECT_EQ(B.ScaleInscript(), "&V");
  EXPECT_EQ(B.Caption(), "Volts");
  EXPECT_EQ(B.CaptionAnchor(), uaSclCenter);
  EXPECT_EQ(B.MarginLeft(), 33);
  EXPECT_EQ(B.ColorScale(), clRed);
  EXPECT_EQ(B.FrameShadow(), clBtnShadow);
  EXPECT_EQ(B.FrameStyle(), fsRaised);
  EXPECT_TRUE(B.Transparent());
  EXPECT_EQ(B.DateFormat()->YearLength(), ylYY);
  EXPECT_EQ(B.PixelFactor(), A.PixelFactor());
  EXPECT_EQ(B.PixelOffset(), A.PixelOffset());
  EXPECT_EQ(B.NumTicks(), A.NumTicks());
  EXPECT_EQ(B.TickValue(2), A.TickValue(2));
  // B had no external canvas of its own, so this one comes from A.
  EXPECT_EQ(B.ExternalCanvas(), H.Image.Canvas());
  EXPECT_TRUE(B.UpdatesSuspended());
  ASSERT_TRUE(B.OnScaleTickDrawn);
  TDTLabel NotAScale;
  // Assigning from anything other than a scale throws EConvertError.
  EXPECT_THROW(B.Assign(&NotAScale), EConvertError);
}

// --- Stored layouts ---------------------------------------------------------------------

class TScaleForm : public TComponent {
  // Gives the form a class record named TScaleForm, with TComponent as its parent, the class name
  // the layout's root object line uses.
  SUMTRACE_CLASS(TScaleForm)
  using TComponent::TComponent;
};
const TClassInfo& TScaleForm::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TScaleForm>("TScaleForm", &TComponent::StaticClass());
  return Info;
}

TEST(ScaleLayout, ReadsFromAStoredLayoutAndChecksLogarithmicAfterwards) {
  TScaleForm Form(nullptr);
  // The scale is not yet loaded while its properties are read, so Logarithmic = True is taken as
  // read. The later ftUserText label type is not a date type, so it does not clear it. The dotted
  // DateFormat entries set fields on the scale's own date-format object.
  ReadLayout(
      "object Form: TScaleForm\n"
      "  object Scale1: TScale\n"
      "    Width = 300\n"
      "    Height = 60\n"
      "    RangeLow = 1\n"
      "    RangeHigh = 1000\n"
      "    Logarithmic = True\n"
      "    ScaleType = sctXT\n"
      "    LabelType = ftUserText\n"
      "    UserTickText = 'a|b|c'\n"
      "    DateFormat.DateSeparator = '/'\n"
      "    DateFormat.DateOrder = doYYMMDD\n"
      "  end\n"
      "end\n",
      &Form, "test layout");
  // FindComponent searches by name; the cast is null if the found component is not a TScale.
  auto* S = dynamic_cast<TScale*>(Form.FindComponent("Scale1"));
  ASSERT_NE(S, nullptr);
  EXPECT_TRUE(S->Logarithmic());
  EXPECT_EQ(S->ScaleType(), sctXT);
  EXPECT_EQ(S->UserTickText(), "a|b|c");
  EXPECT_EQ(S->DateFormat()->DateSeparator(), '/');
  EXPECT_EQ(S->DateFormat()->DateOrder(), doYYMMDD);
  // Width 300 with 20-pixel margins puts the high end on 300 - 20 - 1 = 279.
  EXPECT_EQ(S->ValueToPixel(1000), 300 - 21);
  // Once loaded, the range is checked.
  S->SetLogarithmic(false);
  S->SetRangeLow(0);
  S->SetLogarithmic(true);
  EXPECT_FALSE(S->Logarithmic());
}

} // namespace
} // namespace sumtrace
