// Frames of the screens shown outside a game (main menu, options screen,
// lobby), counted from the start of the program: input scripts time those
// screens by them, and a headless run is bounded by them.
#pragma once

extern int gScreenFrame;
extern int gScreenFrameLimit;  // -1: no limit
extern bool gScreenFramesPaced;  // false: the menu runs its frames back to back (tests)

// Counts one frame of those screens; false once the limit is passed, when
// the screen should end the program.
bool fNextScreenFrame();
