// The host's buffers of ground changes for its clients.
#include "world/cell_changes.h"

#include "net/net_pack.h"
#include "world/grid.h"
#include "world/world_state.h"

// While hosting, records only ever append, so the reader must split them the same way: a cell is
// seven ZInt values (x, y, terrain, tile, spice, slab, built), a new mass four (X, Y, sprite, ttl)
// and a blown mass two (X, Y).
std::string gOutCells, gOutNewMasses, gOutBlownMasses;

void fSyncCell(int x, int y) {
  // Off-grid cells return before the arrays are indexed.
  if (!gNetHost || !fInGrid(x, y)) return;
  for (int v : {x, y, int{rTerrain[x][y]}, int{rTile[x][y]}, int{rSpice[x][y]}, int{rSlab[x][y]}, int{rBuilt[x][y]}})
    gOutCells += TNetPack::ZInt(v);
}

void fRecordNewMass(int X, int Y, int sprite, int ttl) {
  if (!gNetHost) return;
  for (int v : {X, Y, sprite, ttl}) gOutNewMasses += TNetPack::ZInt(v);
}

void fRecordBlownMass(int X, int Y) {
  if (gNetHost) gOutBlownMasses += TNetPack::ZInt(X) + TNetPack::ZInt(Y);
}
