// One in-game frame: every subsystem's per-cycle work in its fixed order,
// each step advancing and drawing its objects, then the flip.
#pragma once
#include <cstdint>
#include <string>

extern std::int64_t gFrameStart;  // millisecond clock at the start of the frame
extern int gRealtime;             // last measured speed in percent of real time
extern std::int64_t gRealtimeLastStart;  // clock and cycle of the last frame measured
extern int gRealtimeLastCycle;
extern int gMouseViewX, gMouseViewY;  // pointer relative to the view centre

// Whether frames that no one will see are drawn. A window always draws; a
// headless run draws only the frame a screenshot is taken of (unless
// --draw-all), so long runs spend their time on the game, not on pictures.
extern bool gDrawEveryFrame;

void fGameFrame();

// The frame's timed steps, exposed for tests.
bool fSpiceBlowDue();
void fSandwormTimerStep();
void fSpeedDisplayStep();
// Forgets the last game's measurement: cycles count from 0 again.
void fResetSpeedFigure();
