// Storage and resets of the per-cell arrays.
#include "world/grid.h"

#include <cmath>
#include <cstring>

// Each array spans cells 0..131. A 128-cell map, its ring at 0 and 129, and neighbour reads one
// step past the ring all stay inside the arrays.
std::int16_t rCellX[kGridSize][kGridSize];
std::int16_t rCellY[kGridSize][kGridSize];
std::uint8_t rTerrain[kGridSize][kGridSize];
std::uint8_t rTile[kGridSize][kGridSize];
std::int16_t rCellNumber[kGridSize][kGridSize];
std::int16_t rSpice[kGridSize][kGridSize];
std::int16_t rBloom[kGridSize][kGridSize];
std::uint8_t rSlab[kGridSize][kGridSize];
std::uint8_t rWall[kGridSize][kGridSize];
std::int32_t rUnitClass[kGridSize][kGridSize];
std::uint8_t rFootSlot[kGridSize][kGridSize][3];
std::uint8_t rCellFaction[kGridSize][kGridSize];
std::int32_t rBuildingID[kGridSize][kGridSize];
std::int32_t rBuilt[kGridSize][kGridSize];
std::uint8_t rBuildingCode[kGridSize][kGridSize];
std::uint8_t rEnterable[kGridSize][kGridSize];
std::uint8_t rTransit[kGridSize][kGridSize];
std::uint8_t rPathCost[kGridSize][kGridSize];
std::int32_t rRevealed[kRevealedBlocks][kRevealedBlocks];
std::uint32_t gPassEpoch = 0;

namespace {
// Cells 0..131 rather than only 1..128: the ring and the spare cells must
// read empty too, or a unit at the map edge could find stale occupancy.
void fillAll(void* array, std::size_t bytes, int value) { std::memset(array, value, bytes); }
}  // namespace

void fClearCellOccupancy() {
  // The owners and masses cleared below are read by the path finder's blocking test, hence the
  // epoch bump.
  fPassabilityChanged();
  fillAll(rSpice, sizeof rSpice, 0);
  fillAll(rBloom, sizeof rBloom, 0);
  fillAll(rSlab, sizeof rSlab, 0);
  fillAll(rWall, sizeof rWall, 0);
  // memset writes bytes, so filling with kNoFaction (255) gives every cell 255 only because
  // rCellFaction has one byte per cell; the other arrays are filled with 0.
  fillAll(rCellFaction, sizeof rCellFaction, kNoFaction);
  fillAll(rUnitClass, sizeof rUnitClass, 0);
  fillAll(rFootSlot, sizeof rFootSlot, 0);
  fillAll(rBuildingID, sizeof rBuildingID, 0);
  fillAll(rBuildingCode, sizeof rBuildingCode, 0);
  fillAll(rEnterable, sizeof rEnterable, 0);
}

void fResetOutsideCells(int mapWidth, int mapHeight) {
  // The outside cells' path costs change below, so the epoch is bumped.
  fPassabilityChanged();
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      // For a 64 x 64 map, cells 1..64 on both axes are kept; any cell with 0 or 65..131 on either
      // axis is reset.
      bool inside = x >= 1 && y >= 1 && x <= mapWidth && y <= mapHeight;
      if (inside) continue;
      rTerrain[x][y] = 0;
      rTile[x][y] = 0;
      rCellNumber[x][y] = 0;
      // Outside cells still get their own pixel position: cell 65 gets 1040.
      rCellX[x][y] = static_cast<std::int16_t>(fPixelOf(x));
      rCellY[x][y] = static_cast<std::int16_t>(fPixelOf(y));
      rBuilt[x][y] = 0;
      rTransit[x][y] = 0;
      // kPathBlocked is also the cost that fSetPathCosts gives the ring and treacherous dunes.
      rPathCost[x][y] = kPathBlocked;
    }
  }
}

void fClearRevealed() { fillAll(rRevealed, sizeof rRevealed, 0); }

float fDistance(int x1, int y1, int x2, int y2) {
  // The differences are taken in double, so x2 - x1 cannot overflow int. For example, (0,0) to
  // (3,4) gives 5.
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

void fMarkRevealed(int cx, int cy) {
  // Clamping keeps ring and spare cells inside [5][5]: cell 0 gives (0-1)/32 = 0 by truncation,
  // cell 131 gives 4, and a negative cell gives -1, which is clamped to 0.
  auto clampBlock = [](int b) { return b < 0 ? 0 : (b >= kRevealedBlocks ? kRevealedBlocks - 1 : b); };
  rRevealed[clampBlock(fBlockOf(cx))][clampBlock(fBlockOf(cy))] = 1;
  // The two blocks can differ. Cell 32 is block (32-1)/32 = 0 for fBlockOf, but 512/512 = 1 for
  // drawing, so both are marked.
  rRevealed[clampBlock(fPixelOf(cx) / 512)][clampBlock(fPixelOf(cy) / 512)] = 1;
}
