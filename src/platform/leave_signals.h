// Leaving on a signal: SIGTERM (a desktop logging out, `kill`) and SIGINT
// (Ctrl+C in a terminal) ask the game to close as the window's close
// button does, so that it leaves through its one way out, which saves the
// settings and closes the logs. A second such signal ends the program at
// once, for a game stuck where it never looks.
#pragma once

// Installs the handlers; once at start-up, before the window system starts.
void fCatchLeaveSignals();
// True once a leaving signal has arrived.
bool fLeaveSignalled();
