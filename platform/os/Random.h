#pragma once
// Uniform pseudo-random numbers on [0, 1), seeded from the clock or, for
// repeatable runs, from a given number.

#include <cstdint>

namespace sumtrace {

class TRandomGenerator {
public:
  // Starts seeded from the clock.
  TRandomGenerator();
  explicit TRandomGenerator(uint64_t Seed) { SetSeed(Seed); }

  // Seeds from the time of day (with nanoseconds, so two calls in a row differ).
  void Randomize();
  // A fixed seed gives the same sequence every time.
  void SetSeed(uint64_t Seed);
  // The next number, uniform on [0, 1), with 53 random bits.
  double Random() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
  }

private:
  // xoshiro256+: fast, with a period of 2^256 - 1, good in its upper bits.
  uint64_t Next() {
    const uint64_t Result = FState[0] + FState[3];
    const uint64_t T = FState[1] << 17;
    FState[2] ^= FState[0];
    FState[3] ^= FState[1];
    FState[1] ^= FState[2];
    FState[0] ^= FState[3];
    FState[2] ^= T;
    FState[3] = (FState[3] << 45) | (FState[3] >> 19);
    return Result;
  }
  uint64_t FState[4] = {};
};

} // namespace sumtrace
