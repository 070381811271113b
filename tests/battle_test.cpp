// A battle played through the real game frame on a generated map: a
// Valorne tank force attacks a Draskar outpost held by light vehicles. The
// stronger side wins, kills are counted, rubble lies where the buildings
// stood, and a screenshot of the fight is written next to the test results
// for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/asset_loading.h"
#include "app/game_frame.h"
#include "app/world_reset.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "players/player.h"
#include "support.h"
#include "units/effects.h"
#include "units/order.h"
#include "units/path_cells.h"
#include "units/projectile.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/ground_objects.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// A building that stands finished, as if it had been built.
yUnit* finishedBuilding(int code, yPlayer& owner, int cx, int cy) {
  yUnit* b = yUnit::CreateIt(code, owner.ID, owner.Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
  if (!b) return nullptr;
  b->Buildtimer = 0;
  b->currentstrength = b->strength;
  --owner.BIndex[code];
  ++owner.Index[code];
  return b;
}

// A unit on the free cell nearest (cx, cy), given an order toward (tx, ty).
yUnit* unitNear(int code, yPlayer& owner, int cx, int cy, int order, int tx, int ty) {
  CurrentPlayer = &owner;
  if (!fScatter(cx, cy, 0, kHeavyVehicle, 0, 0)) return nullptr;
  yUnit* u = yUnit::CreateIt(code, owner.ID, owner.Faction, gScatterX, gScatterY, gScatterX, gScatterY, 0);
  if (!u) return nullptr;
  // The battle's order replaces the one a new unit gets.
  for (ListWalk<yOrder> walk(OrderList); yOrder* o = walk.next();)
    if (o->Owner == u->ID) o->linkAll.unlink();
  u->TakeOrder(order, 16 * tx, 16 * ty, 0);
  return u;
}

// The top-left cell of the first patch of bare rock, two cells wide and
// five high, at least 20 cells from the left edge: where the outpost stands.
bool findRockPatch(int& x, int& y) {
  for (y = 4; y + 5 < gMapHeight; ++y)
    for (x = 22; x + 4 < gMapWidth; ++x) {
      bool rock = true;
      for (int i = 0; i < 2 && rock; ++i)
        for (int j = 0; j < 5 && rock; ++j) rock = rTerrain[x + i][y + j] == kTerrainRock && rSpice[x + i][y + j] == 0;
      if (rock) return true;
    }
  return false;
}

int groundUnits(const yPlayer& p) { return p.ListUnitGround.count(); }

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fStartTestPlatform(800, 600);
    fSetScreenSize(800, 600);
    fLoadPictures();
    fFillCatalogue();
    fClearWorld();
    fSeedRandom(77);
    gMapWidth = gMapHeight = 64;
    gDeepDesert = 0;
    gStartUnits = 0;
    gStartCredits = 1500;
    gNetMode = 1;
    yPlayer::CreateIt(1, 1, kNoHouse, 0, 0, 0, "Watcher");
    valorne = yPlayer::CreateIt(2, 0, kValorne, 0, 0, 0, "Blue");
    draskar = yPlayer::CreateIt(3, 0, kDraskar, 0, 0, 0, "Red");
    yPlayer::CreateIt(7, 0, kMercenaries, 128, 128, 128, "Mercs");
    fMapGen(0);
    gGameOn = 1;
    fGameFrame();  // the first frame sets the players up
  }
  void TearDown() override {
    fClearWorld();
    fUnloadScreenAssets();
    gPlatform.screen.reset();
    fSetScreenSize(800, 600);
  }
  yPlayer* valorne = nullptr;
  yPlayer* draskar = nullptr;
};

TEST_F(BattleTest, TheStrongerForceWinsAndLeavesRubble) {
  // The construction vehicles stay out of it.
  for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();) u->Remove();
  int bx = 0, by = 0;
  ASSERT_TRUE(findRockPatch(bx, by));
  Ref<yUnit> windtrap = finishedBuilding(kWindtrap, *draskar, bx, by);
  Ref<yUnit> barracks = finishedBuilding(kBarracks, *draskar, bx, by + 3);
  ASSERT_TRUE(windtrap && barracks);
  for (int i = 0; i < 2; ++i) ASSERT_NE(unitNear(kQuad, *draskar, bx - 3, by + 1 + i, kOrderGuard, bx - 3, by + 1), nullptr);
  for (int i = 0; i < 8; ++i) ASSERT_NE(unitNear(kTank, *valorne, bx - 18, by + i, kOrderAttack, bx, by + 2), nullptr);
  const int draskarForce = groundUnits(*draskar);

  gZoom = gZoomTarget = 1;
  gCameraX = gCameraTargetX = 16 * (bx - 6);
  gCameraY = gCameraTargetY = 16 * (by + 2);
  const std::filesystem::path shot = std::filesystem::path(ORKWM_TEST_OUTPUT) / "battle.png";
  std::filesystem::create_directories(shot.parent_path());
  bool written = false;
  int shotsSeen = 0, sinceRuins = 0;
  for (int cycle = 0; cycle < 4000 && (groundUnits(*draskar) > 0 || windtrap->linkAll.linked() ||
                                         barracks->linkAll.linked());
       ++cycle) {
    shotsSeen += BulletList.count() > 0;
    fGameFrame();
    // The picture shows the fight while the first building blows up and shots still fly.
    if (!RubbleList.empty()) ++sinceRuins;
    if (!written && sinceRuins >= 6 && !BulletList.empty()) {
      Screen* s = gPlatform.screen.get();
      written = fWritePng(shot.string(), s->readPixels(), s->width(), s->height());
    }
  }
  EXPECT_GT(shotsSeen, 0);
  EXPECT_EQ(groundUnits(*draskar), 0);
  EXPECT_FALSE(windtrap->linkAll.linked());
  EXPECT_FALSE(barracks->linkAll.linked());
  EXPECT_GT(groundUnits(*valorne), 0);
  // Kills: units count, buildings brought down by shells do not (they are
  // knocked down directly, not through hits).
  EXPECT_EQ(draskar->UnitsLost, draskarForce);
  EXPECT_EQ(valorne->Destroyed, draskarForce);
  EXPECT_EQ(draskar->Index[kQuad], 0);
  // Rubble where the windtrap stood, no building marks left on its cells.
  EXPECT_EQ(rSlab[bx][by], 2);
  EXPECT_EQ(rBuildingID[bx][by], 0);
  EXPECT_FALSE(SpriteGroundList.empty());  // craters, debris, tracks
  EXPECT_TRUE(written) << "no frame with rubble and shots in flight";
}

}  // namespace
