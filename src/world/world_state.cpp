// Storage of the world scalars with their start-up values.
#include "world/world_state.h"

int gMapWidth = 64, gMapHeight = 64;
int gScreenWidth = 800, gScreenHeight = 600;
// The same formula fSetScreenSize applies, worked for 800 x 600: (800 - 133) / 2 = 333.5 and (600
// + 64) / 2 = 332.
float gViewOriginX = (800 - kSidebarWidth) * 0.5f, gViewOriginY = (600 + kTopBarHeight) * 0.5f;
float gCameraX = 8, gCameraY = 8;
float gCameraTargetX = 8, gCameraTargetY = 8;
float gZoom = 1, gZoomTarget = 1, gZoomMin = 1, gZoomMax = 1;
int gCycle = 0;
int gGameState = 0;
int gNetMode = 0;
int gMapMaker = 0;
int gWormTimer = 0;
int gSandstorm = kSandstormIdle;
int gGameOn = 0;
int gRevealMap = 0;
int gNetHost = 0;

void fSetScreenSize(int width, int height) {
  gScreenWidth = width;
  gScreenHeight = height;
  // (height + 64) / 2 equals 64 + (height - 64) / 2, the middle of the area below the top bar.
  gViewOriginX = (width - kSidebarWidth) * 0.5f;
  gViewOriginY = (height + kTopBarHeight) * 0.5f;
}

const std::string gVersionText = "Orrun 2: KWM V. 1.1.25";
