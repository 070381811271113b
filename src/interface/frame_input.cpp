// Screen areas of the pointer.
#include "interface/frame_input.h"

#include "players/player.h"
#include "world/random.h"
#include "world/world_state.h"

int fMinimapCellX(int x) { return Int((x - (gScreenWidth - 132)) * gMapWidth / 128.0); }
int fMinimapCellY(int y) { return Int((y - 352) * gMapHeight / 128.0); }

bool fInMapView(int x, int y) { return x >= 0 && x < gScreenWidth - kSidebarWidth && y > kTopBarHeight && y < gScreenHeight; }

// The minimap is there, and takes clicks, only while the local player's
// radar works; otherwise the sidebar shows the house emblem in its place.
bool fInMinimap(int x, int y) {
  if (!CurrentPlayer || CurrentPlayer->Radar != 1) return false;
  return x >= gScreenWidth - 132 && x <= gScreenWidth - 2 && y >= 353 && y <= 481;
}
