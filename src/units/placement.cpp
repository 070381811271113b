// Placement: every footprint cell explored bare rock, free of buildings,
// units and rubble, within the map; for a player's own placing, near one of
// the player's finished buildings.
#include "units/placement.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "players/player.h"
#include "units/codes.h"
#include "units/unit_catalogue.h"
#include "world/grid.h"
#include "world/world_state.h"

namespace {

constexpr int kSlabFootprint = -1;
constexpr int kPowerReachUpgrade = 87;  // microwave power triples the reach

struct Shape {
  int columns, rows;
  int reachX, reachY;  // half-width and half-height of the closeness rule, cells
  int refX, refY;      // where distances are measured from, relative to (cx, cy)
};

bool shapeOf(int footprint, Shape& s) {
  switch (footprint) {
    case 1: s = {1, 1, 2, 2, 0, 0}; return true;
    case 4: s = {2, 2, 3, 3, 1, 1}; return true;
    case 6: s = {3, 2, 4, 3, 2, 1}; return true;
    case 9: s = {3, 3, 4, 4, 2, 2}; return true;
    case kSlabFootprint: s = {1, 1, 6, 6, 0, 0}; return true;
    default: return false;
  }
}

bool cellTakes(const yPlayer& p, int footprint, int x, int y) {
  if (rTerrain[x][y] != kTerrainRock || rBuildingID[x][y] != 0 || rUnitClass[x][y] != 0) return false;
  if (p.rTileExplored[x][y] != 1) return false;
  // Rubble keeps everything off; a slab keeps only another slab off.
  return footprint == kSlabFootprint ? rSlab[x][y] == 0 : rSlab[x][y] < 2;
}

bool ownFinishedBuilding(const yPlayer& p, int x, int y) {
  return rBuildingID[x][y] >= 1 && rBuilt[x][y] != 0 && rCellFaction[x][y] == p.Faction &&
         rBuildingCode[x][y] != kTradingPost + kBuildingCellCodeOffset;
}

// The cells around a refinery's docks (its right-hand column, both cells
// enterable) that are not the refinery's own, by offset from its top-left
// cell: harvesters leave and reach the docks through them.
constexpr int kDockFront[][2] = {{1, -1}, {2, -1}, {3, -1}, {3, 0}, {3, 1}, {1, 2}, {2, 2}, {3, 2}};

bool onMap(int x, int y) { return x >= 1 && y >= 1 && x <= gMapWidth && y <= gMapHeight; }

// The dock fronts of every refinery on the map, standing or going up.
class DockFronts {
 public:
  DockFronts() {
    for (ListWalk<yUnit> walk(BuildingList); yUnit* b = walk.next();) {
      if (b->Index != kRefinery) continue;
      for (const auto& o : kDockFront) {
        const int x = fCellOf(b->XCell) + o[0], y = fCellOf(b->YCell) + o[1];
        if (onMap(x, y)) front_[x][y] = true;
      }
    }
  }
  bool covers(int cx, int cy, const Shape& s) const {
    for (int x = cx; x < cx + s.columns; ++x)
      for (int y = cy; y < cy + s.rows; ++y)
        if (front_[x][y]) return true;
    return false;
  }

 private:
  bool front_[kGridSize][kGridSize] = {};
};

// Whether a refinery with its top-left cell at (cx, cy) would have a way to
// its docks: no building in front of them, and ground a vehicle drives on.
bool dockFrontOpen(int cx, int cy) {
  bool drivable = false;
  for (const auto& o : kDockFront) {
    const int x = cx + o[0], y = cy + o[1];
    if (!onMap(x, y)) continue;
    if (rBuildingID[x][y] != 0) return false;
    drivable |= rTerrain[x][y] != kTerrainCrag && rTerrain[x][y] != kTerrainTreacherous;
  }
  return drivable;
}

}  // namespace

int fCanPlace(const yPlayer& p, int footprint, int cx, int cy, int siteOnly) {
  Shape s{};
  if (!shapeOf(footprint, s)) return 0;
  if (cx < 1 || cy < 1 || cx + s.columns - 1 > gMapWidth || cy + s.rows - 1 > gMapHeight) return 0;
  for (int x = cx; x < cx + s.columns; ++x)
    for (int y = cy; y < cy + s.rows; ++y)
      if (!cellTakes(p, footprint, x, y)) return 0;
  if (siteOnly == 1) return 1;
  const int scale = fHasUpgrade(p.Upgrades, kPowerReachUpgrade) ? 3 : 1;
  const int w = s.reachX * scale, v = s.reachY * scale;
  const int rx = cx + s.refX, ry = cy + s.refY;
  for (int i = std::max(1, cx - w); i <= std::min(gMapWidth, cx + w); ++i)
    for (int j = std::max(1, cy - v); j <= std::min(gMapHeight, cy + v); ++j)
      if (ownFinishedBuilding(p, i, j) && std::hypot(rx - i, ry - j) - 0.5 <= w) return 1;
  return 0;
}

SitePoint fFindSite(const yPlayer& p, int x, int y, int footprint, int radius, int building) {
  constexpr int kQuadrants[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  Shape shape{};
  if (!shapeOf(footprint, shape)) return {};
  const auto fronts = std::make_unique<DockFronts>();
  SitePoint best;
  long long bestSquare = -1;
  for (int dx = 0; dx <= radius; dx += kTileSize)
    for (int dy = 0; dy <= radius; dy += kTileSize) {
      const long long square = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
      if (square > static_cast<long long>(radius) * radius || (bestSquare >= 0 && square >= bestSquare)) continue;
      for (const auto& q : kQuadrants) {
        const int px = x + q[0] * dx, py = y + q[1] * dy;
        // A point left of or above the map has no cell; fCanPlace refuses cell 0.
        if (px < kTileSize || py < kTileSize) continue;
        const int cx = fCellOf(px), cy = fCellOf(py);
        if (fCanPlace(p, footprint, cx, cy, 1) <= 0 || fronts->covers(cx, cy, shape)) continue;
        if (building == kRefinery && !dockFrontOpen(cx, cy)) continue;
        best = {fPixelOf(cx), fPixelOf(cy)};
        bestSquare = square;
        break;  // the other quadrants are no nearer
      }
    }
  return best;
}
