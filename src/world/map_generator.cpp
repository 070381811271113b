// The random map generator. Every random draw below happens in a fixed
// place and order, and only when its condition holds: a network client
// rebuilds the host's map by running this with the host's seed.
#include "world/map_generator.h"

#include <algorithm>
#include <cstdio>

#include "world/game_options.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/map_cleaning.h"
#include "world/random.h"
#include "world/terrain_drawing.h"
#include "world/world_state.h"

// fGenerateTerrain sets this to "Random".
std::string gMapName;

namespace {

// These are set at the start of fGenerateTerrain and read by every step below. gDeep is 0 or 1, so
// it can scale the round counts and odds directly.
int gW, gH, gDeep;  // map size and Deep Desert option for this run

void setTerrain(int x, int y, std::uint8_t terrain, std::uint8_t tile) {
  rTerrain[x][y] = terrain;
  rTile[x][y] = tile;
}

// Seed points repeat every 16 cells from 8: (8,8), (8,24), (24,8) and so on. Rock seeds skip them,
// and features puts spice on those that are still sand.
bool isSpiceSeedPoint(int x, int y) { return x % 16 == 8 && y % 16 == 8; }
bool sandWithoutSpice(int x, int y) { return rTerrain[x][y] == kTerrainSand && rSpice[x][y] == 0; }
bool sandOr(int x, int y, std::uint8_t other) { return rTerrain[x][y] == kTerrainSand || rTerrain[x][y] == other; }

template <class Test> bool allOrthogonal(int x, int y, Test test) {
  return test(x - 1, y) && test(x + 1, y) && test(x, y - 1) && test(x, y + 1);
}
template <class Test> bool anyOrthogonal(int x, int y, Test test) {
  return test(x - 1, y) || test(x + 1, y) || test(x, y - 1) || test(x, y + 1);
}

// Cells run to gW + 1 and gH + 1, so the first ring row and column past the map are set to sand
// and numbered too.
void groundAndRockSeeds() {
  int counter = 0;
  for (int x = 1; x <= gW + 1; ++x)
    for (int y = 1; y <= gH + 1; ++y) {
      rCellX[x][y] = static_cast<std::int16_t>(fPixelOf(x));
      rCellY[x][y] = static_cast<std::int16_t>(fPixelOf(y));
      setTerrain(x, y, kTerrainSand, 0);
      rCellFaction[x][y] = kNoFaction;
      // The odds are 1 in 150, or 1 in 250 in the Deep Desert. Rand is drawn before the seed-point
      // test, so every cell uses exactly one draw here whatever it turns out to be.
      if (Rand(1, 100 * gDeep + 150) == 1 && !isSpiceSeedPoint(x, y)) {
        setTerrain(x, y, kTerrainRock, 32);
        // Nine seeds in ten become a 2 x 2 block reaching left and up. At x = 1 or y = 1 this
        // writes into the ring at 0.
        if (Rand(1, 10) > 1) {
          setTerrain(x - 1, y, kTerrainRock, 32);
          setTerrain(x - 1, y - 1, kTerrainRock, 32);
          setTerrain(x, y - 1, kTerrainRock, 32);
        }
      }
      // Numbering is x outer, y inner. A 128 map numbers at most 129 x 129 = 16641 cells, which
      // fits int16.
      rCellNumber[x][y] = static_cast<std::int16_t>(++counter);
    }
}

void rockGrowth() {
  static const int kTargets[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
  // 10 rounds, or 15 in the Deep Desert.
  for (int i = 0; i < 5 * gDeep + 10; ++i)
    for (int x = 1; x <= gW; ++x)
      for (int y = 1; y <= gH; ++y) {
        if (rTerrain[x][y] == kTerrainSand) continue;
        int same = 0;
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) same += (dx || dy) && rTerrain[x + dx][y + dy] == rTerrain[x][y];
        // Only cells with at least two like neighbours among the eight spread. A lone seed never
        // grows on its own, but a 2 x 2 block (three like neighbours each) does.
        if (same <= 1) continue;
        // Each of the four neighbours takes this cell's terrain and tile with odds 1 in 6, or 1 in
        // 4 in the Deep Desert. Any terrain can be overwritten, and cells later in the same scan
        // already see the change.
        for (const auto& t : kTargets)
          if (Rand(1, 6 - 2 * gDeep) == 1) setTerrain(x + t[0], y + t[1], rTerrain[x][y], rTile[x][y]);
      }
}

void features() {
  for (int x = 1; x <= gW; ++x)
    for (int y = 1; y <= gH; ++y) {
      // Spice is placed only where the seed point is still sand after rock growth.
      if (rTerrain[x][y] == kTerrainSand && isSpiceSeedPoint(x, y))
        ySpice::CreateIt(fPixelOf(x), fPixelOf(y), fNormalSpiceAmount());
      // Each Rand here is drawn only when its cell is sand without spice, so earlier results
      // decide how many draws follow. The dunes rule needs all four orthogonal neighbours to be
      // sand or dunes.
      if (sandWithoutSpice(x, y) && Rand(1, 100) == 1 &&
          allOrthogonal(x, y, [](int i, int j) { return sandOr(i, j, kTerrainDunes); }))
        setTerrain(x, y, kTerrainDunes, 16);
      // Crag (tile 64) needs the west neighbour to be sand without spice, and each other
      // orthogonal neighbour to be either sand or without spice.
      if (sandWithoutSpice(x, y) && Rand(1, 800) == 1 && sandWithoutSpice(x - 1, y) &&
          (rTerrain[x + 1][y] == kTerrainSand || rSpice[x + 1][y] == 0) &&
          (rTerrain[x][y + 1] == kTerrainSand || rSpice[x][y + 1] == 0) &&
          (rTerrain[x][y - 1] == kTerrainSand || rSpice[x][y - 1] == 0))
        setTerrain(x, y, kTerrainCrag, 64);
      if (sandWithoutSpice(x, y) && Rand(1, 200) == 1 &&
          allOrthogonal(x, y, [](int i, int j) { return sandOr(i, j, kTerrainTreacherous); }))
        setTerrain(x, y, kTerrainTreacherous, 80);
    }
}

// The scan stays on 2..gW-1 and 2..gH-1, so every target is a map cell. Spice made this round can
// spread again from cells scanned later in the same round.
void spiceGrowth() {
  // The neighbour order fixes the order of draws. Each growth step has its own order, and changing
  // it changes the map a given seed produces.
  static const int kTargets[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  for (int i = 0; i < 6; ++i)
    for (int x = 2; x <= gW - 1; ++x)
      for (int y = 2; y <= gH - 1; ++y) {
        if (rSpice[x][y] <= 0) continue;
        for (const auto& t : kTargets) {
          int tx = x + t[0], ty = y + t[1];
          // Rand(1, 4) is drawn for every target. The amount is drawn only for sand, and it
          // replaces any spice already there.
          if (Rand(1, 4) == 1 && rTerrain[tx][ty] == kTerrainSand)
            ySpice::CreateIt(fPixelOf(tx), fPixelOf(ty), fNormalSpiceAmount());
        }
      }
}

// Dunes and treacherous dunes spread onto plain sand around them.
void duneGrowth(std::uint8_t terrain, std::uint8_t tile, int iterations) {
  // Dunes spread only onto sand without spice, so spice fields stay intact.
  static const int kTargets[4][2] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};
  for (int i = 0; i < iterations; ++i)
    for (int x = 1; x <= gW; ++x)
      for (int y = 1; y <= gH; ++y) {
        if (rTerrain[x][y] != terrain) continue;
        for (const auto& t : kTargets) {
          int tx = x + t[0], ty = y + t[1];
          if (Rand(1, 4) == 1 && sandWithoutSpice(tx, ty)) setTerrain(tx, ty, terrain, tile);
        }
      }
}

// A rock cell qualifies only if all eight neighbours are rock or crag. The scan keeps two cells
// from each edge.
void cragSeeds() {
  for (int x = 3; x <= gW - 2; ++x)
    for (int y = 3; y <= gH - 2; ++y) {
      if (rTerrain[x][y] != kTerrainRock) continue;
      bool enclosed = true;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if ((dx || dy) && rTerrain[x + dx][y + dy] != kTerrainRock && rTerrain[x + dx][y + dy] != kTerrainCrag)
            enclosed = false;
      // Crag grown inside rock gets tile 48, at most 63, so the crag tiling pass later uses its
      // lower frame group.
      if (enclosed && Rand(1, 50) == 1) setTerrain(x, y, kTerrainCrag, 48);
    }
}

// Rand is drawn first in both branches, so each rock cell and each sand cell without spice uses
// one draw per round whatever the neighbour tests give.
void cragGrowth() {
  auto isCrag = [](int i, int j) { return rTerrain[i][j] == kTerrainCrag; };
  for (int i = 0; i < 3; ++i)
    for (int x = 3; x <= gW - 2; ++x)
      for (int y = 3; y <= gH - 2; ++y) {
        // Rock turns to crag (tile 48) when it touches crag and all four orthogonal neighbours are
        // rock or crag.
        if (rTerrain[x][y] == kTerrainRock) {
          if (Rand(1, 3) == 1 && anyOrthogonal(x, y, isCrag) &&
              allOrthogonal(x, y, [](int a, int b) { return rTerrain[a][b] == kTerrainRock || rTerrain[a][b] == kTerrainCrag; }))
            setTerrain(x, y, kTerrainCrag, 48);
        } else if (sandWithoutSpice(x, y) && Rand(1, 4) == 1) {
          // Sand turns to crag (tile 64) beside crag when no orthogonal neighbour is dunes or
          // rock. Its tile above 63 selects the upper crag frame group in pass 4.
          if (anyOrthogonal(x, y, isCrag) &&
              !anyOrthogonal(x, y, [](int a, int b) { return rTerrain[a][b] == kTerrainDunes || rTerrain[a][b] == kTerrainRock; }))
            setTerrain(x, y, kTerrainCrag, 64);
        }
      }
}

}  // namespace

void fGenerateTerrain() {
  // Clamping to 128 keeps the scans and their neighbour reads inside the arrays.
  gW = gMapWidth < kMaxMapSize ? gMapWidth : kMaxMapSize;
  gH = gMapHeight < kMaxMapSize ? gMapHeight : kMaxMapSize;
  gDeep = gDeepDesert ? 1 : 0;
  // Whatever the previous map left in the ring and beyond is reset, so every
  // machine reads the same neighbours at the edges.
  fResetOutsideCells(gW, gH);
  // features and growth test rSpice for 0, so the previous map's spice must be gone first.
  fClearSpiceAndSlabs();

  groundAndRockSeeds();
  rockGrowth();
  features();
  spiceGrowth();
  duneGrowth(kTerrainDunes, 16, 6);
  duneGrowth(kTerrainTreacherous, 80, 4);
  // Spurs are trimmed and rock, dunes and treacherous dunes are reshaped and tiled before any crag
  // exists. Heavy cores come last, once the fields are final.
  fCleanMapSequence({{5, 1}, {3, 1}, {20, 5}, {60, 5}, {2, 1}, {6, 1}, {50, 1}});
  cragSeeds();
  cragGrowth();
  // Crag appears only in the two steps above, so its tiling runs after them.
  fCleanMap(4, 5);
  gMapName = "Random";
}

// Cost table: ring and treacherous dunes kPathBlocked, crag 11, rock 1, sand and dunes 0.
void fSetPathCosts() {
  fPassabilityChanged();
  for (int x = 0; x <= gMapWidth + 1; ++x)
    for (int y = 0; y <= gMapHeight + 1; ++y) {
      bool ring = x == 0 || y == 0 || x == gMapWidth + 1 || y == gMapHeight + 1;
      std::uint8_t cost = 0;
      if (ring || rTerrain[x][y] == kTerrainTreacherous) cost = kPathBlocked;
      else if (rTerrain[x][y] == kTerrainRock) cost = 1;
      else if (rTerrain[x][y] == kTerrainCrag) cost = 11;
      rPathCost[x][y] = cost;
    }
}

void fMakeFlatMap(int size) {
  // Sizes are clamped to 1..128: 0 becomes 1 and 200 becomes 128.
  gMapWidth = gMapHeight = std::clamp(size, 1, kMaxMapSize);
  fResetOutsideCells(gMapWidth, gMapHeight);
  fClearSpiceAndSlabs();
  int counter = 0;
  // As in groundAndRockSeeds, the first ring row and column are set to sand and numbered too.
  for (int x = 1; x <= gMapWidth + 1; ++x)
    for (int y = 1; y <= gMapHeight + 1; ++y) {
      rCellX[x][y] = static_cast<std::int16_t>(fPixelOf(x));
      rCellY[x][y] = static_cast<std::int16_t>(fPixelOf(y));
      setTerrain(x, y, kTerrainSand, 0);
      rCellNumber[x][y] = static_cast<std::int16_t>(++counter);
    }
  // Costs are set once the terrain is final, so every flat cell costs 0 and the ring is blocked.
  fSetPathCosts();
}

int fMapGen(int load) {
  int loaded = 0;
  // load == 1 still falls through to generation, and loaded stays 0 in every case.
  if (load == 1) {
    // Map files arrive with the map maker; until then a random map is made.
    std::fprintf(stderr, "orkwm: loading map files is not available yet; generating a random map\n");
  }
  fGenerateTerrain();
  fMapImage();
  // Path costs are read from the finished terrain, so they are set after generation.
  fSetPathCosts();
  fBakeTerrain();
  return loaded;
}
