// Sandworms on a small sand map: how often a step calls a strike by what
// steps, when none comes, a harvester that spots one, a strike swallowing
// its target, a search for open desert that finds none, and the count of
// strikes in flight.
#include <gtest/gtest.h>

#include <cmath>

#include "app/world_reset.h"
#include "players/player.h"
#include "units/order.h"
#include "units/projectile.h"
#include "units/shot_record.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/camera_jumps.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/map_generator.h"
#include "world/notices.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

class SandwormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(32);
    fSeedRandom(21);
    gNetMode = 1;
    gDeepDesert = 0;
    gWormTimer = 60;
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    comp = yPlayer::CreateIt(2, 0, kDraskar, 0, 0, 0, "Comp");
    CurrentPlayer = me;
  }
  void TearDown() override {
    gDeepDesert = 0;
    gNetMode = 1;
    fClearWorld();
  }
  yUnit* unitAt(int code, yPlayer* owner, int cx, int cy) {
    yUnit* u = yUnit::CreateIt(code, owner->ID, owner->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    OrderList.clear();
    u->Order = kOrderStop;
    return u;
  }
  // A step into the unit's own cell; true when it called a strike.
  static bool step(yUnit* u) {
    u->XTo = u->XCell;
    u->Yto = u->YCell;
    const int before = BulletList.count();
    u->WormSign();
    return BulletList.count() > before;
  }
  // Strikes called in `tries` steps, each strike taken away again at once.
  static int strikesIn(yUnit* u, int tries) {
    int strikes = 0;
    for (int i = 0; i < tries; ++i) {
      if (step(u)) ++strikes;
      for (ListWalk<yBullet> walk(BulletList); yBullet* b = walk.next();) b->Remove();
    }
    return strikes;
  }
  yPlayer* me = nullptr;
  yPlayer* comp = nullptr;
};

TEST_F(SandwormTest, TheChanceOfAStrikeFollowsTheWormsAppetite) {
  struct Case {
    const char* what;
    int code, deepDesert, strength;
    double chance;
  };
  const Case cases[] = {
      {"tank", kTank, 0, 20000, 199.0 / 500},
      {"harvester", kHarvester, 0, 15000, 74.0 / 500},
      {"infantry", kInfantry, 0, 1500, 4.0 / 500},
      {"tank in deep desert", kTank, 1, 20000, 199.0 / 375},
      {"harvester in deep desert", kHarvester, 1, 15000, 37.0 / 375},
  };
  constexpr int kTries = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gDeepDesert = c.deepDesert;
    yUnit* u = unitAt(c.code, me, 10, 10);
    ASSERT_EQ(u->strength, c.strength);
    const double seen = static_cast<double>(strikesIn(u, kTries)) / kTries;
    EXPECT_NEAR(seen, c.chance, 5 * std::sqrt(c.chance * (1 - c.chance) / kTries));
    u->Remove();
  }
}

TEST_F(SandwormTest, NoStrikeComesWhenItMayNot) {
  struct Case {
    const char* what;
    int code, wormTimer, terrain, sandbornAlly, inFlight, deepDesert;
    bool strikes;
  };
  const Case cases[] = {
      {"a tank on sand", kTank, 60, kTerrainSand, 0, 0, 0, true},
      {"a tank in dunes", kTank, 60, kTerrainDunes, 0, 0, 0, true},
      {"worms quiet", kTank, 0, kTerrainSand, 0, 0, 0, false},
      {"worms on their way", kTank, -10, kTerrainSand, 0, 0, 0, false},
      {"on rock", kTank, 60, kTerrainRock, 0, 0, 0, false},
      {"on treacherous dunes", kTank, 60, kTerrainTreacherous, 0, 0, 0, false},
      {"the Sandborn's friend", kTank, 60, kTerrainSand, 1, 0, 0, false},
      {"the Sandborn's friend's harvester", kHarvester, 60, kTerrainSand, 1, 0, 0, true},
      {"four strikes in flight", kTank, 60, kTerrainSand, 0, 4, 0, false},
      {"four in flight in deep desert", kTank, 60, kTerrainSand, 0, 4, 1, true},
      {"eight in flight in deep desert", kTank, 60, kTerrainSand, 0, 8, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gWormTimer = c.wormTimer;
    gDeepDesert = c.deepDesert;
    me->Alliance[1] = c.sandbornAlly;
    rTerrain[10][10] = static_cast<std::uint8_t>(c.terrain);
    yUnit* u = unitAt(c.code, me, 10, 10);
    gWormStrikes = c.inFlight;
    EXPECT_EQ(strikesIn(u, 200) > 0, c.strikes);
    gWormStrikes = 0;
    u->Remove();
  }
}

TEST_F(SandwormTest, AHarvesterThatSpotsAWormTurnsForHome) {
  yUnit* h = unitAt(kHarvester, me, 10, 10);
  h->Order = kOrderHarvest;
  while (!step(h)) {
  }
  yBullet* strike = BulletList.first();
  EXPECT_EQ(strike->Class, kShotWormStrike);
  EXPECT_EQ(strike->Player, 1);
  EXPECT_EQ(strike->Target, h->ID);
  const float d = fDistance(h->XCell, h->YCell, Int(strike->X), Int(strike->Y));
  EXPECT_GE(d, 32 * std::sqrt(2.0f));
  EXPECT_EQ(strike->TTL, Int(3 * d));  // a harvester is chased twice as long
  EXPECT_EQ(gWormStrikes, 1);
  ASSERT_EQ(OrderList.count(), 1);
  EXPECT_EQ(OrderList.first()->Order, kOrderReturn);
  EXPECT_EQ(gNoticeLines[0], "Harvester has spotted a worm and is returning.");
  ASSERT_FALSE(JumpList.empty());
  EXPECT_EQ(JumpList.first()->X, h->XCell);

  yUnit* tank = unitAt(kTank, me, 20, 20);
  while (!step(tank)) {
  }
  strike = BulletList.last();
  const float toTank = fDistance(tank->XCell, tank->YCell, Int(strike->X), Int(strike->Y));
  EXPECT_EQ(strike->TTL, Int(1.5f * toTank));
  EXPECT_TRUE(OrderList.empty());  // nobody sends a tank home
}

TEST_F(SandwormTest, TheStrikeSwallowsTheUnitItWasCalledBy) {
  yUnit* tank = unitAt(kTank, me, 10, 10);
  yUnit* farAway = unitAt(kTank, me, 20, 20);
  while (!step(tank)) {
  }
  Ref<yBullet> strike(BulletList.first());
  for (int cycle = 0; cycle < 1000 && strike->linkAll.linked(); ++cycle) strike->Calc();
  EXPECT_FALSE(strike->linkAll.linked());
  EXPECT_EQ(tank->currentstrength, kRemoveQuietly);
  EXPECT_EQ(farAway->currentstrength, farAway->strength);
  EXPECT_EQ(gWormStrikes, 0);
}

// A client flies its host's strike for the sight of it; what was
// swallowed is the host's to say, and its world may differ by a step.
TEST_F(SandwormTest, AClientsCopyOfTheStrikeSwallowsNothing) {
  yUnit* tank = unitAt(kTank, me, 10, 10);
  while (!step(tank)) {
  }
  gNetMode = 2;
  Ref<yBullet> strike(BulletList.first());
  for (int cycle = 0; cycle < 1000 && strike->linkAll.linked(); ++cycle) strike->Calc();
  EXPECT_FALSE(strike->linkAll.linked());
  EXPECT_EQ(tank->currentstrength, tank->strength);
}

// With only rock around, no open desert is found for the worm to come
// from: the strike is called off and nothing is counted.
TEST_F(SandwormTest, NoStrikeWhenNoOpenDesertLiesNear) {
  for (int x = 1; x <= 32; ++x)
    for (int y = 1; y <= 32; ++y) rTerrain[x][y] = kTerrainRock;
  for (int x = 9; x <= 11; ++x)
    for (int y = 9; y <= 11; ++y) rTerrain[x][y] = kTerrainSand;
  yUnit* tank = unitAt(kTank, me, 10, 10);
  EXPECT_EQ(strikesIn(tank, 200), 0);
  EXPECT_EQ(gWormStrikes, 0);
  // At the corner of the map the origins are kept on it.
  fMakeFlatMap(32);
  yUnit* cornered = unitAt(kTank, me, 1, 1);
  while (!step(cornered)) {
  }
  EXPECT_GE(BulletList.last()->X, 16);
  EXPECT_GE(BulletList.last()->Y, 16);
}

TEST_F(SandwormTest, StrikesInFlightAreCountedOnEveryMachine) {
  // A client flies the host's strike: its count follows too.
  ShotRecord record{100001, 1, 0, kShotWormStrike, 1.0f, 45, 160, 160, 200, 200, 999, -1, 0, 0, 90, 0, 100001};
  gNetMode = 0;
  yBullet* strike = fFlyShot(record);
  ASSERT_NE(strike, nullptr);
  EXPECT_EQ(gWormStrikes, 1);
  strike->Remove();
  strike->Remove();
  EXPECT_EQ(gWormStrikes, 0);
}

TEST_F(SandwormTest, OnlyTheSimulatingMachineCallsWormsAsUnitsStep) {
  yUnit* tank = unitAt(kTank, me, 10, 10);
  tank->Facing = 0;  // east, onto sand
  auto stepsWithStrikes = [&] {
    int strikes = 0;
    for (int i = 0; i < 100; ++i) {
      tank->ClearCell(tank->XCell, tank->YCell);
      tank->XLoc = tank->YLoc = 160;
      tank->EnterCell(160, 160);
      const int before = BulletList.count();
      tank->StartRolling();
      strikes += BulletList.count() > before;
      for (ListWalk<yBullet> walk(BulletList); yBullet* b = walk.next();) b->Remove();
    }
    return strikes;
  };
  EXPECT_GT(stepsWithStrikes(), 0);
  gNetMode = 0;
  EXPECT_EQ(stepsWithStrikes(), 0);
}

}  // namespace
