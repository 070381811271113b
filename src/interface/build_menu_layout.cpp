// Build-menu icon layout and hit test.
#include "interface/build_menu_layout.h"

#include <cstdlib>

#include "interface/interface_state.h"
#include "interface/sidebar_areas.h"
#include "players/player.h"
#include "world/world_state.h"

namespace {

constexpr int kFirstIconY = 185;
constexpr int kColumnEndY = 353;  // a column runs while y stays above this
constexpr int kIconStepY = 28;
// The House of Qel shows no mode sign, so its columns start where other
// menus show theirs.
constexpr int kQelFirstIconY = kMenuModeSign.y;
constexpr int kColumnOffsets[] = {95, 60, 25};  // from the right edge of the screen

// The hi-tech factory's switches fill the left of its panel, so its two
// icons start in the last column.
int firstColumn(int building) { return building == kHiTechFactory ? 2 : 0; }
// The House of Qel offers up to 19 topics at once, one more than three
// columns of six hold; starting 18 pixels higher, its columns hold seven.
int firstRow(int building) { return building == kHouseOfQel ? kQelFirstIconY : kFirstIconY; }

}  // namespace

yUnit* fShownMenuBuilding(const yPlayer& p) {
  if (gMenuMode < 1) return nullptr;
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();)
    if (u->category == kBuilding && u->Index == gMenuBuilding && u->ID > 0 && u->Buildtimer == 0 &&
        u->owner == p.ID)
      return u;
  return nullptr;
}

void fLayOutBuildMenu(const BuildMenu& menu) {
  int column = firstColumn(menu.building), y = firstRow(menu.building);
  for (int slot = 0; slot < menu.size(); ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    menu.x[s] = menu.y[s] = 0;
    if (menu.slots[s] != 1 || column >= 3) continue;
    menu.x[s] = gScreenWidth - kColumnOffsets[column];
    menu.y[s] = y;
    y += kIconStepY;
    if (y >= kColumnEndY) {
      ++column;
      y = firstRow(menu.building);
    }
  }
}

BuildMenu fShownBuildMenu(yPlayer& p) {
  if (!fShownMenuBuilding(p)) return {};
  BuildMenu menu = fBuildMenuOf(p, gMenuBuilding);
  fLayOutBuildMenu(menu);
  return menu;
}

int fMenuSlotAt(const BuildMenu& menu, int x, int y) {
  for (int slot = 0; slot < menu.size(); ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    if (menu.slots[s] != 1 || (menu.x[s] == 0 && menu.y[s] == 0)) continue;
    if (std::abs(x - menu.x[s]) <= kMenuIconHalfWidth && std::abs(y - menu.y[s]) <= kMenuIconHalfHeight) return slot;
  }
  return -1;
}
