// The unit catalogue: the tables keyed by item code (names, prices, build
// times, information texts, flag offsets; units/codes.h names the codes),
// the tech levels of the build menus, and building footprints.
//
// Codes arrive from peers and map files, so every accessor below checks its
// argument and answers empty/0 for a code outside the tables. Index the
// r-tables directly only with a code that fValidItemCode accepted.
#pragma once
#include <array>
#include <string>

#include "units/codes.h"

inline constexpr int kItemCodeCount = 310;
inline constexpr int kTechSlotCount = 100;

// A player's bought upgrades: entry code - 70 is 1 once upgrade `code` is bought.
using UpgradeFlags = std::array<int, kUpgradeCount>;
// The lowest tech-level setting at which each slot of a build menu is
// offered; 0 = always.
using TechTable = std::array<int, kTechSlotCount>;

template <typename T>
using ItemTable = std::array<T, kItemCodeCount>;

extern ItemTable<std::string> rItemName;   // short name of menus and the information panel
extern ItemTable<int> rItemCost;           // below 120: price per build-time unit; above: whole price
extern ItemTable<int> rItemTime;           // build time in production units
extern ItemTable<std::string> rItemPower;  // buildings: power demand text
extern ItemTable<std::string> rItemRole;   // buildings: one-line role text
extern ItemTable<int> rItemFlagX, rItemFlagY;    // buildings: first flag offset (none when y is 0)
extern ItemTable<int> rItemFlag2X, rItemFlag2Y;  // buildings: second flag offset (none when y is 0)

extern TechTable rTechConyard, rTechBarracks, rTechWOR, rTechLVF, rTechHVF, rTechHTF, rTechStarport, rTechQel,
    rTechPalace;

// Fills every table above. Start-up calls it once; a second call rewrites
// the same values.
void fFillCatalogue();

bool fValidItemCode(int code);

// Safe reads of the tables: "" or 0 for a code outside 0..309.
const std::string& fItemName(int code);
int fItemCost(int code);
int fItemTime(int code);
const std::string& fItemPower(int code);
const std::string& fItemRole(int code);

struct FlagOffset {
  int x = 0, y = 0;
  bool shown() const { return y != 0; }
};
// A building's first (which 1) or second (which 2) flag; none for a bad code.
FlagOffset fItemFlag(int code, int which);

// The tech level of a menu slot; 0 (always offered) for a slot outside 0..99.
int fTechLevel(const TechTable& table, int slot);

// Cells a building covers: 1 (1x1), 4 (2x2), 6 (3x2: three columns, two
// rows), 9 (3x3); -1 for the concrete slab; 0 for anything else.
int fFootprint(int code);

// The footprint as a rectangle whose top-left cell is the building's own;
// 0 x 0 for the slab and for anything that is not a building.
struct FootprintShape {
  int columns = 0, rows = 0;
};
FootprintShape fFootprintShape(int code);

// True when `code` (70..99) is bought; false for any other code.
bool fHasUpgrade(const UpgradeFlags& upgrades, int code);
