// Screen areas of the pointer.
#include "interface/frame_input.h"

#include "world/random.h"
#include "world/world_state.h"

int fMinimapCellX(int x) { return Int((x - (gScreenWidth - 132)) * gMapWidth / 128.0); }
int fMinimapCellY(int y) { return Int((y - 352) * gMapHeight / 128.0); }

bool fInMapView(int x, int y) { return x >= 0 && x < gScreenWidth - kSidebarWidth && y > kTopBarHeight && y < gScreenHeight; }

bool fInMinimap(int x, int y) {
  return x >= gScreenWidth - 132 && x <= gScreenWidth - 2 && y >= 353 && y <= 481;
}
