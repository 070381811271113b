// Spice and slab records kept in step with rSpice and rSlab, rubble, and
// the making and drawing of pre-spice masses. A private per-cell index
// finds a cell's record without walking the list; the lists keep their
// order for drawing and saving.
#include "world/ground_objects.h"

#include <algorithm>

#include "platform/platform.h"
#include "world/asset_store.h"
#include "world/cell_changes.h"
#include "world/grid.h"
#include "world/random.h"
#include "world/terrain_drawing.h"
#include "world/view.h"
#include "world/world_state.h"

TList<ySpice> SpiceList;
TList<ySlab> SlabList;
TList<yRubble> RubbleList;
TList<yPSM> PSMList;
int gDetectPSM = 0;

namespace {
ySpice* gSpiceRecord[kGridSize][kGridSize];
ySlab* gSlabRecord[kGridSize][kGridSize];

// Positions arrive from map files and peers too: anything off the grid is
// ignored rather than written.
bool cellOf(int X, int Y, int& x, int& y) {
  if (X < 0 || Y < 0) return false;
  x = fCellOf(X);
  y = fCellOf(Y);
  return fInGrid(x, y);
}
}  // namespace

ySpice* ySpice::At(int X, int Y) {
  int x, y;
  return cellOf(X, Y, x, y) ? gSpiceRecord[x][y] : nullptr;
}

void ySpice::CreateIt(int X, int Y, int amount) {
  int x, y;
  if (!cellOf(X, Y, x, y)) return;
  if (ySpice* found = gSpiceRecord[x][y]) {
    if (amount <= 0) {
      found->Remove();
    } else {
      found->Spice = amount;
      rSpice[x][y] = static_cast<std::int16_t>(amount);
    }
    return;
  }
  // A cell without a record holds no spice; a negative amount must not
  // leave a negative value behind.
  rSpice[x][y] = 0;
  if (amount <= 0) return;
  Ref<ySpice> spice = fNew<ySpice>();
  spice->X = X;
  spice->Y = Y;
  spice->Spice = amount;
  SpiceList.addLast(spice.get(), spice->linkAll);
  gSpiceRecord[x][y] = spice.get();
  rSpice[x][y] = static_cast<std::int16_t>(amount);
}

void ySpice::Reduce(int X, int Y) {
  ySpice* spice = At(X, Y);
  if (!spice) return;
  --spice->Spice;
  --rSpice[fCellOf(X)][fCellOf(Y)];
  if (spice->Spice < 1) spice->Remove();
}

void ySpice::DeleteIt(int X, int Y) {
  if (ySpice* spice = At(X, Y)) spice->Remove();
}

void ySpice::Remove() {
  int x, y;
  if (cellOf(X, Y, x, y) && gSpiceRecord[x][y] == this) {
    rSpice[x][y] = 0;
    gSpiceRecord[x][y] = nullptr;
  }
  linkAll.unlink();
}

void yRubble::CreateIt(int x, int y) {
  if (!fInGrid(x, y)) return;
  Ref<yRubble> r = fNew<yRubble>();
  r->TTL = static_cast<int>(1200 / gCycleStep);
  r->X = x;
  r->Y = y;
  ySlab::Modify(fPixelOf(x), fPixelOf(y), 2);
  RubbleList.addLast(r.get(), r->linkRubble);
}

void yRubble::Calc() {
  if (TTL > 0) {
    --TTL;
    return;
  }
  linkRubble.unlink();
  ySlab::Modify(fPixelOf(X), fPixelOf(Y), 0);
}

void ySlab::Modify(int X, int Y, int value) {
  int x, y;
  if (!cellOf(X, Y, x, y) || value < 0 || value > 2) return;
  if (rSlab[x][y] == value) return;
  rSlab[x][y] = static_cast<std::uint8_t>(value);
  fSyncCell(x, y);  // every slab laid or lost reaches a host's clients, whoever laid it
  ySlab* slab = gSlabRecord[x][y];
  if (value == 1) {
    if (slab) {
      slab->I = 1;
      return;
    }
    Ref<ySlab> created = fNew<ySlab>();
    created->X = X;
    created->Y = Y;
    SlabList.addLast(created.get(), created->linkAll);
    gSlabRecord[x][y] = created.get();
  } else if (slab) {
    gSlabRecord[x][y] = nullptr;
    slab->linkAll.unlink();
  }
}

void fClearSpiceAndSlabs() {
  for (ListWalk<ySpice> walk(SpiceList); ySpice* s = walk.next();) s->Remove();
  for (ListWalk<ySlab> walk(SlabList); ySlab* s = walk.next();) rSlab[fCellOf(s->X)][fCellOf(s->Y)] = 0;
  SpiceList.clear();
  SlabList.clear();
  for (auto& column : gSpiceRecord)
    for (auto& cell : column) cell = nullptr;
  for (auto& column : gSlabRecord)
    for (auto& cell : column) cell = nullptr;
}

yPSM* yPSM::CreateIt() {
  constexpr int kTries = 1000;
  for (int tries = 0; tries < kTries; ++tries) {
    const int x = Rand(1, gMapWidth), y = Rand(1, gMapHeight);
    if (!fInGrid(x, y) || rTerrain[x][y] != kTerrainSand || rSpice[x][y] != 0) continue;
    // Two masses may share a cell; neither units nor buildings are asked.
    const int sprite = Rand(1, 2);
    return Place(fPixelOf(x), fPixelOf(y), sprite, Rand(10800, 21600));
  }
  return nullptr;  // no open sand free of spice: no mass this time
}

yPSM* yPSM::Place(int X, int Y, int sprite, int ttl) {
  int x, y;
  if (!cellOf(X, Y, x, y)) return nullptr;
  Ref<yPSM> mass = fNew<yPSM>();
  mass->X = X;
  mass->Y = Y;
  mass->Sprite = sprite;
  mass->TTL = ttl;
  PSMList.addLast(mass.get(), mass->link);
  rBloom[x][y] = 1;
  fPassabilityChanged();
  fRecordNewMass(X, Y, sprite, ttl);
  return mass.get();
}

void yPSM::Draw() {
  Screen* screen = gPlatform.screen.get();
  if (!screen) return;
  screen->setRotation(0);
  screen->setBlend(BlendMode::Alpha);
  screen->setColor(255, 255, 255);
  if (gDetectPSM != 1 || X < 16 * gDrawMinX || X > 16 * gDrawMaxX || Y < 16 * gDrawMinY || Y > 16 * gDrawMaxY)
    return;
  // The block of the world pixel, as spice is drawn; the cell itself need not be explored.
  const int bx = std::clamp(X / 512, 0, kRevealedBlocks - 1), by = std::clamp(Y / 512, 0, kRevealedBlocks - 1);
  if (rRevealed[bx][by] == 0 || !fInView(static_cast<float>(X), static_cast<float>(Y), 8)) return;  // one 16-pixel tile
  screen->drawImage(fPicture("allcells.bmp"), (X - gCameraX) * gZoom, (Y - gCameraY) * gZoom, Sprite);
}

void fSpawnSpiceBlow() { yPSM::CreateIt(); }

void fSpiceBlowDisc(int cx, int cy, int r) {
  for (int x = std::max(cx - 8, 1); x <= std::min(cx + 8, gMapWidth); ++x)
    for (int y = std::max(cy - 8, 1); y <= std::min(cy + 8, gMapHeight); ++y) {
      if (fDistance(cx, cy, x, y) < r && rTerrain[x][y] == kTerrainSand) {
        ySpice::CreateIt(fPixelOf(x), fPixelOf(y), Rand(SpiceLow, SpiceMid));
        fSyncCell(x, y);
      }
      if (x == cx && y == cy) {
        ySpice::CreateIt(fPixelOf(x), fPixelOf(y), Rand(SpiceHeavy, SpiceHeavyMax));
        fSyncCell(x, y);
      }
    }
}
