// Unit catalogue tables and the statistics of new records.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "units/unit_statistics.h"
#include "world/grid.h"
#include "world/random.h"

namespace {

// The tables are global and several tests change them, so each test starts from a freshly filled
// catalogue.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override { fFillCatalogue(); }
};

// Each code maps to index code - kFirstUpgradeCode with no range check, so callers pass only
// upgrade codes.
UpgradeFlags bought(std::initializer_list<int> codes) {
  UpgradeFlags flags{};
  for (int code : codes) flags[code - kFirstUpgradeCode] = 1;
  return flags;
}

// XCell and YCell take the truncated x and y exactly as given, without converting pixels to cells.
std::unique_ptr<yUnit> fresh(int code, float x = 0, float y = 0) {
  auto unit = std::make_unique<yUnit>();
  unit->Index = code;
  unit->XLoc = x;
  unit->YLoc = y;
  unit->XCell = static_cast<int>(x);
  unit->YCell = static_cast<int>(y);
  return unit;
}

// The statistics steps of creation, in the order the creation routine runs them.
std::unique_ptr<yUnit> created(int code, const UpgradeFlags& upgrades = {}) {
  auto unit = fresh(code);
  fApplyClassStatistics(*unit, upgrades);
  // Only categories from kFoot to kHeavyVehicle get category upgrades, so buildings and aircraft
  // skip this step. The cycle step always runs last.
  if (unit->category >= kFoot && unit->category <= kHeavyVehicle) fApplyCategoryUpgrades(*unit, upgrades);
  fApplyCycleStep(*unit);
  return unit;
}

// How many numbers `step` takes from the generator.
int drawsMadeBy(const std::function<void()>& step) {
  // Reseeding with the same seed replays the sequence. The number that follows the step's draws is
  // found again by counting draws from the start. Example: a step that takes one number leaves the
  // second number next; the loop sees the first number at n 0 and the match at n 1, so it returns
  // 1. More than seven draws returns -1.
  fSeedRandom(99);
  step();
  std::uint32_t next = fRandom32();
  fSeedRandom(99);
  for (int n = 0; n < 8; ++n)
    if (fRandom32() == next) return n;
  return -1;
}

// ---- Catalogue tables ----

TEST_F(Catalogue, RowsOfEveryKindOfItem) {
  struct Row { int code; const char* name; int cost, time; };
  const Row rows[] = {
      {0, "Construction Yard", 0, 30},   {1, "Concrete Slab", 1, 5},       {3, "Reinforced Wall", 2, 25},
      {7, "Radar Outpost", 5, 80},       {18, "Starport", 8, 125},         {19, "House Palace", 5, 200},
      {20, "Infantry", 1, 30},           {29, "Tank", 5, 60},              {30, "Siege Tank", 6, 100},
      {32, "Harvester", 0, 150},         {44, "Death Hand", 4, 125},       {46, "Armed Harvester", 0, 150},
      {37, "Carryall", 10, 80},          {38, "Ornithopter", 10, 60},      {70, "Auto-Concrete", 100, 0},
      {72, "Raise Power output", 600, 0}, {88, "Harvester defenses", 400, 0}, {89, "Foot Weapon Upgrade", 2000, 0},
      {99, "Mercenary Contact", 2000, 0}, {120, "", 0, 60},                {121, "Infantry Squad", 90, 60},
      {122, "", 0, 60},                  {131, "Rocket Launcher", 450, 60}, {133, "MCV", 900, 60},
      {201, "Ally House Tavaris", 0, 0}, {203, "Ally the Drift Guild", 0, 0}, {301, "Light Merc Group", 500, 0},
      {303, "Heavy Merc Group", 2500, 0},
      // Gaps between the kinds stay empty.
      {45, "", 0, 0}, {47, "", 0, 0}, {100, "", 0, 0}, {125, "", 0, 0}, {132, "", 0, 0}, {200, "", 0, 0},
      {309, "", 0, 0},
  };
  // SCOPED_TRACE adds the code to every failure inside the loop, since one loop checks many rows.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(rItemName[r.code], r.name);
    EXPECT_EQ(rItemCost[r.code], r.cost);
    EXPECT_EQ(rItemTime[r.code], r.time);
  }
  // A produced unit costs rate x time.
  EXPECT_EQ(rItemCost[29] * rItemTime[29], 300);
  // The worked cases are Tank 5 x 60 = 300 and Siege Tank 6 x 100 = 600.
  EXPECT_EQ(rItemCost[30] * rItemTime[30], 600);
}

// A default FlagOffset {} stands for no flag. Code 29 is a unit and has no panel text or flags.
TEST_F(Catalogue, BuildingPanelTextsAndFlags) {
  struct Row { int code; const char* power; const char* role; FlagOffset flag1, flag2; };
  const Row rows[] = {
      {0, "None", "Creates structures", {-4, -2}, {}},
      {2, "Lightest", "Defends base", {}, {}},
      {7, "Heavy", "Provides radar", {0, 19}, {8, 19}},
      {10, "Very light", "Produces infantry", {10, 19}, {18, 19}},
      {18, "Heaviest", "VESHT marketplace", {-3, -4}, {}},
      {19, "Vast", "Creates alliances", {3, 2}, {}},
      {29, "", "", {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(fItemPower(r.code), r.power);
    EXPECT_EQ(fItemRole(r.code), r.role);
    EXPECT_EQ(fItemFlag(r.code, 1).x, r.flag1.x);
    EXPECT_EQ(fItemFlag(r.code, 1).y, r.flag1.y);
    EXPECT_EQ(fItemFlag(r.code, 2).x, r.flag2.x);
    EXPECT_EQ(fItemFlag(r.code, 2).y, r.flag2.y);
  }
  // A flag at x 0 is still a flag; only y 0 means none.
  EXPECT_TRUE(fItemFlag(7, 1).shown());
  EXPECT_FALSE(fItemFlag(2, 1).shown());
}

// Each squad code is its single soldier's code plus one. For example, if Infantry (20) costs 1,
// squad 21 must cost 3. Both are built through the full creation path.
TEST_F(Catalogue, SquadItemsCostThreeSoldiersAndShareTheirStatistics) {
  for (int squad : {21, 23, 41, 43}) {
    SCOPED_TRACE(squad);
    int single = squad - 1;
    EXPECT_EQ(rItemName[squad], rItemName[single]);
    EXPECT_EQ(rItemCost[squad], 3 * rItemCost[single]);
    EXPECT_EQ(rItemTime[squad], rItemTime[single]);
    auto a = created(squad), b = created(single);
    EXPECT_EQ(a->description, b->description);
    EXPECT_EQ(a->strength, b->strength);
    EXPECT_EQ(a->speed, b->speed);
    EXPECT_EQ(a->WeaponDamage, b->WeaponDamage);
    EXPECT_EQ(a->WeaponSecondary, b->WeaponSecondary);
  }
}

// Each menu's listed slots come first and every later slot in the table must be 0.
TEST_F(Catalogue, TechLevelsOfEveryMenu) {
  struct Menu { const TechTable* table; std::vector<int> slots; };
  const Menu menus[] = {
      {&rTechConyard, {1, 1, 3, 4, 1, 1, 2, 2, 3, 3, 2, 2, 5, 4, 5, 5, 6, 2, 6, 8}},
      {&rTechBarracks, {2, 2, 8}},
      {&rTechWOR, {2, 2, 8, 8, 8, 8}},
      {&rTechLVF, {3, 3, 3, 6, 3}},
      {&rTechHVF, {4, 6, 5, 1, 4, 7, 7, 7, 8}},
      {&rTechHTF, {5, 7}},
      {&rTechStarport, {6, 6, 6, 6, 6, 8, 7, 6}},
      {&rTechQel, {4, 2, 4, 4, 4, 3, 3, 4, 6, 5, 6, 7, 7, 7, 7, 2, 5, 6, 4, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}},
      {&rTechPalace, {8, 8, 8}},
  };
  for (const Menu& m : menus) {
    // Only the first slots.size() entries are copied; the cast gives the iterator offset a signed
    // type.
    std::vector<int> got(m.table->begin(), m.table->begin() + static_cast<long>(m.slots.size()));
    EXPECT_EQ(got, m.slots);
    for (std::size_t slot = m.slots.size(); slot < m.table->size(); ++slot) EXPECT_EQ((*m.table)[slot], 0) << slot;
  }
}

// The snapshot is taken after SetUp's fill. The changes include slots normally left empty (name
// 150, tech slot 50), so refilling must reset whole tables and not only rewrite the known rows.
TEST_F(Catalogue, FillingTwiceRestoresTheSameTables) {
  auto names = rItemName;
  auto costs = rItemCost;
  auto conyard = rTechConyard;
  rItemName[5] = "changed";
  rItemName[150] = "stray";
  rItemCost[29] = 999;
  rItemFlag2Y[7] = 0;
  rTechConyard[50] = 3;
  fFillCatalogue();
  EXPECT_EQ(rItemName, names);
  EXPECT_EQ(rItemCost, costs);
  EXPECT_EQ(rItemFlag2Y[7], 19);
  EXPECT_EQ(rTechConyard, conyard);
}

// 310 is one past 309, the last valid code; INT_MIN and INT_MAX check the extremes. Every accessor
// must give an empty or zero answer. Flag index 3 shows nothing, and tech slots outside the table
// read 0.
TEST_F(Catalogue, CodesFromOutsideAreCheckedBeforeAnyRead) {
  for (int code : {-1, 310, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(fValidItemCode(code));
    EXPECT_EQ(fItemName(code), "");
    EXPECT_EQ(fItemCost(code), 0);
    EXPECT_EQ(fItemTime(code), 0);
    EXPECT_EQ(fItemPower(code), "");
    EXPECT_EQ(fItemRole(code), "");
    EXPECT_FALSE(fItemFlag(code, 1).shown());
    EXPECT_EQ(fFootprint(code), 0);
    EXPECT_FALSE(fMarksWall(code));
  }
  EXPECT_TRUE(fValidItemCode(0));
  EXPECT_TRUE(fValidItemCode(309));
  EXPECT_FALSE(fItemFlag(7, 3).shown());
  for (int slot : {-1, 100, INT_MAX}) EXPECT_EQ(fTechLevel(rTechConyard, slot), 0) << slot;
  EXPECT_EQ(fTechLevel(rTechConyard, 19), 8);
  const UpgradeFlags all = [] { UpgradeFlags f; f.fill(1); return f; }();
  // Even with every flag set, only codes 70 through 99 count as bought; 69, 100 and negative codes
  // do not.
  for (int code : {69, 100, -1, INT_MIN}) EXPECT_FALSE(fHasUpgrade(all, code)) << code;
  EXPECT_TRUE(fHasUpgrade(all, 70));
  EXPECT_TRUE(fHasUpgrade(all, 99));
}

// Every code below kItemCodeCount is checked: 4, 1, 6 or 9 cells for the listed buildings, -1 for
// the concrete slab, and 0 for everything else.
TEST(CatalogueFootprint, EveryCode) {
  const std::set<int> twoByTwo{kConstructionYard, kWindtrap, kSilo, kOutpost, kLightFactory, kBarracks, kWOR,
                               kHouseOfQel},
      single{kGuardTurret, kWall, kTradingPost, kGunTurret, kRocketTurret},
      threeByTwo{kRefinery, kHeavyFactory, kHiTechFactory, kRepairFacility}, threeByThree{kStarport, kPalace};
  for (int code = 0; code < kItemCodeCount; ++code) {
    // Example: kRefinery is in neither of the first two sets, so the chain reaches threeByTwo and
    // expects 6.
    int expected = twoByTwo.count(code) ? 4 : single.count(code) ? 1 : threeByTwo.count(code) ? 6
                 : threeByThree.count(code) ? 9 : code == kConcreteSlab ? -1 : 0;
    EXPECT_EQ(fFootprint(code), expected) << code;
  }
  struct Shape { int code, columns, rows; };
  for (Shape s : {Shape{kGuardTurret, 1, 1}, {kWindtrap, 2, 2}, {kRefinery, 3, 2}, {kStarport, 3, 3},
                  {kConcreteSlab, 0, 0}, {kTank, 0, 0}}) {
    EXPECT_EQ(fFootprintShape(s.code).columns, s.columns) << s.code;
    EXPECT_EQ(fFootprintShape(s.code).rows, s.rows) << s.code;
  }
}

// ---- Buildings ----

TEST_F(Catalogue, BuildingRows) {
  // Each row is checked against a full creation, and CellSize must agree with fFootprint.
  struct Row {
    int code; const char* description; int cellSize, strength, buildtime, buildCost, powerMade, sight, defended,
        invisible, cargo;
  };
  const Row rows[] = {
      {0, "Construction Yard", 4, 40000, 30, 0, 0, 5, 1, 0, 0},
      {3, "Fortified Wall", 1, 40000, 25, 2, 0, 1, 0, 0, 0},
      {4, "Windtrap", 4, 20000, 50, 6, 100, 2, 0, 0, 0},
      {5, "Spice Refinery", 6, 45000, 80, 10, -30, 2, 0, 0, 0},
      {7, "Outpost", 4, 50000, 80, 5, -30, 24, 1, 0, 0},
      {8, "Trading Post", 1, 15000, 50, 0, 0, 8, 1, 2, 0},
      {13, "Heavy Vehicle Factory", 6, 20000, 150, 4, -35, 2, 0, 0, 0},
      {18, "Starport", 9, 50000, 125, 8, -50, 3, 0, 0, 600},
      {19, "House Palace", 9, 100000, 200, 5, -80, 2, 1, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    auto b = created(r.code);
    EXPECT_EQ(b->category, kBuilding);
    EXPECT_EQ(b->name, rItemName[r.code]);
    EXPECT_EQ(b->description, r.description);
    EXPECT_EQ(b->CellSize, r.cellSize);
    EXPECT_EQ(b->CellSize, fFootprint(r.code));
    EXPECT_EQ(b->strength, r.strength);
    EXPECT_EQ(b->Buildtime, r.buildtime);
    EXPECT_EQ(b->BuildCost, r.buildCost);
    EXPECT_EQ(b->PowerMade, r.powerMade);
    EXPECT_EQ(b->sight, r.sight);
    EXPECT_EQ(b->Defended, r.defended);
    EXPECT_EQ(b->Invisible, r.invisible);
    EXPECT_EQ(b->Cargo, r.cargo);
    // Every building starts as a powered construction site.
    EXPECT_EQ(b->Powered, 1);
    EXPECT_EQ(b->DecayRate, 200);
    // currentstrength is 100 whatever the strength (40000 for the yard), so a new building is far
    // below full until fFinished raises it.
    EXPECT_EQ(b->currentstrength, 100);
    EXPECT_EQ(b->Buildtimer, b->Buildtime);
    EXPECT_EQ(b->Repairing, 0);
  }
  // The record's name comes from the item table, which differs from the wall row's description
  // "Fortified Wall".
  EXPECT_EQ(created(kWall)->name, "Reinforced Wall");
}

// These are values after the cycle step. For example, ROF 67 is 135 / 2 truncated. A secondary of
// -1 goes with no secondary damage.
TEST_F(Catalogue, BuildingWeaponsAfterTheCycleStep) {
  struct Row { int code, turret, weapon, damage, range, speed; float acc; int rof, secondary, secondaryDamage, aa; };
  const Row rows[] = {
      {0, 5, 14, 2000, 80, 12, 5.0f, 30, -1, 0, 0},
      {2, 5, 15, 100, 80, 8, 0.0f, 7, 1, 200, 0},
      {11, 5, 2, 300, 64, 8, 0.0f, 15, -1, 0, 0},
      {12, 5, 14, 5000, 144, 12, 7.0f, 100, -1, 0, 0},
      {16, 5, 4, 2500, 192, 10, 4.0f, 67, -1, 0, 2},
      {19, 5, 2, 600, 112, 8, 0.0f, 15, -1, 0, 0},
      {4, 0, 0, 0, 0, 0, 0.0f, 0, -1, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    auto b = created(r.code);
    EXPECT_EQ(b->TurretType, r.turret);
    EXPECT_EQ(b->Weapon, r.weapon);
    EXPECT_EQ(b->WeaponDamage, r.damage);
    EXPECT_EQ(b->WeaponRange, r.range);
    EXPECT_EQ(b->WeaponSpeed, r.speed);
    EXPECT_FLOAT_EQ(b->WeaponAcc, r.acc);
    EXPECT_EQ(b->ROF, r.rof);
    EXPECT_EQ(b->WeaponSecondary, r.secondary);
    EXPECT_EQ(b->WeaponSecondaryDamage, r.secondaryDamage);
    EXPECT_EQ(b->WeaponAA, r.aa);
  }
}

// Worked numbers: upgrade 98 lifts the palace from 100000 to 125000 (x1.25) and its repair from
// 0.25 to 0.2, that is 0.25 / 1.25. Upgrade 97 lifts code 12's damage from 5000 to 6250. Code 12's
// repair is 200 x (100 / 30000) / 4 ≈ 0.167 and code 4's is 300 x (100 / 20000) / 4 = 0.375. A
// build cost of 0 gives a repair of 0.
TEST_F(Catalogue, BuildingUpgradesAndRepairCost) {
  struct Case { int code; UpgradeFlags upgrades; int strength, damage, power, repairing; float repair; };
  const Case cases[] = {
      {19, {}, 100000, 600, -80, 0, 0.25f},
      {19, bought({98}), 125000, 600, -80, 0, 0.2f},
      {12, bought({97}), 30000, 6250, -10, 0, 4 * 50 * (100.0f / 30000) / 4},
      {4, bought({72}), 20000, 0, 150, 0, 6 * 50 * (100.0f / 20000) / 4},
      {9, bought({71}), 35000, 0, -30, 1, 4 * 100 * (100.0f / 35000) / 4},
      // Both are free to build, so both repair for nothing.
      {0, bought({98}), 50000, 2000, 0, 0, 0.0f},
      {8, {}, 15000, 0, 0, 0, 0.0f},
      // Upgrades of other kinds leave buildings alone.
      {12, bought({89, 91, 93, 95, 96}), 30000, 5000, -10, 0, 4 * 50 * (100.0f / 30000) / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto b = created(c.code, c.upgrades);
    EXPECT_EQ(b->strength, c.strength);
    EXPECT_EQ(b->currentstrength, 100);
    EXPECT_EQ(b->WeaponDamage, c.damage);
    EXPECT_EQ(b->PowerMade, c.power);
    EXPECT_EQ(b->Repairing, c.repairing);
    EXPECT_FLOAT_EQ(b->repair, c.repair);
  }
}

// Among codes 0 to 49, exactly 2, 3, 12 and 16 mark their cell.
TEST_F(Catalogue, OnlyTurretsAndWallsMarkTheirCellAsWall) {
  for (int code = 0; code < 50; ++code)
    EXPECT_EQ(fMarksWall(code), code == 2 || code == 3 || code == 12 || code == 16) << code;
}

// rSlab is global, so TearDown clears it after each test.
class CatalogueSlabs : public Catalogue {
 protected:
  void TearDown() override { fClearCellOccupancy(); }
  // Writes value into a columns x rows rectangle with (cx, cy) at the top-left. Value 1 is
  // concrete; other values are not counted as concrete.
  static void cover(int cx, int cy, int columns, int rows, std::uint8_t value = 1) {
    for (int x = cx; x < cx + columns; ++x)
      for (int y = cy; y < cy + rows; ++y) rSlab[x][y] = value;
  }
  // Places the record at the pixel of cell (cx, cy) and returns its slab-adjusted decay.
  static int decayAt(int code, int cx, int cy) {
    auto b = fresh(code, static_cast<float>(fPixelOf(cx)), static_cast<float>(fPixelOf(cy)));
    return fSlabDecayRate(*b);
  }
};

// Bare ground gives 200. Full cover gives 25 for one cell, so each covered cell takes 175. For 2x2
// each cell takes 44 (200 - 4 x 44 = 24), for 3x2 it takes 29 (26), and for 3x3 it takes 19 (29).
TEST_F(CatalogueSlabs, FullConcreteCutsDecayToAboutAnEighth) {
  struct Case { int code, columns, rows, decay; };
  for (Case c : {Case{kGuardTurret, 1, 1, 25}, {kWindtrap, 2, 2, 24}, {kRefinery, 3, 2, 26}, {kStarport, 3, 3, 29}}) {
    EXPECT_EQ(decayAt(c.code, 10, 20), 200) << c.code;
    cover(10, 20, c.columns, c.rows);
    EXPECT_EQ(decayAt(c.code, 10, 20), c.decay) << c.code;
    fClearCellOccupancy();
  }
}

TEST_F(CatalogueSlabs, OnlyConcreteInsideTheFootprintCounts) {
  cover(10, 20, 4, 4);        // the whole neighbourhood of a 3x2 at (11, 21)
  cover(11, 21, 3, 1, 2);     // its top row is rubble, not concrete
  // The refinery covers cells 11 to 13 by 21 to 22. Its top row is rubble, so only the three
  // bottom cells count: 200 - 87 = 113. The concrete ring outside the footprint adds nothing.
  EXPECT_EQ(decayAt(kRefinery, 11, 21), 200 - 3 * 29);
  // x and y are not swapped: a slab at (5, 7) lies under a turret at (5, 7) only.
  fClearCellOccupancy();
  rSlab[5][7] = 1;
  EXPECT_EQ(decayAt(kRocketTurret, 5, 7), 25);
  EXPECT_EQ(decayAt(kRocketTurret, 7, 5), 200);
}

// These buildings stay at 0 decay even on full concrete. Non-buildings and codes outside the
// catalogue also give 0.
TEST_F(CatalogueSlabs, SomeBuildingsNeverDecay) {
  cover(1, 1, 3, 3);
  for (int code : {kConstructionYard, kWall, kTradingPost, kPalace}) EXPECT_EQ(decayAt(code, 1, 1), 0) << code;
  for (int code : std::initializer_list<int>{kConcreteSlab, kTank, kCarryall, 45, 500})
    EXPECT_EQ(decayAt(code, 1, 1), 0) << code;
}

// Only the starport's 2x2 corner lies on the grid: 200 - 4 x 19 = 124. For the windtrap, column 0,
// rows 0 to 1 are concrete: 200 - 2 x 44 = 112. Extreme cells leave nothing on the grid and give
// 200.
TEST_F(CatalogueSlabs, FootprintsOverTheGridEdgeReadOnlyCellsOnTheGrid) {
  cover(kGridSize - 2, kGridSize - 2, 2, 2);
  EXPECT_EQ(decayAt(kStarport, kGridSize - 2, kGridSize - 2), 200 - 4 * 19);
  cover(0, 0, 1, 3);
  auto b = fresh(kWindtrap, -16, 0);  // cells -1 and 0 of columns: only column 0 is on the grid
  EXPECT_EQ(fSlabDecayRate(*b), 200 - 2 * 44);
  b->XCell = -1;  // still cell -1, not cell 0
  EXPECT_EQ(fSlabDecayRate(*b), 200 - 2 * 44);
  b->XCell = INT_MIN;
  EXPECT_EQ(fSlabDecayRate(*b), 200);
  b->XCell = INT_MAX;
  EXPECT_EQ(fSlabDecayRate(*b), 200);
}

// ---- Ground units ----

TEST_F(Catalogue, GroundUnitRowsBeforeTheCycleStep) {
  // Values are checked after class statistics only, before the cycle halves them (Infantry speed
  // 175 here). Only the Armed Harvester has its harvest at this stage. The plain Harvester's 5
  // appears only through the full creation path.
  struct Row {
    int code; const char* name; const char* description; int category, motility, speed, rotation, strength, sight,
        size, orderSet, invisible, buildtime, buildCost;
  };
  const Row rows[] = {
      {20, "Infantry", "Light Infantry", 1, 1, 175, 2, 1500, 1, 4, 2, 1, 30, 1},
      {24, "Trike", "Fast Attack Trike", 2, 2, 16, 8, 6000, 4, 6, 1, 0, 30, 5},
      {28, "MTP", "Mobile Trading Post", 2, 2, 30, 10, 7500, 8, 7, 5, 0, 50, 3},
      {33, "MCV", "Mobile Construction Vehicle", 3, 2, 75, 15, 15000, 8, 12, 5, 0, 90, 10},
      {34, "Devastator", "Heavy Tank Destroyer", 3, 3, 94, 18, 40000, 4, 9, 1, 0, 100, 8},
      {39, "Saboteur", "Trained Infiltrator", 1, 1, 175, 2, 1500, 4, 4, 2, 2, 50, 3},
      {43, "Warrior", "Sandborn Desert Warrior", 1, 1, 115, 1, 1750, 2, 4, 2, 2, 50, 1},
      {44, "Death Hand", "Death Hand Carrier", 3, 2, 112, 15, 15000, 2, 12, 6, 0, 125, 4},
      {46, "Armed Harvester", "Armed Spice Harvester", 3, 3, 75, 15, 15000, 2, 10, 4, 0, 150, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    auto u = fresh(r.code);
    fApplyClassStatistics(*u, {});
    EXPECT_EQ(u->name, r.name);
    EXPECT_EQ(u->description, r.description);
    EXPECT_EQ(u->category, r.category);
    EXPECT_EQ(u->motility, r.motility);
    EXPECT_EQ(u->speed, r.speed);
    EXPECT_EQ(u->rotation, r.rotation);
    EXPECT_EQ(u->strength, r.strength);
    EXPECT_EQ(u->sight, r.sight);
    EXPECT_EQ(u->Size, r.size);
    EXPECT_EQ(u->OrderSet, r.orderSet);
    EXPECT_EQ(u->Invisible, r.invisible);
    EXPECT_EQ(u->Buildtime, r.buildtime);
    EXPECT_EQ(u->BuildCost, r.buildCost);
    EXPECT_EQ(u->harvest, r.code == kArmedHarvester ? 5 : 0);
  }
  EXPECT_EQ(created(kHarvester)->harvest, 5);
}

// Values are again read before the cycle step, so ROF and shell speed are still at their table
// values.
TEST_F(Catalogue, GroundUnitWeaponsBeforeTheCycleStep) {
  struct Row {
    int code, turret, weapon, damage, range, min, speed; float acc; int rof, secondary, secondaryDamage, aa, aoe,
        sdRadius, sdDamage, power;
  };
  const Row rows[] = {
      {21, 0, 11, 300, 32, 0, 4, 1.0f, 90, 0, 300, 0, 0, 0, 0, 0},
      {25, 0, 2, 600, 48, 0, 4, 1.0f, 90, 3, 600, 0, 0, 0, 0, 0},
      {27, 4, 9, 600, 144, 0, 200, 16.0f, 20, -1, 0, 1, 0, 0, 0, 0},
      {29, 1, 3, 3500, 64, 0, 6, 7.0f, 200, -1, 0, 0, 0, 0, 0, 0},
      {31, 0, 5, 2500, 160, 64, 3, 12.0f, 120, 5, 5000, 0, 6, 0, 0, 0},
      {34, 0, 7, 15000, 80, 0, 6, 7.0f, 300, -1, 0, 0, 0, 32, 25000, 0},
      {35, 0, 8, 1, 144, 48, 3, 13.0f, 160, -1, 0, 0, 14, 0, 0, 0},
      {36, 0, 6, 1500, 112, 0, 5, 5.0f, 160, -1, 0, 0, 0, 0, 0, 25},
      {39, 0, 11, 300, 32, 0, 4, 1.0f, 90, 5, 4700, 0, 0, 0, 0, 0},
      {40, 0, 2, 600, 64, 0, 4, 1.0f, 80, 0, 0, 0, 0, 0, 0, 0},
      {46, 5, 15, 100, 64, 0, 4, 0.0f, 15, 1, 200, 0, 0, 0, 0, 0},
      // No weapon at all.
      {28, 0, 0, 0, 0, 0, 0, 0.0f, 0, -1, 0, 0, 0, 0, 0, 0},
      {44, 0, 0, 0, 0, 0, 0, 0.0f, 0, -1, 0, 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    auto u = fresh(r.code);
    fApplyClassStatistics(*u, {});
    EXPECT_EQ(u->TurretType, r.turret);
    EXPECT_EQ(u->Weapon, r.weapon);
    EXPECT_EQ(u->WeaponDamage, r.damage);
    EXPECT_EQ(u->WeaponRange, r.range);
    EXPECT_EQ(u->WeaponMin, r.min);
    EXPECT_EQ(u->WeaponSpeed, r.speed);
    EXPECT_FLOAT_EQ(u->WeaponAcc, r.acc);
    EXPECT_EQ(u->ROF, r.rof);
    EXPECT_EQ(u->WeaponSecondary, r.secondary);
    EXPECT_EQ(u->WeaponSecondaryDamage, r.secondaryDamage);
    EXPECT_EQ(u->WeaponAA, r.aa);
    EXPECT_EQ(u->WeaponAOE, r.aoe);
    EXPECT_EQ(u->SDRadius, r.sdRadius);
    EXPECT_EQ(u->SDDamage, r.sdDamage);
    EXPECT_EQ(u->WeaponPower, r.power);
  }
}

// The cycle step halves speed, rotation and ROF with truncation and doubles shell speed. For
// example, the Tank goes from ROF 200 to 100 and from shell speed 6 to 12.
TEST_F(Catalogue, CycleStepHalvesDelaysAndDoublesShellSpeed) {
  struct Case { int code, speed, rotation, weaponSpeed, rof; };
  const Case cases[] = {
      {kInfantry, 87, 1, 8, 45},         // 175 / 2 truncated
      {kWarrior, 57, 0, 8, 45},          // rotation 1 truncates to 0
      {kTank, 31, 7, 12, 100},
      {kFlakTrike, 12, 4, 200, 10},      // the Flak Trike's shells keep their speed
      {kRocketTurret, 0, 0, 10, 67},     // 135 / 2 truncated
      {kOrnithopter, 80000, 0, 10, 50},  // aircraft fly twice as far per cycle
      {kCarryall, 64000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto u = created(c.code);
    EXPECT_EQ(u->speed, c.speed);
    EXPECT_EQ(u->rotation, c.rotation);
    EXPECT_EQ(u->WeaponSpeed, c.weaponSpeed);
    EXPECT_EQ(u->ROF, c.rof);
  }
}

// Worked numbers: upgrade 86 halves Infantry speed before the cycle, 175 -> 87 -> 43. Upgrades 89
// and 90 raise damage 300 -> 375 and strength 1500 -> 1875, both x1.25. The Trike keeps speed 8
// with 91 and 92, which raise damage to 375 and strength 6000 -> 7500. The Tank's 93 and 94 give
// 3500 -> 4375 and 20000 -> 25000. Upgrades for other categories change nothing. currentstrength
// follows strength for ground units.
TEST_F(Catalogue, GroundUpgradesActOnTheirOwnCategoryOnly) {
  struct Case { int code; UpgradeFlags upgrades; int speed, damage, strength; };
  const Case cases[] = {
      {kInfantry, bought({86}), 43, 300, 1500},  // Int(Int(175 x 0.5) / 2)
      {kInfantry, bought({89, 90}), 87, 375, 1875},
      {kTrooper, bought({86, 89, 90}), 39, 625, 6250},
      {kInfantry, bought({91, 92, 93, 94}), 87, 300, 1500},
      {kTrike, bought({91, 92}), 8, 375, 7500},
      {kTrike, bought({86, 89, 90, 93, 94}), 8, 300, 6000},
      {kTank, bought({93, 94}), 31, 4375, 25000},
      {kTank, bought({86, 89, 90, 91, 92, 95, 96, 97, 98}), 31, 3500, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto u = created(c.code, c.upgrades);
    EXPECT_EQ(u->speed, c.speed);
    EXPECT_EQ(u->WeaponDamage, c.damage);
    EXPECT_EQ(u->strength, c.strength);
    EXPECT_EQ(u->currentstrength, c.strength);
  }
}

// fApplyCategoryUpgrades is called directly, bypassing the category guard in created. It must
// still leave these four records unchanged even with every flag set.
TEST_F(Catalogue, CategoryUpgradesLeaveBuildingsAndAircraftAlone) {
  const UpgradeFlags all = [] { UpgradeFlags f; f.fill(1); return f; }();
  for (int code : {kConstructionYard, kPalace, kCarryall, kOrnithopter}) {
    SCOPED_TRACE(code);
    auto u = fresh(code);
    fApplyClassStatistics(*u, {});
    int strength = u->strength, current = u->currentstrength, damage = u->WeaponDamage, speed = u->speed;
    fApplyCategoryUpgrades(*u, all);
    EXPECT_EQ(u->strength, strength);
    EXPECT_EQ(u->currentstrength, current);
    EXPECT_EQ(u->WeaponDamage, damage);
    EXPECT_EQ(u->speed, speed);
  }
}

// ---- Aircraft ----

TEST_F(Catalogue, AircraftStartAtTheirLaunchPoint) {
  // The launch point is copied from the location, Velocity is reset from 7 to 0, and Facing falls
  // in 0 to 360. The record's Buildtime and BuildCost are 0 even though the catalogue lists a cost
  // and time.
  for (int code : {kCarryall, kOrnithopter}) {
    SCOPED_TRACE(code);
    auto u = fresh(code, 320, 496);
    u->Velocity = 7;
    fApplyClassStatistics(*u, {});
    EXPECT_EQ(u->category, kAircraft);
    EXPECT_EQ(u->ReturnX, 320);
    EXPECT_EQ(u->ReturnY, 496);
    EXPECT_EQ(u->Velocity, 0);
    EXPECT_GE(u->Facing, 0);
    EXPECT_LE(u->Facing, 360);
    EXPECT_EQ(u->Buildtime, 0);
    EXPECT_EQ(u->BuildCost, 0);
  }
  auto carryall = created(kCarryall);
  EXPECT_EQ(carryall->description, "All-purpose Air Transport");
  EXPECT_EQ(carryall->Size, 12);
  EXPECT_EQ(carryall->Weapon, kShotNone);
  auto thopter = created(kOrnithopter);
  EXPECT_EQ(thopter->description, "Attack Ornithopter");
  EXPECT_EQ(thopter->Size, 8);
  EXPECT_EQ(thopter->Weapon, kShotAirMissile);
  EXPECT_EQ(thopter->WeaponRange, 96);
  EXPECT_FLOAT_EQ(thopter->WeaponAcc, 4.0f);
}

// Upgrade 96 raises the carryall's strength 7500 -> 9375 but not its currentstrength. The
// ornithopter gets both raised to 8750. Upgrade 95 raises its damage 3500 -> 4375. The other
// upgrades do nothing.
TEST_F(Catalogue, AircraftUpgrades) {
  struct Case { int code; UpgradeFlags upgrades; int strength, current, damage; };
  const Case cases[] = {
      {kCarryall, {}, 7500, 7500, 0},
      {kCarryall, bought({96}), 9375, 7500, 0},  // launched short of its raised strength
      {kOrnithopter, {}, 7000, 7000, 3500},
      {kOrnithopter, bought({95}), 7000, 7000, 4375},
      {kOrnithopter, bought({96}), 8750, 8750, 3500},
      {kOrnithopter, bought({89, 90, 91, 92, 93, 94, 97, 98}), 7000, 7000, 3500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto u = created(c.code, c.upgrades);
    EXPECT_EQ(u->strength, c.strength);
    EXPECT_EQ(u->currentstrength, c.current);
    EXPECT_EQ(u->WeaponDamage, c.damage);
  }
}

// ---- Random draws and codes without a row ----

TEST_F(Catalogue, RandomDrawsOnlyForFootPositionAndAircraftHeading) {
  // Peers replay creations in step, so each record must take exactly the
  // numbers it is meant to.
  struct Case { int code, draws; };
  // Upgrades 95 and 96 are bought so the check also shows that upgrades add no draws. Single
  // soldiers, squads and aircraft take one number each; every other code takes none.
  for (Case c : {Case{kInfantry, 1}, {kSaboteur, 1}, {kWarriorSquad, 1}, {kTrike, 0}, {kTank, 0}, {kHarvester, 0},
                 {kConstructionYard, 0}, {kRocketTurret, 0}, {kCarryall, 1}, {kOrnithopter, 1}, {45, 0},
                 {kConcreteSlab, 0}}) {
    auto u = fresh(c.code);
    EXPECT_EQ(drawsMadeBy([&] { fApplyClassStatistics(*u, bought({95, 96})); }), c.draws) << c.code;
  }
  // Across 20 seeds CellPos stays within 1 to 3 and CellPosPic copies it. A Tank keeps 0.
  for (int seed = 0; seed < 20; ++seed) {
    fSeedRandom(static_cast<std::uint64_t>(seed));
    auto u = fresh(kTrooper);
    fApplyClassStatistics(*u, {});
    EXPECT_GE(u->CellPos, 1);
    EXPECT_LE(u->CellPos, 3);
    EXPECT_EQ(u->CellPosPic, u->CellPos);
  }
  EXPECT_EQ(created(kTank)->CellPos, 0);
}

// Code 1 has a catalogue row but no statistics row, like the gaps and the out-of-range codes. The
// record keeps what yUnit starts with, including WeaponSecondary -1 and Powered 1, even with
// upgrades bought.
TEST_F(Catalogue, CodesWithoutARowLeaveTheRecordAsItWas) {
  for (int code : {1, 45, 47, 99, 121, 309, 500, -3}) {
    SCOPED_TRACE(code);
    auto u = created(code, bought({72, 86, 96, 97, 98}));
    EXPECT_EQ(u->category, 0);
    EXPECT_EQ(u->name, "");
    EXPECT_EQ(u->strength, 0);
    EXPECT_EQ(u->currentstrength, 0);
    EXPECT_EQ(u->Weapon, 0);
    EXPECT_EQ(u->WeaponSecondary, -1);
    EXPECT_EQ(u->DecayRate, 0);
    EXPECT_EQ(u->Powered, 1);
  }
}

}  // namespace
