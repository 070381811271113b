// The cleaning passes on small hand-made maps: each tiling pass over all
// sixteen neighbour patterns, the reshaping rules, spice trimming, and the
// spice and slab records that keep rSpice and rSlab in step.
#include <gtest/gtest.h>

#include "app/world_reset.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/map_cleaning.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// A 3 x 3 map (plus ring) of one filler terrain with the centre (2, 2)
// and its W E N S neighbours set per a pattern.
void makeMap(std::uint8_t filler) {
  fClearWorld();
  gMapWidth = gMapHeight = 3;
  for (int x = 0; x <= 4; ++x)
    for (int y = 0; y <= 4; ++y) {
      rTerrain[x][y] = filler;
      rTile[x][y] = 0;
    }
}

void setNeighbours(int pattern, std::uint8_t match, std::uint8_t other) {
  rTerrain[1][2] = (pattern & 8) ? match : other;  // W
  rTerrain[3][2] = (pattern & 4) ? match : other;  // E
  rTerrain[2][1] = (pattern & 2) ? match : other;  // N
  rTerrain[2][3] = (pattern & 1) ? match : other;  // S
}

struct TilingCase {
  int pass;
  std::uint8_t cell, match, other;
  int startTile;
  int frames[16];  // expected tile per W E N S pattern; -1 = unchanged
};

TEST(MapCleaning, TilingPassesFollowTheirTables) {
  const int K = -1;
  const TilingCase cases[] = {
      {2, kTerrainDunes, kTerrainSand, kTerrainDunes, 16, {K, 21, 17, 30, 19, 20, 18, K, 23, 22, 24, K, K, K, K, K}},
      {6, kTerrainTreacherous, kTerrainSand, kTerrainTreacherous, 80,
       {K, 85, 81, 94, 83, 84, 82, K, 87, 86, 88, K, K, K, K, K}},
      {3, kTerrainRock, kTerrainRock, kTerrainSand, 32, {47, 41, 43, 45, 44, 40, 38, 39, 42, 34, 36, 35, 46, 33, 37, K}},
      {30, kTerrainRock, kTerrainCrag, kTerrainSand, 32, {47, 41, 43, 45, 44, 40, 38, 39, 42, 34, 36, 35, 46, 33, 37, K}},
      {4, kTerrainCrag, kTerrainCrag, kTerrainRock, 48, {63, 57, 59, 61, 60, 56, 54, 55, 58, 50, 52, 51, 62, 49, 53, K}},
      {4, kTerrainCrag, kTerrainCrag, kTerrainSand, 64, {79, 73, 75, 77, 76, 72, 70, 71, 74, 66, 68, 67, 78, 65, 69, K}},
  };
  for (const TilingCase& c : cases)
    for (int pattern = 0; pattern < 16; ++pattern) {
      makeMap(c.other);
      setNeighbours(pattern, c.match, c.other);
      rTerrain[2][2] = c.cell;
      rTile[2][2] = static_cast<std::uint8_t>(c.startTile);
      fCleanMap(c.pass, 1);
      int expected = c.frames[pattern] == K ? c.startTile : c.frames[pattern];
      EXPECT_EQ(rTile[2][2], expected) << "pass " << c.pass << " pattern " << pattern;
      EXPECT_EQ(rTerrain[2][2], c.cell);  // tiling never changes terrain
    }
}

TEST(MapCleaning, DunesBetweenSandOnTwoSidesStay) {
  // Sand west and east, dunes north and south: pattern 1 1 0 0.
  makeMap(kTerrainDunes);
  setNeighbours(0b1100, kTerrainSand, kTerrainDunes);
  rTerrain[2][2] = kTerrainDunes;
  rTile[2][2] = 16;
  fCleanMap(2, 1);
  EXPECT_EQ(rTile[2][2], 16);
  fCleanMap(20, 1);
  EXPECT_EQ(rTerrain[2][2], kTerrainDunes);
}

TEST(MapCleaning, ReshapingPasses) {
  struct Case {
    const char* name;
    int pass;
    std::uint8_t filler, cell;
    int tile;
    int pattern;  // which of W E N S get `neighbour`
    std::uint8_t neighbour;
    std::uint8_t expectedTerrain;
    int expectedTile;
  };
  const Case cases[] = {
      {"dunes with three sand sides", 20, kTerrainDunes, kTerrainDunes, 16, 0b1110, kTerrainSand, kTerrainSand, 0},
      {"dunes touching rock", 20, kTerrainDunes, kTerrainDunes, 16, 0b0001, kTerrainRock, kTerrainSand, 0},
      {"dunes with two sand sides", 20, kTerrainDunes, kTerrainDunes, 16, 0b0011, kTerrainSand, kTerrainDunes, 16},
      {"treacherous with three sand sides", 60, kTerrainTreacherous, kTerrainTreacherous, 80, 0b0111, kTerrainSand,
       kTerrainSand, 0},
      {"crag in sand next to dunes", 40, kTerrainSand, kTerrainCrag, 64, 0b1000, kTerrainDunes, kTerrainSand, 0},
      {"crag in sand among sand", 40, kTerrainSand, kTerrainCrag, 64, 0, kTerrainSand, kTerrainCrag, 64},
      {"crag in rock next to sand", 40, kTerrainRock, kTerrainCrag, 48, 0b0100, kTerrainSand, kTerrainRock, 32},
      {"crag in rock among rock", 40, kTerrainRock, kTerrainCrag, 48, 0, kTerrainRock, kTerrainCrag, 48},
  };
  for (const Case& c : cases) {
    makeMap(c.filler);
    setNeighbours(c.pattern, c.neighbour, c.filler);
    rTerrain[2][2] = c.cell;
    rTile[2][2] = static_cast<std::uint8_t>(c.tile);
    fCleanMap(c.pass, 1);
    EXPECT_EQ(rTerrain[2][2], c.expectedTerrain) << c.name;
    EXPECT_EQ(rTile[2][2], c.expectedTile) << c.name;
  }
}

TEST(MapCleaning, SpiceTrimmingKeepsLoneCellsAndCutsSpurs) {
  fClearWorld();
  fMakeFlatMap(16);
  auto spice = [](int x, int y) { ySpice::CreateIt(16 * x, 16 * y, 300); };
  spice(2, 2);  // alone
  for (int x = 10; x <= 12; ++x)
    for (int y = 10; y <= 12; ++y) spice(x, y);  // a field
  spice(8, 11);  // a spur reaching west from the field
  spice(9, 11);
  fCleanMap(5, 1);
  EXPECT_EQ(rSpice[2][2], 300);
  EXPECT_EQ(rSpice[8][11], 0);
  EXPECT_EQ(ySpice::At(16 * 8, 16 * 11), nullptr);
  EXPECT_EQ(rSpice[11][11], 300);
}

TEST(MapCleaning, HeavySpiceOnlyInsideFields) {
  fClearWorld();
  gMapWidth = gMapHeight = 8;
  for (int x = 1; x <= 5; ++x)
    for (int y = 1; y <= 5; ++y) ySpice::CreateIt(16 * x, 16 * y, 300);
  fSeedRandom(3);
  fCleanMap(50, 4);
  int heavy = 0;
  for (int x = 1; x <= 5; ++x)
    for (int y = 1; y <= 5; ++y) {
      bool inner = x >= 2 && x <= 4 && y >= 2 && y <= 4;
      if (!inner) {
        EXPECT_EQ(rSpice[x][y], 300) << x << "," << y;
      }
      heavy += rSpice[x][y] >= SpiceHeavy;
    }
  EXPECT_GT(heavy, 0);
  fCleanMap(51, 1);  // every amount drawn anew, normal again
  for (int x = 1; x <= 5; ++x)
    for (int y = 1; y <= 5; ++y) EXPECT_LE(rSpice[x][y], SpiceMid);
}

TEST(SpiceRecords, ListAndCellsStayEqual) {
  fClearWorld();
  ySpice::CreateIt(32, 48, 5);
  ySpice::CreateIt(32, 48, 3);  // replaced, not added
  EXPECT_EQ(SpiceList.count(), 1);
  EXPECT_EQ(rSpice[2][3], 3);
  ySpice::Reduce(32, 48);
  ySpice::Reduce(32, 48);
  EXPECT_EQ(rSpice[2][3], 1);
  ySpice::Reduce(32, 48);
  EXPECT_EQ(rSpice[2][3], 0);
  EXPECT_TRUE(SpiceList.empty());
  ySpice::Reduce(32, 48);  // nothing left: no change, no negative value
  EXPECT_EQ(rSpice[2][3], 0);

  ySpice::CreateIt(64, 64, 400);
  ySpice::CreateIt(64, 64, -7);  // removing through a non-positive amount
  EXPECT_EQ(rSpice[4][4], 0);
  EXPECT_TRUE(SpiceList.empty());
  ySpice::CreateIt(80, 80, -7);  // no record made, and no negative mirror
  EXPECT_EQ(rSpice[5][5], 0);
  EXPECT_TRUE(SpiceList.empty());

  ySpice::CreateIt(96, 96, 10);
  ySpice::DeleteIt(96, 96);
  EXPECT_EQ(rSpice[6][6], 0);
  ySpice::DeleteIt(96, 96);
  for (int bad : {-16, 16 * kGridSize, 1 << 30}) {
    ySpice::CreateIt(bad, 16, 100);  // positions from files and peers: off the grid is ignored
    ySpice::CreateIt(16, bad, 100);
  }
  EXPECT_TRUE(SpiceList.empty());
}

TEST(SlabRecords, ModifyKeepsTheListForConcreteOnly) {
  fClearWorld();
  ySlab::Modify(32, 32, 1);
  ySlab::Modify(32, 32, 1);
  EXPECT_EQ(SlabList.count(), 1);
  EXPECT_EQ(rSlab[2][2], 1);
  ySlab::Modify(32, 32, 2);  // rubble destroys the slab
  EXPECT_EQ(rSlab[2][2], 2);
  EXPECT_TRUE(SlabList.empty());
  ySlab::Modify(32, 32, 0);
  EXPECT_EQ(rSlab[2][2], 0);
  ySlab::Modify(32, 32, 7);
  ySlab::Modify(-5, 32, 1);
  EXPECT_EQ(rSlab[2][2], 0);
  EXPECT_TRUE(SlabList.empty());
  ySlab::Modify(48, 48, 1);
  fClearWorld();
  EXPECT_TRUE(SlabList.empty());
  ySlab::Modify(48, 48, 1);  // the reset also forgot the old record
  EXPECT_EQ(SlabList.count(), 1);
  fClearWorld();
}

}  // namespace
