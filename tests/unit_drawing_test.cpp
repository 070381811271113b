// Drawing units and buildings: health colours and flashing, owner colours
// on the mask layer, unpowered dimming, and construction sites.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/asset_loading.h"
#include "app/world_reset.h"
#include "interface/game_input.h"
#include "platform/platform.h"
#include "players/player.h"
#include "support.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "units/unit_drawing.h"
#include "world/grid.h"
#include "world/map_generator.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

class UnitDrawingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fStartTestPlatform(128, 128);
    fLoadPictures();
  }
  static void TearDownTestSuite() {
    fUnloadScreenAssets();
    gPlatform.screen.reset();
    fSetScreenSize(800, 600);
  }
  void SetUp() override {
    fFillCatalogue();
    fSetScreenSize(128, 128);  // before the reset, which sizes the drawing to the screen
    fClearWorld();
    gViewOriginX = gViewOriginY = 64;
    gMapWidth = gMapHeight = 32;
    gCameraX = gCameraY = 160;
    gZoom = 1;
  }
  void TearDown() override {
    fClearWorld();
    gShowHealth = 0;
    gPlatform.input = InputState{};
  }
  // Pixels around the screen centre: how many lean to each colour.
  struct Tally { int blue = 0, red = 0, any = 0; };
  Tally tally() {
    Tally t;
    std::vector<std::uint32_t> px = gPlatform.screen->readPixels();
    for (std::uint32_t p : px) {
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      t.any += (r | g | b) != 0;
      t.blue += b > r + 60 && b > g + 60;
      t.red += r > b + 60 && r > g + 60;
    }
    return t;
  }
  void drawWithOwner(yUnit* u, yPlayer* owner) {
    gPlatform.screen->clear();
    fViewTransform(1);
    CurrentPlayer = owner;
    if (u->category == kBuilding) u->DrawBuilding();
    else u->DrawUnit(u->Facing, 0, 0);
  }
};

TEST(UnitHealthColours, ByStrengthRatio) {
  EXPECT_EQ(fHealthColour(1.0f), (Rgb{255, 255, 255}));
  EXPECT_EQ(fHealthColour(0.9f), (Rgb{0, 255, 80}));
  EXPECT_EQ(fHealthColour(0.5f), (Rgb{255, 255, 32}));
  EXPECT_EQ(fHealthColour(0.1f), (Rgb{255, 0, 0}));
  EXPECT_EQ(fHealthColour(3.0f), (Rgb{255, 255, 255}));  // over-strength clamps
  EXPECT_EQ(fHealthColour(-2.0f), (Rgb{255, 0, 0}));
}

TEST(UnitSelectionFlash, FasterWhenDamaged) {
  yUnit u;
  u.strength = 1000;
  auto litCycles = [&](int over) {
    int n = 0;
    for (gCycle = 0; gCycle < over; ++gCycle) n += fSelectionLit(u);
    gCycle = 0;
    return n;
  };
  u.currentstrength = 1000;  // full: lit 5 cycles of every 10
  EXPECT_EQ(litCycles(10), 5);
  u.currentstrength = 1;  // nearly dead: a 5-cycle period, lit for 2.5 of it
  EXPECT_EQ(litCycles(10), 6);
  u.currentstrength = -50000;  // over-killed: clamped, no division by zero
  EXPECT_EQ(litCycles(10), 6);
  u.strength = 0;
  EXPECT_EQ(litCycles(10), 6);
}

TEST_F(UnitDrawingTest, MaskLayerTakesTheOwnersColour) {
  yPlayer* blue = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Blue");
  yPlayer* red = yPlayer::CreateIt(2, -1, kDraskar, 255, 0, 0, "Red");
  yUnit* tank = yUnit::CreateIt(kTank, 1, kValorne, 160, 160, 160, 160, 0);
  ASSERT_NE(tank, nullptr);
  drawWithOwner(tank, blue);
  Tally asBlue = tally();
  EXPECT_GT(asBlue.any, 40);
  EXPECT_GT(asBlue.blue, 3);
  EXPECT_EQ(asBlue.red, 0);
  drawWithOwner(tank, red);
  EXPECT_GT(tally().red, 3);
  tank->Powered = 0;  // unpowered: body grey, mask at half colour
  drawWithOwner(tank, red);
  EXPECT_LT(tally().red, asBlue.blue + 100);
}

TEST_F(UnitDrawingTest, OtherSidesSitesShowOnlyTheirFoundations) {
  yPlayer* me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
  yPlayer* cpu = yPlayer::CreateIt(2, 0, kDraskar, 0, 0, 0, "Cpu");
  yUnit* mine = yUnit::CreateIt(kHouseOfQel, 1, kValorne, 160, 160, 0, 0, 0);
  mine->Buildtimer = mine->Buildtime / 2;  // half raised
  drawWithOwner(mine, me);
  const int half = tally().blue;
  EXPECT_GT(half, 0);  // the owner sees the building rising over the foundation
  mine->Remove();
  yUnit* theirs = yUnit::CreateIt(kHouseOfQel, 2, kDraskar, 160, 160, 0, 0, 0);
  ASSERT_NE(theirs, nullptr);
  theirs->Buildtimer = theirs->Buildtime / 2;
  drawWithOwner(theirs, cpu);
  Tally t = tally();
  EXPECT_GT(t.any, 100);  // the foundation cells
  cpu->Red = 0;
  cpu->Blue = 255;        // a colour the foundation never shows
  drawWithOwner(theirs, cpu);
  EXPECT_EQ(tally().blue, 0);  // but no building body or colours yet
}

// Tab goes through the input handler, as the player presses it; only the
// player's own unselected units take their health colour from it.
TEST_F(UnitDrawingTest, TabLightsOwnUnitsInTheirHealthColour) {
  yPlayer* me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
  yPlayer* them = yPlayer::CreateIt(2, -1, kDraskar, 0, 0, 255, "Them");  // blue too
  LocalPlayerID = 1;
  yUnit* mine = yUnit::CreateIt(kTank, 1, kValorne, 160, 160, 160, 160, 0);
  yUnit* theirs = yUnit::CreateIt(kTank, 2, kDraskar, 160, 160, 160, 160, 0);
  ASSERT_TRUE(mine && theirs);
  for (yUnit* u : {mine, theirs}) u->currentstrength = u->strength / 10;  // badly hurt: red
  CurrentPlayer = me;
  fResetGameInput();
  gCameraTargetX = gCameraTargetY = 160;  // the input handler eases the camera toward its target
  auto pressTab = [&] {
    CurrentPlayer = me;
    gPlatform.input.pressKey(kKeyTab);
    fGameInput();
    gPlatform.input.releaseKey(kKeyTab);
    fGameInput();
  };
  struct Look {
    yUnit* unit;
    yPlayer* viewer;
    bool red;
  };
  auto check = [&](bool healthShown) {
    const Look looks[] = {{mine, me, healthShown}, {theirs, them, false}};
    for (const Look& look : looks) {
      drawWithOwner(look.unit, look.viewer);
      const Tally t = tally();
      EXPECT_EQ(t.red > 3, look.red) << "unit of player " << look.unit->owner << ", display " << healthShown;
      EXPECT_EQ(t.blue > 3, !look.red) << "unit of player " << look.unit->owner << ", display " << healthShown;
    }
  };
  check(false);
  pressTab();
  check(true);
  pressTab();
  check(false);
}

// Every class wears its owner's colour where it can be seen: on the body
// beside the turret whichever way the turret points, in a few facings.
TEST_F(UnitDrawingTest, OwnerColourShowsOnEveryClassInEveryFacing) {
  yPlayer* blue = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Blue");
  for (int code = 0; code <= kArmedHarvester; ++code) {
    // A slab is laid into the ground, and a wall joins its neighbours
    // whoever owns them: neither has a colour layer.
    if (rItemName[code].empty() || code == kConcreteSlab || code == kWall) continue;
    yUnit* u = yUnit::CreateIt(code, 1, kValorne, 160, 160, 160, 160, 0);
    ASSERT_NE(u, nullptr) << code;
    u->Buildtimer = 0;
    int fewest = 1 << 30;
    for (int facing : {0, 3, 5})
      for (int turret = 0; turret < 8; ++turret) {
        u->Facing = u->category == kAircraft ? facing * 45 : facing;
        u->TurretFacing = turret;
        drawWithOwner(u, blue);
        fewest = std::min(fewest, tally().blue);
      }
    EXPECT_GE(fewest, 1) << rItemName[code] << " (" << code << ")";
    u->Remove();
  }
}

}  // namespace
