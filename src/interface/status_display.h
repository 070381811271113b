// The status display drawn over the screen every frame of a game: the top
// bar (credits odometer, game clock, pointer cell, worm sign, retreat flag
// and demolish buttons), the sidebar (panel of the selected building or
// group, the build menu, the statistics pages, the minimap, the advisor's
// tip box), the notice lines and the message log. It changes no game state;
// its own timers and the odometer digits are kept here.
#pragma once
#include <array>
#include <string>

// Credits odometer: one decimal digit per place from the hundred-thousands
// down, and each digit's roll offset (-9..9) while it turns.
extern std::array<int, 6> gSpiceDigits;
extern std::array<float, 6> gSpiceRoll;
// The advisor's tip lines and the frames until the next tip.
extern std::array<std::string, 9> gTipLines;
extern int gTipTimer;

// Finds the pictures the display draws; call whenever the pictures are
// loaded or dropped.
void fBindSidebarPictures();
// Back to the start for a new game (blank odometer, no tip, quiet log).
void fResetStatusDisplay();
// Turns the odometer toward `credits` by one frame.
void fStepOdometer(float credits);
// One frame of the notice and message-log timers.
void fStepNoticeTimers();

// The whole display for the local player, then the top-bar panels.
void fDrawSidebar();

// How opaque the sand tint over the screen is this frame: 0 without a
// storm, rising to 1 at its height (never outside 0..1).
float fSandstormAlpha();
