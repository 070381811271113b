// PCG32 behind Rand and Rnd.
#include "world/random.h"

#include <utility>

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
std::uint64_t gRandomState = 0x853c49e6748fea9bULL;

void step() { gRandomState = gRandomState * kMultiplier + kIncrement; }
}  // namespace

void fSeedRandom(std::uint64_t seed) {
  gRandomState = 0;
  step();
  gRandomState += seed;
  step();
}

std::uint32_t fRandom32() {
  std::uint64_t old = gRandomState;
  step();
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int Rand(int a, int b) {
  if (a > b) std::swap(a, b);
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  return static_cast<int>(a + static_cast<std::int64_t>((fRandom32() * span) >> 32));
}

float Rnd(float a, float b) {
  return a + (b - a) * static_cast<float>(fRandom32() / 4294967296.0);
}
