// The map generator: reproducible from a seed (golden hashes catch any
// change in the order of random draws), and the path codes it leaves.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/world_reset.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// FNV-1a over every generated value of the map and its far ring.
std::uint64_t mapHash() {
  std::uint64_t h = 1469598103934665603ULL;
  auto mix = [&](std::int64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<std::uint8_t>(v >> (8 * i));
      h *= 1099511628211ULL;
    }
  };
  for (int x = 0; x <= gMapWidth + 1; ++x)
    for (int y = 0; y <= gMapHeight + 1; ++y) {
      mix(rTerrain[x][y]);
      mix(rTile[x][y]);
      mix(rSpice[x][y]);
      mix(rCellNumber[x][y]);
    }
  for (ListWalk<ySpice> walk(SpiceList); ySpice* s = walk.next();) {
    mix(s->X);
    mix(s->Y);
    mix(s->Spice);
  }
  return h;
}

std::uint64_t generate(int size, int deep, std::uint64_t seed) {
  fClearWorld();
  gMapWidth = gMapHeight = size;
  gDeepDesert = deep;
  fSeedRandom(seed);
  fGenerateTerrain();
  fSetPathCosts();
  return mapHash();
}

TEST(MapGenerator, GoldenMapsPerSize) {
  struct Case { int size, deep; std::uint64_t hash; };
  const Case cases[] = {
      {32, 0, 10437151603123538515ULL},
      {64, 0, 13189505687888872304ULL},
      {96, 0, 522833801565396543ULL},
      {128, 0, 13228505576855284221ULL},
      {64, 1, 9604679412744081714ULL},
  };
  for (const Case& c : cases)
    EXPECT_EQ(generate(c.size, c.deep, 7), c.hash) << "size " << c.size << " deep " << c.deep;
  gDeepDesert = 0;
}

TEST(MapGenerator, SameSeedSameMapOtherSeedOtherMap) {
  std::uint64_t first = generate(64, 0, 1234);
  // A different history in between must not leak into the next map.
  generate(128, 1, 99);
  for (int x = 0; x < kGridSize; ++x) rTerrain[x][70] = kTerrainRock;
  EXPECT_EQ(generate(64, 0, 1234), first);
  EXPECT_NE(generate(64, 0, 1235), first);
}

TEST(MapGenerator, MakesEveryKindOfGroundAndSpice) {
  generate(128, 0, 7);
  int counts[7] = {};
  for (int x = 1; x <= 128; ++x)
    for (int y = 1; y <= 128; ++y) ++counts[rTerrain[x][y] < 7 ? rTerrain[x][y] : 0];
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[5], 0);
  for (int terrain : {kTerrainSand, kTerrainDunes, kTerrainRock, kTerrainCrag, kTerrainTreacherous})
    EXPECT_GT(counts[terrain], 0) << terrain;
  EXPECT_GT(counts[kTerrainSand], 128 * 128 / 3);
  EXPECT_GT(SpiceList.count(), 100);
  EXPECT_EQ(gMapName, "Random");
  // Every spice record sits on sand and matches its cell; cells count up.
  for (ListWalk<ySpice> walk(SpiceList); ySpice* s = walk.next();) {
    EXPECT_EQ(rSpice[s->X / 16][s->Y / 16], s->Spice);
    EXPECT_GE(s->Spice, SpiceLow);
    EXPECT_LE(s->Spice, SpiceHeavyMax);
  }
  EXPECT_EQ(rCellNumber[1][1], 1);
  EXPECT_EQ(rCellNumber[1][2], 2);
  EXPECT_EQ(rCellNumber[2][1], 130);  // the far ring is numbered too
}

TEST(MapGenerator, DeepDesertSpiceIsRicher) {
  generate(128, 1, 7);
  int richest = 0;
  for (ListWalk<ySpice> walk(SpiceList); ySpice* s = walk.next();) richest = std::max(richest, s->Spice);
  EXPECT_GT(richest, SpiceHeavyMax);
  EXPECT_LE(richest, SpiceHeavyMax + SpiceStep);
  gDeepDesert = 0;
}

TEST(MapGenerator, PathCodesFollowTheTerrain) {
  generate(32, 0, 5);
  for (int x = 0; x <= 33; ++x)
    for (int y = 0; y <= 33; ++y) {
      bool ring = x == 0 || y == 0 || x == 33 || y == 33;
      int expected = 0;
      if (ring || rTerrain[x][y] == kTerrainTreacherous) expected = 100;
      else if (rTerrain[x][y] == kTerrainRock) expected = 1;
      else if (rTerrain[x][y] == kTerrainCrag) expected = 11;
      ASSERT_EQ(rPathCost[x][y], expected) << x << "," << y;
    }
}

}  // namespace
