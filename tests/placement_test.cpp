// The placement test: what a footprint needs under it, how close to an own
// finished building it must be, the reach the power upgrade gives, slabs,
// the computer's site search and the map's edges.
#include <gtest/gtest.h>

#include "app/world_reset.h"
#include "players/player.h"
#include "units/placement.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/map_generator.h"
#include "world/world_state.h"

namespace {

class PlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(32);
    gNetMode = 1;
    for (int x = 1; x <= 32; ++x)
      for (int y = 1; y <= 32; ++y) rTerrain[x][y] = kTerrainRock;
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 200, "Me");
    for (auto& column : me->rTileExplored)
      for (auto& cell : column) cell = 1;
    yard = building(kConstructionYard, 10, 10, true);  // cells 10..11 x 10..11
  }
  void TearDown() override { fClearWorld(); }
  yUnit* building(int code, int cx, int cy, bool finished) {
    yUnit* b = yUnit::CreateIt(code, me->ID, me->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    if (finished)
      for (int x = cx; x < cx + fFootprintShape(code).columns; ++x)
        for (int y = cy; y < cy + fFootprintShape(code).rows; ++y) rBuilt[x][y] = 1;
    return b;
  }
  yPlayer* me = nullptr;
  yUnit* yard = nullptr;
};

TEST_F(PlacementTest, ASiteMustBeCloseToAnOwnFinishedBuilding) {
  struct Case {
    const char* what;
    int footprint, cx, cy, upgrade, expected;
  };
  const Case cases[] = {
      {"2x2 touching the yard", 4, 12, 10, 0, 1},
      {"2x2 with its nearest cell of the yard 5 cells away", 4, 16, 10, 0, 0},
      {"the same with microwave power", 4, 16, 10, 1, 1},
      {"1x1 two cells off", 1, 13, 10, 0, 1},
      {"1x1 four cells off", 1, 15, 10, 0, 0},
      {"slab six cells off", -1, 17, 10, 0, 1},
      {"slab eight cells off", -1, 19, 10, 0, 0},
      {"3x3 beside the yard", 9, 7, 10, 0, 1},
      {"3x2 below the yard", 6, 10, 12, 0, 1},
      {"not a footprint", 5, 12, 10, 0, 0},
  };
  for (const Case& c : cases) {
    me->Upgrades[87 - kFirstUpgradeCode] = c.upgrade;
    EXPECT_EQ(fCanPlace(*me, c.footprint, c.cx, c.cy, 0), c.expected) << c.what;
  }
}

TEST_F(PlacementTest, SitesAndTradingPostsDoNotCountAsBase) {
  yard->Remove();
  building(kWindtrap, 10, 10, false);  // under construction
  EXPECT_EQ(fCanPlace(*me, 4, 12, 10, 0), 0);
  building(kTradingPost, 20, 20, true);
  EXPECT_EQ(fCanPlace(*me, 1, 21, 20, 0), 0);
  EXPECT_EQ(fCanPlace(*me, 1, 21, 20, 1), 1);  // the computer's site search skips the rule
}

TEST_F(PlacementTest, EveryCellMustBeExploredBareRock) {
  struct Case {
    const char* what;
    void (*spoil)(yPlayer&);
    int buildingExpected;  // a 2x2 building over (12, 11)
    int slabExpected;      // a slab on (12, 11)
  };
  const Case cases[] = {
      {"sand", [](yPlayer&) { rTerrain[12][11] = kTerrainSand; }, 0, 0},
      {"rubble", [](yPlayer&) { ySlab::Modify(16 * 12, 16 * 11, 2); }, 0, 0},
      {"a unit", [](yPlayer&) { rUnitClass[12][11] = kHeavyVehicle; }, 0, 0},
      {"unexplored", [](yPlayer& p) { p.rTileExplored[12][11] = 0; }, 0, 0},
      {"a slab: fine for a building, not for another slab", [](yPlayer&) { ySlab::Modify(16 * 12, 16 * 11, 1); }, 1,
       0},
  };
  for (const Case& c : cases) {
    c.spoil(*me);
    EXPECT_EQ(fCanPlace(*me, 4, 12, 10, 0), c.buildingExpected) << c.what;
    EXPECT_EQ(fCanPlace(*me, -1, 12, 11, 0), c.slabExpected) << c.what;
    rTerrain[12][11] = kTerrainRock;
    ySlab::Modify(16 * 12, 16 * 11, 0);
    rUnitClass[12][11] = 0;
    me->rTileExplored[12][11] = 1;
  }
}

TEST_F(PlacementTest, FootprintsStayOnTheMap) {
  EXPECT_EQ(fCanPlace(*me, 4, 31, 31, 1), 1);
  EXPECT_EQ(fCanPlace(*me, 4, 32, 31, 1), 0);
  EXPECT_EQ(fCanPlace(*me, 9, 30, 31, 1), 0);
  EXPECT_EQ(fCanPlace(*me, 1, 0, 5, 1), 0);
  EXPECT_EQ(fCanPlace(*me, 1, 5, 0, 1), 0);
  EXPECT_EQ(fCanPlace(*me, 1, -3, -3, 1), 0);
}

// The computer's site search on sand with two islands of rock: a 2x2 block
// at (20, 20) and a 3x3 block at (5, 5). Searches start at cell (14, 14).
TEST_F(PlacementTest, FindSiteTakesTheNearestSiteThatFits) {
  for (int x = 1; x <= 32; ++x)
    for (int y = 1; y <= 32; ++y) {
      const bool island = (x >= 20 && x <= 21 && y >= 20 && y <= 21) || (x >= 5 && x <= 7 && y >= 5 && y <= 7);
      rTerrain[x][y] = island ? kTerrainRock : kTerrainSand;
    }
  struct Case {
    const char* what;
    int footprint, radius, rubbleX, rubbleY;
    int cellX, cellY;  // the site expected; 0 none
  };
  const Case cases[] = {
      {"a 2x2 on the nearer island", 4, 512, 0, 0, 20, 20},
      {"a 3x3 only on the farther one", 9, 512, 0, 0, 5, 5},
      {"a 3x2 at the nearer end of it", 6, 512, 0, 0, 5, 6},
      {"the farther island when rubble spoils the nearer", 4, 512, 21, 21, 6, 6},
      {"none within a short radius", 9, 160, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    if (c.rubbleX) ySlab::Modify(16 * c.rubbleX, 16 * c.rubbleY, 2);
    const SitePoint site = fFindSite(*me, 16 * 14, 16 * 14, c.footprint, c.radius);
    if (c.rubbleX) ySlab::Modify(16 * c.rubbleX, 16 * c.rubbleY, 0);
    if (c.cellX == 0) {
      EXPECT_LE(site.x, 0) << c.what;
      EXPECT_FALSE(site.found()) << c.what;
    } else {
      EXPECT_EQ(site.x, 16 * c.cellX) << c.what;
      EXPECT_EQ(site.y, 16 * c.cellY) << c.what;
    }
  }
}

// Harvesters leave and reach a refinery's docks (its right-hand column)
// through the eight cells around them. The site search never covers one,
// and a refinery's own site keeps them free of buildings.
TEST_F(PlacementTest, TheSiteSearchKeepsTheWayToARefinerysDocksOpen) {
  constexpr int kFront[][2] = {{1, -1}, {2, -1}, {3, -1}, {3, 0}, {3, 1}, {1, 2}, {2, 2}, {3, 2}};
  building(kRefinery, 20, 20, true);
  auto inFront = [&](int x, int y, int rx, int ry) {
    for (const auto& o : kFront)
      if (x == rx + o[0] && y == ry + o[1]) return true;
    return false;
  };
  for (const auto& o : kFront) {
    const int x = 20 + o[0], y = 20 + o[1];
    const SitePoint site = fFindSite(*me, 16 * x, 16 * y, 1, 256);
    ASSERT_TRUE(site.found()) << x << "," << y;
    EXPECT_FALSE(inFront(site.x / 16, site.y / 16, 20, 20)) << "searched from " << x << "," << y;
  }
  // A wall right of the nearest 3x3 site, where its docks would face.
  building(kWall, 8, 5, false);
  EXPECT_EQ(fFindSite(*me, 16 * 5, 16 * 5, 9, 256).x, 16 * 5) << "another building may stand there";
  const SitePoint refinery = fFindSite(*me, 16 * 5, 16 * 5, 9, 256, kRefinery);
  ASSERT_TRUE(refinery.found());
  const int rx = refinery.x / 16, ry = refinery.y / 16;
  EXPECT_NE(rx * 100 + ry, 5 * 100 + 5);
  for (const auto& o : kFront) EXPECT_EQ(rBuildingID[rx + o[0]][ry + o[1]], 0) << o[0] << "," << o[1];
}

// From the map's corners the search only offers sites wholly on the map.
TEST_F(PlacementTest, FindSiteStaysOnTheMap) {
  for (int corner : {0, 16 * 33}) {
    const SitePoint site = fFindSite(*me, corner, corner, 9, 256);
    ASSERT_TRUE(site.found()) << corner;
    EXPECT_EQ(fCanPlace(*me, 9, site.x / 16, site.y / 16, 1), 1) << corner;
  }
  EXPECT_EQ(fFindSite(*me, 16 * 33, 16 * 33, 9, 256).x, 16 * 30);
}

}  // namespace
