#include "platform/os/Random.h"

#include <time.h>

namespace sumtrace {

namespace {
// Spreads one seed over the generator's state (splitmix64), so that nearby seeds
// give unrelated sequences and the state is never all zero.
uint64_t SplitMix(uint64_t& X) {
  uint64_t Z = (X += 0x9E3779B97F4A7C15ULL);
  Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBULL;
  return Z ^ (Z >> 31);
}
} // namespace

TRandomGenerator::TRandomGenerator() { Randomize(); }

void TRandomGenerator::Randomize() {
  timespec Now{};
  clock_gettime(CLOCK_REALTIME, &Now);
  SetSeed(static_cast<uint64_t>(Now.tv_sec) * 1000000000ULL + static_cast<uint64_t>(Now.tv_nsec));
}

void TRandomGenerator::SetSeed(uint64_t Seed) {
  for (uint64_t& S : FState) S = SplitMix(Seed);
}

} // namespace sumtrace
