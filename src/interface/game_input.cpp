// In-game input.
#include "interface/game_input.h"

#include <algorithm>

#include "world/world_state.h"

void fGameInput() {}

void fClampCamera() {
  const float low = 8, highX = 16.0f * gMapWidth + 8, highY = 16.0f * gMapHeight + 8;
  gCameraX = std::clamp(gCameraX, low, highX);
  gCameraY = std::clamp(gCameraY, low, highY);
}
