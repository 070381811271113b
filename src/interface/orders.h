// Orders from the interface: the order keys and buttons while units are
// selected, the click that gives a waiting order its target, and the right
// click. Every order reaches a unit through yUnit::TakeOrder, which also
// forwards it to the host on a network client.
#pragma once
#include "interface/frame_input.h"
#include "units/codes.h"

// The sidebar's order buttons: four rows in two columns, 58 x 12 each,
// centred at (fOrderButtonX(column), fOrderButtonY(row)). The button
// (an OrderButton) at a place for a kind of selection, or -1 for none.
inline constexpr int kOrderButtonRows = 4;
int fOrderButtonAt(int orderSet, int column, int row);
int fOrderButtonX(int column);
int fOrderButtonY(int row);

// Order buttons and keys; only while units are selected (gOrderMode 1),
// except Escape, which steps back one level from whatever is selected.
void fOrderCommands(FrameInput& in);
// A left click choosing the target of the waiting order (gOrderMode 2).
void fTargetClick(FrameInput& in);
// Right click: the automatic order to the pointed place, or one step back
// (always with only a building selected).
void fRightClick(const FrameInput& in);
