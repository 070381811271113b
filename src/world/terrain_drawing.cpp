// Terrain baking and drawing, fog and minimap.
#include "world/terrain_drawing.h"

#include <algorithm>
#include <memory>

#include "platform/platform.h"
#include "world/asset_store.h"
#include "world/ground_objects.h"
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
  if (!s) return;
  s->setBlend(BlendMode::Solid);
  s->setColor(255, 255, 255);
  s->setRotation(0);
  if (gMapMaker != 0) {
    for (int x = std::max(gDrawMinX, 0); x <= std::min(gDrawMaxX, kGridSize - 1); ++x)
      for (int y = std::max(gDrawMinY, 0); y <= std::min(gDrawMaxY, kGridSize - 1); ++y)
        s->drawImage(sheet, (rCellX[x][y] - gCameraX) * gZoom, (rCellY[x][y] - gCameraY) * gZoom, tileOf(x, y));
  } else {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        bool onMap = (c == 0 || gMapWidth > kBlockCells * c) && (r == 0 || gMapHeight > kBlockCells * r);
        if (rRevealed[c][r] == 1 && onMap)
          s->drawImage(gTerrainBlocks.get(), (8 + kBlockPixels * c - gCameraX) * gZoom,
                       (8 + kBlockPixels * r - gCameraY) * gZoom, 4 * r + c);
      }
  }
  s->setBlend(BlendMode::Alpha);
  const Image* spice = fPicture("spice.bmp");
  const Image* heavy = fPicture("hspice.bmp");
  for (ListWalk<ySpice> walk(SpiceList); ySpice* sp = walk.next();) {
    if (!visibleOnGround(explored, sp->X, sp->Y)) continue;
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
    if (slab->I == 1 && visibleOnGround(explored, slab->X, slab->Y))
      s->drawImage(sheet, (slab->X - gCameraX) * gZoom, (slab->Y - gCameraY) * gZoom, 3);
  s->setBlend(BlendMode::Alpha);
  s->setAlpha(1);
}

void fDrawFog(const ExploredCells& explored) {
  Screen* s = screen();
  const Image* fog = fPicture("black.bmp");
  if (!s) return;
  s->setBlend(BlendMode::Shade);
  s->setColor(255, 255, 255);
  s->setRotation(0);
  auto drawAt = [&](int x, int y) { s->drawImage(fog, (16 * x - gCameraX) * gZoom, (16 * y - gCameraY) * gZoom); };
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      const int x0 = kBlockCells * c + 1, y0 = kBlockCells * r + 1;
      if (rRevealed[c][r] == 1) {
        for (int x = x0; x < x0 + kBlockCells; ++x)
          for (int y = y0; y < y0 + kBlockCells; ++y)
            if (explored[x][y] == 0) drawAt(x, y);
        continue;
      }
      // An unrevealed block shows the cleared screen; only its edge cells
      // soften the border towards explored neighbours.
      bool fogging = false;
      for (int x = x0; x < x0 + kBlockCells; ++x)
        for (int y = y0; y < y0 + kBlockCells; ++y) {
          if (x % 32 >= 2 && y % 32 >= 2) continue;
          for (int dx = -1; dx <= 1 && !fogging; ++dx)
            for (int dy = -1; dy <= 1 && !fogging; ++dy) fogging = explored[x + dx][y + dy] == 0;
          if (fogging) drawAt(x, y);
        }
    }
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
