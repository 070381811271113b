// Storage of the interface state.
#include "interface/interface_state.h"

#include "units/unit_drawing.h"

float gPointerWorldX = 0, gPointerWorldY = 0;
// The pointer cell starts at 1,1, the same values the reset below restores.
int gPointerCellX = 1, gPointerCellY = 1;
int gLastPointerX = 0, gLastPointerY = 0, gPointerDX = 0, gPointerDY = 0;
int gLastWheel = 0, gWheelDelta = 0;
int gScrollAny = 0, gScrollUp = 0, gScrollDown = 0, gScrollLeft = 0, gScrollRight = 0;
int gSelCentroidX = 0, gSelCentroidY = 0;
std::string gPendingOrder;
int gSelOrderSet = 0;
int gSelRetreat = 0;
int gMenuBuilding = 0, gMenuItem = 0, gPlaceItem = 0, gPlaceFootprint = 0;
std::string gMenuTitle;
int gItemInfoTimer = 0;
int gFlagMode = 0, gDemolishMode = 0, gFlagCooldown = 0;
int gBoxDrag = 0, gBoxStartX = 0, gBoxStartY = 0, gBoxEndX = 0, gBoxEndY = 0;
std::array<int, kOrderButtonCount> gOrderButton{};
int gOptionsPanel = 0, gInfoPanel = 0;
int gChatMode = 0;
std::string gChatLine;
std::array<std::string, 5> gInfoLines;

// This also clears gMenuMode, gMercFlag and gShowHealth, which are defined beside the selection
// and unit drawing rather than here.
void fResetInterfaceState(int pointerX, int pointerY, int wheel) {
  gPointerWorldX = gPointerWorldY = 0;
  gPointerCellX = gPointerCellY = 1;
  gLastPointerX = pointerX;
  gLastPointerY = pointerY;
  gPointerDX = gPointerDY = 0;
  gLastWheel = wheel;
  gWheelDelta = 0;
  gScrollAny = gScrollUp = gScrollDown = gScrollLeft = gScrollRight = 0;
  gSelCentroidX = gSelCentroidY = 0;
  gPendingOrder.clear();
  gSelOrderSet = gSelRetreat = 0;
  gMenuMode = gMenuBuilding = gMenuItem = gPlaceItem = gPlaceFootprint = 0;
  gMenuTitle.clear();
  gItemInfoTimer = 0;
  gMercFlag = gFlagMode = gDemolishMode = gFlagCooldown = 0;
  gBoxDrag = gBoxStartX = gBoxStartY = gBoxEndX = gBoxEndY = 0;
  // Clears every order button flag, so no command left from the last game runs in the new game's
  // first frame.
  gOrderButton.fill(0);
  gOptionsPanel = gInfoPanel = 0;
  gShowHealth = 0;
  gChatMode = 0;
  gChatLine.clear();
  // The chat line and the five cell-information lines all start empty.
  for (auto& line : gInfoLines) line.clear();
}
