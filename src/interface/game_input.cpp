// In-game input: one pass per frame over every handler, in a fixed order.
// Clicks on the sidebar and top bar are taken by the first handler they
// hit, so one click never acts twice.
#include "interface/game_input.h"

#include "interface/build_menu_input.h"
#include "interface/control_groups.h"
#include "interface/frame_input.h"
#include "interface/hot_keys.h"
#include "interface/interface_state.h"
#include "interface/orders.h"
#include "interface/selection.h"
#include "interface/top_panels.h"
#include "interface/view_control.h"
#include "platform/platform.h"
#include "units/unit.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// Before the window reports a position the pointer reads as the top-left
// corner; it scrolls the view only once it has moved in this game.
bool gPointerMoved = false;
// A left press that a handler used (a Ctrl+click, a target click) stays used
// while the button is held: it must not turn into a selection box later.
bool gPressUsed = false;

FrameInput readFrameInput() {
  InputState& input = gPlatform.input;
  FrameInput in;
  in.x = input.mouseX();
  in.y = input.mouseY();
  in.leftDown = input.mouseDown(kMouseLeft);
  in.rightDown = input.mouseDown(kMouseRight);
  in.middleDown = input.mouseDown(kMouseMiddle);
  in.leftClick = input.mouseHits(kMouseLeft) > 0;
  in.rightClick = input.mouseHits(kMouseRight) > 0;
  in.shift = input.keyDown(kKeyShift);
  in.ctrl = input.keyDown(kKeyControl);
  in.alt = input.keyDown(kKeyAlt);
  in.clickTaken = gPressUsed && !in.leftClick;
  return in;
}

int cellOf(float worldPixel, int mapSize) {
  const float cell = worldPixel / 16;
  if (!(cell >= 1)) return 1;  // also catches NaN
  if (cell > mapSize) return mapSize;
  return Int(cell);
}

void prologue(const FrameInput& in) {
  gPointerDX = in.x - gLastPointerX;
  gPointerDY = in.y - gLastPointerY;
  gLastPointerX = in.x;
  gLastPointerY = in.y;
  if (gPointerDX != 0 || gPointerDY != 0) gPointerMoved = true;
  const int wheel = gPlatform.input.mouseWheel();
  gWheelDelta = wheel - gLastWheel;
  gLastWheel = wheel;

  const float zoom = gZoom > 0 ? gZoom : 1.0f;
  gPointerWorldX = (in.x - gViewOriginX) / zoom + gCameraX + 8;
  gPointerWorldY = (in.y - gViewOriginY) / zoom + gCameraY + 8;
  gPointerCellX = cellOf(gPointerWorldX, gMapWidth);
  gPointerCellY = cellOf(gPointerWorldY, gMapHeight);

  fEaseView();
  fUpdateSelectionCentroid();
  gScrollAny = gScrollUp = gScrollDown = gScrollLeft = gScrollRight = 0;
}

}  // namespace

void fResetGameInput() {
  InputState& input = gPlatform.input;
  fResetInterfaceState(input.mouseX(), input.mouseY(), input.mouseWheel());
  gPointerMoved = false;
  gPressUsed = false;
  gOrderMode = 0;
  gSelCount = SelectedList.count();
}

void fGameInput() {
  FrameInput in = readFrameInput();
  prologue(in);
  // The screen edges scroll only for a pointer that is really at one.
  const InputState& input = gPlatform.input;
  fScrollView(in, gPointerMoved && input.windowFocused() && input.pointerInWindow());
  fZoomControls(gWheelDelta);
  fPanelClicks(in);
  // Chat takes the typed characters here once it lands, before the keys.
  fHotKeys(in);
  fGroupButtons(in);
  // Build menus, placement, the retreat flag and demolish buttons take
  // their clicks before orders and selection see them.
  fBuildMenuInput(in);
  fOrderCommands(in);
  fTargetClick(in);
  fSelectionButtons(in);
  // Map-maker painting takes the map clicks here (no selection box then).
  fSelectionMouse(in);
  fRightClick(in);
  // The cell-information lines for the pointer cell are rebuilt here.
  fClampCamera();
  gPressUsed = in.leftDown && in.clickTaken;
}
