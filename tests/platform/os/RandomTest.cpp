// The uniform generator: its range, repeatability from a seed, and its spread.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/os/Random.h"

namespace sumtrace {
namespace {

TEST(RandomGenerator, SeededSequencesRepeatAndStayInRange) {
  TRandomGenerator A(12345), B(12345), C(12346);
  int Same = 0;
  double Min = 1, Max = 0, Sum = 0;
  std::vector<int> Bins(10, 0);
  const int N = 100000;
  for (int I = 0; I < N; ++I) {
    const double X = A.Random();
    ASSERT_EQ(X, B.Random());
    Same += X == C.Random();
    ASSERT_GE(X, 0.0);
    ASSERT_LT(X, 1.0);
    Min = std::min(Min, X);
    Max = std::max(Max, X);
    Sum += X;
    ++Bins[static_cast<size_t>(X * 10)];
  }
  EXPECT_EQ(Same, 0);   // a neighbouring seed gives another sequence
  EXPECT_LT(Min, 1e-3);
  EXPECT_GT(Max, 1 - 1e-3);
  EXPECT_NEAR(Sum / N, 0.5, 0.01);
  for (int Count : Bins) EXPECT_NEAR(Count, N / 10, N / 100);
}

TEST(RandomGenerator, ClockSeedsDiffer) {
  TRandomGenerator A, B;
  B.Randomize();
  bool Differ = false;
  for (int I = 0; I < 4; ++I) Differ = Differ || A.Random() != B.Random();
  EXPECT_TRUE(Differ);
}

} // namespace
} // namespace sumtrace
