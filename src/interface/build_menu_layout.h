// Where the icons of the shown build menu sit in the sidebar. The layout is
// made every frame before any click is read, drawn or not, so a click hits
// exactly the icon the sidebar shows there.
#pragma once
#include "players/build_menus.h"

struct yPlayer;
struct yUnit;

// A menu icon is 32 x 24; a click within this distance of its centre hits.
inline constexpr int kMenuIconHalfWidth = 16, kMenuIconHalfHeight = 12;

// The building whose menu the sidebar shows: the first selected building
// of class gMenuBuilding, complete and owned by `p`; null when none (or
// while no menu is open).
yUnit* fShownMenuBuilding(const yPlayer& p);
// Lays out the available icons of `menu` in columns 28 pixels apart from y
// 185 (167 for the House of Qel, whose columns hold seven), columns at x
// W - 95, W - 60, W - 25; unavailable slots, and any beyond the third
// column, get position 0 and take no clicks.
void fLayOutBuildMenu(const BuildMenu& menu);
// The menu of the shown building with its layout made; empty when none.
BuildMenu fShownBuildMenu(yPlayer& p);
// The offered slot whose icon the point hits, or -1.
int fMenuSlotAt(const BuildMenu& menu, int x, int y);
