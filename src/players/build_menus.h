// The build menus: which slots a player's completed buildings offer, by
// house, upgrades, alliances and the game's tech level, and which item
// each slot of each menu holds. The upkeep pass rebuilds the menus every
// cycle from scratch.
#pragma once
#include <span>

struct yPlayer;
struct yUnit;

// One building's menu in a player's record: availability per slot (1 = may
// be chosen now), each slot's icon position on screen (laid out by the
// sidebar, 0 while not shown) and the item code each slot holds.
struct BuildMenu {
  int building = -1;  // class code of the building that shows it
  std::span<int> slots, x, y;
  std::span<const int> items;
  bool empty() const { return slots.empty(); }
  int size() const { return static_cast<int>(slots.size()); }
  // The item of a slot, -1 outside the menu.
  int item(int slot) const { return slot >= 0 && slot < size() ? items[static_cast<std::size_t>(slot)] : -1; }
  bool offered(int slot) const { return slot >= 0 && slot < size() && slots[static_cast<std::size_t>(slot)] == 1; }
};
// The menu a building of class `building` shows; empty for buildings
// without one (and for any code that is not a building's).
BuildMenu fBuildMenuOf(yPlayer& p, int building);

// Clears every menu the upkeep rebuilds. The trading post's mercenary
// offers are made every 900 cycles and cleared by their own code.
void fClearBuildMenus(yPlayer& p);
// The slots one completed building adds to its player's menus.
void fOfferBuildingMenu(yPlayer& p, const yUnit& building);
// Below the top tech level, clears the slots the game's tech level bars.
void fClearBarredByTechLevel(yPlayer& p);
// The menus made again now, as the next upkeep pass will make them from the
// completed buildings (so a purchase shows its item at once).
void fRebuildBuildMenus(yPlayer& p);
// Whether the player's menus offer `code` now (any code; false when no
// menu holds it).
bool fOnOffer(const yPlayer& p, int code);
