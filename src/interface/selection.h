// The player's selection: box and click selection with the mouse, the
// rules for what a box takes, deselecting, the selection-type icons and
// the idle-harvester shortcut.
#pragma once
#include "interface/frame_input.h"

struct yUnit;

// Leaves the current mode one level: the target wait, then placing (back
// to the building's menu), then the selection itself.
void fCancelSelection();
// Leaves every level at once: nothing is selected afterwards.
void fClearSelection();
// Adds a unit to the selection with the book-keeping every way of
// selecting shares (count, shared retreat level, order mode).
void fTakeIntoSelection(yUnit& unit);
// gSelOrderSet from the selected units: the smallest non-zero OrderSet.
void fRecountOrderSet();
// The mean cell of the selected units (kept when nothing is selected).
void fUpdateSelectionCentroid();
// Screen position of a unit's centre in the map view.
int fUnitScreenX(const yUnit& unit);
int fUnitScreenY(const yUnit& unit);

// Ctrl+click deselection and the selection box.
void fSelectionMouse(FrameInput& in);
// The k-th selection-type icon (one per class selected, in class order):
// rows of four from y 178 (clear of the panel's rule); a click within 8 pixels of the centre hits.
int fSelectionIconX(int k);
int fSelectionIconY(int k);
// Sidebar: the selection-type icons and the idle-harvester button.
void fSelectionButtons(FrameInput& in);
// Selects and centres the first idle harvester (W key, idle button).
void fSelectIdleHarvester(bool byName);
