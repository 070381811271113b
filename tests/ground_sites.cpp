/*
 * Tells rock and sand apart by colour in a screenshot and finds the nearest block of cells that
 * looks like the wanted ground. The search walks square rings outward from a centre cell and skips
 * blocks near the map's edge or over taken blocks. blockIs checks each remaining block through the
 * dump's cell-to-screen mapping, and clearOfUnits checks it for units; the first block that passes
 * both is returned.
 */
#include "ground_sites.h"

#include <algorithm>
#include <cstdlib>

bool fRockPixel(std::uint32_t c) {
  const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  // Rock is a middle grey, with channels within 25 of each other: 0x808080 passes, and 0xC8C8C8
  // fails because red reaches 200.
  return r > 50 && r < 200 && std::abs(r - g) < 25 && std::abs(g - b) < 25;
}

bool fSandPixel(std::uint32_t c) {
  const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  // Sand is bright, with red at least 61 above blue.
  return r > 150 && r - b > 60 && g > 100;
}

namespace {

// Whether the inner pixels of every cell of a columns x rows block from
// (cx, cy) look like the ground wanted (in the map view).
bool blockIs(const Played& run, int cx, int cy, int columns, int rows, bool (*ground)(std::uint32_t)) {
  const UnitDump& d = run.dump;
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      // Each cell is sampled over a 12 x 12 square around its centre pixel.
      const int x0 = d.cellScreenX(cx + i) - 6, y0 = d.cellScreenY(cy + j) - 6;
      // A sample above row 66, within 133 columns of the right edge, or past the bottom fails the
      // whole block.
      if (x0 < 0 || y0 < 66 || x0 + 12 >= run.shot.width - 133 || y0 + 12 >= run.shot.height) return false;
      int hits = 0;
      for (int x = x0; x < x0 + 12; ++x)
        for (int y = y0; y < y0 + 12; ++y) hits += ground(run.shot.at(x, y));
      // At least 140 of the 144 sampled pixels must match.
      if (hits < 140) return false;
    }
  return true;
}

bool clearOfUnits(const UnitDump& d, int cx, int cy, int columns, int rows, int margin) {
  for (const DumpedUnit& u : d.units)
    if (u.cellX >= cx - margin && u.cellX < cx + columns + margin && u.cellY >= cy - margin &&
        u.cellY < cy + rows + margin)
      return false;
  return true;
}

}  // namespace

std::optional<Cell> fGroundSiteNear(const Played& start, Cell centre, int reach, int columns, int rows,
                                    bool (*ground)(std::uint32_t), const std::vector<Block>& taken, int mapCells) {
  for (int ring = 0; ring <= reach; ++ring)
    for (int dx = -ring; dx <= ring; ++dx)
      for (int dy = -ring; dy <= ring; ++dy) {
        // Only offsets on the ring's border are tried: ring 0 is the centre itself and ring 1
        // gives its 8 neighbours.
        if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
        const Block b{{centre.x + dx, centre.y + dy}, columns, rows};
        // Blocks must keep two cells from every map edge; on 64 cells, a block ends at cell 62 at
        // most.
        if (b.at.x < 2 || b.at.y < 2 || b.at.x + columns > mapCells - 2 || b.at.y + rows > mapCells - 2) continue;
        if (std::any_of(taken.begin(), taken.end(), [&](const Block& t) { return t.overlaps(b); })) continue;
        if (blockIs(start, b.at.x, b.at.y, columns, rows, ground) &&
            clearOfUnits(start.dump, b.at.x, b.at.y, columns, rows, 1))
          return b.at;
      }
  return std::nullopt;
}
