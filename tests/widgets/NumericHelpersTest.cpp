#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "widgets/widgets.h"

namespace sumtrace {
namespace {

struct TFormatCase {
  int Width;
  int Decimals;
  long double Value;
  const char* Expected;
};

class FormatFixedTest : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(FormatFixedTest, GivesTheExpectedText) {
  const TFormatCase& C = GetParam();
  EXPECT_EQ(FormatFixed(C.Width, C.Decimals, C.Value), C.Expected)
      << "FormatFixed(" << C.Width << ", " << C.Decimals << ", " << static_cast<double>(C.Value) << ")";
}

const long double Inf = std::numeric_limits<long double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    ::testing::Values(
        // The ratio display: width 1, one decimal.
        TFormatCase{1, 1, 12.345L, "12.3"},
        TFormatCase{8, 2, -3.14159L, "   -3.14"},
        TFormatCase{-8, 2, -3.14159L, "-0003.14"},
        TFormatCase{10, -2, 12345.678L, " 1.235E+04"},
        TFormatCase{-10, -2, 12345.678L, "01.235E+04"},
        TFormatCase{10, -2, 1e123L, "**********"},
        TFormatCase{10, -2, -1e-5L, "-1.000E-05"},
        // Never cut; half away from zero (also on exact binary halves).
        TFormatCase{2, 3, 1234.5L, "1234.500"},
        TFormatCase{5, 0, 2.5L, "    3"},
        TFormatCase{5, 0, -2.5L, "   -3"},
        TFormatCase{1, 2, 0.125L, "0.13"},
        TFormatCase{1, 1, 9.96L, "10.0"},
        TFormatCase{1, 0, 999.5L, "1000"},
        TFormatCase{1, 1, 0.05L, "0.1"},
        // A negative value that rounds to zero keeps its sign, as does negative zero.
        TFormatCase{6, 1, -0.04L, "  -0.0"},
        TFormatCase{1, 2, -0.0L, "-0.00"},
        TFormatCase{1, 3, 0.0L, "0.000"},
        TFormatCase{1, 2, 1e-30L, "0.00"},
        TFormatCase{-6, 1, 2.25L, "0002.3"},
        // From 1e36 on the fixed form gives way to the exponent form.
        TFormatCase{12, 2, 1e36L, " 1.000E+0036"},
        TFormatCase{1, 2, 123456789012345678.0L, "123456789012345678.00"},
        // Plain exponent form: N = width - 8 digits, clamped to 2..18.
        TFormatCase{1, -1, 12345.0L, " 1.2E+0004"},
        TFormatCase{14, -1, -0.000123456L, "-1.23456E-0004"},
        TFormatCase{12, -1, 0.0L, " 0.000E+0000"},
        TFormatCase{1, -1, 9.96L, " 1.0E+0001"},
        TFormatCase{30, -1, 1.0L / 3, "     3.33333333333333333E-0001"},
        // Two-digit exponent form at the width the axis labels use.
        TFormatCase{1, -2, 12345.0L, " 1.2E+04"},
        TFormatCase{1, -2, 2e6L, " 2.0E+06"},
        TFormatCase{1, -2, 1e100L, "********"},
        TFormatCase{1, -2, 0.0L, " 0.0E+00"},
        // Non-finite values.
        TFormatCase{5, 2, std::numeric_limits<long double>::quiet_NaN(), "  Nan"},
        TFormatCase{5, 2, Inf, " +Inf"},
        TFormatCase{1, -1, -Inf, "-Inf"}));

TEST(FormatFixed, HugeDecimalCountsAndWidthsAreBounded) {
  EXPECT_EQ(FormatFixed(1, 1000, 1.5L).size(), 2u + 216u);
  EXPECT_EQ(FormatFixed(1000, 0, 7.0L).size(), 255u);
  // The tiniest subnormal still formats exactly.
  EXPECT_EQ(FormatFixed(1, -1, std::numeric_limits<long double>::denorm_min()), " 3.6E-4951");
}

struct TTickCase {
  int Intervals;
  long double From, To;
  long double FirstTick, Step;
  int SubTicks;
};

class CalcTickStepTest : public ::testing::TestWithParam<TTickCase> {};

TEST_P(CalcTickStepTest, FindsStepAndFirstTick) {
  const TTickCase& C = GetParam();
  extended First = -999, Step = -999;
  uint16_t Sub = 0;
  CalcTickStep(C.Intervals, C.From, C.To, First, Step, Sub);
  const long double Tol = 1e-15L * std::fabs(C.Step);
  EXPECT_NEAR(static_cast<double>(Step), static_cast<double>(C.Step), static_cast<double>(Tol));
  EXPECT_NEAR(static_cast<double>(First), static_cast<double>(C.FirstTick),
              static_cast<double>(Tol + 1e-300L));
  EXPECT_EQ(Sub, C.SubTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcTickStepTest,
    ::testing::Values(
        TTickCase{10, 0, 23, 0, 2, 4},
        TTickCase{1, 0.013L, 0.036L, 0.02L, 0.02L, 4},
        // Exactly 2 per interval: the thresholds round it down to mantissa 1.
        TTickCase{5, 10, 0, 10, -1, 5},
        TTickCase{2, 0, 10, 0, 2, 4},
        // A raw step a hair below a power of ten is that power of ten.
        TTickCase{1, 0, 0.0999999999999L, 0, 0.1L, 5},
        TTickCase{3, 0, 100, 0, 20, 4},
        TTickCase{10, 0, 100, 0, 10, 5},
        TTickCase{3, 0, 2e6L, 0, 5e5L, 5},
        TTickCase{3, -7, 7, -6, 2, 4},
        TTickCase{3, 7, -7, 6, -2, 4},
        TTickCase{4, 0.5L, 3.5L, 0.5L, 0.5L, 5},
        TTickCase{4, 1001, 1009, 1001, 1, 5},
        TTickCase{4, 1001, 1009.4L, 1002, 2, 4},
        TTickCase{3, -0.35L, -0.05L, -0.3L, 0.1L, 5},
        // An empty range has no step.
        TTickCase{3, 5, 5, 5, 0, 1}));

TEST(CalcTickStep, FirstTickMayLieAThousandthOfAStepBeforeFrom) {
  extended First, Step;
  uint16_t Sub;
  CalcTickStep(10, 0.0005L, 100.0005L, First, Step, Sub);
  EXPECT_EQ(Step, 10);
  EXPECT_EQ(First, 0);
  CalcTickStep(10, 0.02L, 100.02L, First, Step, Sub);
  EXPECT_EQ(First, 10);
}

TEST(CalcTickStep, NonFiniteRangesGiveNoStep) {
  extended First, Step;
  uint16_t Sub;
  CalcTickStep(3, 0, std::numeric_limits<long double>::infinity(), First, Step, Sub);
  EXPECT_EQ(Step, 0);
  CalcTickStep(0, 0, 10, First, Step, Sub);   // a zero interval count counts as one
  EXPECT_EQ(Step, 10);
}

TEST(FloorInt, RoundsDownForEverySign) {
  const struct {
    double X;
    int32_t Expected;
  } Cases[] = {{2.5, 2}, {3.5, 3}, {-0.5, -1}, {-2.5, -3}, {-3.0, -3}, {7.999, 7}, {0.0, 0},
               {-1e-12, -1}, {1e20, INT32_MAX}, {-1e20, INT32_MIN}, {std::nan(""), 0}};
  for (const auto& C : Cases) EXPECT_EQ(FloorInt(C.X), C.Expected) << C.X;
}

TEST(Exchange, SwapsBothValues) {
  int32_t A = 1, B = -2;
  ExchangeInt(A, B);
  EXPECT_EQ(A, -2);
  EXPECT_EQ(B, 1);
  double C = 1.5, D = 2.5;
  ExchangeDouble(C, D);
  EXPECT_EQ(C, 2.5);
  EXPECT_EQ(D, 1.5);
  extended E = 1.25L, F = 1e4000L;
  ExchangeExtended(E, F);
  EXPECT_EQ(E, 1e4000L);
  EXPECT_EQ(F, 1.25L);
}

} // namespace
} // namespace sumtrace
