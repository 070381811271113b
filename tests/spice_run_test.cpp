// Spice and worms played through the real game frame on a generated map: a
// computer side with a refinery and harvesters earns credits while its
// fields shrink (pictures before and after are written next to the test
// results for a person to compare), and a worm eats a tank on open sand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/asset_loading.h"
#include "app/game_frame.h"
#include "app/world_reset.h"
#include "interface/game_input.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "players/player.h"
#include "players/victory.h"
#include "support.h"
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

constexpr int kQuietWorms = -100000;  // the worm timer far from ever waking

struct Patch {
  int x = 0, y = 0;
};

int spiceWithin(int cx, int cy, int r) {
  int cells = 0;
  for (int x = std::max(cx - r, 1); x <= std::min(cx + r, gMapWidth); ++x)
    for (int y = std::max(cy - r, 1); y <= std::min(cy + r, gMapHeight); ++y) cells += rSpice[x][y] > 0;
  return cells;
}

// Rock three cells wide and two high, free of spice, with a field near:
// where the refinery stands.
bool findRefinerySite(Patch& site) {
  for (int y = 3; y + 2 < gMapHeight; ++y)
    for (int x = 3; x + 3 < gMapWidth; ++x) {
      bool rock = true;
      for (int i = 0; i < 3 && rock; ++i)
        for (int j = 0; j < 2 && rock; ++j) rock = rTerrain[x + i][y + j] == kTerrainRock && rSpice[x + i][y + j] == 0;
      if (rock && spiceWithin(x + 1, y, 10) >= 30) {
        site = {x, y};
        return true;
      }
    }
  return false;
}

// A cell in open sand, with sand or dunes for four cells all round.
bool findOpenSand(Patch& spot) {
  for (int y = 6; y + 6 < gMapHeight; ++y)
    for (int x = 6; x + 6 < gMapWidth; ++x) {
      bool open = true;
      for (int i = -4; i <= 4 && open; ++i)
        for (int j = -4; j <= 4 && open; ++j) {
          const int t = rTerrain[x + i][y + j];
          open = (t == kTerrainSand || t == kTerrainDunes) && rUnitClass[x + i][y + j] == 0;
        }
      if (open) {
        spot = {x, y};
        return true;
      }
    }
  return false;
}

int totalSpice() {
  int total = 0;
  for (ListWalk<ySpice> walk(SpiceList); ySpice* s = walk.next();) total += s->Spice;
  return total;
}

class SpiceRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fStartPictureScreen(800, 600);
    fFillCatalogue();
    fClearWorld();
    fSeedRandom(1234);
    gMapWidth = gMapHeight = 64;
    gDeepDesert = 0;
    gStartUnits = 0;
    gStartCredits = 1500;
    gNetMode = 1;
    yPlayer::CreateIt(1, 1, kNoHouse, 0, 0, 0, "Watcher");
    blue = yPlayer::CreateIt(2, 0, kValorne, 0, 0, 0, "Blue");
    yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
    fMapGen(0);
    gGameOn = 1;
    gDrawEveryFrame = false;
    fGameFrame();  // the first frame sets the players up
    for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();) u->Remove();
    gWormTimer = kQuietWorms;
  }
  void TearDown() override {
    gVictoryMode = 0;
    gDrawEveryFrame = true;
    fClearWorld();
    fStopPictureScreen();
  }
  yUnit* unitNear(int code, int cx, int cy) {
    CurrentPlayer = blue;
    if (!fScatter(cx, cy, 0, kHeavyVehicle, 0, 0)) return nullptr;
    return yUnit::CreateIt(code, blue->ID, blue->Faction, gScatterX, gScatterY, gScatterX, gScatterY, 0);
  }
  // One frame drawn, and its picture written.
  bool frameTo(const std::string& name) {
    gDrawEveryFrame = true;
    fGameFrame();
    gDrawEveryFrame = false;
    const std::filesystem::path file = std::filesystem::path(ORKWM_TEST_OUTPUT) / name;
    std::filesystem::create_directories(file.parent_path());
    Screen* s = gPlatform.screen.get();
    return fWritePng(file.string(), s->readPixels(), s->width(), s->height());
  }
  // A finished building of blue's with its top-left cell at (cx, cy).
  yUnit* finished(int code, int cx, int cy) {
    yUnit* b = yUnit::CreateIt(code, blue->ID, blue->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    return b ? fFinished(b) : nullptr;
  }
  // A refinery by a spice field, a windtrap to keep it powered and three
  // harvesters; its top-left cell goes to `site`.
  void harvestingBase(Patch& site) {
    ASSERT_TRUE(findRefinerySite(site));
    ASSERT_NE(finished(kRefinery, site.x, site.y), nullptr);
    ASSERT_NE(finished(kWindtrap, site.x, site.y + 2), nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_NE(unitNear(kHarvester, site.x + 3, site.y + 2), nullptr);
  }
  yPlayer* blue = nullptr;
};

TEST_F(SpiceRunTest, HarvestersEarnCreditsAndFieldsShrink) {
  Patch site;
  ASSERT_NO_FATAL_FAILURE(harvestingBase(site));
  blue->SpiceMax = 5000;  // room for all this run brings home
  blue->Spice = 0;
  const int spiceBefore = totalSpice(), cellsBefore = SpiceList.count();
  // Both pictures from one place: the refinery and its field.
  gZoom = gZoomTarget = 1;
  gCameraTargetX = 16.0f * (site.x + 1);
  gCameraTargetY = 16.0f * (site.y + 1);
  fClampCamera();
  gCameraX = gCameraTargetX;
  gCameraY = gCameraTargetY;
  ASSERT_TRUE(frameTo("harvest-before.png"));

  for (int cycle = 0; cycle < 6000; ++cycle) fGameFrame();
  ASSERT_TRUE(frameTo("harvest-after.png"));

  EXPECT_EQ(blue->ListUnitHarvester.count(), 3);
  EXPECT_GE(blue->Harvested, 1400);  // full loads brought home
  EXPECT_GE(blue->Spice, static_cast<float>(blue->Harvested));  // and a trickle besides
  EXPECT_EQ(static_cast<float>(blue->Harvested), blue->SpentOn[kSpiceHarvestedEntry]);
  // What left the fields is what came home or is still on board.
  float onBoard = 0;
  for (ListWalk<yUnit> walk(blue->ListUnitHarvester); yUnit* h = walk.next();) onBoard += h->harvested;
  EXPECT_EQ(spiceBefore - totalSpice(), static_cast<int>(blue->Harvested + onBoard));
  EXPECT_LT(SpiceList.count(), cellsBefore);  // cells harvested bare
}

// The spice race played out: the harvesters carry the side past the goal
// and the game ends on it, the rival beaten though its base stands.
TEST_F(SpiceRunTest, PassingTheSpiceGoalEndsTheGame) {
  gVictoryMode = 1;
  yPlayer* rival = yPlayer::CreateIt(3, 0, kDraskar, 0, 0, 0, "Rival");
  rival->Initialized = 1;
  const int corner = 16 * (gMapWidth - 4);  // out of the harvesters' way
  yUnit::CreateIt(kWindtrap, rival->ID, kDraskar, corner, corner, corner, corner, 0);
  Patch site;
  ASSERT_NO_FATAL_FAILURE(harvestingBase(site));
  blue->SpiceMax = 20000;
  blue->Spice = 9000;
  int passedAt = -1;  // the first frame to end above the goal
  for (int cycle = 0; cycle < 12000 && !fWinner(); ++cycle) {
    fGameFrame();
    if (passedAt < 0 && blue->Spice > 10000) passedAt = gCycle;
  }
  ASSERT_EQ(fWinner(), blue) << "credits " << blue->Spice;
  EXPECT_GT(passedAt, 0);
  EXPECT_EQ(gCycle - passedAt, 1);  // the side's next test saw it
  EXPECT_EQ(rival->Lost, 1);
  EXPECT_GT(rival->ListUnit.count(), 0);
}

TEST_F(SpiceRunTest, AWormEatsATankOnOpenSand) {
  Patch spot;
  ASSERT_TRUE(findOpenSand(spot));
  Ref<yUnit> tank(yUnit::CreateIt(kTank, blue->ID, blue->Faction, 16 * spot.x, 16 * spot.y, 16 * spot.x,
                                  16 * spot.y, 0));
  ASSERT_TRUE(tank);
  gWormTimer = 100;  // worms about for a hundred seconds
  // Back and forth over a few cells of sand until a worm comes for it.
  int cycle = 0;
  for (int leg = 0; cycle < 3000 && tank->linkAll.linked(); ++cycle) {
    if (tank->Order != kOrderMove && !fOrderPending(tank->ID)) {
      tank->TakeOrder(kOrderMove, 16 * (spot.x + (leg % 2 == 0 ? 2 : -2)), 16 * spot.y, 0);
      ++leg;
    }
    fGameFrame();
  }
  EXPECT_FALSE(tank->linkAll.linked()) << "still there after " << cycle << " cycles";
  EXPECT_EQ(blue->UnitsLost, 0);  // swallowed whole: no wreck, no kill counted
  for (; cycle < 6000 && !BulletList.empty(); ++cycle) fGameFrame();
  EXPECT_EQ(gWormStrikes, 0);
}

}  // namespace
