// The build menus: which slots a player's completed buildings offer, by
// house, upgrades, alliances and the game's tech level, and which item
// each slot of each menu holds. The upkeep pass rebuilds the menus every
// cycle from scratch.
#pragma once

struct yPlayer;
struct yUnit;

// Clears every menu the upkeep rebuilds. The trading post's mercenary
// offers are made every 900 cycles and cleared by their own code.
void fClearBuildMenus(yPlayer& p);
// The slots one completed building adds to its player's menus.
void fOfferBuildingMenu(yPlayer& p, const yUnit& building);
// Below the top tech level, clears the slots the game's tech level bars.
void fClearBarredByTechLevel(yPlayer& p);
// Whether the player's menus offer `code` now (any code; false when no
// menu holds it).
bool fOnOffer(const yPlayer& p, int code);
