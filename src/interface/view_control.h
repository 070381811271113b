// Moving the map view: easing toward the camera and zoom targets, scrolling
// at the screen edges, with the arrow keys, by dragging and on the
// minimap, zoom steps and centring. fClampCamera is in game_input.h.
#pragma once
#include "interface/frame_input.h"

// Sets the camera target so that world pixel (x, y) is at the view centre.
void fCentreView(float x, float y);
// Above 0 zooms in toward the pointer, otherwise out toward the map centre.
void fZoomStep(int direction);
// Frame prologue: zoom and camera move toward their targets.
void fEaseView();
// Edge, arrow-key, drag and minimap scrolling (not while a box is dragged);
// the screen edges only count when `edges` is set.
void fScrollView(const FrameInput& in, bool edges);
// Wheel and zoom keys; only with a working radar and no building menu.
void fZoomControls(int wheelDelta);
