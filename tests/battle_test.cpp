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
  if (u) u->TakeOrder(order, 16 * tx, 16 * ty, 0);
  return u;
}

// Flattens a patch of the generated map so the fight happens on open ground.
void clearGround(int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      rTerrain[x][y] = kTerrainRock;
      ySpice::DeleteIt(16 * x, 16 * y);
    }
  for (int x = x0 - 1; x <= x1 + 1; ++x)
    for (int y = y0 - 1; y <= y1 + 1; ++y) fCellCost(x, y);
}

int groundUnits(const yPlayer& p) { return p.ListUnitGround.count(); }

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fStartTestPlatform(640, 480);
    fSetScreenSize(640, 480);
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
    clearGround(14, 24, 44, 40);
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
  yUnit* windtrap = finishedBuilding(kWindtrap, *draskar, 38, 30);
  yUnit* barracks = finishedBuilding(kBarracks, *draskar, 38, 34);
  ASSERT_NE(windtrap, nullptr);
  ASSERT_NE(barracks, nullptr);
  const int windtrapX = windtrap->XCell / 16, windtrapY = windtrap->YCell / 16;
  for (int i = 0; i < 2; ++i) ASSERT_NE(unitNear(kQuad, *draskar, 35, 32 + i, kOrderGuard, 35, 32 + i), nullptr);
  for (int i = 0; i < 8; ++i) ASSERT_NE(unitNear(kTank, *valorne, 18, 30 + i, kOrderAttack, 39, 32), nullptr);
  const int draskarForce = groundUnits(*draskar);

  gCameraX = gCameraTargetX = 33 * 16;
  gCameraY = gCameraTargetY = 32 * 16;
  const std::filesystem::path shot = std::filesystem::path(ORKWM_TEST_OUTPUT) / "battle.png";
  std::filesystem::create_directories(shot.parent_path());
  bool written = false;
  int shotsSeen = 0;
  for (int cycle = 0; cycle < 4000 && (groundUnits(*draskar) > 0 || windtrap->linkAll.linked() ||
                                         barracks->linkAll.linked());
       ++cycle) {
    shotsSeen += BulletList.count() > 0;
    fGameFrame();
    // The picture shows the fight once something lies in ruins and shots still fly.
    if (!written && !RubbleList.empty() && BulletList.count() >= 2) {
      Screen* s = gPlatform.screen.get();
      written = fWritePng(shot.string(), s->readPixels(), s->width(), s->height());
    }
  }
  EXPECT_GT(shotsSeen, 0);
  EXPECT_EQ(groundUnits(*draskar), 0);
  EXPECT_FALSE(windtrap->linkAll.linked());
  EXPECT_FALSE(barracks->linkAll.linked());
  EXPECT_GT(groundUnits(*valorne), 0);
  // Kills: every Draskar record lost is one the Valorne side destroyed.
  EXPECT_EQ(draskar->UnitsLost, draskarForce + 2);
  EXPECT_GE(valorne->Destroyed, draskar->UnitsLost);
  EXPECT_EQ(draskar->Index[kQuad], 0);
  // Rubble where the windtrap stood, no building marks left on its cells.
  EXPECT_EQ(rSlab[windtrapX][windtrapY], 2);
  EXPECT_EQ(rBuildingID[windtrapX][windtrapY], 0);
  EXPECT_FALSE(SpriteGroundList.empty());  // craters, debris, tracks
  EXPECT_TRUE(written) << "no frame with rubble and shots in flight";
}

}  // namespace
