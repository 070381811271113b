// The interface's own state during a game: the pointer, scrolling, the
// selection and the order waiting for a target, the build-menu and panel
// modes, control buttons and toggles. Input changes it; the sidebar draws
// from it. The selected units themselves are SelectedList (units/unit.h),
// with gSelCount and gOrderMode; the Tab health display is gShowHealth
// (units/unit_drawing.h), where unit drawing reads it.
#pragma once
#include <array>
#include <string>

#include "units/unit.h"

// The pointer: world pixel under it (shifted by half a cell so that
// dividing by 16 gives the nearest cell), its cell (kept on the map), its
// movement since the last frame, and the wheel.
extern float gPointerWorldX, gPointerWorldY;
extern int gPointerCellX, gPointerCellY;
extern int gLastPointerX, gLastPointerY, gPointerDX, gPointerDY;
extern int gLastWheel, gWheelDelta;  // wheel delta positive = away from the user

// Set in a frame in which the view scrolled (the sidebar draws arrows).
extern int gScrollAny, gScrollUp, gScrollDown, gScrollLeft, gScrollRight;

// Mean cell of the selected units, recomputed every frame (kept when the
// selection is empty).
extern int gSelCentroidX, gSelCentroidY;
// Label of the order waiting for a target ("Move", "Attack", ...), or empty.
extern std::string gPendingOrder;
extern int gSelOrderSet;  // smallest non-zero OrderSet of the selection: which order buttons exist
extern int gSelRetreat;   // Retreat level shared by the selection, 4 when they differ

// Build menus and placement (gMenuMode and gMercFlag are with the
// selection in units/unit.h: a destroyed building closes its menu).
extern int gMenuBuilding, gMenuItem, gPlaceItem, gPlaceFootprint;
extern std::string gMenuTitle;
extern int gItemInfoTimer;  // frames the chosen item's details stay shown (the game frame counts down)
extern int gFlagMode, gDemolishMode, gFlagCooldown;

// The selection box in screen pixels while the left button drags it.
extern int gBoxDrag, gBoxStartX, gBoxStartY, gBoxEndX, gBoxEndY;

// Order buttons of the sidebar: a click sets the flag, the command runs
// when its key is held or its flag is set.
enum OrderButton : int {
  kButtonStop, kButtonGuard, kButtonMove, kButtonAttack, kButtonPatrol, kButtonProtect, kButtonRetreat,
  kButtonAirlift, kButtonHarvest, kButtonReturn, kButtonLaunch, kButtonDeploy, kButtonRepair, kButtonCancel,
  kOrderButtonCount
};
extern std::array<int, kOrderButtonCount> gOrderButton;

// Top-bar panels: 0 closed, 1..7 opening, 8 open, negative closing.
extern int gOptionsPanel, gInfoPanel;

// Chat line and the cell-information lines of the advisor panel.
extern int gChatMode;  // 0 closed, 1 to everybody, 2 to the own side
extern std::string gChatLine;
extern std::array<std::string, 5> gInfoLines;

// Every value above back to its start for a new game; the remembered
// pointer and wheel take the current ones so the first frame sees no jump.
void fResetInterfaceState(int pointerX, int pointerY, int wheel);
