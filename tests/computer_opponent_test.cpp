// The computer opponent: when a wave attack may leave and who goes with
// it, what the base builds next, and that every building a computer side
// puts up stands where the placement test lets it.
#include <set>
#include <vector>

#include "players/computer_opponent.h"
#include "units/placement.h"
#include "world/ground_objects.h"

#include "economy_fixture.h"

namespace {

// `them` (a computer) with four tanks at home; `me` with a hundred walls to
// aim at, so a wave allowed to leave finds a target within a few chances,
// all less than 16 cells from the tanks, near enough that every unit joins.
class WaveTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    gWormTimer = -151;
    for (int i = 0; i < 100; ++i) finished(kWall, me, 27 + i % 10, 12 + i / 10);
    tanks.clear();
    for (int i = 0; i < 4; ++i) tanks.push_back(unit(kTank, them, 30 + i, 8));
  }
  // Whether the computer's wave step, run on the cycles `from` to `to`
  // for which `when` holds, sends any unit off.
  template <class When> bool waveBetween(int from, int to, When when) {
    for (gCycle = from; gCycle <= to; ++gCycle) {
      if (!when(gCycle)) continue;
      CurrentPlayer = them;
      fWaveAttack(*them);
      for (ListWalk<yUnit> walk(them->ListUnitGround); yUnit* u = walk.next();)
        if (u->Group >= 0) return true;
    }
    return false;
  }
  bool waveBetween(int from, int to) {
    return waveBetween(from, to, [](int) { return true; });
  }
  std::vector<yUnit*> tanks;
};

TEST_F(WaveTest, AWaveLeavesOnlyWhenTheTimeAndTheBaseAllowIt) {
  struct Case {
    const char* what;
    int from, to, wormTimer, underAttack, buildings;
    bool leaves;
  };
  const Case cases[] = {
      {"up to cycle 3600", 0, 3600, -151, 0, 0, false},
      {"from cycle 3601", 3601, 6600, -151, 0, 0, true},
      {"while a worm is active", 3601, 6600, 30, 0, 0, false},
      {"with a worm due within 150", 3601, 6600, -150, 0, 0, false},
      {"while the base is under attack", 3601, 6600, -151, 100, 0, false},
      {"with more buildings than ground units", 3601, 6600, -151, 0, 5, false},
      {"with as many buildings as ground units", 3601, 6600, -151, 0, 4, true},
  };
  for (const Case& c : cases) {
    SetUp();
    gWormTimer = c.wormTimer;
    them->UnderAttack = c.underAttack;
    for (int i = 0; i < c.buildings; ++i) finished(kWall, them, 40 + i, 40);
    EXPECT_EQ(waveBetween(c.from, c.to), c.leaves) << c.what;
    TearDown();
  }
}

TEST_F(WaveTest, AtTheUnitCapWavesComeTwiceAsOften) {
  // Only the cycles a wave of period 75 has and one of period 150 has not.
  auto offBeat = [](int cycle) { return cycle % 75 == 1 && cycle % 150 != 1; };
  gUnitCap = them->ListUnit.count() + 1;
  EXPECT_EQ(fWavePeriod(*them), 150);
  EXPECT_FALSE(waveBetween(3601, 9000, offBeat));
  gUnitCap = them->ListUnit.count();
  EXPECT_EQ(fWavePeriod(*them), 75);
  EXPECT_TRUE(waveBetween(3601, 9000, offBeat));
}

// A formation moves at its group speed: the largest step time among its
// members, so the slowest keeps up and it arrives together.
TEST_F(WaveTest, TheWaveMarchesAtItsSlowestMembersPace) {
  yUnit* infantry = unit(kInfantry, them, 34, 8);
  yUnit* trike = unit(kTrike, them, 35, 8);
  ASSERT_NE(infantry->speed, trike->speed);
  ASSERT_TRUE(waveBetween(3601, 9000));
  const int g = them->Group;
  ASSERT_GE(g, 0);
  const int slowest = std::max({infantry->speed, trike->speed, tanks[0]->speed});
  EXPECT_EQ(them->GroupSpeed[static_cast<std::size_t>(g)], slowest);
  EXPECT_EQ(them->GroupFormation[static_cast<std::size_t>(g)], 1);
  for (ListWalk<yUnit> walk(them->ListUnitGround); yUnit* u = walk.next();) {
    EXPECT_EQ(u->Group, g) << "every unit is near the target and joins";
    EXPECT_EQ(u->GroupSpeed, slowest);
  }
  int attackOrders = 0;
  for (ListWalk<yOrder> walk(OrderList); yOrder* o = walk.next();) attackOrders += o->Order == kOrderAttack;
  EXPECT_EQ(attackOrders, 6);
}

// A rival with no building left cannot be picked by the building walk; the
// wave goes for its last units instead, so that a conquest can end.
TEST_F(WaveTest, ARivalWithoutBuildingsIsHuntedDownToItsLastUnits) {
  for (ListWalk<yUnit> walk(me->ListUnitBuilding); yUnit* b = walk.next();) b->Remove();
  ASSERT_TRUE(me->ListUnitBuilding.empty());
  yUnit* survivor = unit(kTrike, me, 36, 12);  // near enough for every tank to join
  ASSERT_TRUE(waveBetween(3601, 3900));
  int aimedAtSurvivor = 0;
  for (ListWalk<yOrder> walk(OrderList); yOrder* o = walk.next();)
    aimedAtSurvivor += o->Order == kOrderAttack && o->X == survivor->XCell && o->Y == survivor->YCell;
  EXPECT_EQ(aimedAtSurvivor, 4);
}

// A rival that has not built yet (its construction vehicle still on the
// move) is left alone while another rival has a building for the waves to
// go for; one that lost the buildings it had is hunted at once. Each case
// runs 60 waves, the tanks called home after each.
TEST_F(WaveTest, ARivalThatNeverBuiltIsHuntedOnlyAfterTenMinutesWithNoRivalBuildingLeft) {
  struct Case {
    const char* what;
    bool newcomerBuilt, meBeaten;
    int firstCycle;  // of the 60 wave turns tried
    bool hunted;
  };
  const Case cases[] = {
      {"never built, another rival keeps its walls", false, false, 3601, false},
      {"never built, another rival keeps its walls, late", false, false, 20000, false},
      {"never built, no other rival left, first ten minutes", false, true, 3601, false},
      {"never built, no other rival left, after ten minutes", false, true, 18001, true},
      {"lost the building it had", true, false, 3601, true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    yPlayer* newcomer = yPlayer::CreateIt(3, 0, kQirell, 0, 0, 0, "Newcomer");
    if (c.newcomerBuilt) finished(kWindtrap, newcomer, 50, 50)->Remove();
    yUnit* vehicle = unit(kMCV, newcomer, 40, 8);
    if (c.meBeaten) me->Lost = 1;
    int huntingOrders = 0;
    for (int wave = 0; wave < 60; ++wave) {
      for (yUnit* t : tanks) t->Order = kOrderStop;
      OrderList.clear();
      gCycle = c.firstCycle + 150 * wave;
      CurrentPlayer = them;
      fWaveAttack(*them);
      for (ListWalk<yOrder> walk(OrderList); yOrder* o = walk.next();)
        huntingOrders += o->Order == kOrderAttack && o->X == vehicle->XCell && o->Y == vehicle->YCell;
    }
    EXPECT_EQ(huntingOrders > 0, c.hunted) << c.what;
  }
}

// Only rivals in the game are hunted: not the attacker's own house, not an
// observer, not a side already beaten, and never the mercenaries, who own
// no building (they have a trike in every case).
TEST_F(WaveTest, OnlyRivalsStillInTheGameAreHunted) {
  struct Case {
    const char* what;
    void (*outOfReach)(yPlayer& me, yPlayer& them);
  };
  const Case cases[] = {
      {"an ally of the attacker's house", [](yPlayer& me, yPlayer& them) { me.Faction = them.Faction; }},
      {"an observer", [](yPlayer& me, yPlayer&) { me.Faction = kNoHouse; }},
      {"a side already beaten", [](yPlayer& me, yPlayer&) { me.Lost = 1; }},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    for (ListWalk<yUnit> walk(me->ListUnitBuilding); yUnit* b = walk.next();) b->Remove();
    unit(kTrike, me, 36, 12);
    unit(kTrike, fPlayerByID(kMercenaryPlayerID), 38, 12);
    c.outOfReach(*me, *them);
    EXPECT_FALSE(waveBetween(3601, 9000)) << c.what;
  }
}

// `them` on a map of bare rock with a finished yard at (30, 30); its menus
// filled by one upkeep pass.
class BaseTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    for (int x = 1; x <= gMapWidth; ++x)
      for (int y = 1; y <= gMapHeight; ++y) rTerrain[x][y] = kTerrainRock;
    them->Spice = 100000;
    them->MCVX = them->MCVY = 16 * 30;
    finished(kConstructionYard, them, 30, 30);
  }
  // One building turn: menus brought up to date, then the base step on a
  // cycle of the yard's rhythm.
  void buildTurn() {
    upkeep(them, 1);
    gCycle = 30 * (gCycle / 30 + 1);
    CurrentPlayer = them;
    fBuildBase(*them);
  }
  // Finished buildings of `code` in rows of 20 from (x, y) on, a cell apart.
  void row(int code, int count, int x, int y) {
    for (int i = 0; i < count; ++i) finished(code, them, x + i % 20 * 2, y + i / 20 * 2);
  }
  int underConstruction() const {
    int n = 0;
    for (int code = kConstructionYard; code < kFirstUnitCode; ++code) n += them->BIndex[code];
    return n;
  }
};

// Twelve buildings against a cap of 30 and no army: the base has outgrown
// what it needs, unless it has nothing to make units with.
TEST_F(BaseTest, ABaseWithoutFactoriesKeepsBuilding) {
  struct Case { const char* what; bool factory; bool builds; };
  for (const Case& c : {Case{"no factory", false, true}, Case{"a light factory", true, false}}) {
    SetUp();
    gUnitCap = 30;
    finished(kRefinery, them, 4, 20);
    row(kWindtrap, 10, 4, 4);
    if (c.factory) finished(kLightFactory, them, 4, 12);
    buildTurn();
    EXPECT_EQ(underConstruction(), c.builds ? 1 : 0) << c.what;
    TearDown();
  }
}

// A side without a refinery earns nothing but the trickle: it puts one up
// before anything else, however large its base, and while the refinery is
// not yet offered, the windtrap that offers it.
TEST_F(BaseTest, ASideWithoutARefineryBuildsOneFirst) {
  struct Case {
    const char* what;
    int windtraps;
    bool factory;
    int expected;
  };
  const Case cases[] = {
      {"a base too large to grow", 11, true, kRefinery},
      {"a base that would put up a House of Qel", 11, false, kRefinery},
      {"a yard alone", 0, false, kWindtrap},
  };
  for (const Case& c : cases) {
    SetUp();
    gUnitCap = 30;
    row(kWindtrap, c.windtraps, 4, 4);
    if (c.factory) finished(kLightFactory, them, 4, 12);
    const int before = them->BIndex[c.expected];
    buildTurn();
    EXPECT_EQ(underConstruction(), 1) << c.what;
    EXPECT_EQ(them->BIndex[c.expected] - before, 1) << c.what;
    TearDown();
  }
}

// In a spice race a store that cannot hold more than the goal is what
// stands between a side and the win: once less room is left than a
// harvester's load, a silo comes first, however large the base, and on
// rock however far away when the base has none left.
TEST_F(BaseTest, InASpiceRaceASideBuildsTheStorageToPassTheGoal) {
  struct Case {
    const char* what;
    int mode, storage;
    float credits;
    bool silo;
    bool farRockOnly = false;  // the only free rock a 2x2 in the map's far corner
  };
  const Case cases[] = {
      {"a full store of 8000", kSpiceRace, 8000, 8000, true},
      {"a store of 10000 with 9400 in it", kSpiceRace, 10000, 9400, true},
      {"a store of 8000 with room for a load", kSpiceRace, 8000, 7300, false},
      {"a full store of 12000", kSpiceRace, 12000, 12000, false},
      {"a full store when destroying all enemies", 0, 8000, 8000, false},
      {"a full store with rock only far away", kSpiceRace, 8000, 8000, true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.farRockOnly)
      for (int x = 1; x <= gMapWidth; ++x)
        for (int y = 1; y <= gMapHeight; ++y) rTerrain[x][y] = x >= 63 && y >= 63 ? kTerrainRock : kTerrainSand;
    gVictoryMode = c.mode;
    gUnitCap = 30;  // with a factory, the base is too large to grow
    finished(kRefinery, them, 4, 20);
    finished(kLightFactory, them, 4, 12);
    row(kWindtrap, 10, 4, 4);
    them->SpiceMax = c.storage;
    them->Spice = c.credits;
    buildTurn();
    EXPECT_EQ(them->BIndex[kSilo], c.silo ? 1 : 0) << c.what;
    EXPECT_EQ(underConstruction(), c.silo ? 1 : 0) << c.what;
    if (c.farRockOnly) {
      EXPECT_EQ(rBuildingCode[63][63], kSilo + kBuildingCellCodeOffset) << c.what;
    }
    gVictoryMode = 0;
    TearDown();
  }
}

TEST_F(BaseTest, OnlyAHarderComputerBuildsAPalace) {
  for (int difficulty : {1, 2, 3}) {
    SetUp();
    them->Difficulty = difficulty;
    finished(kHouseOfQel, them, 4, 12);
    finished(kRefinery, them, 4, 20);
    row(kWall, 25, 4, 4);  // a base of 27 without the House of Qel
    buildTurn();
    ASSERT_EQ(underConstruction(), 1) << "difficulty " << difficulty;
    EXPECT_EQ(them->BIndex[kPalace], difficulty > 1 ? 1 : 0) << "difficulty " << difficulty;
    TearDown();
  }
}

// A base that has outgrown its one yard, with an army to match, orders a
// construction vehicle at its heavy factory instead of a building.
TEST_F(BaseTest, ALargeBaseOrdersAnotherConstructionVehicle) {
  them->Upgrades[77 - kFirstUpgradeCode] = 1;  // the factory offers the vehicle
  finished(kHeavyFactory, them, 4, 12);
  finished(kRefinery, them, 8, 12);
  row(kWall, 32, 4, 4);  // a base of 35 with the yard, the factory and the refinery
  for (int i = 0; i < 60; ++i) unit(kInfantry, them, 4 + i % 30, 40 + i / 30);
  buildTurn();
  EXPECT_EQ(underConstruction(), 0);
  ASSERT_EQ(them->ListQueue.count(), 1);
  EXPECT_EQ(them->ListQueue.first()->Index, kMCV);
}

// A small map with one block of rock in its far corner, rubble on it and a
// unit standing on it: every building the computer puts up over a long
// stretch stands on a site the placement test accepted just before.
class ScarceRockTest : public EconomyTest, public ::testing::WithParamInterface<int> {
 protected:
  int mapSize() const override { return 32; }
};

TEST_P(ScarceRockTest, EveryBuildingStandsWhereThePlacementTestLetsIt) {
  gDeepDesert = GetParam();
  for (int x = 21; x <= 32; ++x)
    for (int y = 21; y <= 32; ++y) rTerrain[x][y] = kTerrainRock;
  // Rubble every third cell of every other row leaves gaps a 2x2 fits but
  // a 3x2 does not.
  for (int x = 21; x <= 32; ++x)
    for (int y = 25; y <= 32; y += 2)
      if (x % 3 == 0) ySlab::Modify(16 * x, 16 * y, 2);
  unit(kTank, me, 27, 29);
  them->Spice = 1000000;
  them->MCVX = them->MCVY = 16 * 22;
  finished(kConstructionYard, them, 22, 22);
  std::set<int> seen;
  for (ListWalk<yUnit> walk(them->ListUnitBuilding); yUnit* b = walk.next();) seen.insert(b->ID);
  int placed = 0;
  for (gCycle = 1; gCycle < 20000; ++gCycle) {
    CurrentPlayer = them;
    them->Buildings();
    const bool turn = gCycle % 30 < them->Index[kConstructionYard];
    if (!turn) continue;
    // What the test accepts now, by footprint and top-left cell.
    std::vector<int> accepted;
    for (int footprint : {1, 4, 6, 9})
      for (int x = 0; x <= 33; ++x)
        for (int y = 0; y <= 33; ++y) accepted.push_back(fCanPlace(*them, footprint, x, y, 1) > 0);
    auto wasAccepted = [&](int footprint, int x, int y) {
      const int f = footprint == 1 ? 0 : footprint == 4 ? 1 : footprint == 6 ? 2 : 3;
      return accepted[static_cast<std::size_t>((f * 34 + x) * 34 + y)] == 1;
    };
    fBuildBase(*them);
    for (ListWalk<yUnit> walk(them->ListUnitBuilding); yUnit* b = walk.next();) {
      if (!seen.insert(b->ID).second) continue;
      ++placed;
      const int x = b->XCell / 16, y = b->YCell / 16;
      ASSERT_GE(x, 1);
      ASSERT_GE(y, 1);
      ASSERT_TRUE(wasAccepted(fFootprint(b->Index), x, y)) << "class " << b->Index << " at " << x << "," << y;
    }
  }
  EXPECT_GE(placed, 3) << "the rock holds a few buildings";
  gDeepDesert = 0;
}

INSTANTIATE_TEST_SUITE_P(DeepDesertOffAndOn, ScarceRockTest, ::testing::Values(0, 1));

// A computer's construction vehicle unfolds where it stands on four free
// rock cells, rubble or not; a trading vehicle on rock or on sand without
// spice. Refused, either drives to the nearest site its building may take,
// or, with no site anywhere, stays idle to try again.
TEST_F(BaseTest, AComputerVehicleUnfoldsByTheDeployRules) {
  enum Ground { kBareRock, kRubbleBeside, kTankBeside, kSandBeside, kNoRockAnywhere, kSandBelow, kSpiceBelow };
  struct Case {
    const char* what;
    int code;
    Ground ground;  // around the vehicle at (10, 20)
    bool unfolds, site;
  };
  const Case cases[] = {
      {"a yard on bare rock", kMCV, kBareRock, true, false},
      {"a yard beside rubble", kMCV, kRubbleBeside, true, false},
      {"a yard beside a tank", kMCV, kTankBeside, false, true},
      {"a yard half on sand", kMCV, kSandBeside, false, true},
      {"a yard with no rock in reach", kMCV, kNoRockAnywhere, false, false},
      {"a trading post on rock", kMTP, kBareRock, true, false},
      {"a trading post on sand", kMTP, kSandBelow, true, false},
      {"a trading post on spice", kMTP, kSpiceBelow, false, true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    yUnit* vehicle = unit(c.code, them, 10, 20);
    switch (c.ground) {
      case kBareRock: break;
      case kRubbleBeside: ySlab::Modify(16 * 11, 16 * 21, 2); break;
      case kTankBeside: unit(kTank, me, 11, 21); break;
      case kSandBeside: rTerrain[11][20] = kTerrainSand; break;
      case kNoRockAnywhere:
        for (int x = 1; x <= gMapWidth; ++x)
          for (int y = 1; y <= gMapHeight; ++y) rTerrain[x][y] = kTerrainSand;
        break;
      case kSpiceBelow: ySpice::CreateIt(16 * 10, 16 * 20, 100); [[fallthrough]];
      case kSandBelow: rTerrain[10][20] = kTerrainSand; break;
    }
    const int built = c.code == kMCV ? kConstructionYard : kTradingPost;
    const int before = them->Index[built] + them->BIndex[built];
    gCycle = 60 + them->ID + 14;  // the vehicle's turn to think
    CurrentPlayer = them;
    vehicle->AI();
    EXPECT_EQ(vehicle->currentstrength == kRemoveQuietly, c.unfolds) << c.what;
    EXPECT_EQ(them->Index[built] + them->BIndex[built] - before, c.unfolds ? 1 : 0) << c.what;
    if (c.unfolds) continue;
    EXPECT_EQ(vehicle->Order, kOrderStop) << c.what;
    ASSERT_EQ(vehicle->listWaypoint.empty(), !c.site) << c.what;
    if (!c.site) continue;
    const yWaypoint* w = vehicle->listWaypoint.first();
    EXPECT_EQ(w->Order, kOrderMove) << c.what;
    EXPECT_GT(fCanPlace(*them, fFootprint(built), w->X / 16, w->Y / 16, 1), 0) << c.what;
  }
}

}  // namespace
