// Frames of the screens shown outside a game (main menu, options screen,
// lobby), counted from the start of the program: input scripts time those
// screens by them, and a headless run is bounded by them. They are paced
// by the clock, never by the display: a flip waits for a refresh that may
// come 144 times a second, or, headless, not at all, and the title's slide,
// the lobby's pulse and its countdown are counted in frames.
#pragma once

#include "platform/clock.h"

inline constexpr int kScreenFramesPerSecond = 60;

extern int gScreenFrame;
extern int gScreenFrameLimit;  // -1: no limit
extern bool gScreenFramesPaced;  // false: the screens run their frames back to back (tests)

// Waits for the pace's next tick (a timer at kScreenFramesPerSecond that
// the screen's loop owns) and counts one frame; false once the limit is
// passed, when the screen should end the program.
bool fNextScreenFrame(FrameTimer& pace);
