// The unit dump of --dump-units.
#include "app/unit_dump.h"

#include <cstdint>

#include "interface/build_menu_layout.h"
#include "players/player.h"
#include "players/production_queue.h"
#include "units/unit.h"
#include "world/grid.h"
#include "world/world_state.h"

// Writes one record per line in a fixed order, ending with a single checksum of the ground layers.
void fDumpUnits(std::FILE* out) {
  std::fprintf(out, "camera %.2f %.2f %.4f %.2f %.2f\n", gCameraX, gCameraY, gZoom, gViewOriginX, gViewOriginY);
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    std::fprintf(out, "side %d %d %d %d %d %d %d %d %d %d\n", p->ID, static_cast<int>(p->Spice), p->PowerMade,
                 p->PowerDrain, p->ListQueue.count(), p->Faction, p->Red, p->Green, p->Blue, p->Human);
  if (yPlayer* local = fPlayerByID(LocalPlayerID)) {
    const BuildMenu menu = fShownBuildMenu(*local);
    // fShownBuildMenu has already laid the icons out, and a slot left at y 0 is not placed
    // (unavailable or past the third column), so only icons the sidebar shows are listed.
    for (int slot = 0; slot < menu.size(); ++slot)
      if (menu.offered(slot) && menu.y[static_cast<std::size_t>(slot)] != 0)
        std::fprintf(out, "icon %d %d %d\n", menu.item(slot), menu.x[static_cast<std::size_t>(slot)],
                     menu.y[static_cast<std::size_t>(slot)]);
  }
  for (ListWalk<yQueue> walk(QueueList); yQueue* q = walk.next();)
    std::fprintf(out, "queue %d %d %d %d %d\n", q->Owner, q->Index, q->X, q->Y, q->Timer);
  for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();)
    std::fprintf(out, "unit %d %d %d %.2f %.2f %d %d %d %d %d %d\n", u->ID, u->owner, u->Index, u->XLoc, u->YLoc,
                 fCellOf(u->XCell), fCellOf(u->YCell), u->Selected, u->Order, u->Buildtimer, u->currentstrength);
  // The ground in one number: peers of a network game compare it.
  std::uint32_t ground = 2166136261u;
  // Uses the FNV-1a constants, but each whole int is XORed in at once rather than byte by byte,
  // and negative values wrap on the unsigned cast.
  auto mix = [&ground](int v) { ground = (ground ^ static_cast<std::uint32_t>(v)) * 16777619u; };
  // Bounds 0 and width+1 take in the ring around the map. The x, y, layer order is fixed, because
  // reordering changes the sum.
  for (int x = 0; x <= gMapWidth + 1; ++x)
    for (int y = 0; y <= gMapHeight + 1; ++y)
      for (int v : {int{rTerrain[x][y]}, int{rTile[x][y]}, int{rSpice[x][y]}, int{rSlab[x][y]}, int{rBuilt[x][y]}}) mix(v);
  std::fprintf(out, "cells %u\n", ground);
}
