// A battle played through the real game frame on a generated map: a
// Valorne tank force attacks a Draskar outpost held by light vehicles. The
// stronger side wins, kills are counted, rubble lies where the buildings
// stood, and a screenshot of the fight is written next to the test results
// for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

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

// Where the Draskar outpost stands and who fights over it.
struct Battle {
  yPlayer* valorne = nullptr;
  yPlayer* draskar = nullptr;
  Ref<yUnit> windtrap, barracks;
  int x = 0, y = 0;  // the outpost's top-left cell
};

// A generated 64 map with two computer sides, a watching player and the
// mercenaries; after the first frame the construction vehicles are taken
// away and the two forces placed.
Battle startBattle(int screenWidth, int screenHeight) {
  fStartPictureScreen(screenWidth, screenHeight);
  fFillCatalogue();
  fClearWorld();
  fSeedRandom(77);
  gMapWidth = gMapHeight = 64;
  gDeepDesert = 0;
  gStartUnits = 0;
  gStartCredits = 1500;
  gNetMode = 1;
  Battle b;
  yPlayer::CreateIt(1, 1, kNoHouse, 0, 0, 0, "Watcher");
  b.valorne = yPlayer::CreateIt(2, 0, kValorne, 0, 0, 0, "Blue");
  b.draskar = yPlayer::CreateIt(3, 0, kDraskar, 0, 0, 0, "Red");
  yPlayer::CreateIt(7, 0, kMercenaries, 128, 128, 128, "Mercs");
  fMapGen(0);
  gGameOn = 1;
  fGameFrame();  // the first frame sets the players up
  for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();) u->Remove();
  if (!findRockPatch(b.x, b.y)) return b;
  b.windtrap = finishedBuilding(kWindtrap, *b.draskar, b.x, b.y);
  b.barracks = finishedBuilding(kBarracks, *b.draskar, b.x, b.y + 3);
  for (int i = 0; i < 2; ++i) unitNear(kQuad, *b.draskar, b.x - 3, b.y + 1 + i, kOrderGuard, b.x - 3, b.y + 1);
  for (int i = 0; i < 3; ++i) unitNear(kTrooper, *b.draskar, b.x - 2, b.y + 3, kOrderGuard, b.x - 2, b.y + 3);
  for (int i = 0; i < 8; ++i) unitNear(kTank, *b.valorne, b.x - 18, b.y + i, kOrderAttack, b.x, b.y + 2);
  gZoom = gZoomTarget = 1;
  gCameraX = gCameraTargetX = 16.0f * (b.x - 6);
  gCameraY = gCameraTargetY = 16.0f * (b.y + 2);
  return b;
}

void endBattle() {
  fClearWorld();
  fStopPictureScreen();
}

// Everything the simulation decides, reduced to one number.
std::uint64_t battleHash() {
  std::uint64_t h = 1469598103934665603ULL;
  auto mix = [&](std::int64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<std::uint8_t>(v >> (8 * i));
      h *= 1099511628211ULL;
    }
  };
  for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();)
    for (std::int64_t v : {std::int64_t{u->ID}, std::int64_t(u->XLoc * 100), std::int64_t(u->YLoc * 100),
                           std::int64_t{u->currentstrength}, std::int64_t{u->Order}, std::int64_t{u->Facing},
                           std::int64_t{u->TurretFacing}, std::int64_t{u->AttackTarget}, std::int64_t{u->Visible}})
      mix(v);
  for (ListWalk<yBullet> walk(BulletList); yBullet* b = walk.next();)
    for (std::int64_t v : {std::int64_t(b->X * 100), std::int64_t(b->Y * 100), std::int64_t{b->TTL}}) mix(v);
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    for (std::int64_t v : {std::int64_t{p->UnitsLost}, std::int64_t{p->Destroyed}, std::int64_t{p->Combat}}) mix(v);
  return h;
}

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override { battle = startBattle(800, 600); }
  void TearDown() override { endBattle(); }
  Battle battle;
};

TEST_F(BattleTest, TheStrongerForceWinsAndLeavesRubble) {
  ASSERT_TRUE(battle.windtrap && battle.barracks);
  yPlayer* valorne = battle.valorne;
  yPlayer* draskar = battle.draskar;
  const Ref<yUnit>& windtrap = battle.windtrap;
  const Ref<yUnit>& barracks = battle.barracks;
  const int bx = battle.x, by = battle.y;
  ASSERT_EQ(groundUnits(*valorne), 8);
  const int draskarForce = groundUnits(*draskar);
  ASSERT_EQ(draskarForce, 5);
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

// What happens never depends on what is drawn: the same battle with every
// frame drawn, with nothing drawn, and on a smaller screen zoomed out.
TEST(BattleDeterminism, TheBattleIsTheSameWhateverIsDrawn) {
  struct Setting {
    int width, height;
    bool drawing;
    float zoom;
  };
  std::vector<std::uint64_t> hashes;
  std::vector<int> draws;
  for (const Setting& s : {Setting{800, 600, true, 1.0f}, Setting{800, 600, false, 1.0f},
                           Setting{640, 480, true, 0.5f}}) {
    Battle b = startBattle(s.width, s.height);
    ASSERT_TRUE(b.windtrap);
    gZoomMin = (s.height - 64.0f) / (16.0f * gMapHeight);  // as the game opens a screen
    gZoom = gZoomTarget = s.zoom;
    gDetectPSM = 0;  // zoomed out, foot soldiers are not drawn: that must not hide them from the tanks
    gPlatform.screen->setDrawing(s.drawing);
    gDrawEveryFrame = s.drawing;
    std::uint64_t h = 0;
    for (int cycle = 1; cycle <= 900; ++cycle) {
      fGameFrame();
      if (cycle % 25 == 0) h = h * 31 + battleHash();  // compared all through the fight
    }
    hashes.push_back(h);
    draws.push_back(Rand(0, 1 << 30));  // the world's generator has drawn the same numbers
    gDrawEveryFrame = true;
    gZoomMin = 1;
    endBattle();
  }
  EXPECT_EQ(hashes[0], hashes[1]);
  EXPECT_EQ(hashes[0], hashes[2]);
  EXPECT_EQ(draws[0], draws[1]);
  EXPECT_EQ(draws[0], draws[2]);
}
