// Aircraft: turning across north, the top speed laden and unladen, which
// carryall takes which job, a lift from pick-up to a free cell near the
// goal, cargo lost on board, homes with no free pad, the ornithopter's
// target run, the glide of a shot-down aircraft and the lift it gives up,
// and the Airlift order from the vehicle's request to its landing (or its
// drive when no carryall can serve), also under flak with and without
// "Repair hold".
#include <gtest/gtest.h>

#include "app/world_reset.h"
#include "players/player.h"
#include "units/codes.h"
#include "units/order.h"
#include "units/projectile.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/grid.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

class FlyersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(64);
    fSeedRandom(9);
    gNetMode = 1;
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    them = yPlayer::CreateIt(2, 0, kDraskar, 255, 0, 0, "Them");
    CurrentPlayer = me;
    LocalPlayerID = 1;
    for (auto& column : me->rTileExplored)
      for (auto& cell : column) cell = 1;
  }
  void TearDown() override {
    fClearWorld();
    fCollectGarbage();
  }
  yUnit* make(int code, yPlayer* owner, int cx, int cy) {
    yUnit* u = yUnit::CreateIt(code, owner->ID, owner->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    if (code < kFirstUnitCode) u->Buildtimer = 0;
    CurrentPlayer = me;
    return u;
  }
  // A ground unit standing on its cell with no order, not even its first.
  yUnit* idle(int code, yPlayer* owner, int cx, int cy) {
    yUnit* u = make(code, owner, cx, cy);
    OrderList.clear();
    return u;
  }
  // Whole cycles of a side's unit and aircraft passes.
  void play(yPlayer* side, int cycles) {
    for (int i = 0; i < cycles; ++i, ++gCycle) {
      CurrentPlayer = side;
      side->Units();
      side->Flyers();
      fCollectGarbage();
    }
    CurrentPlayer = me;
  }
  static void exploreAll(yPlayer* p) {
    for (auto& column : p->rTileExplored)
      for (auto& cell : column) cell = 1;
  }
  yPlayer* me = nullptr;
  yPlayer* them = nullptr;
};

TEST_F(FlyersTest, TurningWrapsAcrossNorthAsTheFlightRulesSay) {
  struct Case {
    int facing;
    int targetDX, targetDY;  // straight down is 90 degrees, straight up 270
    int after;
  };
  const Case cases[] = {
      {357, 0, 300, 10},   // up by 10 past 360 becomes 10, not 7
      {5, 0, -300, 350},   // down by 10 below 0 becomes 350
      {80, 0, 300, 90},    // the last whole step
      {88, 0, 300, 90},    // a smaller remainder
      {180, 0, 300, 170},  // the shorter way round is down
  };
  yUnit* a = make(kCarryall, me, 30, 30);
  for (const Case& c : cases) {
    a->Facing = c.facing;
    a->XLoc = a->YLoc = 480;
    a->Soar(480 + c.targetDX, 480 + c.targetDY);
    EXPECT_EQ(a->Facing, c.after) << "from " << c.facing;
  }
}

TEST_F(FlyersTest, ACarryallFliesSlowerByHalfItsCargosStrength) {
  yUnit* a = make(kCarryall, me, 30, 30);
  yUnit* tank = make(kTank, me, 10, 10);
  ASSERT_EQ(a->speed, 64000);
  a->Velocity = a->speed;
  a->Soar(16 * 60, 16 * 60);
  EXPECT_EQ(a->Velocity, 64000) << "unladen";
  a->listCargo.addLast(tank, tank->linkCargo);
  a->Soar(16 * 60, 16 * 60);
  EXPECT_EQ(a->Velocity, 54000) << "with a tank of strength 20000: 5.4 pixels a cycle";
  tank->linkCargo.unlink();
}

TEST_F(FlyersTest, AHarvesterComesFirstAndTwoCarryallsNeverShareAJob) {
  make(kHiTechFactory, me, 20, 20);
  yUnit* first = make(kCarryall, me, 30, 30);
  yUnit* second = make(kCarryall, me, 31, 30);
  yUnit* tank = make(kTank, me, 10, 10);
  yUnit* harvester = make(kHarvester, me, 12, 12);
  tank->Hitchhike();
  harvester->Hitchhike();
  first->FlyerAction();
  second->FlyerAction();
  EXPECT_EQ(first->Flying, harvester->ID) << "a harvester's request comes first";
  EXPECT_EQ(second->Flying, tank->ID) << "the other job goes to the other carryall";
  yUnit* another = make(kHarvester, me, 14, 14);
  another->Hitchhike();
  second->FlyerAction();
  EXPECT_EQ(second->Flying, another->ID) << "a combat lift gives way as soon as a harvester asks";
  first->FlyerAction();
  EXPECT_EQ(first->Flying, harvester->ID) << "a harvester's lift is kept";
}

TEST_F(FlyersTest, ALiftSetsTheUnitDownOnAFreeCellNearItsGoal) {
  make(kHiTechFactory, me, 20, 20);
  yUnit* carrier = make(kCarryall, me, 10, 10);
  yUnit* tank = make(kTank, me, 10, 10);
  yUnit* blocker = make(kTank, them, 40, 40);
  tank->MoveTargetX = tank->MoveTargetY = 16 * 40;  // where the other tank stands
  tank->Hitchhike();
  carrier->FlyerAction();
  ASSERT_EQ(tank->Flying, 2) << "picked up where it stood";
  EXPECT_EQ(rUnitClass[10][10], 0) << "its cell is free";
  for (int cycle = 0; cycle < 3000 && tank->Flying == 2; ++cycle) carrier->FlyerAction();
  ASSERT_EQ(tank->Flying, 0) << "never set down";
  EXPECT_TRUE(carrier->listCargo.empty());
  EXPECT_EQ(carrier->Cargo, 0);
  EXPECT_FALSE(tank->XCell == blocker->XCell && tank->YCell == blocker->YCell);
  EXPECT_LE(std::abs(tank->XCell / 16 - 40), 2);
  EXPECT_LE(std::abs(tank->YCell / 16 - 40), 2);
  EXPECT_EQ(rUnitClass[tank->XCell / 16][tank->YCell / 16], kHeavyVehicle);
}

TEST_F(FlyersTest, ACarryallWhoseCargoIsGoneEmptiesAndGoesHome) {
  yUnit* factory = make(kHiTechFactory, me, 20, 20);
  yUnit* carrier = make(kCarryall, me, 30, 30);
  carrier->Cargo = carrier->Active = 1;
  carrier->Order = 2;
  carrier->Flying = 999999;  // a unit that no longer exists
  carrier->FlyerAction();
  EXPECT_EQ(carrier->Cargo, 0);
  EXPECT_EQ(carrier->Active, 0);
  EXPECT_EQ(carrier->Flying, 0);
  EXPECT_EQ(carrier->MoveTargetX, Int(factory->XLoc + 32));
  EXPECT_EQ(carrier->MoveTargetY, Int(factory->YLoc));
}

// A job whose unit is gone is given up: the carryall takes another or goes
// home, and without a home it is lost (it used to hover over the spot for
// ever, keeping a side without anything else in the game).
TEST_F(FlyersTest, ACarryallWhoseJobIsGoneGoesHome) {
  const struct {
    const char* what;
    void (*end)(yUnit& job);
  } cases[] = {
      {"the unit died", [](yUnit& job) { job.Remove(); }},
      {"the unit no longer asks", [](yUnit& job) { job.linkPickup.unlink(); }},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    yUnit* factory = make(kHiTechFactory, me, 20, 20);
    yUnit* carrier = make(kCarryall, me, 30, 30);
    yUnit* tank = make(kTank, me, 50, 50);
    tank->Hitchhike();
    carrier->FlyerAction();
    ASSERT_EQ(carrier->Flying, tank->ID) << c.what;
    c.end(*tank);
    carrier->FlyerAction();
    EXPECT_EQ(carrier->Flying, 0) << c.what;
    EXPECT_EQ(carrier->Order, 0) << c.what;
    EXPECT_EQ(carrier->MoveTargetX, Int(factory->XLoc + 32)) << c.what;
    factory->Remove();
    carrier->FlyerAction();
    EXPECT_EQ(carrier->currentstrength, 0) << c.what << ": no home left";
  }
}

TEST_F(FlyersTest, AnAircraftWithoutAFreePadIsLost) {
  yUnit* factory = make(kHiTechFactory, me, 20, 20);
  yUnit* carrier = make(kCarryall, me, 30, 30);
  yUnit* thopter = make(kOrnithopter, me, 32, 30);
  factory->Cargo = 6;  // every pad taken
  carrier->FlyerAction();
  thopter->FlyerAction();
  EXPECT_EQ(carrier->currentstrength, 0);
  EXPECT_EQ(thopter->currentstrength, 0);
}

TEST_F(FlyersTest, AnOrnithopterFliesToItsTargetFiresInRangeAndGoesHomeAfter) {
  yUnit* factory = make(kHiTechFactory, me, 20, 20);
  yUnit* thopter = make(kOrnithopter, me, 22, 20);
  yUnit* enemy = make(kTank, them, 55, 50);
  me->ListShootHim.addLast(enemy, enemy->linkShootMe);
  thopter->FlyerAction();
  EXPECT_EQ(thopter->AttackTarget, enemy->ID);
  EXPECT_EQ(thopter->MoveTargetX, Int(enemy->XLoc));
  EXPECT_EQ(thopter->ROFTimer, 0) << "out of range: no shot yet";
  bool fired = false;
  for (int cycle = 0; cycle < 2000 && !fired; ++cycle) {
    thopter->FlyerAction();
    fired = thopter->ROFTimer > 0;
  }
  EXPECT_TRUE(fired) << "never fired";
  enemy->linkShootMe.unlink();
  thopter->FlyerAction();
  EXPECT_EQ(thopter->AttackTarget, 0);
  EXPECT_EQ(thopter->MoveTargetX, Int(factory->XLoc + 32));
}

// A shot-down aircraft flies on while its speed bleeds off and explodes
// where it comes down, not where it was hit; on the way down it neither
// lifts the unit under it nor shoots at the target in front of it.
TEST_F(FlyersTest, AShotDownAircraftGlidesUntilItsSpeedIsSpent) {
  for (int code : {kCarryall, kOrnithopter}) {
    TearDown();
    SetUp();
    SCOPED_TRACE(code == kCarryall ? "carryall" : "ornithopter");
    me->FlyerRepair = 0;  // damaged aircraft keep their work rather than fly home
    make(kHiTechFactory, me, 5, 5);
    Ref<yUnit> a(make(code, me, 20, 30));
    a->Facing = 0;  // east, toward its goal
    a->Velocity = a->speed;
    a->MoveTargetX = 16 * 60;
    a->MoveTargetY = 16 * 30;
    yUnit* waiting = idle(kTank, me, 21, 30);  // asks for a lift right under the flight
    waiting->Hitchhike();
    yUnit* enemy = idle(kTank, them, 23, 30);  // in range ahead
    me->ListShootHim.addLast(enemy, enemy->linkShootMe);
    a->currentstrength = 0;
    const float hitAt = a->XLoc;
    int cycles = 0;
    for (; cycles < 100 && a->linkAll.linked(); ++cycles) play(me, 1);
    EXPECT_FALSE(a->linkAll.linked()) << "it never came down";
    EXPECT_GT(cycles, 5) << "it fell at once";
    EXPECT_GT(a->XLoc - hitAt, 32.0f) << "it exploded about where it was hit";
    EXPECT_EQ(waiting->Flying, 0) << "a wreck lifted a unit";
    EXPECT_TRUE(BulletList.empty()) << "a wreck fired";
    enemy->linkShootMe.unlink();
  }
}

// A carryall shot down on its way to a waiting unit gives the lift up at
// once: another carryall takes it while the wreck still glides.
TEST_F(FlyersTest, AnotherCarryallTakesTheLiftOfOneShotDownOnItsWay) {
  make(kHiTechFactory, me, 5, 5);
  Ref<yUnit> first(make(kCarryall, me, 30, 30));
  yUnit* second = make(kCarryall, me, 7, 5);
  yUnit* waiting = idle(kTank, me, 50, 50);
  waiting->Hitchhike();
  first->FlyerAction();
  second->FlyerAction();
  ASSERT_EQ(first->Flying, waiting->ID);
  ASSERT_EQ(second->Flying, 0) << "two carryalls shared a job";
  first->Velocity = first->speed;
  first->currentstrength = 0;
  play(me, 1);
  ASSERT_TRUE(first->linkAll.linked()) << "the wreck came down at once";
  EXPECT_EQ(first->Flying, 0);
  EXPECT_EQ(second->Flying, waiting->ID) << "the lift waits for the wreck to explode";
}

// The Airlift order: the vehicle stands and waits, a carryall of its side
// picks it up and sets it down at the goal, and the order is over: a
// player's unit stops there, a computer's holds the place.
TEST_F(FlyersTest, AnAirliftedVehicleWaitsForACarryallThatSetsItDownAtItsGoal) {
  const struct {
    const char* who;
    bool computer;
    int orderAfter;
  } cases[] = {{"a player's tank", false, kOrderStop}, {"a computer's tank", true, kOrderProtect}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    SCOPED_TRACE(c.who);
    yPlayer* side = c.computer ? them : me;
    exploreAll(side);
    side->SupportUnits = 0;  // only the order calls a carryall, not the length of the trip
    yUnit* factory = make(kHiTechFactory, side, 20, 20);
    yUnit* carrier = make(kCarryall, side, 22, 20);
    yUnit* tank = idle(kTank, side, 10, 10);
    tank->TakeOrder(kOrderAirlift, 16 * 50, 16 * 40, 0);
    for (int cycle = 0; cycle < 600 && tank->Flying != 2; ++cycle) {
      play(side, 1);
      ASSERT_TRUE(tank->XCell == 160 && tank->YCell == 160 && tank->Moving == 0) << "it drove off";
    }
    ASSERT_EQ(tank->Flying, 2) << "no carryall came";
    EXPECT_EQ(carrier->Cargo, 1);
    for (int cycle = 0; cycle < 3000 && tank->Flying == 2; ++cycle) play(side, 1);
    ASSERT_EQ(tank->Flying, 0) << "never set down";
    play(side, 10);
    EXPECT_EQ(tank->XCell, 16 * 50);
    EXPECT_EQ(tank->YCell, 16 * 40);
    EXPECT_EQ(rUnitClass[50][40], kHeavyVehicle);
    EXPECT_EQ(tank->Order, c.orderAfter);
    EXPECT_FALSE(tank->linkPickup.linked()) << "it still waits for a lift";
    EXPECT_EQ(carrier->Order, 0);
    EXPECT_EQ(carrier->MoveTargetX, Int(factory->XLoc + 32)) << "the carryall goes home";
  }
}

// An airlift flown over enemy flak. Being shot at does not change the
// cargo's order: with "Repair hold" off the tank keeps its Airlift and is
// set down at its goal. With it on, the damaged carryall brings the tank to
// its side's rally point instead and goes home to be mended. The side's
// other units, listed after the tank, hand it the rally order partway
// through its pass: until the order starts, the cell the tank was picked
// up from must not become the carryall's goal.
TEST_F(FlyersTest, AnAirliftShotAtOnTheWayEndsAtTheGoalUnlessRepairHoldBringsItHome) {
  const struct {
    const char* what;
    int flyerRepair;
    int landX, landY;
  } cases[] = {{"repair hold off", 0, 50, 40}, {"repair hold on", 1, 12, 58}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    SCOPED_TRACE(c.what);
    exploreAll(them);
    me->SupportUnits = 0;
    me->FlyerRepair = c.flyerRepair;
    me->RetreatX = 16 * 12;
    me->RetreatY = 16 * 58;
    make(kHiTechFactory, me, 20, 20);
    Ref<yUnit> carrier(make(kCarryall, me, 22, 20));
    yUnit* tank = idle(kTank, me, 10, 10);
    idle(kTrike, me, 4, 4);
    idle(kTrike, me, 4, 6);
    yUnit* flak = idle(kFlakTrike, them, 30, 25);  // under the line from the tank to its goal
    flak->TakeOrder(kOrderGuard, flak->XCell, flak->YCell, 0);
    tank->TakeOrder(kOrderAirlift, 16 * 50, 16 * 40, 0);
    auto cycle = [&] {
      play(me, 1);
      play(them, 1);
      for (ListWalk<yBullet> walk(BulletList); yBullet* b = walk.next();) b->Calc();
    };
    for (int i = 0; i < 600 && tank->Flying != 2; ++i) cycle();
    ASSERT_EQ(tank->Flying, 2) << "no carryall came";
    bool shot = false, keptAirlift = true, retreated = false;
    for (int i = 0; i < 3000 && tank->Flying == 2; ++i) {
      keptAirlift = keptAirlift && tank->Order == kOrderAirlift;
      retreated = retreated || tank->Order == kOrderRetreat;
      cycle();
      shot = shot || carrier->currentstrength < carrier->strength;
    }
    ASSERT_TRUE(carrier->linkAll.linked()) << "the carryall was shot down";
    EXPECT_TRUE(shot) << "the flak never hit the carryall";
    ASSERT_EQ(tank->Flying, 0) << "never set down";
    EXPECT_EQ(keptAirlift, c.flyerRepair == 0);
    EXPECT_EQ(retreated, c.flyerRepair == 1);
    play(me, 10);
    EXPECT_EQ(tank->XCell, 16 * c.landX);
    EXPECT_EQ(tank->YCell, 16 * c.landY);
    EXPECT_EQ(tank->Order, kOrderStop) << "the journey is over";
  }
}

// Where no carryall can serve, an Airlift is a plain Move: the unit drives.
// An airlift to where the unit stands ends at once.
TEST_F(FlyersTest, AnAirliftNoCarryallCanServeIsADrive) {
  struct Case {
    const char* what;
    int code;
    void (*prepare)(yPlayer& side, yUnit& carrier);
    int orderAfter;
    bool here = false;  // the goal is the unit's own cell
  };
  const Case cases[] = {
      {"no carryall", kTank, [](yPlayer&, yUnit& carrier) { carrier.Remove(); }, kOrderMove},
      {"a foot soldier", kInfantry, [](yPlayer&, yUnit&) {}, kOrderMove},
      {"an unexplored goal", kTank, [](yPlayer& side, yUnit&) { side.rTileExplored[50][40] = 0; }, kOrderMove},
      {"takeoffs off", kTank, [](yPlayer& side, yUnit&) { side.Takeoffs = 0; }, kOrderMove},
      {"to where it stands", kTank, [](yPlayer&, yUnit&) {}, kOrderStop, true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    SCOPED_TRACE(c.what);
    me->SupportUnits = 0;
    make(kHiTechFactory, me, 20, 20);
    Ref<yUnit> carrier(make(kCarryall, me, 22, 20));
    yUnit* u = idle(c.code, me, 10, 10);
    c.prepare(*me, *carrier);
    u->TakeOrder(kOrderAirlift, c.here ? 160 : 16 * 50, c.here ? 160 : 16 * 40, 0);
    play(me, 8);  // the order's delay is over and it has started
    EXPECT_EQ(u->Order, c.orderAfter);
    EXPECT_FALSE(u->linkPickup.linked()) << "it waits for a lift";
    EXPECT_EQ(carrier->Flying, 0) << "a carryall came";
    if (c.here) continue;
    for (int cycle = 0; cycle < 400 && u->XCell == 160 && u->YCell == 160; ++cycle) play(me, 1);
    EXPECT_FALSE(u->XCell == 160 && u->YCell == 160) << "it never drove";
  }
}

// A vehicle waiting for its lift drives once its side has no carryall left.
TEST_F(FlyersTest, AVehicleWaitingForALostCarryallDrives) {
  me->SupportUnits = 0;
  make(kHiTechFactory, me, 20, 20);
  yUnit* carrier = make(kCarryall, me, 22, 20);
  yUnit* tank = idle(kTank, me, 10, 10);
  tank->TakeOrder(kOrderAirlift, 16 * 50, 16 * 40, 0);
  play(me, 8);
  ASSERT_EQ(tank->Order, kOrderAirlift);
  ASSERT_TRUE(tank->linkPickup.linked());
  carrier->Remove();
  play(me, 1);
  EXPECT_EQ(tank->Order, kOrderMove);
  for (int cycle = 0; cycle < 400 && tank->XCell == 160; ++cycle) play(me, 1);
  EXPECT_NE(tank->XCell, 160) << "it never drove";
}

}  // namespace
