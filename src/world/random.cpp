// PCG32 behind Rand and Rnd.
#include "world/random.h"

#include <utility>

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
// The world state. `fSeedRandom` resets it, so equal seeds give equal `Rand` sequences.
std::uint64_t gRandomState = 0x853c49e6748fea9bULL;
// The look state is never reseeded, so look draws cannot shift the world sequence.
std::uint64_t gLookState = 0x2545f4914f6cdd1dULL;

void step() { gRandomState = gRandomState * kMultiplier + kIncrement; }

std::uint32_t next32(std::uint64_t& state) {
  std::uint64_t old = state;
  state = state * kMultiplier + kIncrement;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // Masking with 31 keeps the left shift below 32 when `rotation` is 0. The result is then
  // `xorshifted` unchanged.
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int between(std::uint32_t random, int a, int b) {
  if (a > b) std::swap(a, b);
  // The span is computed in 64 bits, so the full int range (2^32) fits. For example, `Rand(1, 6)`
  // with random 2^31 gives 1 + ((2^31 * 6) >> 32) = 4.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  return static_cast<int>(a + static_cast<std::int64_t>((random * span) >> 32));
}

float fraction(std::uint32_t random, float a, float b) {
  return a + (b - a) * static_cast<float>(random / 4294967296.0);
}
}  // namespace

void fSeedRandom(std::uint64_t seed) {
  gRandomState = 0;
  step();
  gRandomState += seed;
  step();
}

std::uint32_t fRandom32() { return next32(gRandomState); }

int Rand(int a, int b) { return between(fRandom32(), a, b); }
float Rnd(float a, float b) { return fraction(fRandom32(), a, b); }

int RandLook(int a, int b) { return between(next32(gLookState), a, b); }
float RndLook(float a, float b) { return fraction(next32(gLookState), a, b); }
