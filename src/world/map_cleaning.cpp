// Cleaning passes over the terrain grid.
#include "world/map_cleaning.h"

#include <cstdint>

#include "world/game_options.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// kKeep in a frame table leaves the cell's current tile untouched.
constexpr int kKeep = -1;

// Tile frames by neighbour pattern, indexed W * 8 + E * 4 + N * 2 + S
// (1 = that neighbour matches).
constexpr int kDuneTiles[16] = {kKeep, 21, 17, 30, 19, 20, 18, kKeep, 23, 22, 24, kKeep, kKeep, kKeep, kKeep, kKeep};
// This has the same layout as kDuneTiles with every frame 64 higher (21 becomes 85).
constexpr int kTreacherousTiles[16] = {kKeep, 85, 81, 94, 83, 84, 82, kKeep,
                                       87,    86, 88, kKeep, kKeep, kKeep, kKeep, kKeep};
// The rock and crag tables give a frame for every pattern except all four neighbours matching
// (15), where the tile is kept. Each crag frame is the rock frame plus 16.
constexpr int kRockTiles[16] = {47, 41, 43, 45, 44, 40, 38, 39, 42, 34, 36, 35, 46, 33, 37, kKeep};
constexpr int kCragTiles[16] = {63, 57, 59, 61, 60, 56, 54, 55, 58, 50, 52, 51, 62, 49, 53, kKeep};

// Bits are W=8, E=4, N=2, S=1. If west and south match and east and north do not, the pattern is 8
// + 1 = 9. Callers pass x and y from 1 up to at most 128, so the neighbours read stay within
// 0..129.
int pattern(int x, int y, bool (*matches)(int x, int y)) {
  return (matches(x - 1, y) << 3) | (matches(x + 1, y) << 2) | (matches(x, y - 1) << 1) | matches(x, y + 1);
}

bool isSand(int x, int y) { return rTerrain[x][y] == kTerrainSand; }
bool isRock(int x, int y) { return rTerrain[x][y] == kTerrainRock; }
bool isRockOrCrag(int x, int y) { return rTerrain[x][y] == kTerrainRock || rTerrain[x][y] == kTerrainCrag; }
bool isCrag(int x, int y) { return rTerrain[x][y] == kTerrainCrag; }
bool hasSpice(int x, int y) { return rSpice[x][y] > 0; }

void setTile(int x, int y, int frame) {
  if (frame != kKeep) rTile[x][y] = static_cast<std::uint8_t>(frame);
}

// Cells of another terrain are skipped, and the offset moves only a real frame, never kKeep. Dune
// example: if only the west neighbour is sand, the pattern is 8 and the frame is 23.
void tile(int x, int y, std::uint8_t terrain, bool (*matches)(int, int), const int (&frames)[16], int offset = 0) {
  if (rTerrain[x][y] != terrain) return;
  int frame = frames[pattern(x, y, matches)];
  setTile(x, y, frame == kKeep ? kKeep : frame + offset);
}

int orthogonalCount(int x, int y, bool (*test)(int, int)) {
  return test(x - 1, y) + test(x + 1, y) + test(x, y - 1) + test(x, y + 1);
}

template <class Test> bool anyAround(int x, int y, Test test) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if ((dx || dy) && test(x + dx, y + dy)) return true;
  return false;
}

// Frame 0 is the tile the generator gives plain sand.
void becomeSand(int x, int y) {
  rTerrain[x][y] = kTerrainSand;
  rTile[x][y] = 0;
}

void cleanCell(int pass, int x, int y) {
  switch (pass) {
    case 2: tile(x, y, kTerrainDunes, isSand, kDuneTiles); break;
    case 6: tile(x, y, kTerrainTreacherous, isSand, kTreacherousTiles); break;
    case 3: tile(x, y, kTerrainRock, isRock, kRockTiles); break;
    case 30: tile(x, y, kTerrainRock, isRockOrCrag, kRockTiles); break;
    // Crag with a tile above 63 takes frames 16 higher (65..79 instead of 49..63). The new frame
    // stays on the same side of 63, so repeated iterations keep each crag cell in its own group.
    case 4: tile(x, y, kTerrainCrag, isCrag, kCragTiles, rTile[x][y] > 63 ? 16 : 0); break;
    case 20:
    case 60: {
      std::uint8_t terrain = pass == 20 ? kTerrainDunes : kTerrainTreacherous;
      // A dune cell returns to sand if it has at least three sand neighbours or any rock
      // neighbour. Later cells in the same scan see it already turned, so each of the five
      // iterations can peel off another layer.
      if (rTerrain[x][y] == terrain && (orthogonalCount(x, y, isSand) >= 3 || orthogonalCount(x, y, isRock) >= 1))
        becomeSand(x, y);
      break;
    }
    case 40:
      if (rTerrain[x][y] != kTerrainCrag) break;
      // Crag with a tile above 63 reverts to sand beside dunes, rock or treacherous dunes. Other
      // crag becomes rock (tile 32) beside any cell with a code below rock. That includes the
      // ring's 0, so such crag at the map edge always turns to rock.
      if (rTile[x][y] > 63) {
        if (anyAround(x, y, [](int i, int j) {
              return rTerrain[i][j] == kTerrainDunes || rTerrain[i][j] == kTerrainRock ||
                     rTerrain[i][j] == kTerrainTreacherous;
            }))
          becomeSand(x, y);
      } else if (anyAround(x, y, [](int i, int j) { return rTerrain[i][j] < kTerrainRock; })) {
        rTerrain[x][y] = kTerrainRock;
        rTile[x][y] = 32;
      }
      break;
    case 5:
      // 4 - count == 3 means exactly one orthogonal neighbour holds spice, so a one-cell spur is
      // removed. A spice cell with no spice neighbours is left as it is.
      if (ySpice* spice = ySpice::At(fPixelOf(x), fPixelOf(y)))
        if (4 - orthogonalCount(x, y, hasSpice) == 3) spice->Remove();
      break;
    case 50:
      // Only cells whose eight neighbours all hold spice qualify, and then one in two becomes
      // heavy. Rand is drawn only after both tests pass.
      if (hasSpice(x, y) && !anyAround(x, y, [](int i, int j) { return !hasSpice(i, j); }) && Rand(1, 2) == 2)
        ySpice::CreateIt(fPixelOf(x), fPixelOf(y), fHeavySpiceAmount());
      break;
    case 51:
      // Every spice cell gets a freshly drawn normal amount, replacing what it held.
      if (hasSpice(x, y)) ySpice::CreateIt(fPixelOf(x), fPixelOf(y), fNormalSpiceAmount());
      break;
    default: break;
  }
}

}  // namespace

// Deep Desert raises the upper bound by SpiceStep: normal amounts go up to 500 instead of 350,
// heavy amounts up to 850 instead of 700.
int fNormalSpiceAmount() { return Rand(SpiceLow, SpiceMid + (gDeepDesert ? SpiceStep : 0)); }
int fHeavySpiceAmount() { return Rand(SpiceHeavy, SpiceHeavyMax + (gDeepDesert ? SpiceStep : 0)); }

void fCleanMap(int pass, int iterations) {
  // Clamping to 128 keeps the cells scanned and their neighbours at 0..129 inside the arrays.
  const int w = gMapWidth < kMaxMapSize ? gMapWidth : kMaxMapSize;
  const int h = gMapHeight < kMaxMapSize ? gMapHeight : kMaxMapSize;
  for (int i = 0; i < iterations; ++i)
    for (int x = 1; x <= w; ++x)
      for (int y = 1; y <= h; ++y) cleanCell(pass, x, y);
}

void fCleanMapSequence(std::initializer_list<CleanStep> steps) {
  for (const CleanStep& step : steps) fCleanMap(step.first, step.second);
}

void fCleanMapForSave() {
  // Pass 51 redraws every amount before pass 50 picks the heavy cores; in the other order, 51
  // would overwrite the heavy amounts.
  fCleanMapSequence({{40, 5}, {5, 1}, {30, 1}, {20, 5}, {60, 5}, {2, 1}, {6, 1}, {51, 1}, {50, 1}, {4, 5}});
}

void fCleanMapOnQuit() {
  // This is the save sequence without pass 51, so existing amounts stay, except the interior cells
  // that pass 50 may redraw as heavy.
  fCleanMapSequence({{40, 5}, {5, 1}, {30, 1}, {20, 5}, {60, 5}, {2, 1}, {6, 1}, {50, 1}, {4, 5}});
}
