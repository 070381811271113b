// The world reset: every occupancy, list and counter back to empty while
// terrain stays, the ring fixed, and nothing counted or freed twice.
#include <gtest/gtest.h>

#include "app/world_reset.h"
#include "world/notices.h"
#include "players/player.h"
#include "units/effects.h"
#include "units/projectile.h"
#include "units/order.h"
#include "units/unit.h"
#include "world/diagnostics.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/world_state.h"

namespace {

// Collects every line the trace sink receives during the reset; it is cleared just before the
// call, so its last entry comes from fClearWorld.
std::vector<std::string> gTrace;

// Links a fresh unit into the all-units, ground and per-tile lists at (x, y), and into the
// selection list when asked. The test keeps the returned reference so that, after the reset, it
// can check that reference is the only one left.
Ref<yUnit> placeUnit(int x, int y, bool selected) {
  Ref<yUnit> unit = fNew<yUnit>();
  UnitList.addLast(unit.get(), unit->linkAll);
  GroundList.addLast(unit.get(), unit->linkGround);
  rTileUnits[x][y].addLast(unit.get(), unit->linkTile);
  if (selected) SelectedList.addLast(unit.get(), unit->linkSelected);
  return unit;
}

// State is planted inside the 64 map, on its ring (columns 0 and 65) and beyond it (100 and 128),
// so the checks cover whole arrays and not only the played area.
TEST(WorldReset, EmptiesOccupancyListsAndCountersButKeepsTerrain) {
  gMapWidth = gMapHeight = 64;
  rTerrain[10][10] = kTerrainRock;
  rTile[10][10] = 33;
  rCellFaction[10][10] = kQirell;
  rUnitClass[10][10] = kHeavyVehicle;
  rFootSlot[10][10][1] = 1;
  rBuildingID[10][10] = 100001;
  rBuildingCode[10][10] = kRefinery + kBuildingCellCodeOffset;
  rEnterable[10][10] = 1;
  rSpice[10][10] = 600;
  rBloom[10][10] = 1;
  rSlab[10][10] = 1;
  rWall[10][10] = 2;
  rCellFaction[128][128] = kDraskar;
  rRevealed[1][1] = 1;
  gNoticeLines[0] = "Spice harvested";
  gMessageLines[4] = "Hello";
  // Set to kNoHouse here so that the kQirell expected after the reset can only come from
  // fClearWorld.
  gLocalFaction = kNoHouse;
  gDetectPSM = 1;
  gCycle = 500;
  gGameOn = 1;
  gWormTimer = 40;
  gWormStrikes = 3;  // strikes of the last game still in flight
  gMapMaker = 2;
  gCameraX = gCameraY = 300;
  gZoom = gZoomTarget = 0.5f;
  rTerrain[0][5] = kTerrainRock;  // the generator once wrote into the ring
  rTerrain[65][5] = kTerrainDunes;
  rTerrain[100][100] = kTerrainSand;  // a larger map was played before

  // One selected and one unselected unit, on neighbouring tiles, so both the selection list and
  // plain tile occupancy are exercised.
  Ref<yUnit> unit = placeUnit(10, 10, true);
  Ref<yUnit> other = placeUnit(11, 10, false);
  yPlayer::CreateIt(1, 1, kValorne, 0, 0, 0, "Me");
  Ref<yBullet> bullet = fNew<yBullet>();
  BulletList.addLast(bullet.get(), bullet->linkAll);
  BulletAirList.addLast(bullet.get(), bullet->linkAir);
  Ref<ySprite> top = fNew<ySprite>();
  SpriteTopList.addLast(top.get(), top->linkAir);
  Ref<ySpice> spice = fNew<ySpice>();
  SpiceList.addLast(spice.get(), spice->linkAll);

  gTrace.clear();
  // The sink is installed only around the reset and removed right after, so later code never
  // appends to gTrace.
  fSetTraceSink([](const std::string& line) { gTrace.push_back(line); });
  fClearWorld();
  fSetTraceSink(nullptr);

  EXPECT_EQ(rCellFaction[10][10], kNoFaction);
  EXPECT_EQ(rCellFaction[128][128], kNoFaction);
  EXPECT_EQ(rUnitClass[10][10], 0);
  EXPECT_EQ(rFootSlot[10][10][1], 0);
  EXPECT_EQ(rBuildingID[10][10], 0);
  EXPECT_EQ(rBuildingCode[10][10], 0);
  EXPECT_EQ(rEnterable[10][10], 0);
  EXPECT_EQ(rSpice[10][10], 0);
  EXPECT_EQ(rBloom[10][10], 0);
  EXPECT_EQ(rSlab[10][10], 0);
  EXPECT_EQ(rWall[10][10], 0);
  EXPECT_EQ(rRevealed[1][1], 0);
  // Terrain and tile inside the map survive the reset, while everything else planted at (10,10) is
  // expected to be zeroed.
  EXPECT_EQ(rTerrain[10][10], kTerrainRock);
  EXPECT_EQ(rTile[10][10], 33);
  // Ring cells lose their terrain and get kPathBlocked path cost, so the ring stays fixed whatever
  // was written into it.
  for (int cell : {0, 65})
    EXPECT_EQ(rTerrain[cell][5], 0) << cell;
  EXPECT_EQ(rTerrain[100][100], 0);
  EXPECT_EQ(rPathCost[0][5], kPathBlocked);
  EXPECT_EQ(rPathCost[65][65], kPathBlocked);

  EXPECT_EQ(gNoticeLines[0], "");
  EXPECT_EQ(gMessageLines[4], "");
  EXPECT_EQ(gLocalFaction, kQirell);
  EXPECT_EQ(gDetectPSM, 0);
  EXPECT_EQ(gCycle, 0);
  EXPECT_EQ(gGameOn, 0);
  EXPECT_EQ(gWormTimer, 0);
  EXPECT_EQ(gWormStrikes, 0);
  EXPECT_EQ(gMapMaker, 0);
  EXPECT_EQ(gCameraX, 8);
  EXPECT_EQ(gZoom, 1.0f);

  for (const ListCore* list : {static_cast<const ListCore*>(&UnitList), static_cast<const ListCore*>(&GroundList),
                               static_cast<const ListCore*>(&SelectedList), static_cast<const ListCore*>(&PlayerList),
                               static_cast<const ListCore*>(&BulletList), static_cast<const ListCore*>(&BulletAirList),
                               static_cast<const ListCore*>(&SpiceList), static_cast<const ListCore*>(&rTileUnits[10][10]),
                               static_cast<const ListCore*>(&SpriteTopList)})  // one game's markers never reach the next
    EXPECT_TRUE(list->empty());

  // Every link of each unit must be detached, so no list still points at it.
  for (yUnit* u : {unit.get(), other.get()}) {
    EXPECT_FALSE(u->linkAll.linked());
    EXPECT_FALSE(u->linkTile.linked());
    EXPECT_FALSE(u->linkSelected.linked());
    EXPECT_EQ(u->refCount(), 1);  // only the test's reference is left
  }
  // Asserted first because back() on an empty vector would be undefined.
  ASSERT_FALSE(gTrace.empty());
  EXPECT_NE(gTrace.back().find("World cleared"), std::string::npos);
}

// A second reset on an already empty world must change nothing and must leave fBuriedCount at
// zero.
TEST(WorldReset, ResettingTwiceIsHarmless) {
  placeUnit(3, 3, true);
  fClearWorld();
  fClearWorld();
  EXPECT_TRUE(UnitList.empty());
  EXPECT_EQ(fBuriedCount(), 0u);
}

}  // namespace
