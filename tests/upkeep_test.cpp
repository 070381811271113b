// Base upkeep: the build menus by house, upgrades, alliances and tech
// level; production capacity; building repair and its price; the concrete
// mixer and automatic concrete; the frigate clock; aircraft mended on
// their pad; a network client's menus.
#include <vector>

#include "economy_fixture.h"
#include "players/build_menus.h"
#include "world/ground_objects.h"
#include "world/grid.h"

namespace {

using UpkeepTest = EconomyTest;

// Each case starts from a fresh side with the given house, upgrades, alliances, tech level and
// finished buildings, runs one upkeep step, then checks that each code in offered is on the menu
// and each code in refused is not; codes in neither list go unchecked.
TEST_F(UpkeepTest, MenusFollowBuildingsHouseUpgradesAlliancesAndTechLevel) {
  // kOff marks every building of its case unpowered; kOn leaves them as finished() made them.
  enum Power { kOn, kOff };
  struct Case {
    const char* what;
    int faction;
    std::vector<int> buildings;
    // Absolute upgrade codes, turned into Upgrades indexes by subtracting kFirstUpgradeCode when
    // the case is applied.
    std::vector<int> upgrades;
    std::vector<int> alliances;  // 0 Tavaris, 1 Sandborn, 2 Drift Guild
    int techLevel;
    std::vector<int> offered, refused;
    // Defaults to kOn, so only the cases that switch buildings off need this last field.
    Power power = kOn;
  };
  const Case cases[] = {
      {"yard", kValorne, {kConstructionYard}, {}, {}, 8, {kConcreteSlab, kWindtrap, kPalace}, {kRefinery, kOutpost}},
      {"windtrap", kValorne, {kWindtrap}, {}, {}, 8, {kRefinery, kOutpost, kHouseOfQel}, {kBarracks}},
      {"refinery", kValorne, {kRefinery}, {}, {}, 8, {kHarvester, kBarracks, kSilo, kLightFactory},
       {kArmedHarvester, kWOR}},
      {"refinery, harvester defenses", kValorne, {kRefinery}, {88}, {}, 8, {kArmedHarvester}, {kHarvester}},
      {"Draskar refinery", kDraskar, {kRefinery}, {}, {}, 8, {kWOR, kSilo}, {kBarracks}},
      {"Draskar refinery, Sandborn", kDraskar, {kRefinery}, {}, {1}, 8, {kBarracks, kWOR}, {}},
      {"Draskar refinery, Drift Guild", kDraskar, {kRefinery}, {}, {2}, 8, {kBarracks}, {}},
      {"outpost", kValorne, {kOutpost}, {}, {}, 8, {kGuardTurret, kWall, kGunTurret, kHiTechFactory, kStarport},
       {kRocketTurret}},
      {"outpost, rocket turrets", kValorne, {kOutpost}, {78}, {}, 8, {kRocketTurret}, {}},
      {"Valorne light factory", kValorne, {kLightFactory}, {}, {}, 8, {kTrike, kFlakTrike, kHeavyFactory,
       kRepairFacility}, {kRaider, kQuad, kMTP}},
      {"Qirell light factory", kQirell, {kLightFactory}, {}, {}, 8, {kTrike, kRaider}, {}},
      {"Draskar light factory", kDraskar, {kLightFactory}, {75}, {}, 8, {kFlakTrike, kQuad}, {kTrike, kRaider}},
      {"light factory, MTPs", kValorne, {kLightFactory}, {76}, {}, 8, {kMTP}, {}},
      {"Valorne barracks", kValorne, {kBarracks}, {}, {}, 8, {kInfantry}, {kInfantrySquad, kWOR, kSaboteur}},
      {"barracks, light squads", kValorne, {kBarracks}, {73}, {}, 8, {kInfantrySquad}, {}},
      {"Valorne barracks, Tavaris", kValorne, {kBarracks}, {}, {0}, 8, {kWOR}, {}},
      {"barracks, Drift Guild", kQirell, {kBarracks}, {73}, {2, 1}, 8, {kSaboteur, kWOR}, {kWarrior}},
      {"barracks, Sandborn", kQirell, {kBarracks}, {}, {1}, 8, {kWarrior}, {kWarriorSquad, kSaboteur}},
      {"barracks, Sandborn, squads", kQirell, {kBarracks}, {73}, {1}, 8, {kWarriorSquad}, {}},
      {"Draskar barracks", kDraskar, {kBarracks}, {73}, {}, 8, {kWOR}, {kInfantry, kInfantrySquad}},
      {"Valorne WOR", kValorne, {kWOR}, {74}, {}, 8, {}, {kTrooper, kTrooperSquad}},
      {"Draskar WOR", kDraskar, {kWOR}, {}, {}, 8, {kTrooper}, {kTrooperSquad, kVorhaskInfantry}},
      {"WOR, heavy squads, Tavaris", kDraskar, {kWOR}, {74}, {0}, 8,
       {kTrooperSquad, kVorhaskInfantry, kVorhaskSquad}, {}},
      {"Valorne heavy factory", kValorne, {kHeavyFactory}, {}, {}, 8, {kTank},
       {kMCV, kRocketLauncher, kSiegeTank, kSonicTank, kDevastator, kDeviator, kDeathHand}},
      {"heavy factory, every upgrade", kValorne, {kHeavyFactory}, {77, 79, 80, 82, 83, 84}, {0}, 8,
       {kMCV, kRocketLauncher, kSiegeTank, kSonicTank, kDevastator, kDeviator, kDeathHand}, {}},
      {"Draskar heavy factory", kDraskar, {kHeavyFactory}, {}, {}, 8, {}, {kTank}},
      {"hi-tech factory", kValorne, {kHiTechFactory}, {}, {}, 8, {kCarryall}, {kOrnithopter}},
      {"hi-tech factory, ornithopters", kValorne, {kHiTechFactory}, {81}, {}, 8, {kOrnithopter}, {}},
      {"House of Qel", kValorne, {kHouseOfQel}, {}, {}, 8, {70, 88}, {89, 99}},
      {"House of Qel off", kValorne, {kHouseOfQel}, {}, {}, 8, {}, {70, 88}, kOff},
      {"Valorne starport", kValorne, {kStarport}, {}, {}, 8, {121, 124, 126, 129, 130, 133}, {123}},
      {"Draskar starport", kDraskar, {kStarport}, {}, {}, 8, {123, 130}, {121, 124, 129}},
      {"Qirell starport", kQirell, {kStarport}, {}, {}, 8, {121, 123, 129}, {130}},
      {"palace", kValorne, {kPalace}, {}, {1}, 8, {201, 203}, {202}},
      {"palace off", kValorne, {kPalace}, {}, {}, 8, {}, {201}, kOff},
      {"no second palace", kValorne, {kConstructionYard, kPalace}, {}, {}, 8, {kWindtrap}, {kPalace}},
      {"tech level 5", kValorne, {kHeavyFactory}, {77, 80}, {}, 5, {kTank, kMCV}, {kSiegeTank}},
      {"tech level 1", kValorne, {kConstructionYard, kWindtrap, kOutpost}, {}, {}, 1,
       {kConcreteSlab, kWindtrap, kRefinery}, {kPalace, kOutpost, kHouseOfQel, kGuardTurret}},
      {"tech level 2 research", kValorne, {kHouseOfQel}, {}, {}, 2, {71, 85}, {70, 72}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture is torn down and set up again in place, so menus, upgrades and buildings from
    // one case do not carry into the next.
    TearDown();
    SetUp();
    me->Faction = c.faction;
    gTechLevel = c.techLevel;
    // For example, code 88 sets Upgrades[88 - kFirstUpgradeCode].
    for (int code : c.upgrades) me->Upgrades[code - kFirstUpgradeCode] = 1;
    for (int k : c.alliances) me->Alliance[k] = 1;
    // Buildings go 4 cells apart from cell (2,2): the first at (2,2), the second at (6,2), so both
    // buildings of a two-building case stand apart.
    int x = 2;
    for (int code : c.buildings) {
      yUnit* b = finished(code, me, x, 2);
      // Powered is cleared after finished(), so the building stands complete but counts as off
      // when the menus are rebuilt.
      if (c.power == kOff) b->Powered = 0;
      x += 4;
    }
    upkeep(me, 1);
    // The streamed code names the failing entry, and SCOPED_TRACE names the case.
    for (int code : c.offered) EXPECT_TRUE(fOnOffer(*me, code)) << code;
    for (int code : c.refused) EXPECT_FALSE(fOnOffer(*me, code)) << code;
  }
}

// Codes 70 to 88 are all set, odd ones to 1 and even ones to 2, so both nonzero values count as
// held: none of them stays on offer, and each of 89 to 99 opens.
TEST_F(UpkeepTest, ResearchBeyondTheBasicsOpensOnceTheyAreSettled) {
  finished(kHouseOfQel, me, 2, 2);
  for (int code = 70; code <= 88; ++code) me->Upgrades[code - kFirstUpgradeCode] = code % 2 ? 1 : 2;
  upkeep(me, 1);
  for (int code = 70; code <= 88; ++code) EXPECT_FALSE(fOnOffer(*me, code)) << code;
  for (int code = 89; code <= 99; ++code) EXPECT_TRUE(fOnOffer(*me, code)) << code;
}

// The outpost and yard alone would offer a starport and a palace, as the first test shows; sites
// made with CreateIt instead of finished() still bar them.
TEST_F(UpkeepTest, AStarportOrPalaceBeingBuiltBarsASecond) {
  finished(kOutpost, me, 2, 2);
  finished(kConstructionYard, me, 6, 2);
  yUnit::CreateIt(kStarport, me->ID, me->Faction, 160, 160, 0, 0, 0);  // a site
  yUnit::CreateIt(kPalace, me->ID, me->Faction, 240, 160, 0, 0, 0);
  upkeep(me, 1);
  EXPECT_FALSE(fOnOffer(*me, kStarport));
  EXPECT_FALSE(fOnOffer(*me, kPalace));
}

// The trading post's offers are made once every 900 cycles and must last
// until then: the per-cycle clearing leaves them alone.
TEST_F(UpkeepTest, MercenaryOffersOutliveTheCycle) {
  // Slots 0 and 2 of MenuTrade come out as codes 301 and 303 after three steps, while the
  // heavy-factory slot, with no heavy factory standing, is cleared so kTank is not offered.
  finished(kTradingPost, me, 2, 2);
  me->MenuTrade[0] = me->MenuTrade[2] = 1;
  me->MenuHVF[0] = 1;  // a menu no building backs
  upkeep(me, 3);
  EXPECT_TRUE(fOnOffer(*me, 301));
  EXPECT_TRUE(fOnOffer(*me, 303));
  EXPECT_FALSE(fOnOffer(*me, kTank));
}

// Two powered heavy factories give 2 and the third, with Powered -1, adds nothing; the barracks
// counts 3 with upgrade 73; the unfinished light factory and the repair facility count 0.
TEST_F(UpkeepTest, CapacityIsOnePerPoweredFactoryAndThreePerBarracksWithSquads) {
  finished(kHeavyFactory, me, 2, 2);
  finished(kHeavyFactory, me, 6, 2);
  yUnit* off = finished(kHeavyFactory, me, 10, 2);
  off->Powered = -1;
  finished(kBarracks, me, 2, 6);
  finished(kRepairFacility, me, 6, 6);
  yUnit::CreateIt(kLightFactory, me->ID, me->Faction, 160, 160, 0, 0, 0);  // not finished
  me->Upgrades[73 - kFirstUpgradeCode] = 1;
  me->RepairUnits = 0;
  gCycle = 1;  // away from the construction step
  // Buildings() alone recounts TIndex, the per-code capacity read below.
  me->Buildings();
  EXPECT_EQ(me->TIndex[kHeavyFactory], 2);
  EXPECT_EQ(me->TIndex[kBarracks], 3);
  EXPECT_EQ(me->TIndex[kLightFactory], 0);
  EXPECT_EQ(me->TIndex[kRepairFacility], 0);  // closed to units
}

// 250 missing points mend in steps of at most 100, one step every two cycles, so six cycles give
// 100, 100 and 50.
TEST_F(UpkeepTest, RepairMendsTwoCyclesAtATimeForItsPrice) {
  yUnit* b = finished(kOutpost, me, 2, 2);
  b->Repairing = 1;
  b->currentstrength = b->strength - 250;
  me->Spice = 1000;
  gCycle = 10;
  upkeep(me, 6);  // three repair steps: 100, 100, then the last 50
  EXPECT_EQ(b->currentstrength, b->strength);
  // The charge follows the points mended: b->repair per 100 points, so 250 points cost 2.5 times
  // b->repair, booked again under building repairs.
  EXPECT_FLOAT_EQ(me->Spice, 1000 - b->repair * 2.5f);
  EXPECT_FLOAT_EQ(me->SpentOn[kSpentOnBuildingRepairs], b->repair * 2.5f);
  upkeep(me, 1);
  // One more step at full strength, with Autorepair unset, clears Repairing.
  EXPECT_EQ(b->Repairing, 0);  // done, without auto-repair
}

// Too few credits, low power and being under attack each hold mending back; in every case strength
// and credits stay put and Repairing stays set.
TEST_F(UpkeepTest, RepairWaitsForCreditsCalmAndPowerAndAutoRepairKeepsItSet) {
  yUnit* b = finished(kOutpost, me, 2, 2);
  b->Repairing = 1;
  b->currentstrength = b->strength - 1000;
  const int damaged = b->currentstrength;
  gCycle = 10;
  me->Spice = b->repair;  // not more than one step's price
  // Holding exactly one step's price mends nothing and charges nothing over four cycles.
  upkeep(me, 4);
  EXPECT_EQ(b->currentstrength, damaged);
  EXPECT_FLOAT_EQ(me->Spice, b->repair);
  me->Spice = 1000;
  // Power and calm are restored one at a time for two cycles each, so each is shown to block
  // repair on its own.
  b->Powered = -5;
  upkeep(me, 2);
  b->Powered = 1;
  b->UnderAttack = 100;
  upkeep(me, 2);
  EXPECT_EQ(b->currentstrength, damaged);
  EXPECT_EQ(b->Repairing, 1);

  // A whole windtrap keeps Repairing set when upgrade 71 is held and Autorepair is on, unlike the
  // outpost above, which cleared it once whole.
  yUnit* whole = finished(kWindtrap, me, 8, 2);
  whole->Repairing = 1;
  me->Upgrades[71 - kFirstUpgradeCode] = 1;
  me->Autorepair = 1;
  upkeep(me, 2);
  EXPECT_EQ(whole->Repairing, 1);
}

TEST_F(UpkeepTest, AHandLaidSlabCostsTwoAndAHalfCreditsOverTheCooldown) {
  me->Spice = 100;
  // Setting tMixer to Mixer starts the cooldown; after 40 cycles it reaches 0 and 2.5 credits are
  // taken and booked under kConcreteSlab.
  me->tMixer = me->Mixer;
  upkeep(me, 40);
  EXPECT_EQ(me->tMixer, 0);
  EXPECT_FLOAT_EQ(me->Spice, 97.5f);
  EXPECT_FLOAT_EQ(me->SpentOn[kConcreteSlab], 2.5f);
  me->Spice = 0.5f;  // too poor: the mixer waits, credits stay
  me->tMixer = me->Mixer;
  upkeep(me, 40);
  EXPECT_FLOAT_EQ(me->Spice, 0.5f);
}

// Cells 1 to 20 on both axes are rock, so any spot near the yard at (8,8) can take a slab.
TEST_F(UpkeepTest, AutoConcreteLaysAFreeSlabNearTheYardOnRock) {
  for (int x = 1; x <= 20; ++x)
    for (int y = 1; y <= 20; ++y) rTerrain[x][y] = kTerrainRock;
  finished(kConstructionYard, me, 8, 8);
  me->Spice = 100;
  gCycle = 1;
  // 49 steps from cycle 1 without upgrade 70 lay nothing.
  upkeep(me, 49);
  EXPECT_TRUE(SlabList.empty());  // without the upgrade and between periods
  me->Upgrades[70 - kFirstUpgradeCode] = 1;
  // With upgrade 70 set, the next 50 cycles lay exactly one slab.
  upkeep(me, 50);
  ASSERT_EQ(SlabList.count(), 1);
  const ySlab* slab = SlabList.first();
  // Slab positions are in pixels, 16 per cell; pixel (160,128) is cell (10,8), at distance 2 from
  // the yard's cell (8,8), the most allowed.
  EXPECT_LE(std::abs(slab->X / 16 - 8) + std::abs(slab->Y / 16 - 8), 2);
  EXPECT_EQ(rBuildingID[slab->X / 16][slab->Y / 16], 0);
  // Spice is unchanged, so the automatic slab costs nothing.
  EXPECT_FLOAT_EQ(me->Spice, 100);
}

// Cargo climbs from 598 and stops at 600 over five steps; each Buildings() call with the port
// Active then takes one off, and Active is set again before each call.
TEST_F(UpkeepTest, FrigateClockCountsDownWhileAPurchaseIsOnItsWay) {
  yUnit* port = finished(kStarport, me, 4, 4);
  me->Cargo = 598;
  upkeep(me, 5);
  // For example, 598 plus five steps still ends at 600.
  EXPECT_EQ(me->Cargo, 600);  // at most 600
  port->Active = 1;
  me->Buildings();
  EXPECT_EQ(me->Cargo, 599);
  me->Cargo = 1;
  port->Active = 1;
  me->Buildings();
  port->Active = 1;
  me->Buildings();
  EXPECT_EQ(me->Cargo, 0);  // not below 0
}

// Any nonzero Parent counts as docked; over cycles 0 to 19, 200 of the 250 missing points return.
TEST_F(UpkeepTest, DockedAircraftAreMendedOnThePad) {
  yUnit* carryall = yUnit::CreateIt(kCarryall, me->ID, me->Faction, 160, 160, 160, 160, 0);
  carryall->Parent = 12345;
  carryall->currentstrength = carryall->strength - 250;
  for (gCycle = 0; gCycle < 20; ++gCycle) {
    CurrentPlayer = me;
    me->Flyers();
  }
  EXPECT_EQ(carryall->currentstrength, carryall->strength - 50);  // twice, staggered by ID
  carryall->Parent = 0;  // in the air, on its way to a far pad: no repair
  // A hi-tech factory far off at cell (40,40) gives it a pad to head for, yet with Parent 0 the
  // next 20 cycles mend nothing.
  finished(kHiTechFactory, me, 40, 40);
  for (gCycle = 20; gCycle < 40; ++gCycle) me->Flyers();
  EXPECT_EQ(carryall->currentstrength, carryall->strength - 50);
}

// With gNetMode 2, four cycles of RemoteBuildings() rebuild the tank menu and count one factory's
// capacity, yet the half-strength factory marked for repair is not mended and the 1000 credits
// stay.
TEST_F(UpkeepTest, ANetworkClientRebuildsMenusButRepairsAndDecaysNothing) {
  yUnit* factory = finished(kHeavyFactory, me, 2, 2);
  factory->Repairing = 1;
  factory->currentstrength = factory->strength / 2;
  me->Spice = 1000;
  gNetMode = 2;
  for (gCycle = 0; gCycle < 4; ++gCycle) me->RemoteBuildings();
  EXPECT_TRUE(fOnOffer(*me, kTank));
  EXPECT_EQ(me->TIndex[kHeavyFactory], 1);
  EXPECT_EQ(factory->currentstrength, factory->strength / 2);
  EXPECT_FLOAT_EQ(me->Spice, 1000);
}

}  // namespace

namespace {

// A lost harvester is replaced from the refinery's menu while the side has
// no more harvesters than refineries.
TEST_F(UpkeepTest, ALostHarvesterIsReplacedFromTheRefinerysMenu) {
  // Each case builds a refinery and a harvester, plus any spares, tabulates the counts, then
  // destroys the first harvester and checks what DeathCheck queued.
  struct Case {
    const char* what;
    // armedUpgrade goes into Upgrades at code 88 and maintain into Maintain; an expectedCode of 0
    // means nothing may be queued.
    int armedUpgrade, maintain, spareHarvesters, expectedCode;
  };
  const Case cases[] = {
      {"plain harvester", 0, 1, 0, kHarvester},
      {"armed harvester with the defences upgrade", 1, 1, 0, kArmedHarvester},
      {"not maintained", 0, 0, 0, 0},
      {"already more harvesters than refineries", 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    yUnit* refinery = finished(kRefinery, me, 10, 10);
    me->Upgrades[88 - kFirstUpgradeCode] = c.armedUpgrade;
    me->Maintain = c.maintain;
    yUnit* lost = unit(kHarvester, me, 20, 20);
    // Spares stand 2 cells apart, to the right of the lost harvester.
    for (int i = 0; i < c.spareHarvesters; ++i) unit(kHarvester, me, 22 + 2 * i, 20);
    upkeep(me, 1);
    me->Tabulate();  // the counts of harvesters
    CurrentPlayer = me;
    // Hit and DeathCheck take the harvester through the ordinary loss path, which decides on the
    // replacement.
    lost->Hit(-lost->strength);
    lost->DeathCheck();
    if (c.expectedCode == 0) {
      EXPECT_TRUE(me->ListQueueHarvester.empty());
    } else {
      ASSERT_EQ(me->ListQueueHarvester.count(), 1);
      EXPECT_EQ(me->ListQueueHarvester.first()->Index, c.expectedCode);
    }
    // The fixture is not reset between these cases, so queues, units and the refinery are cleared
    // by hand; the next case then starts with no harvester or refinery left over.
    me->ListQueueHarvester.clear();
    QueueList.clear();
    me->ListQueue.clear();
    for (ListWalk<yUnit> walk(me->ListUnit); yUnit* u = walk.next();) u->Remove();
    refinery->Remove();
  }
}

}  // namespace
