// In-game mouse and keyboard: the map view, selection, orders, control
// groups and hot keys, run once per frame for the local human player.
#pragma once

// Called by the frame after the sidebar is drawn, with CurrentPlayer the
// local human player.
void fGameInput();
// Keeps the camera over the map.
void fClampCamera();
