// The world both in-game input tests start from: a flat 64-cell map, an
// 800 x 600 screen, the local Valorne side and a Draskar computer side,
// the view centred on world pixel (400, 400); and the hand that plays it
// frame by frame.
#pragma once
#include <gtest/gtest.h>

#include "app/world_reset.h"
#include "interface/game_input.h"
#include "interface/interface_hooks.h"
#include "interface/interface_state.h"
#include "platform/platform.h"
#include "players/player.h"
#include "units/order.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

class InputFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(64);
    fSeedRandom(3);
    fSetScreenSize(800, 600);
    gNetMode = 1;
    gShiftAdd = gAutoOrder = 1;
    gZoom = gZoomTarget = gZoomMax = 1;
    gZoomMin = 0.5f;
    gPlatform.input = InputState{};
    gInterfaceHooks = InterfaceHooks{};
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    them = yPlayer::CreateIt(2, 0, kDraskar, 255, 0, 0, "Them");
    CurrentPlayer = me;
    LocalPlayerID = 1;
    // World pixel (400, 400) at the view centre: cell 25 is at screen (333, 332).
    gCameraX = gCameraTargetX = gCameraY = gCameraTargetY = 400;
    fResetGameInput();
  }
  void TearDown() override {
    fClearWorld();
    OrderList.clear();
    fCollectGarbage();
    gInterfaceHooks = InterfaceHooks{};
    gPlatform.input = InputState{};
  }
  static int cellScreenX(int cx) { return 333 + 16 * (cx - 25); }
  static int cellScreenY(int cy) { return 332 + 16 * (cy - 25); }
  // A unit or building on cell (cx, cy), without the order it starts with.
  static yUnit* create(int code, const yPlayer* owner, int cx, int cy) {
    yUnit* u = yUnit::CreateIt(code, owner->ID, owner->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    OrderList.clear();
    return u;
  }
  static void frame() { fGameInput(); }
  static void move(int x, int y) { gPlatform.input.moveMouse(x, y); }
  // The left button held over (x, y) for `frames` frames, then let go.
  static void click(int x, int y, int frames) {
    move(x, y);
    gPlatform.input.pressMouse(kMouseLeft);
    for (int i = 0; i < frames; ++i) frame();
    gPlatform.input.releaseMouse(kMouseLeft);
    frame();
  }
  yPlayer* me = nullptr;
  yPlayer* them = nullptr;
};
