// The random generator: reproducible from a seed, bounds kept.
#include <gtest/gtest.h>

#include <vector>

#include "world/random.h"

namespace {
// Reseeds the shared generator before drawing, so two calls with the same seed give identical
// vectors. The wide range 0..1000000 makes it very unlikely that two seeds agree on all 50 draws.
std::vector<int> draws(unsigned long long seed, int n) {
  fSeedRandom(seed);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(Rand(0, 1000000));
  return out;
}
}  // namespace

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
  EXPECT_EQ(draws(7, 50), draws(7, 50));
  EXPECT_NE(draws(7, 50), draws(8, 50));
}

TEST(Random, GoldenSequenceForSeed7) {
  // Changing the algorithm changes every generated map: this must not
  // happen by accident.
  fSeedRandom(7);
  std::vector<std::uint32_t> got;
  for (int i = 0; i < 4; ++i) got.push_back(fRandom32());
  fSeedRandom(7);
  // Reseeding restarts the sequence, so the first raw draw comes out again.
  EXPECT_EQ(got[0], fRandom32());
  // These are the four raw 32-bit outputs after seeding with 7.
  EXPECT_EQ(got, (std::vector<std::uint32_t>{1273465047u, 4201302492u, 1760530922u, 3811196712u}));
}

TEST(Random, RangesAreInclusiveAndOrdered) {
  fSeedRandom(1);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int r = Rand(-300, -180);
    ASSERT_GE(r, -300);
    ASSERT_LE(r, -180);
    int s = Rand(1, 3);
    // Both ends, 1 and 3, must turn up somewhere in 2000 draws, which shows the upper bound can be
    // reached.
    sawLow |= s == 1;
    sawHigh |= s == 3;
    float f = Rnd(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Rand(5, 5), 5);
  // Reversed bounds are accepted, and the result still lies between them.
  int swapped = Rand(10, 1);
  EXPECT_TRUE(swapped >= 1 && swapped <= 10);
  // Int truncates toward zero, so -2.7 gives -2 rather than -3.
  EXPECT_EQ(Int(-2.7), -2);
  EXPECT_EQ(Int(2.7), 2);
}
