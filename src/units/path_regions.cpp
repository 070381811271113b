// Region labels over the cells as the path finder sees them far from the
// searching unit, and the proof of a "no route" answer from them.
//
// Why far: fBlocked blocks more near the unit (within 1.5 cells) than far
// from it, never less, so every cell on a route the search could find is
// open under the far test. A labelling with the far test therefore joins at
// least every pair of cells the search could join.
//
// The proof: a route from the start s to the target t would have to cross
// from outside t's region R into it, through a cell of R's border (the
// cells not in R next to one of R's cells, all closed when R was labelled).
// If every border cell but s is still closed now, and no open neighbour of s
// lies in R, no such route exists. The same holds for the regions of s's
// open neighbours; the smaller border of the two is read.
#include "units/path_regions.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "players/player.h"
#include "units/codes.h"
#include "units/path_cells.h"
#include "units/path_finder.h"
#include "world/world_state.h"

bool gPathRegionsOn = true;
bool gAltGenDedupe = true;

namespace {

constexpr int kCells = kGridSize * kGridSize;
constexpr int kMaxLabellings = 48;
// A labelling the ground has changed under is redone at its next use, but
// not more often than this (a disproved answer asks for it the next cycle).
// Ten seconds of game: in a crowded battle the ground changes every cycle,
// relabelling the whole map for each kind of search was the dearest step
// of the cycle, and stale labels cost only the few proofs they cannot make.
constexpr int kRelabelCycles = 300;

int cellIndex(int x, int y) { return x * kGridSize + y; }

struct Key {
  const yPlayer* player;  // CurrentPlayer: only compared, never read through
  int foot, faction, attacking, friendly;
  bool operator==(const Key&) const = default;
};

Key keyOf(const yPlayer* player, int category, int faction, int attacking, int friendly) {
  // fBlocked tells only foot soldiers from the rest, and reads the faction
  // only for enemy cells (attacking) and own docks (friendly).
  const bool factionMatters = attacking == 1 || friendly == 1;
  return {player, category == kFoot ? 1 : 0, factionMatters ? faction : -1, attacking == 1 ? 1 : 0,
          friendly == 1 ? 1 : 0};
}

struct Labelling {
  Key key{};
  int mapWidth = 0, mapHeight = 0;
  std::uint32_t epoch = 0;
  int cycle = 0;
  bool suspect = false;  // an answer was disproved: labels are out of date
  long lastUse = 0;
  std::vector<std::int32_t> region = std::vector<std::int32_t>(kCells, 0);  // 0: closed
  std::vector<std::int32_t> borderStart;  // region r's border: border[borderStart[r] .. borderStart[r + 1])
  std::vector<std::int32_t> border;
};

std::vector<std::unique_ptr<Labelling>> gLabellings;
long gUseCounter = 0;
PathRegionStats gStats;

// The far blocking test of the current player's view: exactly fBlocked.
struct FarTest {
  int category, faction, attacking, friendly;
  bool open(int x, int y) const { return fBlocked(x, y, category, faction, attacking, 2.0f, friendly) == 0; }
};

void relabel(Labelling& l, const FarTest& test) {
  ++gStats.relabels;
  l.mapWidth = gMapWidth;
  l.mapHeight = gMapHeight;
  l.epoch = gPassEpoch;
  l.cycle = gCycle;
  l.suspect = false;
  std::fill(l.region.begin(), l.region.end(), 0);
  l.borderStart.assign(2, 0);  // region 0 has no border; regions count from 1
  l.border.clear();
  const int w = std::min(gMapWidth, kGridSize - 2), h = std::min(gMapHeight, kGridSize - 2);
  static std::uint8_t open[kCells];
  static std::int32_t seen[kCells];  // the last region that recorded a cell in its border
  static std::int32_t queue[kCells];
  std::fill(std::begin(open), std::end(open), 0);
  std::fill(std::begin(seen), std::end(seen), 0);
  for (int x = 1; x <= w; ++x)
    for (int y = 1; y <= h; ++y) open[cellIndex(x, y)] = test.open(x, y) ? 1 : 0;
  int regions = 0;
  for (int x = 1; x <= w; ++x)
    for (int y = 1; y <= h; ++y) {
      const int first = cellIndex(x, y);
      if (!open[first] || l.region[first] != 0) continue;
      const int r = ++regions;
      l.region[first] = r;
      int head = 0, tail = 0;
      queue[tail++] = first;
      while (head < tail) {
        const int c = queue[head++];
        const int cx = c / kGridSize, cy = c % kGridSize;
        for (int i = -1; i <= 1; ++i)
          for (int j = -1; j <= 1; ++j) {
            const int nx = cx + i, ny = cy + j;
            if ((i == 0 && j == 0) || nx < 1 || ny < 1 || nx > w || ny > h) continue;
            const int n = cellIndex(nx, ny);
            if (open[n]) {
              if (l.region[n] == 0) {
                l.region[n] = r;
                queue[tail++] = n;
              }
            } else if (seen[n] != r) {
              seen[n] = r;
              l.border.push_back(n);
            }
          }
      }
      l.borderStart.push_back(static_cast<std::int32_t>(l.border.size()));
    }
}

bool upToDate(const Labelling& l) {
  if (l.mapWidth != gMapWidth || l.mapHeight != gMapHeight) return false;
  if (l.cycle == gCycle) return true;
  if (l.suspect) return false;
  const bool cyclesPassed = gCycle < l.cycle || gCycle - l.cycle >= kRelabelCycles;
  return l.epoch == gPassEpoch || !cyclesPassed;
}

Labelling& labellingFor(const Key& key, const FarTest& test) {
  ++gUseCounter;
  for (auto& l : gLabellings)
    if (l->key == key) {
      l->lastUse = gUseCounter;
      if (!upToDate(*l)) relabel(*l, test);
      return *l;
    }
  if (gLabellings.size() >= kMaxLabellings) {
    auto oldest = std::min_element(gLabellings.begin(), gLabellings.end(),
                                   [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
    gLabellings.erase(oldest);
  }
  gLabellings.push_back(std::make_unique<Labelling>());
  Labelling& l = *gLabellings.back();
  l.key = key;
  l.lastUse = gUseCounter;
  relabel(l, test);
  return l;
}

bool onMap(int x, int y) { return x >= 1 && y >= 1 && x <= gMapWidth && y <= gMapHeight; }

}  // namespace

PathRegionStats& fPathRegionStats() { return gStats; }

void fPathRegionsForget() { gLabellings.clear(); }

int fPathRegionOf(int cx, int cy, int category, int faction, int attacking, int friendly) {
  const FarTest test{category, faction, attacking, friendly};
  Labelling& l = labellingFor(keyOf(CurrentPlayer, category, faction, attacking, friendly), test);
  relabel(l, test);
  return onMap(cx, cy) ? l.region[cellIndex(cx, cy)] : 0;
}

int fPathCertainlyNone(const PathQuery& q) {
  if (!gPathRegionsOn) return 0;
  const int sx = q.startX, sy = q.startY, tx = q.targetX, ty = q.targetY;
  // Off the map, at the target, or a target closed now: the search itself
  // answers at once.
  if (!onMap(sx, sy) || !onMap(tx, ty) || (sx == tx && sy == ty) || gMapWidth > kGridSize - 2 ||
      gMapHeight > kGridSize - 2)
    return 0;
  const FarTest test{q.category, q.faction, q.attacking, q.friendly};
  if (!test.open(tx, ty)) return 0;
  Labelling& l = labellingFor(keyOf(CurrentPlayer, q.category, q.faction, q.attacking, q.friendly), test);
  const int target = l.region[cellIndex(tx, ty)];
  if (target == 0) {  // closed when labelled, open now
    l.suspect = true;
    return 0;
  }
  // The regions of the start's open neighbours: the first step of any route.
  int startRegions[8];
  int count = 0;
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) {
      const int nx = sx + i, ny = sy + j;
      if ((i == 0 && j == 0) || !onMap(nx, ny) || !test.open(nx, ny)) continue;
      const int r = l.region[cellIndex(nx, ny)];
      if (r == target) return 0;  // the same region: the search decides
      if (r == 0) {
        l.suspect = true;
        return 0;
      }
      if (std::find(startRegions, startRegions + count, r) == startRegions + count) startRegions[count++] = r;
    }
  auto borderSize = [&](int r) { return l.borderStart[r + 1] - l.borderStart[r]; };
  long startBorder = 0;
  for (int k = 0; k < count; ++k) startBorder += borderSize(startRegions[k]);
  const int start = cellIndex(sx, sy);
  // Every border cell of the chosen regions but the start must still be closed.
  auto stillClosed = [&](int r) {
    for (int b = l.borderStart[r]; b < l.borderStart[r + 1]; ++b) {
      const int c = l.border[b];
      ++gStats.checkedCells;
      if (c != start && test.open(c / kGridSize, c % kGridSize)) return false;
    }
    return true;
  };
  bool proved = true;
  if (borderSize(target) <= startBorder) {
    proved = stillClosed(target);
  } else {
    for (int k = 0; k < count && proved; ++k) proved = stillClosed(startRegions[k]);
  }
  if (!proved) {
    l.suspect = true;
    return 0;
  }
  ++gStats.provedNone;
  return 1;
}
