// The main-menu screen shown between games.
#pragma once

// The main menu; returns the chosen mode (4 skirmish) or quits the game.
int fMainMenu(int currentNetMode, void (*quit)());
