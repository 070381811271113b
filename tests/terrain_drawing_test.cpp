// Terrain on the screen: baked blocks equal their tiles, only blocks on
// the map and revealed are drawn, spice belongs to the block of its pixel,
// fog darkens unexplored cells, and the minimap stays inside its image.
#include <gtest/gtest.h>

#include <vector>

#include "app/asset_loading.h"
#include "app/world_reset.h"
#include "platform/platform.h"
#include "support.h"
#include "world/asset_store.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/terrain_drawing.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

class TerrainDrawingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fStartTestPlatform(320, 240);
    fLoadPictures();
  }
  static void TearDownTestSuite() {
    fUnloadScreenAssets();
    gPlatform.screen.reset();
    fSetScreenSize(800, 600);
  }
  void SetUp() override {
    fSetScreenSize(320, 240);
    fClearWorld();
    for (auto& column : explored)
      for (auto& cell : column) cell = 0;
  }
  void makeMap(int size) {
    gMapWidth = gMapHeight = size;
    fSeedRandom(11);
    fMapGen(0);
  }
  std::uint32_t pixelAtWorld(float wx, float wy) {
    Screen& s = *gPlatform.screen;
    int x = static_cast<int>(gViewOriginX + (wx - gCameraX)), y = static_cast<int>(gViewOriginY + (wy - gCameraY));
    return s.readPixels()[static_cast<std::size_t>(y) * 320 + x] & 0xFFFFFFu;
  }
  void draw() {
    Screen& s = *gPlatform.screen;
    s.clear();
    gZoom = 1;
    fViewTransform(1);
    fDrawTerrain(explored);
  }
  // The pixels of the map view over one cell.
  std::vector<std::uint32_t> cellPixels(int cx, int cy) {
    std::vector<std::uint32_t> pixels;
    for (int dy = -8; dy < 8; ++dy)
      for (int dx = -8; dx < 8; ++dx) pixels.push_back(pixelAtWorld(16.0f * cx + dx, 16.0f * cy + dy));
    return pixels;
  }
  void exploreAll() {
    for (auto& column : explored)
      for (auto& cell : column) cell = 1;
  }
  static inline ExploredCells explored{};
};

TEST_F(TerrainDrawingTest, BakedBlocksHoldTheirCellsTiles) {
  makeMap(64);
  ySlab::Modify(16 * 40, 16 * 5, 1);
  fBakeTerrain();
  const Image* sheet = fPicture("allcells.bmp");
  const Image* blocks = fTerrainBlocks();
  ASSERT_TRUE(sheet && blocks);
  struct Cell { int x, y; };
  for (Cell c : {Cell{1, 1}, Cell{32, 32}, Cell{33, 1}, Cell{40, 5}, Cell{64, 64}}) {
    int block = 4 * ((c.y - 1) / 32) + (c.x - 1) / 32;
    int i = (c.x - 1) % 32 + 1, j = (c.y - 1) % 32 + 1;
    int frame = rSlab[c.x][c.y] == 1 ? 3 : rTile[c.x][c.y];
    for (int p : {0, 7, 15})
      EXPECT_EQ(blocks->view(block).read(16 * i - 16 + p, 16 * j - 16 + p), sheet->view(frame).read(p, p) | 0xFF000000u)
          << c.x << "," << c.y;
  }
}

TEST_F(TerrainDrawingTest, OnlyRevealedBlocksOnTheMapAreDrawn) {
  for (int size : {32, 64}) {
    makeMap(size);
    for (auto& column : rRevealed)
      for (auto& b : column) b = 1;
    gCameraX = 520;  // the left edge of block 1 at the view centre
    gCameraY = 100;
    draw();
    bool drawn = pixelAtWorld(530, 100) != 0;
    EXPECT_EQ(drawn, size == 64) << size;
    EXPECT_NE(pixelAtWorld(500, 100), 0u);
  }
  rRevealed[1][0] = 0;
  draw();
  EXPECT_EQ(pixelAtWorld(530, 100), 0u);
}

TEST_F(TerrainDrawingTest, SpiceBelongsToTheBlockOfItsPixel) {
  makeMap(64);
  exploreAll();
  rRevealed[0][0] = 1;
  ySpice::CreateIt(16 * 32, 16 * 5, 650);  // cell 32: terrain block 0, pixel 512 in block 1
  gCameraX = 512;
  gCameraY = 80;
  draw();
  std::uint32_t without = pixelAtWorld(510, 80);
  rRevealed[1][0] = 1;
  draw();
  EXPECT_NE(pixelAtWorld(510, 80), without);
}

// A field fades as it is harvested: full colour from 350 up, the heavy
// layer only above 500, fainter below 350, nothing at 0.
TEST_F(TerrainDrawingTest, SpiceFadesAsItShrinks) {
  makeMap(32);
  exploreAll();
  rRevealed[0][0] = 1;
  gCameraX = 160;
  gCameraY = 160;
  auto drawn = [&](int amount) {
    ySpice::CreateIt(16 * 10, 16 * 10, amount);
    draw();
    return cellPixels(10, 10);
  };
  const auto bare = drawn(0), faint = drawn(100), half = drawn(175), full = drawn(350), more = drawn(500),
             heavy = drawn(650);
  EXPECT_NE(faint, bare);
  EXPECT_NE(half, faint);
  EXPECT_NE(full, half);
  EXPECT_EQ(more, full);
  EXPECT_NE(heavy, full);
}

TEST_F(TerrainDrawingTest, MassesShowOnlyToDetectionOnRevealedGround) {
  makeMap(32);
  rRevealed[0][0] = 1;  // the cell itself stays unexplored: that does not hide a mass
  gCameraX = 160;
  gCameraY = 160;
  Ref<yPSM> mass = fNew<yPSM>();
  mass->X = mass->Y = 160;
  mass->Sprite = rTile[10][10] == 1 ? 2 : 1;  // a mound unlike the ground under it
  auto drawn = [&] {
    draw();
    mass->Draw();
    return cellPixels(10, 10);
  };
  gDetectPSM = 0;
  const auto hidden = drawn();
  gDetectPSM = 1;
  EXPECT_NE(drawn(), hidden);
  rRevealed[0][0] = 0;
  const auto unrevealedGround = drawn();
  gDetectPSM = 0;
  EXPECT_EQ(drawn(), unrevealedGround);
}

TEST_F(TerrainDrawingTest, FogDarkensUnexploredCellsOfRevealedBlocks) {
  makeMap(64);
  rRevealed[0][0] = 1;
  explored[10][10] = 1;
  gCameraX = 168;
  gCameraY = 160;
  draw();
  auto sum = [](std::uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); };
  std::uint32_t ground = pixelAtWorld(224, 160);  // cell 14, deep in unexplored ground
  fDrawFog(explored);
  // The seen cell keeps its light (its neighbours' soft edges reach in a little).
  EXPECT_GT(sum(pixelAtWorld(160, 160)), 2 * sum(pixelAtWorld(224, 160)));
  EXPECT_LT(sum(pixelAtWorld(224, 160)), sum(ground) / 4 + 8);
}

// An unrevealed block's edge is fogged from the first edge cell (in x-outer
// order) with an unexplored neighbour on: a view over a later stretch of
// the edge shows the fog though every cell it holds is explored.
TEST_F(TerrainDrawingTest, FogAlongAnUnrevealedEdgeStartsWhereTheEdgeDoes) {
  makeMap(64);
  exploreAll();
  for (auto& column : rRevealed)
    for (auto& b : column) b = 1;
  rRevealed[1][1] = 0;  // cells 33..64 both ways
  gCameraX = 520;       // the block's left edge, far below its first edge cell
  gCameraY = 960;
  auto shade = [&] {
    draw();
    fDrawFog(explored);
    const std::uint32_t p = pixelAtWorld(516, 960);  // revealed ground just left of the edge
    return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
  };
  const std::uint32_t clear = shade();
  explored[34][33] = 0;  // beside the block's first edge cell, out of the view
  EXPECT_LT(shade(), clear * 3 / 4);
}

// Fog only darkens: over screen nothing was drawn on this frame (beyond the
// map's edge) its discs are left out.
TEST_F(TerrainDrawingTest, NoFogOverTheBlackBeyondTheMap) {
  makeMap(32);
  for (auto& column : rRevealed)
    for (auto& b : column) b = 1;
  for (int x = 1; x <= 32; ++x)
    for (int y = 1; y <= 32; ++y) explored[x][y] = 1;
  gCameraX = gCameraY = 16 * 32 + 8;  // the view centred on the map's corner
  draw();
  const long before = gPlatform.screen->drawCounts().pictures;
  fDrawFog(explored);
  // Only the discs along the two edges that reach back over the map: the
  // view holds some 150 unexplored cells beyond it.
  EXPECT_LT(gPlatform.screen->drawCounts().pictures - before, 30);
}

TEST_F(TerrainDrawingTest, MinimapShowsTerrainSpiceAndFog) {
  makeMap(32);
  exploreAll();
  explored[3][4] = 0;
  ySpice::CreateIt(16 * 5, 16 * 6, 600);
  fDrawMinimapOverlay(explored, 1);
  const Image* overlay = fMinimapOverlay();
  const Image* terrain = fTerrainMinimap();
  ASSERT_TRUE(overlay && terrain);
  EXPECT_EQ(overlay->width(), 32);
  EXPECT_EQ(overlay->view(0).read(2, 3), 0xFF101010u);  // unexplored
  EXPECT_EQ(overlay->view(0).read(4, 5), 0xFF42210Cu);  // heavy spice
  EXPECT_EQ(terrain->view(0).read(0, 0) & 0xFFFFFFu,
            rTerrain[1][1] == kTerrainRock ? 0x282828u : terrain->view(0).read(0, 0) & 0xFFFFFFu);
  fDrawMinimapOverlay(explored, 0);  // no radar: everything unexplored
  EXPECT_EQ(overlay->view(0).read(4, 5), 0xFF101010u);
}

}  // namespace
