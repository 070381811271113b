// The unit dump of --dump-units.
#include "app/unit_dump.h"

#include "interface/build_menu_layout.h"
#include "players/player.h"
#include "units/unit.h"
#include "world/grid.h"
#include "world/world_state.h"

void fDumpUnits(std::FILE* out) {
  std::fprintf(out, "camera %.2f %.2f %.4f %.2f %.2f\n", gCameraX, gCameraY, gZoom, gViewOriginX, gViewOriginY);
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    std::fprintf(out, "side %d %d %d %d %d %d %d %d %d\n", p->ID, static_cast<int>(p->Spice), p->PowerMade,
                 p->PowerDrain, p->ListQueue.count(), p->Faction, p->Red, p->Green, p->Blue);
  if (yPlayer* local = fPlayerByID(LocalPlayerID)) {
    const BuildMenu menu = fShownBuildMenu(*local);
    for (int slot = 0; slot < menu.size(); ++slot)
      if (menu.offered(slot) && menu.y[static_cast<std::size_t>(slot)] != 0)
        std::fprintf(out, "icon %d %d %d\n", menu.item(slot), menu.x[static_cast<std::size_t>(slot)],
                     menu.y[static_cast<std::size_t>(slot)]);
  }
  for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();)
    std::fprintf(out, "unit %d %d %d %.2f %.2f %d %d %d %d %d\n", u->ID, u->owner, u->Index, u->XLoc, u->YLoc,
                 fCellOf(u->XCell), fCellOf(u->YCell), u->Selected, u->Order, u->Buildtimer);
}
