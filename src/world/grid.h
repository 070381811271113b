// The terrain grid: every per-cell array of the world, indexed [x][y] with
// the border ring at 0 and size + 1, and the cell/pixel conversions.
// Units keep their own per-cell list of occupants (rTileUnits, units/unit.h);
// each player keeps its explored cells.
#pragma once
#include <cstdint>

inline constexpr int kTileSize = 16;      // world pixels per cell side
inline constexpr int kGridSize = 132;     // largest map 128 + border ring + spare
inline constexpr int kMaxMapSize = 128;
inline constexpr int kRevealedBlocks = 5;  // rRevealed is [5][5]: terrain blocks 0..3, and 4 for the last row and column

// Terrain codes held in rTerrain.
enum TerrainCode : std::uint8_t {
  kTerrainSand = 1, kTerrainDunes = 2, kTerrainRock = 3, kTerrainCrag = 4, kTerrainTreacherous = 6
};
inline constexpr std::uint8_t kNoFaction = 255;  // rCellFaction of an empty cell
inline constexpr std::uint8_t kPathBlocked = 100;

extern std::int16_t rCellX[kGridSize][kGridSize];
extern std::int16_t rCellY[kGridSize][kGridSize];
extern std::uint8_t rTerrain[kGridSize][kGridSize];
extern std::uint8_t rTile[kGridSize][kGridSize];
extern std::int16_t rCellNumber[kGridSize][kGridSize];
extern std::int16_t rSpice[kGridSize][kGridSize];
extern std::int16_t rBloom[kGridSize][kGridSize];
extern std::uint8_t rSlab[kGridSize][kGridSize];
extern std::uint8_t rWall[kGridSize][kGridSize];
extern std::int32_t rUnitClass[kGridSize][kGridSize];
extern std::uint8_t rFootSlot[kGridSize][kGridSize][3];
extern std::uint8_t rCellFaction[kGridSize][kGridSize];
extern std::int32_t rBuildingID[kGridSize][kGridSize];
extern std::int32_t rBuilt[kGridSize][kGridSize];
extern std::uint8_t rBuildingCode[kGridSize][kGridSize];
extern std::uint8_t rEnterable[kGridSize][kGridSize];
extern std::uint8_t rTransit[kGridSize][kGridSize];
extern std::uint8_t rPathCost[kGridSize][kGridSize];
// Bumped by every change that may alter what the path finder's blocking
// test says for a cell: movement codes, cell owners, pre-spice masses,
// exploration, the map itself. Only a hint for the region labels of
// units/path_regions.h (they prove each answer against the cells as they
// are), so a missed bump costs speed, never a wrong route.
extern std::uint32_t gPassEpoch;
inline void fPassabilityChanged() { ++gPassEpoch; }
// Terrain blocks of 32 x 32 cells the local player has seen.
extern std::int32_t rRevealed[kRevealedBlocks][kRevealedBlocks];

// The cell of a world pixel and the world pixel (centre) of a cell.
constexpr int fCellOf(int pixel) { return pixel / kTileSize; }
constexpr int fPixelOf(int cell) { return cell * kTileSize; }
// The terrain block of a cell for rRevealed: cell 32 is in block 0, 33 in 1.
constexpr int fBlockOf(int cell) { return (cell - 1) / 32; }
constexpr bool fInGrid(int x, int y) { return x >= 0 && y >= 0 && x < kGridSize && y < kGridSize; }
// Euclidean distance of two integer points.
float fDistance(int x1, int y1, int x2, int y2);

// Empties every occupancy array on all cells, leaving terrain as it is.
void fClearCellOccupancy();
// Sets the border ring and the cells beyond a map of the given size to one
// fixed state (blocked, no terrain), so that what a machine showed before
// never leaks into the next map.
void fResetOutsideCells(int mapWidth, int mapHeight);
void fClearRevealed();
// Marks the terrain block of a cell as seen, and the block that drawing
// reads for a record standing on it (pixel / 512: the cells 32, 64, 96 and
// 128 lie in the next one).
void fMarkRevealed(int cx, int cy);
