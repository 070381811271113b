// World-wide scalars: map size, screen and camera, the cycle counter, the
// game state and authority, the sandworm timer.
#pragma once
#include <string>

// Every period of the simulation is written in 60ths of a second; N / 2
// cycles is that period at 30 cycles a second.
inline constexpr float gCycleStep = 2.0f;
// A period of n sixtieths of a second, in cycles.
constexpr int fCycles(int sixtieths) { return static_cast<int>(sixtieths / gCycleStep); }

inline constexpr int kSidebarWidth = 133;  // the sidebar on the right of the screen
inline constexpr int kTopBarHeight = 64;   // the bar along the top

extern int gMapWidth, gMapHeight;        // cells; 64 at start
extern int gScreenWidth, gScreenHeight;  // pixels; 800 x 600 until the configurator says otherwise
extern float gViewOriginX, gViewOriginY; // screen point at the centre of the map view
extern float gCameraX, gCameraY;         // world pixel shown at the view centre
extern float gCameraTargetX, gCameraTargetY;
extern float gZoom, gZoomTarget, gZoomMin, gZoomMax;
extern int gCycle;      // cycles since the world was reset
extern int gGameState;  // 0 main menu, 1 lobby, 2 in game
extern int gNetMode;    // 1 = this machine simulates; in game anything else is a network client
extern int gMapMaker;   // 0 off; otherwise the map maker's terrain brush
// Frames of the sandstorm: kSandstormIdle while none blows; a storm starts
// at kSandstormStart and counts down to idle. kSandstormFromHost: a network
// client's storm begins on its next step.
extern int gSandstorm;
inline constexpr int kSandstormIdle = -90, kSandstormStart = 90, kSandstormFromHost = 181;
extern int gWormTimer;  // seconds: < 0 quiet and counting up, > 0 worms active and counting down
extern int gGameOn;     // 1 once the game's map is complete
extern int gRevealMap;   // test switch: the local player sees the whole map and its minimap
extern int gNetHost;    // 1 while this machine hosts a network game (set by the session)

// The view centre for a screen: the map view is the screen less the
// sidebar on the right and the bar on top.
void fSetScreenSize(int width, int height);

// The game's name and version as the menu and the speed figure show it.
extern const std::string gVersionText;
