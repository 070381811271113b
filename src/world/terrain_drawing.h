// The ground of the map view: terrain baked once per map into sixteen
// 512 x 512 block images, spice and slabs over it, the black fog over
// unexplored ground, and the two minimap images.
#pragma once
#include <cstdint>

#include "platform/graphics.h"
#include "world/grid.h"

class Image;

// A player's explored cells: 1 = seen.
using ExploredCells = std::int32_t[kGridSize][kGridSize];

// The cells the map view may draw (the whole map once a game has started).
extern int gDrawMinX, gDrawMinY, gDrawMaxX, gDrawMaxY;

// Makes the block images; needs the screen (start-up).
void fCreateTerrainBlocks();
void fReleaseTerrainImages();
// Renders every block from rTile and rSlab.
void fBakeTerrain();
// Builds both minimap images and paints the terrain one.
void fMapImage();
// Terrain, spice and slabs as the local player sees them.
void fDrawTerrain(const ExploredCells& explored);
void fDrawFog(const ExploredCells& explored);
// Repaints the overlay: spice and unexplored cells (and masses when
// detected); with radar, plotUnits adds the units while the image is open.
using MinimapPlotter = void (*)(PixelLock& overlay);
void fDrawMinimapOverlay(const ExploredCells& explored, int radar, MinimapPlotter plotUnits = nullptr);

const Image* fTerrainBlocks();
const Image* fTerrainMinimap();
const Image* fMinimapOverlay();
Image* fMinimapOverlayForWriting();
