// From the lobby or the command line to the first game frame.
#pragma once

// The lobby: the skirmish is set up and launched (gGameState 2, the map
// made, returns 0) or the player backs out (gGameState and gNetMode 0,
// returns 2). Ctrl+X and the close request call `quit`.
int fNetStart(void (*quit)());
// A skirmish straight from the command line: no lobby, the map at once on
// the size already chosen.
int fStartSkirmishAtOnce();
