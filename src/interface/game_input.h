// In-game mouse and keyboard: the map view, selection, orders, control
// groups and hot keys, run once per frame for the local human player.
#pragma once

// Called by the frame after the sidebar is drawn, with CurrentPlayer the
// local human player.
void fGameInput();
// Keeps the camera target over the map.
void fClampCamera();
// Puts the interface back to its start for a new game.
void fResetGameInput();
