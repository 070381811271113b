// The mouse and modifier keys as one frame of the input handler sees them,
// read once at the start of the frame, and the screen areas they hit.
#pragma once

struct FrameInput {
  int x = 0, y = 0;  // pointer, screen pixels
  bool leftDown = false, rightDown = false, middleDown = false;
  bool leftClick = false, rightClick = false;  // pressed since the last frame
  bool shift = false, ctrl = false, alt = false;
  bool clickTaken = false;  // a handler has used this frame's left click, or the press still held
};

// The map view: left of the sidebar, below the top bar.
bool fInMapView(int x, int y);
// The minimap in the sidebar, which shows the whole map in 128 x 128 pixels
// while the local player has radar.
bool fInMinimap(int x, int y);
// The cell under a minimap pixel (0 on the column or row before the map).
int fMinimapCellX(int x);
int fMinimapCellY(int y);
