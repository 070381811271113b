// Cell and pixel conversions and terrain blocks.
#include <gtest/gtest.h>

#include "world/grid.h"

TEST(Grid, PixelToCellAndBack) {
  struct Case { int pixel, cell; };
  const Case cases[] = {{16 * 5 + 7, 5}, {16 * 5 + 8, 5}, {16 * 6, 6}, {16 * 5 - 1, 4}, {0, 0}, {8, 0}};
  for (const Case& c : cases) EXPECT_EQ(fCellOf(c.pixel), c.cell) << c.pixel;
  EXPECT_EQ(fPixelOf(5), 80);
  EXPECT_EQ(fCellOf(fPixelOf(128)), 128);
}

TEST(Grid, RevealedBlocksSplitAfterEvery32Cells) {
  EXPECT_EQ(fBlockOf(1), 0);
  EXPECT_EQ(fBlockOf(32), 0);
  EXPECT_EQ(fBlockOf(33), 1);
  EXPECT_EQ(fBlockOf(128), 3);
}

TEST(Grid, ArraysAreRowMajorInTheFirstIndex) {
  // Element [x][y] sits at x * 132 + y, as map files and transfers assume.
  EXPECT_EQ(&rTerrain[3][5] - &rTerrain[0][0], 3 * kGridSize + 5);
  EXPECT_EQ(&rFootSlot[1][2][0] - &rFootSlot[0][0][0], (1 * kGridSize + 2) * 3);
}
