// The program's spine: start-up, the main loop over the menu, lobby and
// game states, and the one orderly way out.
#pragma once
#include <memory>

#include "platform/clock.h"

extern std::unique_ptr<FrameTimer> gFrameTimer;

// Runs the start-up sequence; false when the program cannot start (the
// reason has been printed).
bool fStartUp();
// One pass of the main loop: the work of the current state, then the
// check for the system's close request.
void fMainLoopPass();
// Saves settings, closes the session, the screen and the logs, and ends
// the program with the given status.
[[noreturn]] void fQuit();
[[noreturn]] void fQuitWithStatus(int status);
