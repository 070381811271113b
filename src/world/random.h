// The game's one random generator. Two machines that seed it with the same
// number draw the same sequence, so a client rebuilds the host's map from
// its seed; that is why it is our own algorithm and not a library
// distribution, whose output may differ between library versions.
//
// Algorithm: PCG32 (XSH-RR output of a 64-bit linear congruential state,
// multiplier 6364136223846793005, increment 1442695040888963407). Seeding
// sets the state to 0, steps once, adds the seed, steps again.
//   Rand(a, b): a + ((next32() * (b - a + 1)) >> 32), computed in 64 bits;
//   Rnd(a, b):  a + (b - a) * next32() / 2^32.
#pragma once
#include <cstdint>

void fSeedRandom(std::uint64_t seed);
std::uint32_t fRandom32();
// Uniform integer in a..b inclusive (a > b swaps them).
int Rand(int a, int b);
// Uniform float in a..b.
float Rnd(float a, float b);
// A second generator, for looks only: a flicker, an effect's rotation or
// frame, a puff's scatter. The world never reads it, so what is drawn (or
// whether anything is drawn at all) never changes what happens.
int RandLook(int a, int b);
float RndLook(float a, float b);

// Truncation toward zero, as the game's formulas write it.
constexpr int Int(double x) { return static_cast<int>(x); }
