// The interface around the map view during a game: the top bar and the
// sidebar panel, the camera limits and the main-menu screen.
#pragma once

// The sidebar and top bar, in screen space.
void fDrawSidebar();
// The main menu; returns the chosen mode (4 skirmish) or quits the game.
int fMainMenu(int currentNetMode, void (*quit)());
