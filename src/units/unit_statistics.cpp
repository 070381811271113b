// Statistics of new records: one table per kind (buildings, ground units,
// aircraft) and one of weapons per kind, all in base ticks.
#include "units/unit_statistics.h"

#include <span>

#include "units/unit.h"
#include "world/grid.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// Marks a row with no squad code; every code in the tables is 0 or more, so it never matches a
// real unit.
constexpr int kNoCode = -1;

// The codes a row applies to: a squad item shares its soldier's row.
struct Codes {
  // A single number converts implicitly, so a row can give just its code, or a braced pair of
  // soldier code and squad code.
  constexpr Codes(int code, int squad = kNoCode) : first(code), second(squad) {}
  // Matches the first code, or the second only when one was given; with {20, 21}, both 20 and 21
  // find the Light Infantry row.
  constexpr bool has(int code) const { return code == first || (second != kNoCode && code == second); }
  int first, second;
};

// Linear scan that returns the first row whose codes match, or null when none does; the building,
// ground and aircraft tables share no code, so at most one table answers.
template <typename Row>
const Row* findRow(std::span<const Row> rows, int code) {
  for (const Row& row : rows)
    if (row.codes.has(code)) return &row;
  return nullptr;
}

// ---- Buildings ----

struct BuildingExtras {
  int defended = 0;
  int invisible = 0;
  int cargo = 0;
  // Read only by fMarksWall; the other three are copied to Defended, Invisible and Cargo.
  bool wallMark = false;
};

// One row per building code; only its description goes to the unit, because applyBuilding takes
// the name from fItemName.
struct BuildingStats {
  Codes codes;
  const char* description;
  int cellSize, strength, buildtime, buildCost, powerMade, sight;
  BuildingExtras other = {};
};

// Columns follow BuildingStats in order; a row that names no extras leaves all four at zero or
// false.
constexpr BuildingStats kBuildingStats[] = {
    // code description            cells strength time cost power sight other
    {0, "Construction Yard", 4, 40000, 30, 0, 0, 5, {.defended = 1}},
    {2, "Guard Turret", 1, 18000, 50, 4, -5, 4, {.defended = 1, .wallMark = true}},
    {3, "Fortified Wall", 1, 40000, 25, 2, 0, 1, {.wallMark = true}},
    {4, "Windtrap", 4, 20000, 50, 6, 100, 2},
    {5, "Spice Refinery", 6, 45000, 80, 10, -30, 2},
    {6, "Spice Silo", 4, 50000, 50, 3, -5, 2},
    {7, "Outpost", 4, 50000, 80, 5, -30, 24, {.defended = 1}},
    {8, "Trading Post", 1, 15000, 50, 0, 0, 8, {.defended = 1, .invisible = 2}},
    {9, "Light Vehicle Factory", 4, 35000, 100, 4, -30, 2},
    {10, "Barracks", 4, 30000, 75, 4, -10, 2, {.defended = 1}},
    {11, "WOR", 4, 45000, 100, 4, -20, 2, {.defended = 1}},
    {12, "Gun Turret", 1, 30000, 50, 4, -10, 4, {.wallMark = true}},
    {13, "Heavy Vehicle Factory", 6, 20000, 150, 4, -35, 2},
    {14, "Hi-Tech Factory", 6, 40000, 125, 4, -35, 8},
    {15, "Repair Facility", 6, 20000, 70, 10, -20, 2},
    {16, "Rocket Turret", 1, 15000, 75, 4, -25, 6, {.wallMark = true}},
    {17, "House of Qel", 4, 40000, 125, 4, -40, 2},
    {18, "Starport", 9, 50000, 125, 8, -50, 3, {.cargo = 600}},
    {19, "House Palace", 9, 100000, 200, 5, -80, 2, {.defended = 1}},
};

// Replaces the row's power of 100 rather than adding to it, both at creation and when bought
// later.
constexpr int kWindtrapBoostedPower = 150;  // with upgrade 72
// Set on every new building, and the base from which fSlabDecayRate subtracts.
constexpr int kBuildingDecayRate = 200;     // on bare ground
// Every building starts at this currentstrength, far below any row's strength.
constexpr int kSiteStrength = 100;          // a construction site as it is laid

// ---- Weapons ----

// The "other" column; WeaponSecondary -1 means none.
struct WeaponExtras {
  // Zero is a real secondary weapon, so the {40, 41} row, which sets secondary 0 with damage 0,
  // still has one.
  int secondary = -1;
  int secondaryDamage = 0;
  int aa = 0;
  int aoe = 0;
  int sdRadius = 0;
  int sdDamage = 0;
  int power = 0;
};

// acc is the only float; every column is copied straight into the unit by applyWeapon.
struct WeaponStats {
  Codes codes;
  int turretType, weapon, damage, range, min, speed;
  float acc;
  int rof;
  WeaponExtras other = {};
};

// Buildings without a row here, such as the windtrap, refinery and factories, keep their weapon
// fields as they were.
constexpr WeaponStats kBuildingWeapons[] = {
    // code  turret weapon damage range min speed acc  ROF  other
    {0, 5, 14, 2000, 80, 0, 6, 5.0f, 60},
    {2, 5, 15, 100, 80, 0, 4, 0.0f, 15, {.secondary = 1, .secondaryDamage = 200}},
    {7, 5, 15, 200, 48, 0, 4, 0.0f, 30},
    {10, 5, 15, 200, 48, 0, 4, 0.0f, 30},
    {11, 5, 2, 300, 64, 0, 4, 0.0f, 30},
    {12, 5, 14, 5000, 144, 0, 6, 7.0f, 200},
    {16, 5, 4, 2500, 192, 0, 5, 4.0f, 135, {.aa = 2}},
    {19, 5, 2, 600, 112, 0, 4, 0.0f, 30},
};

// The MTP, Harvester, MCV and Death Hand carry none.
constexpr WeaponStats kUnitWeapons[] = {
    // codes     turret weapon damage range min speed acc   ROF  other
    {{20, 21}, 0, 11, 300, 32, 0, 4, 1.0f, 90, {.secondary = 0, .secondaryDamage = 300}},
    {{22, 23}, 0, 11, 500, 48, 0, 4, 1.0f, 80, {.secondary = 0, .secondaryDamage = 500}},
    {24, 0, 1, 300, 48, 0, 4, 1.0f, 45},
    {25, 0, 2, 600, 48, 0, 4, 1.0f, 90, {.secondary = 3, .secondaryDamage = 600}},
    {26, 0, 1, 500, 48, 0, 4, 1.0f, 45},
    {27, 4, 9, 600, 144, 0, 200, 16.0f, 20, {.aa = 1}},
    {29, 1, 3, 3500, 64, 0, 6, 7.0f, 200},
    {30, 2, 3, 4000, 80, 0, 6, 7.0f, 100},
    {31, 0, 5, 2500, 160, 64, 3, 12.0f, 120, {.secondary = 5, .secondaryDamage = 5000, .aoe = 6}},
    {34, 0, 7, 15000, 80, 0, 6, 7.0f, 300, {.sdRadius = 32, .sdDamage = 25000}},
    {35, 0, 8, 1, 144, 48, 3, 13.0f, 160, {.aoe = 14}},
    {36, 0, 6, 1500, 112, 0, 5, 5.0f, 160, {.power = 25}},
    {39, 0, 11, 300, 32, 0, 4, 1.0f, 90, {.secondary = 5, .secondaryDamage = 4700}},
    {{40, 41}, 0, 2, 600, 64, 0, 4, 1.0f, 80, {.secondary = 0, .secondaryDamage = 0}},
    {{42, 43}, 0, 11, 400, 32, 0, 4, 1.0f, 90, {.secondary = 1, .secondaryDamage = 1600}},
    {46, 5, 15, 100, 64, 0, 4, 0.0f, 15, {.secondary = 1, .secondaryDamage = 200}},
};

// Only the Ornithopter has a row; the Carryall finds none and keeps its weapon fields as they
// were.
constexpr WeaponStats kAircraftWeapons[] = {
    // code turret weapon damage range min speed acc  ROF
    {38, 0, 16, 3500, 96, 0, 5, 4.0f, 100},
};

// ---- Ground units ----

struct GroundStats {
  Codes codes;
  const char* name;
  const char* description;
  // speed is a delay in base ticks, so a lower number is faster: the Trike's 16 beats the Tank's
  // 62.
  int category, motility, speed, rotation, strength, sight, size, orderSet, invisible, buildtime, buildCost;
};

// Codes 37 and 38 have no row here, so fApplyClassStatistics goes on to the aircraft table for
// them.
constexpr GroundStats kGroundStats[] = {
    // codes    name               description                 class mot speed rot strength sight size orders
    //                                                          invisible time cost
    {{20, 21}, "Infantry", "Light Infantry", 1, 1, 175, 2, 1500, 1, 4, 2, 1, 30, 1},
    {{22, 23}, "Trooper", "Heavy Infantry", 1, 1, 158, 4, 5000, 1, 4, 2, 1, 50, 2},
    {24, "Trike", "Fast Attack Trike", 2, 2, 16, 8, 6000, 4, 6, 1, 0, 30, 5},
    {25, "Raider", "Raider Bike", 2, 2, 16, 6, 4000, 3, 5, 1, 0, 30, 5},
    {26, "Quad", "Fast Attack Quad", 2, 2, 24, 9, 8000, 4, 7, 1, 0, 40, 5},
    {27, "Flak Trike", "Anti-Air Trike", 2, 2, 24, 8, 6000, 4, 6, 1, 0, 50, 5},
    {28, "MTP", "Mobile Trading Post", 2, 2, 30, 10, 7500, 8, 7, 5, 0, 50, 3},
    {29, "Tank", "Main Battle Tank", 3, 3, 62, 15, 20000, 3, 8, 1, 0, 60, 5},
    {30, "Siege Tank", "Heavy Siege Tank", 3, 3, 81, 15, 30000, 3, 9, 1, 0, 100, 6},
    {31, "Rocket Launcher", "LRR Carrier", 3, 3, 75, 15, 10000, 3, 8, 1, 0, 75, 6},
    {32, "Harvester", "Spice Harvester", 3, 3, 75, 15, 15000, 2, 10, 4, 0, 150, 0},
    {33, "MCV", "Mobile Construction Vehicle", 3, 2, 75, 15, 15000, 8, 12, 5, 0, 90, 10},
    {34, "Devastator", "Heavy Tank Destroyer", 3, 3, 94, 18, 40000, 4, 9, 1, 0, 100, 8},
    {35, "Deviator", "Mindgas Carrier", 3, 3, 75, 15, 12000, 4, 8, 1, 0, 75, 10},
    {36, "Sonic Tank", "Sonic Beam Carrier", 3, 3, 50, 15, 11000, 4, 8, 1, 0, 100, 6},
    {39, "Saboteur", "Trained Infiltrator", 1, 1, 175, 2, 1500, 4, 4, 2, 2, 50, 3},
    {{40, 41}, "Vorhask", "Imperial Vorhask", 1, 1, 133, 4, 6000, 1, 4, 2, 1, 50, 2},
    {{42, 43}, "Warrior", "Sandborn Desert Warrior", 1, 1, 115, 1, 1750, 2, 4, 2, 2, 50, 1},
    {44, "Death Hand", "Death Hand Carrier", 3, 2, 112, 15, 15000, 2, 12, 6, 0, 125, 4},
    {46, "Armed Harvester", "Armed Spice Harvester", 3, 3, 75, 15, 15000, 2, 10, 4, 0, 150, 2},
};

// Copied to harvest for the two codes isHarvester accepts and for no other unit.
constexpr int kHarvestLoad = 5;  // harvest of both harvesters
bool isHarvester(int code) { return code == kHarvester || code == kArmedHarvester; }

// ---- Aircraft ----

struct AircraftStats {
  Codes codes;
  const char* name;
  const char* description;
  // Aircraft speed is a distance per tick, hence numbers far larger than the ground delays;
  // fApplyCycleStep multiplies it instead of dividing.
  int speed, strength, currentStrength, size;
  // Whether the armour upgrade raises currentstrength with strength; the
  // Carryall is launched at its old strength and must be repaired up.
  bool armourFillsStrength;
};

// Both rows start at full strength: current equals strength.
constexpr AircraftStats kAircraftStats[] = {
    // code name           description                   speed  strength current size armour fills
    {37, "Carryall", "All-purpose Air Transport", 32000, 7500, 7500, 12, false},
    {38, "Ornithopter", "Attack Ornithopter", 40000, 7000, 7000, 8, true},
};

// ---- Upgrades ----

constexpr double kUpgradeFactor = 1.25;
// Raises by a quarter through Int: 2000 gives 2500, 15000 gives 18750.
int upgraded(int value) { return Int(value * kUpgradeFactor); }

// Ground speed is a delay, so halving it doubles the pace: a Trooper's 158 becomes 79.
constexpr int kDewsuits = 86;  // foot soldiers march at twice the pace
constexpr int kSelfRepair = 71, kWindtrapPower = 72;
constexpr int kAirWeaponResearch = 95, kAirArmourResearch = 96, kBuildingWeaponResearch = 97, kBuildingArmourResearch = 98;

// Weapon and armour research by category. Ground units receive theirs once
// they stand in their cell; buildings and aircraft with their class values.
struct CategoryUpgrades {
  int category, weapon, armour;
};
// Buildings and aircraft have rows too, so fApplyResearch can upgrade them later; at creation
// applyBuilding and applyAircraft apply their research instead.
constexpr CategoryUpgrades kCategoryUpgrades[] = {
    {kFoot, 89, 90},
    {kLightVehicle, 91, 92},
    {kHeavyVehicle, 93, 94},
    {kAircraft, kAirWeaponResearch, kAirArmourResearch},
    {kBuilding, kBuildingWeaponResearch, kBuildingArmourResearch},
};
// Null for a category without a row; both callers then skip the weapon and armour step.
const CategoryUpgrades* researchRow(int category) {
  for (const CategoryUpgrades& c : kCategoryUpgrades)
    if (c.category == category) return &c;
  return nullptr;
}

// ---- Applying rows ----

void applyWeapon(yUnit& u, const WeaponStats& w) {
  // Overwrites every weapon field, extras included, so a row without extras resets secondary to -1
  // and the others to zero.
  u.TurretType = w.turretType;
  u.Weapon = w.weapon;
  u.WeaponDamage = w.damage;
  u.WeaponRange = w.range;
  u.WeaponMin = w.min;
  u.WeaponSpeed = w.speed;
  u.WeaponAcc = w.acc;
  u.ROF = w.rof;
  u.WeaponSecondary = w.other.secondary;
  u.WeaponSecondaryDamage = w.other.secondaryDamage;
  u.WeaponAA = w.other.aa;
  u.WeaponAOE = w.other.aoe;
  u.SDRadius = w.other.sdRadius;
  u.SDDamage = w.other.sdDamage;
  u.WeaponPower = w.other.power;
}

// A unit whose code has no row keeps its weapon fields untouched.
void applyWeaponOf(yUnit& u, std::span<const WeaponStats> weapons) {
  if (const WeaponStats* w = findRow(weapons, u.Index)) applyWeapon(u, *w);
}

void applyBuilding(yUnit& u, const BuildingStats& b, const UpgradeFlags& upgrades) {
  u.category = kBuilding;
  u.Powered = 1;
  u.DecayRate = kBuildingDecayRate;
  u.name = fItemName(u.Index);
  u.description = b.description;
  u.CellSize = b.cellSize;
  u.strength = b.strength;
  u.Buildtime = b.buildtime;
  u.BuildCost = b.buildCost;
  u.PowerMade = b.powerMade;
  // Checked after PowerMade is copied, so the boost overwrites the row's 100.
  if (u.Index == kWindtrap && fHasUpgrade(upgrades, kWindtrapPower)) u.PowerMade = kWindtrapBoostedPower;
  u.sight = b.sight;
  u.Defended = b.other.defended;
  u.Invisible = b.other.invisible;
  u.Cargo = b.other.cargo;
  // Weapon fields are filled before the research multipliers below, so those scale the row's
  // values: the Guard Turret's 100 becomes 125.
  applyWeaponOf(u, kBuildingWeapons);

  // A new building is a site at 100 points with its whole build time still to run.
  u.currentstrength = kSiteStrength;
  u.Buildtimer = u.Buildtime;
  if (fHasUpgrade(upgrades, kBuildingWeaponResearch)) u.WeaponDamage = upgraded(u.WeaponDamage);
  // Raised before repair is computed, so armour makes repair cheaper: a windtrap's 6 * 50 * (100 /
  // 20000) / 4 = 0.375 becomes 0.3 at strength 25000.
  if (fHasUpgrade(upgrades, kBuildingArmourResearch)) u.strength = upgraded(u.strength);
  // Credits for one repair step of 100 points, so armour makes repair cheaper.
  u.repair = static_cast<float>(u.BuildCost * u.Buildtime * (100.0 / u.strength) / 4);
  u.Repairing = fHasUpgrade(upgrades, kSelfRepair) ? 1 : 0;
}

// Leaves currentstrength unset; fApplyCategoryUpgrades later sets it to strength once the unit
// stands in its cell.
void applyGround(yUnit& u, const GroundStats& g) {
  u.category = g.category;
  u.name = g.name;
  u.description = g.description;
  u.motility = g.motility;
  u.speed = g.speed;
  u.rotation = g.rotation;
  u.strength = g.strength;
  u.sight = g.sight;
  u.Size = g.size;
  u.OrderSet = g.orderSet;
  u.Invisible = g.invisible;
  u.Buildtime = g.buildtime;
  u.BuildCost = g.buildCost;
  applyWeaponOf(u, kUnitWeapons);
  // CellPos and CellPosPic start equal from one draw per soldier; other ground units draw nothing
  // here.
  if (u.category == kFoot) u.CellPos = u.CellPosPic = Rand(1, 3);
  if (isHarvester(u.Index)) u.harvest = kHarvestLoad;
}

void applyAircraft(yUnit& u, const AircraftStats& a, const UpgradeFlags& upgrades) {
  u.category = kAircraft;
  u.name = a.name;
  u.description = a.description;
  u.speed = a.speed;
  u.strength = a.strength;
  u.currentstrength = a.currentStrength;
  u.Size = a.size;
  applyWeaponOf(u, kAircraftWeapons);
  // The return point is where the aircraft was created.
  u.ReturnX = Int(u.XLoc);
  u.ReturnY = Int(u.YLoc);
  u.Velocity = 0;
  u.Facing = Rand(0, 360);
  // The Ornithopter's damage 3500 becomes 4375.
  if (fHasUpgrade(upgrades, kAirWeaponResearch)) u.WeaponDamage = upgraded(u.WeaponDamage);
  if (fHasUpgrade(upgrades, kAirArmourResearch)) {
    u.strength = upgraded(u.strength);
    // The Ornithopter goes to 8750 of 8750; the Carryall gets strength 9375 but stays at
    // currentstrength 7500.
    if (a.armourFillsStrength) u.currentstrength = u.strength;
  }
}

// Decay saved per slab cell, by footprint: a building fully on concrete
// decays at about an eighth of the bare-ground rate whatever its size.
int decayDropPerSlab(int footprint) {
  // Footprint 4 fully on slabs drops 4 * 44 = 176 to 24, footprint 9 drops 9 * 19 = 171 to 29; any
  // other footprint gets 0, which fSlabDecayRate treats as no decay.
  switch (footprint) {
    case 1: return 175;
    case 4: return 44;
    case 6: return 29;
    case 9: return 19;
    default: return 0;
  }
}

bool neverDecays(int code) {
  return code == kConstructionYard || code == kWall || code == kTradingPost || code == kPalace;
}

// Cell of a world pixel, rounding down: plain division would put pixels
// -15..-1 into cell 0.
int floorCellOf(int pixel) { return pixel >= 0 ? fCellOf(pixel) : -1 - fCellOf(-(pixel + 1)); }

}  // namespace

// Tries the building table, then ground, then aircraft; the first match applies, and a code in
// none leaves the unit as it was.
void fApplyClassStatistics(yUnit& unit, const UpgradeFlags& upgrades) {
  if (const BuildingStats* b = findRow<BuildingStats>(kBuildingStats, unit.Index))
    applyBuilding(unit, *b, upgrades);
  else if (const GroundStats* g = findRow<GroundStats>(kGroundStats, unit.Index))
    applyGround(unit, *g);
  else if (const AircraftStats* a = findRow<AircraftStats>(kAircraftStats, unit.Index))
    applyAircraft(unit, *a, upgrades);
}

void fApplyCategoryUpgrades(yUnit& unit, const UpgradeFlags& upgrades) {
  // Buildings and aircraft got their research in fApplyClassStatistics, so they return before
  // currentstrength is touched.
  if (unit.category == kBuilding || unit.category == kAircraft) return;
  const CategoryUpgrades* row = researchRow(unit.category);
  // A ground category without a row also returns with currentstrength unchanged.
  if (!row) return;
  if (unit.category == kFoot && fHasUpgrade(upgrades, kDewsuits)) unit.speed = Int(unit.speed * 0.5);
  if (fHasUpgrade(upgrades, row->weapon)) unit.WeaponDamage = upgraded(unit.WeaponDamage);
  if (fHasUpgrade(upgrades, row->armour)) unit.strength = upgraded(unit.strength);
  // Fills health to the possibly raised strength: a Tank with armour research starts at 25000 of
  // 25000.
  unit.currentstrength = unit.strength;
}

void fApplyResearch(yUnit& unit, int code) {
  if (const CategoryUpgrades* row = researchRow(unit.category)) {
    // The secondary damage is raised here too, which creation does not do: a secondary of 300
    // becomes 375.
    if (code == row->weapon) {
      unit.WeaponDamage = upgraded(unit.WeaponDamage);
      unit.WeaponSecondaryDamage = upgraded(unit.WeaponSecondaryDamage);
    }
    // Current and maximum strength both scale, keeping the ratio: 8000 of 20000 becomes 10000 of
    // 25000.
    if (code == row->armour) {
      unit.strength = upgraded(unit.strength);
      unit.currentstrength = upgraded(unit.currentstrength);
    }
  }
  // Halves the already converted delay, so the pace still doubles.
  if (code == kDewsuits && unit.category == kFoot) unit.speed = Int(unit.speed * 0.5);
  // Buildings only; ground units and aircraft ignore 71.
  if (code == kSelfRepair && unit.category == kBuilding) unit.Repairing = 1;
  // Replaces the power outright, so buying it again still leaves 150.
  if (code == kWindtrapPower && unit.Index == kWindtrap) unit.PowerMade = kWindtrapBoostedPower;
}

// With gCycleStep 2 a Tank's delay 62 becomes 31 and its ROF 200 becomes 100, while an
// Ornithopter's speed 40000 becomes 80000; a second call would halve and double them again.
void fApplyCycleStep(yUnit& unit) {
  // Aircraft speed is a distance per tick, ground speed a delay in ticks.
  if (unit.category == kAircraft) {
    unit.speed = Int(unit.speed * gCycleStep);
    unit.rotation = Int(unit.rotation * gCycleStep);
  } else {
    unit.speed = Int(unit.speed / gCycleStep);
    unit.rotation = Int(unit.rotation / gCycleStep);
  }
  // The Flak Trike's shells keep their base speed at any cycle step.
  if (unit.Index != kFlakTrike) unit.WeaponSpeed = Int(unit.WeaponSpeed * gCycleStep);  // flak keeps its speed
  // ROF is a delay between shots, so it is divided for every unit, aircraft too.
  unit.ROF = Int(unit.ROF / gCycleStep);
}

int fSlabDecayRate(const yUnit& building) {
  int code = building.Index;
  // drop depends on footprint size alone, so an unlisted size yields 0 and no decay.
  int drop = decayDropPerSlab(fFootprint(code));
  if (neverDecays(code) || drop == 0) return 0;
  FootprintShape shape = fFootprintShape(code);
  // Rounds down, so a building starting left of or above pixel 0 gets a negative left or top cell
  // rather than cell 0.
  int left = floorCellOf(building.XCell), top = floorCellOf(building.YCell);
  int rate = kBuildingDecayRate;
  for (int dx = 0; dx < shape.columns; ++dx) {
    for (int dy = 0; dy < shape.rows; ++dy) {
      int x = left + dx, y = top + dy;
      // Cells off the map or without slab count as bare ground: footprint 4 on three slab cells
      // gives 200 - 3 * 44 = 68.
      if (fInGrid(x, y) && rSlab[x][y] == 1) rate -= drop;
    }
  }
  return rate;
}

// True only for the Guard Turret, Fortified Wall, Gun Turret and Rocket Turret rows; a code
// without a building row gives false.
bool fMarksWall(int code) {
  const BuildingStats* b = findRow<BuildingStats>(kBuildingStats, code);
  return b && b->other.wallMark;
}
