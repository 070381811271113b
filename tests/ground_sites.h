// Reads the ground off a picture of the game the way a player does (grey
// rock, orange sand) to choose places for a base, for the tests that play
// the real executable through scripts.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "support.h"
#include "unit_dump_reader.h"

// A game frame and the dump printed with it.
struct Played {
  UnitDump dump;
  PngPixels shot;
};

bool fRockPixel(std::uint32_t c);
bool fSandPixel(std::uint32_t c);

struct Cell {
  int x = 0, y = 0;
};
struct Block {
  Cell at;
  int columns = 1, rows = 1;
  bool overlaps(const Block& o) const {
    return at.x < o.at.x + o.columns && o.at.x < at.x + columns && at.y < o.at.y + o.rows && o.at.y < at.y + rows;
  }
};

// The nearest block of columns x rows cells of the wanted ground within
// `reach` rings of `centre` on a map of `mapCells`, shown whole in the map
// view, clear of units (and a ring around them) and of the blocks taken.
std::optional<Cell> fGroundSiteNear(const Played& start, Cell centre, int reach, int columns, int rows,
                                    bool (*ground)(std::uint32_t), const std::vector<Block>& taken,
                                    int mapCells = 64);
