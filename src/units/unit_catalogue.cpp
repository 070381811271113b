// The catalogue figures, one table per kind of item, and the safe reads.
#include "units/unit_catalogue.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "units/codes.h"

// These are the definitions of the tables declared in the header. As globals with static storage,
// their strings start empty and their ints start at zero until fFillCatalogue writes them.
ItemTable<std::string> rItemName;
ItemTable<int> rItemCost;
ItemTable<int> rItemTime;
ItemTable<std::string> rItemPower;
ItemTable<std::string> rItemRole;
ItemTable<int> rItemFlagX, rItemFlagY;
ItemTable<int> rItemFlag2X, rItemFlag2Y;

// Every slot a menu's list in fFillCatalogue does not reach stays 0, which the header defines as
// always offered.
TechTable rTechConyard, rTechBarracks, rTechWOR, rTechLVF, rTechHVF, rTechHTF, rTechStarport, rTechQel, rTechPalace;

namespace {

// One row per building. A flag left as {} has y 0, which FlagOffset::shown treats as no flag; that
// is how a building gets none, one or two flags.
struct BuildingItem {
  int code;
  const char* name;
  int cost, time;
  const char* power;
  const char* role;
  FlagOffset flag1, flag2;
};

// The slab (1) is never a unit record but is built from the same menu, so
// it has a row like any building.
constexpr BuildingItem kBuildingItems[] = {
    // code  name                   cost time  power         role                 flag 1     flag 2
    {0, "Construction Yard", 0, 30, "None", "Creates structures", {-4, -2}, {}},
    {1, "Concrete Slab", 1, 5, "None", "Reduces decay", {}, {}},
    {2, "Guard Turret", 4, 50, "Lightest", "Defends base", {}, {}},
    {3, "Reinforced Wall", 2, 25, "None", "Blocks direct fire", {}, {}},
    {4, "Windtrap", 6, 50, "Generates", "Provides power", {16, 13}, {}},
    {5, "Spice Refinery", 10, 80, "Heavy", "Produces credits", {}, {}},
    {6, "Spice Silo", 3, 50, "Lightest", "Stores spice", {12, 5}, {}},
    {7, "Radar Outpost", 5, 80, "Heavy", "Provides radar", {0, 19}, {8, 19}},
    {8, "Trading Post", 0, 50, "None", "Finds mercenaries", {}, {}},
    {9, "Light Vehicle Factory", 4, 100, "Heavy", "Produces vehicles", {5, -2}, {}},
    {10, "Infantry Barracks", 4, 75, "Very light", "Produces infantry", {10, 19}, {18, 19}},
    {11, "WOR Training Facility", 4, 100, "Light", "Produces troopers", {0, 9}, {}},
    {12, "Cannon Turret", 4, 50, "Very light", "Defends base", {}, {}},
    {13, "Heavy Vehicle Factory", 4, 150, "Heavier", "Produces tanks", {8, -2}, {}},
    {14, "Hi-Tech Factory", 4, 125, "Heavier", "Produces aircraft", {-2, 14}, {}},
    {15, "Repair Facility", 10, 70, "Light", "Repairs vehicles", {10, 18}, {}},
    {16, "Rocket Turret", 4, 75, "Medium", "Defends base", {}, {}},
    {17, "House of Qel", 4, 125, "Very heavy", "Science platform", {18, 10}, {}},
    {18, "Starport", 8, 125, "Heaviest", "VESHT marketplace", {-3, -4}, {}},
    {19, "House Palace", 5, 200, "Vast", "Creates alliances", {3, 2}, {}},
};

// A row for items that only have a name, cost and time. Their power, role and flag columns are
// left at "" and 0 by fFillCatalogue.
struct Item {
  int code;
  const char* name;
  int cost, time;
};

// Squad items (21, 23, 41, 43) yield three of the code below, hence three
// times the single soldier's price rate.
constexpr Item kUnitItems[] = {
    // code  name             cost time
    {20, "Infantry", 1, 30},
    {21, "Infantry", 3, 30},
    {22, "Trooper", 2, 50},
    {23, "Trooper", 6, 50},
    {24, "Trike", 5, 30},
    {25, "Raider", 5, 30},
    {26, "Quad", 5, 40},
    {27, "Flak Trike", 5, 50},
    {28, "MTP", 3, 50},
    {29, "Tank", 5, 60},
    {30, "Siege Tank", 6, 100},
    {31, "Rocket Launcher", 6, 75},
    {32, "Harvester", 0, 150},
    {33, "MCV", 10, 90},
    {34, "Devastator", 8, 100},
    {35, "Deviator", 10, 75},
    {36, "Sonic Tank", 6, 100},
    {37, "Carryall", 10, 80},
    {38, "Ornithopter", 10, 60},
    {39, "Saboteur", 3, 50},
    {40, "Vorhask", 2, 50},
    {41, "Vorhask", 6, 50},
    {42, "Warrior", 1, 50},
    {43, "Warrior", 3, 50},
    {44, "Death Hand", 4, 125},
    {46, "Armed Harvester", 0, 150},
};

// Upgrades, starport purchases, alliances and mercenaries: the cost is the
// whole price. Starport codes 120 and 122 take time but sell nothing.
constexpr Item kPurchaseItems[] = {
    // code  name                       cost  time
    {70, "Auto-Concrete", 100, 0},
    {71, "Building Auto-Repair", 250, 0},
    {72, "Raise Power output", 600, 0},
    {73, "Build Light Squads", 200, 0},
    {74, "Build Heavy Squads", 400, 0},
    {75, "Build Quads", 200, 0},
    {76, "Build MTPs", 300, 0},
    {77, "Build MCVs", 400, 0},
    {78, "Build Rocket Turrets", 250, 0},
    {79, "Build Rocket Tanks", 300, 0},
    {80, "Build Siege Tanks", 400, 0},
    {81, "Build Ornithopters", 400, 0},
    {82, "Build Sonic Tanks", 500, 0},
    {83, "Build Devastators", 500, 0},
    {84, "Build Deviators", 500, 0},
    {85, "Improved Radar", 600, 0},
    {86, "Dewsuit production", 600, 0},
    {87, "Microwave Power", 600, 0},
    {88, "Harvester defenses", 400, 0},
    {89, "Foot Weapon Upgrade", 2000, 0},
    {90, "Foot Armor Upgrade", 2000, 0},
    {91, "Light Weapon Upgrade", 2000, 0},
    {92, "Light Armor Upgrade", 2000, 0},
    {93, "Heavy Weapon Upgrade", 2000, 0},
    {94, "Heavy Armor Upgrade", 2000, 0},
    {95, "Air Weapon Upgrade", 2000, 0},
    {96, "Air Armor Upgrade", 2000, 0},
    {97, "Building Weapon Upgrade", 2000, 0},
    {98, "Building Armor Upgrade", 2000, 0},
    {99, "Mercenary Contact", 2000, 0},

    {120, "", 0, 60},
    {121, "Infantry Squad", 90, 60},
    {122, "", 0, 60},
    {123, "Trooper Squad", 300, 60},
    {124, "Trike", 150, 60},
    {126, "Quad", 200, 60},
    {127, "Flak Trike", 200, 60},
    {128, "MTP", 200, 60},
    {129, "Tank", 300, 60},
    {130, "Siege Tank", 600, 60},
    {131, "Rocket Launcher", 450, 60},
    {133, "MCV", 900, 60},

    {201, "Ally House Tavaris", 0, 0},
    {202, "Ally the Sandborn", 0, 0},
    {203, "Ally the Drift Guild", 0, 0},

    {301, "Light Merc Group", 500, 0},
    {302, "Medium Merc Group", 1250, 0},
    {303, "Heavy Merc Group", 2500, 0},
};

// Checks at compile time that every row's code indexes inside the ItemTable arrays. A row outside
// 0..kItemCodeCount-1 then stops the build instead of writing past a table in fFillCatalogue.
template <typename Row>
constexpr bool codesInRange(std::span<const Row> rows) {
  return std::all_of(rows.begin(), rows.end(), [](const Row& r) { return r.code >= 0 && r.code < kItemCodeCount; });
}
// The row type is given explicitly because a C array does not deduce to std::span<const Row>
// during template argument deduction.
static_assert(codesInRange<BuildingItem>(kBuildingItems));
static_assert(codesInRange<Item>(kUnitItems));
static_assert(codesInRange<Item>(kPurchaseItems));

// Writes only the three columns every kind of row has. A code listed twice keeps the values of
// whichever row is written last; buildings come first, then units, then purchases.
void writeItem(const Item& item) {
  rItemName[item.code] = item.name;
  rItemCost[item.code] = item.cost;
  rItemTime[item.code] = item.time;
}

// Copies the given levels into the first slots. The value-initialised table leaves the rest at 0.
// The list must hold no more than kTechSlotCount values; the longest here holds 30.
TechTable techLevels(std::initializer_list<int> slots) {
  TechTable table{};
  std::copy(slots.begin(), slots.end(), table.begin());
  return table;
}

// Local static: safe even when read during another file's start-up.
const std::string& noText() {
  // This is returned by reference for a bad code, so callers always get a string that lives until
  // program exit rather than a temporary.
  static const std::string empty;
  return empty;
}

}  // namespace

// Resets every table before writing rows, so any code with no row reads as "" and 0. For example,
// 125 has no purchase row, so fItemCost(125) gives 0. This reset is also why calling the function
// again reproduces the same contents.
void fFillCatalogue() {
  rItemName.fill("");
  rItemPower.fill("");
  rItemRole.fill("");
  // Loops over pointers to the int tables, so all six get the same zero fill.
  for (ItemTable<int>* table : {&rItemCost, &rItemTime, &rItemFlagX, &rItemFlagY, &rItemFlag2X, &rItemFlag2Y})
    table->fill(0);

  // Buildings alone get the power, role and flag columns. The flag x and y values are split into
  // the parallel X and Y tables.
  for (const BuildingItem& b : kBuildingItems) {
    writeItem({b.code, b.name, b.cost, b.time});
    rItemPower[b.code] = b.power;
    rItemRole[b.code] = b.role;
    rItemFlagX[b.code] = b.flag1.x;
    rItemFlagY[b.code] = b.flag1.y;
    rItemFlag2X[b.code] = b.flag2.x;
    rItemFlag2Y[b.code] = b.flag2.y;
  }
  // Unit and purchase rows fill name, cost and time only.
  for (const Item& item : kUnitItems) writeItem(item);
  for (const Item& item : kPurchaseItems) writeItem(item);

  // Entry per menu slot, in each menu's slot order.
  rTechConyard = techLevels({1, 1, 3, 4, 1, 1, 2, 2, 3, 3, 2, 2, 5, 4, 5, 5, 6, 2, 6, 8});
  // Lists shorter than the menu leave later slots at 0. For example, barracks slot 3 and beyond
  // are offered at any tech level.
  rTechBarracks = techLevels({2, 2, 8});
  rTechWOR = techLevels({2, 2, 8, 8, 8, 8});
  rTechLVF = techLevels({3, 3, 3, 6, 3});
  rTechHVF = techLevels({4, 6, 5, 1, 4, 7, 7, 7, 8});
  rTechHTF = techLevels({5, 7});
  rTechStarport = techLevels({6, 6, 6, 6, 6, 8, 7, 6});
  rTechQel = techLevels({4, 2, 4, 4, 4, 3, 3, 4, 6, 5, 6, 7, 7, 7, 7, 2, 5, 6, 4, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8});
  rTechPalace = techLevels({8, 8, 8});
}

// Accepts 0..kItemCodeCount-1, that is 0..309. Passing the check does not mean the code has a row;
// an unlisted code simply reads as "" or 0.
bool fValidItemCode(int code) { return code >= 0 && code < kItemCodeCount; }

const std::string& fItemName(int code) { return fValidItemCode(code) ? rItemName[code] : noText(); }
int fItemCost(int code) { return fValidItemCode(code) ? rItemCost[code] : 0; }
int fItemTime(int code) { return fValidItemCode(code) ? rItemTime[code] : 0; }
const std::string& fItemPower(int code) { return fValidItemCode(code) ? rItemPower[code] : noText(); }
const std::string& fItemRole(int code) { return fValidItemCode(code) ? rItemRole[code] : noText(); }

// Units, purchases and unlisted codes read {0, 0} here, because their flag columns were
// zero-filled. A which other than 1 or 2 also gives {0, 0}. Either way, shown() is false.
FlagOffset fItemFlag(int code, int which) {
  if (!fValidItemCode(code)) return {};
  if (which == 1) return {rItemFlagX[code], rItemFlagY[code]};
  if (which == 2) return {rItemFlag2X[code], rItemFlag2Y[code]};
  return {};
}

// For example, rTechConyard lists 20 values, so slot 20 and beyond read 0.
int fTechLevel(const TechTable& table, int slot) {
  return slot >= 0 && slot < kTechSlotCount ? table[slot] : 0;
}

// Groups the named building codes by the number of cells they cover. The default case gives 0 for
// every unit, purchase and unknown code.
int fFootprint(int code) {
  switch (code) {
    case kConstructionYard: case kWindtrap: case kSilo: case kOutpost: case kLightFactory: case kBarracks: case kWOR:
    case kHouseOfQel:
      return 4;
    case kGuardTurret: case kWall: case kTradingPost: case kGunTurret: case kRocketTurret: return 1;
    case kRefinery: case kHeavyFactory: case kHiTechFactory: case kRepairFacility: return 6;
    case kStarport: case kPalace: return 9;
    case kConcreteSlab: return -1;
    default: return 0;
  }
}

// Derived from fFootprint. For example, 6 gives three columns and two rows. The slab's -1 and the
// 0 for anything else both land in the default and give 0 x 0.
FootprintShape fFootprintShape(int code) {
  switch (fFootprint(code)) {
    case 1: return {1, 1};
    case 4: return {2, 2};
    case 6: return {3, 2};
    case 9: return {3, 3};
    default: return {};
  }
}

// Rejects codes outside kFirstUpgradeCode..kFirstUpgradeCode+kUpgradeCount-1 before indexing. Only
// an entry of exactly 1 counts as bought; any other value reads as false.
bool fHasUpgrade(const UpgradeFlags& upgrades, int code) {
  if (code < kFirstUpgradeCode || code >= kFirstUpgradeCode + kUpgradeCount) return false;
  return upgrades[code - kFirstUpgradeCode] == 1;
}
