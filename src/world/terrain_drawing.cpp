// Terrain baking and drawing, fog and minimap.
#include "world/terrain_drawing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "world/asset_store.h"
#include "world/ground_objects.h"
#include "world/view.h"
#include "world/world_state.h"

int gDrawMinX = 1, gDrawMinY = 1, gDrawMaxX = 64, gDrawMaxY = 64;

namespace {

constexpr int kBlockPixels = 512;
constexpr int kBlockCells = 32;
constexpr std::uint32_t kSandColour = 0xFF5A5A5Au, kDunesColour = 0xFF464646u, kRockColour = 0xFF282828u,
                        kCragColour = 0xFF141400u, kTreacherousColour = 0xFF69696Au, kHeavySpiceColour = 0xFF42210Cu,
                        kSpiceColour = 0xFF582C10u, kUnexploredColour = 0xFF101010u, kMassColour = 0xFFFFFFFFu;

std::unique_ptr<Image> gTerrainBlocks, gTerrainMinimap, gMinimapOverlay;

const Image* tileSheet() { return fPicture("allcells.bmp"); }

std::uint32_t terrainColour(int terrain) {
  switch (terrain) {
    case kTerrainDunes: return kDunesColour;
    case kTerrainRock: return kRockColour;
    case kTerrainCrag: return kCragColour;
    case kTerrainTreacherous: return kTreacherousColour;
    default: return kSandColour;
  }
}

int tileOf(int x, int y) { return rSlab[x][y] == 1 ? 3 : rTile[x][y]; }

// The cell of a world pixel, clamped into the grid for array reads.
int gridCell(int pixel) { return std::clamp(fCellOf(std::max(pixel, 0)), 0, kGridSize - 1); }
int blockOfPixel(int pixel) { return std::clamp(std::max(pixel, 0) / kBlockPixels, 0, kRevealedBlocks - 1); }

bool visibleOnGround(const ExploredCells& explored, int X, int Y) {
  return explored[gridCell(X)][gridCell(Y)] == 1 && rRevealed[blockOfPixel(X)][blockOfPixel(Y)] == 1;
}

Screen* screen() { return gPlatform.screen.get(); }

// How far a cell's pictures reach from its centre: a 16-pixel tile, and
// the 32-pixel fog disc that softens the cell's edges into its neighbours.
constexpr float kTileReach = 8, kFogReach = 16;

// The cells whose pictures, reaching `reach` from the cell centre, may show
// in the view, clamped to the grid; empty (first > last) when none do.
struct CellRange {
  int firstX, firstY, lastX, lastY;
  bool holds(int x, int y) const { return x >= firstX && x <= lastX && y >= firstY && y <= lastY; }
};

CellRange cellsInView(float reach) {
  const WorldRect view = fViewWorldRect();
  // Positions are truncated to whole screen pixels on the way: a pixel more.
  const float r = reach + 1 / (gZoom > 0 ? gZoom : 1);
  auto first = [&](float edge) { return std::clamp(static_cast<int>(std::floor((edge - r) / 16)), 0, kGridSize); };
  auto last = [&](float edge) { return std::clamp(static_cast<int>(std::ceil((edge + r) / 16)), -1, kGridSize - 1); };
  return {first(view.left), first(view.top), last(view.right), last(view.bottom)};
}

}  // namespace

const Image* fTerrainBlocks() { return gTerrainBlocks.get(); }
const Image* fTerrainMinimap() { return gTerrainMinimap.get(); }
const Image* fMinimapOverlay() { return gMinimapOverlay.get(); }
Image* fMinimapOverlayForWriting() { return gMinimapOverlay.get(); }

void fCreateTerrainBlocks() {
  if (!screen()) return;
  gTerrainBlocks = screen()->createImage(kBlockPixels, kBlockPixels, 16, kImageMipMapped | kImageDynamic);
  if (gTerrainBlocks) gTerrainBlocks->setHandle(0, 0);
}

void fReleaseTerrainImages() {
  gTerrainBlocks.reset();
  gTerrainMinimap.reset();
  gMinimapOverlay.reset();
}

// Blocks are composed in memory from the tile sheet's pixels: the same
// result as drawing each tile solid and grabbing the block, on any screen.
void fBakeTerrain() {
  const Image* sheet = tileSheet();
  if (!gTerrainBlocks || !sheet) return;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      PixelLock block = gTerrainBlocks->lock(4 * r + c);
      for (int i = 1; i <= kBlockCells; ++i)
        for (int j = 1; j <= kBlockCells; ++j) {
          const PixelLock tile = sheet->view(tileOf(kBlockCells * c + i, kBlockCells * r + j));
          const int left = 16 * i - 16, top = 16 * j - 16;
          for (int ty = 0; ty < tile.height(); ++ty)
            for (int tx = 0; tx < tile.width(); ++tx) block.write(left + tx, top + ty, tile.read(tx, ty) | 0xFF000000u);
        }
      gTerrainBlocks->unlock();
    }
}

void fMapImage() {
  if (!screen()) return;
  const int w = std::clamp(gMapWidth, 1, kMaxMapSize), h = std::clamp(gMapHeight, 1, kMaxMapSize);
  gTerrainMinimap = screen()->createImage(w, h, 1, kImageMasked | kImageFiltered | kImageDynamic);
  gMinimapOverlay = screen()->createImage(w, h, 1, kImageMasked | kImageFiltered | kImageDynamic);
  if (!gTerrainMinimap || !gMinimapOverlay) return;
  PixelLock pixels = gTerrainMinimap->lock(0);
  for (int x = 1; x <= w; ++x)
    for (int y = 1; y <= h; ++y) pixels.write(x - 1, y - 1, terrainColour(rTerrain[x][y]));
  gTerrainMinimap->unlock();
  gTerrainMinimap->setHandle(0, 0);
  gMinimapOverlay->setHandle(0, 0);
}

void fDrawTerrain(const ExploredCells& explored) {
  Screen* s = screen();
  const Image* sheet = tileSheet();
  if (!s || !s->drawing()) return;
  s->setBlend(BlendMode::Solid);
  s->setColor(255, 255, 255);
  s->setRotation(0);
  if (gMapMaker != 0) {
    const CellRange view = cellsInView(kTileReach);
    for (int x = std::max({gDrawMinX, view.firstX, 0}); x <= std::min({gDrawMaxX, view.lastX, kGridSize - 1}); ++x)
      for (int y = std::max({gDrawMinY, view.firstY, 0}); y <= std::min({gDrawMaxY, view.lastY, kGridSize - 1}); ++y)
        s->drawImage(sheet, (rCellX[x][y] - gCameraX) * gZoom, (rCellY[x][y] - gCameraY) * gZoom, tileOf(x, y));
  } else {
    constexpr float kHalfBlock = kBlockPixels / 2.0f;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        bool onMap = (c == 0 || gMapWidth > kBlockCells * c) && (r == 0 || gMapHeight > kBlockCells * r);
        const float left = 8.0f + kBlockPixels * c, top = 8.0f + kBlockPixels * r;
        if (rRevealed[c][r] == 1 && onMap && fInView(left + kHalfBlock, top + kHalfBlock, kHalfBlock))
          s->drawImage(gTerrainBlocks.get(), (left - gCameraX) * gZoom, (top - gCameraY) * gZoom, 4 * r + c);
      }
  }
  s->setBlend(BlendMode::Alpha);
  const Image* spice = fPicture("spice.bmp");
  const Image* heavy = fPicture("hspice.bmp");
  const float spiceReach = spice ? std::max(spice->width(), spice->height()) / 2.0f : 0;
  for (ListWalk<ySpice> walk(SpiceList); ySpice* sp = walk.next();) {
    if (!fInView(sp->X, sp->Y, spiceReach) || !visibleOnGround(explored, sp->X, sp->Y)) continue;
    const float x = (sp->X - gCameraX) * gZoom, y = (sp->Y - gCameraY) * gZoom;
    s->setAlpha(sp->Spice / 350.0f);
    s->drawImage(spice, x, y);
    if (sp->Spice > 500) {
      s->setAlpha((sp->Spice - 350) / 350.0f);
      s->drawImage(heavy, x, y);
    }
  }
  s->setBlend(BlendMode::Solid);
  for (ListWalk<ySlab> walk(SlabList); ySlab* slab = walk.next();)
    if (slab->I == 1 && fInView(slab->X, slab->Y, kTileReach) && visibleOnGround(explored, slab->X, slab->Y))
      s->drawImage(sheet, (slab->X - gCameraX) * gZoom, (slab->Y - gCameraY) * gZoom, 3);
  s->setBlend(BlendMode::Alpha);
  s->setAlpha(1);
}

// Only the cells the view shows get a disc; the walk itself stays inside
// them, so a frame's fog costs the view's size, not the grid's. A frame no
// one sees has no fog at all: the fog only draws, it keeps no state.
// Fog multiplies what lies under it, and the cleared black stays black, so
// a disc over screen that nothing has been drawn on yet this frame (around
// a small map, over unrevealed ground) is left out too. The discs go to the
// screen as one batch, in the order they were always drawn.
void fDrawFog(const ExploredCells& explored) {
  Screen* s = screen();
  const Image* fog = fPicture("black.bmp");
  if (!s || !s->drawing() || !fog) return;
  s->setBlend(BlendMode::Shade);
  s->setColor(255, 255, 255);
  s->setRotation(0);
  const CellRange view = cellsInView(kFogReach);
  const DrawState& state = s->state();
  const ScreenBox ink = s->inkBounds();  // before any disc: discs only darken
  static std::vector<Stamp> discs;  // kept between frames to spare the allocations
  discs.clear();
  auto addDisc = [&](int x, int y) {
    const float px = (16 * x - gCameraX) * gZoom, py = (16 * y - gCameraY) * gZoom;
    const float left = state.originX + px - fog->handleX() * state.scaleX;
    const float top = state.originY + py - fog->handleY() * state.scaleY;
    if (ink.overlaps({left, top, left + fog->width() * state.scaleX, top + fog->height() * state.scaleY}))
      discs.push_back({px, py});
  };
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      const int x0 = kBlockCells * c + 1, y0 = kBlockCells * r + 1;
      const int x1 = x0 + kBlockCells - 1, y1 = y0 + kBlockCells - 1;
      if (x0 > view.lastX || x1 < view.firstX || y0 > view.lastY || y1 < view.firstY) continue;
      if (rRevealed[c][r] == 1) {
        for (int x = std::max(x0, view.firstX); x <= std::min(x1, view.lastX); ++x)
          for (int y = std::max(y0, view.firstY); y <= std::min(y1, view.lastY); ++y)
            if (explored[x][y] == 0) addDisc(x, y);
        continue;
      }
      // An unrevealed block shows the cleared screen; only its edge cells
      // soften the border towards explored neighbours. Once one edge cell,
      // in x-outer order, has an unexplored neighbour, every later edge cell
      // of the block is fogged too, so the walk runs over the block's whole
      // edge even where only part of it is in view.
      bool fogging = false;
      for (int x = x0; x <= x1; ++x) {
        const bool edgeColumn = x == x0 || x == x1;
        for (int y = y0; y <= y1; y += edgeColumn ? 1 : y1 - y0) {
          for (int dx = -1; dx <= 1 && !fogging; ++dx)
            for (int dy = -1; dy <= 1 && !fogging; ++dy) fogging = explored[x + dx][y + dy] == 0;
          if (fogging && view.holds(x, y)) addDisc(x, y);
        }
      }
    }
  s->drawImages(fog, discs);
  s->setAlpha(1);
  s->setRotation(0);
  s->setColor(255, 255, 255);
}

void fDrawMinimapOverlay(const ExploredCells& explored, int radar, MinimapPlotter plotUnits) {
  if (!gMinimapOverlay) return;
  PixelLock pixels = gMinimapOverlay->lock(0);
  const int w = std::min(pixels.width(), kMaxMapSize), h = std::min(pixels.height(), kMaxMapSize);
  for (int x = 1; x <= w; ++x)
    for (int y = 1; y <= h; ++y) {
      std::uint32_t colour = 0;  // transparent: the terrain minimap shows
      if (explored[x][y] == 1 && radar == 1) {
        if (rSpice[x][y] > 500) colour = kHeavySpiceColour;
        else if (rSpice[x][y] > 0) colour = kSpiceColour;
      } else {
        colour = kUnexploredColour;
      }
      pixels.write(x - 1, y - 1, colour);
    }
  if (radar == 1 && gDetectPSM)
    for (ListWalk<yPSM> walk(PSMList); yPSM* m = walk.next();) {
      int x = fCellOf(std::max(m->X, 0)), y = fCellOf(std::max(m->Y, 0));
      if (x >= 1 && x <= w && y >= 1 && y <= h && explored[x][y] == 1) pixels.write(x - 1, y - 1, kMassColour);
    }
  if (radar == 1 && plotUnits) plotUnits(pixels);
  gMinimapOverlay->unlock();
  gMinimapOverlay->setHandle(0, 0);
}
