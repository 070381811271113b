// Movement codes, blocking test and free-cell search.
#include "units/path_cells.h"

#include <algorithm>

#include "players/player.h"
#include "world/grid.h"
#include "world/world_state.h"

int gScatterX = 0, gScatterY = 0;

namespace {

int footSoldiers(int cx, int cy) { return rFootSlot[cx][cy][0] + rFootSlot[cx][cy][1] + rFootSlot[cx][cy][2]; }

bool onMap(int cx, int cy) { return cx >= 1 && cy >= 1 && cx <= gMapWidth && cy <= gMapHeight; }

// The current player's view of the map: unexplored ground counts as open.
bool exploredByCurrent(int cx, int cy) { return !CurrentPlayer || CurrentPlayer->rTileExplored[cx][cy] == 1; }

// What a far-away planner makes of a movement code: codes of one class
// block the same searches (0, 1, 13, 14 block none; 11 and 12 vehicles;
// 15 all but friendly owners; 100 all but attackers of an enemy cell).
int passClass(int code) {
  switch (code) {
    case 11: return 1;
    case 12: return 2;
    case 15: return 3;
    case kPathBlocked: return 4;
    default: return 0;
  }
}
// The owner of each cell when its code was last computed.
std::uint8_t rCostFaction[kGridSize][kGridSize];

}  // namespace

void fCellCost(int cx, int cy) {
  if (!fInGrid(cx, cy)) return;
  const bool passing = rTransit[cx][cy] == 1;
  const int feet = footSoldiers(cx, cy);
  std::uint8_t code;
  if (cx == 0 || cy == 0 || cx == gMapWidth + 1 || cy == gMapHeight + 1 || rTerrain[cx][cy] == kTerrainTreacherous) {
    code = kPathBlocked;
  } else if (rTerrain[cx][cy] == kTerrainCrag) {
    code = feet == 3 ? (passing ? 12 : kPathBlocked) : 11;
  } else {
    if (rBuildingID[cx][cy] < 1) code = rTerrain[cx][cy] == kTerrainRock ? 1 : 0;
    else code = rEnterable[cx][cy] == 1 ? 15 : kPathBlocked;
    if (feet == 3) code = passing ? 13 : kPathBlocked;
    else if (feet > 0) code = passing ? 14 : 11;
    else if (rUnitClass[cx][cy] > 0) code = passing ? 13 : kPathBlocked;
  }
  if (passClass(rPathCost[cx][cy]) != passClass(code) || rCostFaction[cx][cy] != rCellFaction[cx][cy])
    fPassabilityChanged();
  rCostFaction[cx][cy] = rCellFaction[cx][cy];
  rPathCost[cx][cy] = code;
}

int fBlocked(int cx, int cy, int category, int faction, int attacking, float distance, int friendly) {
  if (!onMap(cx, cy)) return 1;
  if (!exploredByCurrent(cx, cy)) return 0;  // units plan through unexplored ground
  const int c = rPathCost[cx][cy];
  const int cellOwner = rCellFaction[cx][cy];
  const bool enemyCell = attacking == 1 && cellOwner != faction && cellOwner != kNoFaction;
  if (c == 15 && !(cellOwner == faction && friendly == 1)) return 1;
  if (category == kFoot) {
    if (distance > 1.5f) {
      if (c == kPathBlocked && !enemyCell) return 1;
    } else if (c == 13 || c == 12 || c == kPathBlocked) {
      return 1;
    }
  } else {
    if (c == 12 || c == 11) return 1;
    if (distance > 1.5f) {
      if (c == kPathBlocked && !enemyCell) return 1;
    } else if (c == 13 || c == 14 || c == kPathBlocked) {
      return 1;
    }
  }
  if (CurrentPlayer && fHasUpgrade(CurrentPlayer->Upgrades, 85) && rBloom[cx][cy] == 1) return 1;
  return 0;
}

namespace {

bool refused(int x, int y, int exceptID, int category, int friendly, int avoidDeliveries) {
  yPlayer* p = CurrentPlayer;
  if (exceptID > 0) {
    if (p && p->rTileExplored[x][y] == 0) return true;
    if (p)
      for (ListWalk<yUnit> walk(p->ListUnitFlyer); yUnit* u = walk.next();)
        if (u->ID != exceptID && u->MoveTargetX / 16 == x && u->MoveTargetY / 16 == y) return true;
  }
  if (avoidDeliveries > 0 && p)
    for (ListWalk<yQueue> walk(p->ListQueue); yQueue* q = walk.next();)
      if (q->XCell == fPixelOf(x) && q->YCell == fPixelOf(y)) return true;
  return fBlocked(x, y, category, p ? p->Faction : kNoFaction, 0, 0, friendly) == 1;
}

}  // namespace

int fScatter(int cx, int cy, int exceptID, int category, int friendly, int avoidDeliveries) {
  // Once a ring lies wholly outside the map every cell has been tried.
  const int lastRing = std::max({cx - 1, gMapWidth - cx, cy - 1, gMapHeight - cy, 0});
  for (int r = 0; r <= lastRing; ++r) {
    auto tryCell = [&](int x, int y) {
      if (!onMap(x, y) || refused(x, y, exceptID, category, friendly, avoidDeliveries)) return false;
      gScatterX = fPixelOf(x);
      gScatterY = fPixelOf(y);
      return true;
    };
    for (int k = -r; k <= r; ++k)
      if (tryCell(cx - r, cy + k)) return 1;
    for (int k = -r; k <= r; ++k)
      if (tryCell(cx + r, cy + k)) return 1;
    for (int k = -r; k <= r; ++k)
      if (tryCell(cx + k, cy - r)) return 1;
    for (int k = -r; k <= r; ++k)
      if (tryCell(cx + k, cy + r)) return 1;
  }
  return 0;
}
