// In-game input driven through the input state, frame by frame, as the
// player would: the camera limits and zoom, the selection rules of clicks,
// boxes and same-type clicks, orders from the right button and the order
// keys, control groups and the hot keys.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "input_fixture.h"
#include "interface/selection.h"
#include "interface/view_control.h"
#include "units/effects.h"
#include "world/camera_jumps.h"
#include "world/diagnostics.h"
#include "world/notices.h"

namespace {

// Helpers that feed the platform input state and run frames the way a player would, plus readers
// of the global selection and order lists. The box, rightClick and key helpers release what they
// press, so several cases can follow one another in one test.
class GameInputTest : public InputFixture {
 protected:
  // The unit's screen pixel, so a click can aim at it wherever the camera is.
  static int sx(const yUnit* u) { return fUnitScreenX(*u); }
  static int sy(const yUnit* u) { return fUnitScreenY(*u); }
  // A click held for one frame. Tests that need a held button call InputFixture::click with more
  // frames.
  static void click(int x, int y) { InputFixture::click(x, y, 1); }
  static void clickUnit(const yUnit* u) { click(sx(u), sy(u)); }
  // A drag over three frames. The press is seen at the first corner, the pointer then moves with
  // the button down, and the release comes in a frame of its own. Pressing and releasing in one
  // frame would read as a click instead, as PressAndReleaseInOneFrameIsAClick shows.
  static void box(int x0, int y0, int x1, int y1) {
    move(x0, y0);
    gPlatform.input.pressMouse(kMouseLeft);
    frame();
    move(x1, y1);
    frame();
    gPlatform.input.releaseMouse(kMouseLeft);
    frame();
  }
  // The press and the release both go in before the frame, so the game sees the whole right click
  // in that single frame.
  static void rightClick(int x, int y) {
    move(x, y);
    gPlatform.input.pressMouse(kMouseRight);
    gPlatform.input.releaseMouse(kMouseRight);
    frame();
  }
  // A key pressed and held for one frame, with modifiers held around it.
  static void key(int code, std::vector<int> held = {}) {
    // Modifiers go down first, so they are already held in the frame that reads the key. All of
    // them are released after the frame, so the next frame sees them up.
    for (int h : held) gPlatform.input.pressKey(h);
    gPlatform.input.pressKey(code);
    frame();
    gPlatform.input.releaseKey(code);
    for (int h : held) gPlatform.input.releaseKey(h);
  }
  // Walks SelectedList in its own order. The tests compare against ordered vectors, so that order
  // is part of what they check.
  static std::vector<const yUnit*> selected() {
    std::vector<const yUnit*> out;
    for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) out.push_back(u);
    return out;
  }
  // Pending orders sit in one global list. This keeps those whose Owner equals the unit's ID, in
  // list order.
  static std::vector<const yOrder*> ordersOf(const yUnit* u) {
    std::vector<const yOrder*> out;
    for (ListWalk<yOrder> walk(OrderList); yOrder* o = walk.next();)
      if (o->Owner == u->ID) out.push_back(o);
    return out;
  }
};

using Units = std::vector<const yUnit*>;

// ---- Camera and zoom ----

TEST_F(GameInputTest, CameraTargetIsClampedToTheMap) {
  // One clamp case: the map side in cells, the requested target and the expected clamped target.
  struct Case {
    int mapSize;
    float x, y, wantX, wantY;
  };
  // 800 x 600: view origin (333.5, 332); x in [341.5, 16 w - 325.5], y in [276, 16 h - 260].
  const Case cases[] = {
      {64, 500, 500, 500, 500},
      {64, -1000, -1000, 341.5f, 276},
      {64, 5000, 5000, 698.5f, 764},
      {128, 5000, 5000, 1722.5f, 1788},
      {32, 5000, 5000, 341.5f, 276},  // a map narrower than the view rests on its top-left
  };
  // Worked numbers: a 64-cell side is 1024 pixels, so the upper x limit is 1024 - 325.5 = 698.5
  // and the upper y limit is 1024 - 260 = 764. On a 32-cell map, 512 - 325.5 = 186.5 falls below
  // the lower limit of 341.5, and the lower limit wins.
  for (const Case& c : cases) {
    gMapWidth = gMapHeight = c.mapSize;
    gCameraTargetX = c.x;
    gCameraTargetY = c.y;
    fClampCamera();
    EXPECT_FLOAT_EQ(gCameraTargetX, c.wantX) << c.mapSize << " " << c.x;
    EXPECT_FLOAT_EQ(gCameraTargetY, c.wantY) << c.mapSize << " " << c.y;
  }
}

// The camera starts at 400 and closes half the remaining gap each frame: 400 + (500 - 400) / 2 =
// 450, then 450 + 25 = 475.
TEST_F(GameInputTest, CameraEasesHalfWayToItsTarget) {
  gCameraTargetX = 500;
  frame();
  EXPECT_FLOAT_EQ(gCameraX, 450);
  frame();
  EXPECT_FLOAT_EQ(gCameraX, 475);
}

// A target above 1 is pulled back to 1 at once. The zoom then moves a tenth of the gap per frame:
// 0.6 + (1 - 0.6) / 10 = 0.64.
TEST_F(GameInputTest, ZoomEasesWithinItsLimits) {
  gZoom = 0.6f;
  gZoomTarget = 5;
  frame();
  EXPECT_FLOAT_EQ(gZoom, 0.64f);
  EXPECT_FLOAT_EQ(gZoomTarget, 1);
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_FLOAT_EQ(gZoom, 1);  // within 0.05 of 1 it snaps there

  // A target under the lower limit is raised to it, which is 0.5 here. The zoom approaches it from
  // above without passing it.
  gZoomTarget = 0.1f;
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_FLOAT_EQ(gZoomTarget, 0.5f);
  EXPECT_NEAR(gZoom, 0.5f, 0.04f);
  EXPECT_GE(gZoom, 0.5f);

  // On a map smaller than the screen the lower limit passes the upper one.
  gZoomMin = 1.05f;
  // One frame is enough: when the lower limit lies above the upper one, both the zoom and its
  // target settle on 1.
  frame();
  EXPECT_FLOAT_EQ(gZoom, 1);
  EXPECT_FLOAT_EQ(gZoomTarget, 1);
}

// Each wheel step or zoom key moves the target by 0.3. Wheel up and Plus raise it, and PageUp
// lowers it. Nothing changes without radar or while the building menu is open.
TEST_F(GameInputTest, WheelAndZoomKeysNeedRadarAndNoBuildingMenu) {
  gZoom = gZoomTarget = 0.6f;
  move(300, 300);
  gPlatform.input.scrollWheel(1);
  frame();
  EXPECT_FLOAT_EQ(gZoomTarget, 0.6f) << "no radar";

  me->Radar = 1;
  gMenuMode = 1;
  gPlatform.input.scrollWheel(1);
  frame();
  EXPECT_FLOAT_EQ(gZoomTarget, 0.6f) << "building menu open";

  gMenuMode = 0;
  gPlatform.input.scrollWheel(1);
  frame();
  EXPECT_FLOAT_EQ(gZoomTarget, 0.9f);
  key(kKeyPageUp);
  EXPECT_FLOAT_EQ(gZoomTarget, 0.6f);
  key(kKeyPlus);
  EXPECT_FLOAT_EQ(gZoomTarget, 0.9f);
}

// The camera target starts at (400, 400), and scrolling moves it 32 pixels a frame.
TEST_F(GameInputTest, EdgesAndArrowKeysScrollOnceThePointerHasMoved) {
  frame();  // the pointer still reads (0, 0): no scrolling yet
  EXPECT_FLOAT_EQ(gCameraTargetX, 400);
  EXPECT_FLOAT_EQ(gCameraTargetY, 400);

  // x = 2 lies in the left edge band, so the target goes to 400 - 32 = 368, and both the left flag
  // and the any-direction flag are set.
  move(2, 300);
  frame();
  EXPECT_FLOAT_EQ(gCameraTargetX, 368);
  EXPECT_EQ(gScrollLeft, 1);
  EXPECT_EQ(gScrollAny, 1);

  move(300, 300);
  // The camera is put back so the arrow's step is measured from 400. The left flag drops because
  // the pointer has left the edge.
  gCameraX = gCameraTargetX = 400;
  gPlatform.input.pressKey(kKeyDown);
  frame();
  EXPECT_FLOAT_EQ(gCameraTargetY, 432);
  EXPECT_EQ(gScrollDown, 1);
  EXPECT_EQ(gScrollLeft, 0);
}

TEST_F(GameInputTest, EdgesScrollOnlyWhileTheWindowHasFocusAndThePointer) {
  struct Case {
    bool focused, inside, scrolls;
  };
  // The four combinations of window focus and pointer-in-window. Only the first lets the edge
  // scroll.
  const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
  for (const Case& c : cases) {
    InputState& input = gPlatform.input;
    input.setWindowFocused(c.focused);
    input.setPointerInWindow(c.inside);
    // A first frame in the middle, so the move to the edge that follows is a move of a pointer the
    // game has already seen.
    move(300, 300);
    frame();
    // Left at the edge for several frames, as a pointer that ran out of the window.
    move(2, 300);
    // Reset after the move, so only the three edge frames decide whether the target drops below
    // 400.
    gCameraX = gCameraTargetX = 400;
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(gCameraTargetX < 400, c.scrolls) << c.focused << c.inside;
    EXPECT_EQ(gScrollLeft, c.scrolls ? 1 : 0) << c.focused << c.inside;
    // Only the edges wait for the pointer; a held arrow key still scrolls.
    input.pressKey(kKeyLeft);
    frame();
    input.releaseKey(kKeyLeft);
    // The arrow key sets the left flag in all four cases, including those where the edge did not
    // scroll.
    EXPECT_EQ(gScrollLeft, 1) << c.focused << c.inside;
  }
}

TEST_F(GameInputTest, AHeldArrowKeepsScrollingAfterTheKeysAreFlushed) {
  // The target click of a Move flushes the key state, yet the Right arrow is still held on the
  // platform. Scrolling must therefore go on each frame until the key is really released.
  yUnit* tank = create(kTank, me, 25, 25);
  clickUnit(tank);
  move(300, 300);
  gPlatform.input.pressKey(kKeyRight);
  frame();
  EXPECT_EQ(gScrollRight, 1);
  // 'V' starts the Move target wait for the selected tank. The click one cell right of the view
  // origin then gives its single order.
  key('V');
  click(333 + 16, 332);  // the target click flushes the keys
  ASSERT_EQ(ordersOf(tank).size(), 1u);
  // In each frame the right flag must stay set and the target must pass where the camera was
  // before that frame.
  for (int i = 0; i < 3; ++i) {
    const float before = gCameraX;
    frame();
    EXPECT_EQ(gScrollRight, 1) << "frame " << i;
    EXPECT_GT(gCameraTargetX, before) << "frame " << i;
  }
  gPlatform.input.releaseKey(kKeyRight);
  frame();
  EXPECT_EQ(gScrollRight, 0);
}

TEST_F(GameInputTest, MinimapPressCentresTheViewThereOnlyWithRadar) {
  // Without radar the sidebar shows the house emblem there: nothing moves.
  click(669 + 60, 352 + 80);
  // Without radar the minimap press is ignored, and the target stays at its start of (400, 400).
  EXPECT_NEAR(gCameraTargetX, 400, 0.01f);
  EXPECT_NEAR(gCameraTargetY, 400, 0.01f);
  // The minimap shows the 64-cell map at two pixels a cell from x = 669, y = 353.
  me->Radar = 1;
  // With radar the press maps to a cell, (729 - 669) / 2 = 30 across and row 40 down. The view
  // target becomes that cell's pixel position, with x taking the same -2.5 as the other centring
  // checks.
  click(669 + 60, 352 + 80);
  EXPECT_NEAR(gCameraTargetX, 30 * 16 - 2.5f, 0.01f);
  EXPECT_NEAR(gCameraTargetY, 40 * 16, 0.01f);
}

// ---- Selection ----

TEST_F(GameInputTest, ClickSelectsTheUnitUnderThePointerOnly) {
  yUnit* tank = create(kTank, me, 25, 25);
  yUnit* quad = create(kQuad, me, 26, 25);
  // A click on one unit selects it alone, sets order mode 1 and takes the tank's combat order set.
  clickUnit(tank);
  EXPECT_EQ(selected(), Units{tank});
  EXPECT_EQ(gSelCount, 1);
  EXPECT_EQ(gOrderMode, 1);
  EXPECT_EQ(gSelOrderSet, kOrderSetCombat);

  // 40 pixels below the tank is two and a half cells of empty sand.
  click(sx(tank), sy(tank) + 40);  // empty sand keeps the selection
  EXPECT_EQ(selected(), Units{tank});
  clickUnit(quad);
  EXPECT_EQ(selected(), Units{quad});
  // None of these clicks started a box drag.
  EXPECT_EQ(gBoxDrag, 0);
}

TEST_F(GameInputTest, PressAndReleaseInOneFrameIsAClick) {
  yUnit* tank = create(kTank, me, 25, 25);
  // The press and the release land in the same frame, and together they still count as a click on
  // the tank.
  move(sx(tank), sy(tank));
  gPlatform.input.pressMouse(kMouseLeft);
  gPlatform.input.releaseMouse(kMouseLeft);
  frame();
  EXPECT_EQ(selected(), Units{tank});
}

// A box holding both an armed unit and a support unit keeps only the armed one. The harvester is
// taken only by a box with nothing armed in it, and a box holding only an enemy changes nothing.
TEST_F(GameInputTest, BoxTakesFightingUnitsOverSupportUnits) {
  yUnit* tank = create(kTank, me, 22, 25);
  yUnit* harvester = create(kHarvester, me, 24, 25);
  yUnit* enemy = create(kTank, them, 30, 25);
  create(kConstructionYard, me, 22, 30);
  // Preconditions the rule depends on: the tank has a weapon, and the harvester uses the harvester
  // order set.
  ASSERT_GT(tank->Weapon, 0);
  ASSERT_EQ(harvester->OrderSet, kOrderSetHarvester);

  // The box spans both units, with 20 pixels to spare on each side.
  box(sx(tank) - 20, sy(tank) - 20, sx(harvester) + 20, sy(harvester) + 20);
  EXPECT_EQ(selected(), Units{tank});
  box(sx(harvester) - 10, sy(harvester) - 10, sx(harvester) + 10, sy(harvester) + 10);
  EXPECT_EQ(selected(), Units{harvester});
  box(sx(enemy) - 10, sy(enemy) - 10, sx(enemy) + 10, sy(enemy) + 10);
  EXPECT_EQ(selected(), Units{harvester}) << "a box over an enemy keeps the selection";
  EXPECT_EQ(gSelCount, 1);
}

// Clicking a unit that is already selected adds own units of the same type within 100 pixels. near
// is 5 cells (80 pixels) away, far is 7 cells (112 pixels) away, and the siege tank is another
// type.
TEST_F(GameInputTest, ClickOnASelectedUnitTakesItsTypeWithinAHundredPixels) {
  yUnit* tank = create(kTank, me, 25, 25);
  yUnit* near = create(kTank, me, 30, 25);   // 80 pixels away
  yUnit* far = create(kTank, me, 32, 25);    // 112 pixels away
  yUnit* other = create(kSiegeTank, me, 26, 25);
  clickUnit(tank);
  EXPECT_EQ(selected(), Units{tank});
  clickUnit(tank);
  EXPECT_EQ(selected(), (Units{tank, near}));
  EXPECT_EQ(gSelCount, 2);
  EXPECT_FALSE(far->Selected);
  EXPECT_FALSE(other->Selected);
}

TEST_F(GameInputTest, ShiftAddDecidesWhetherABoxAdds) {
  struct Case {
    int shiftAdd;
    bool shift;
    bool adds;
  };
  // With gShiftAdd at 1 only Shift adds the second unit. At 0 the second click adds it either way.
  const Case cases[] = {{1, false, false}, {1, true, true}, {0, false, true}, {0, true, true}};
  yUnit* first = create(kTank, me, 22, 25);
  yUnit* second = create(kTank, me, 28, 25);
  for (const Case& c : cases) {
    gShiftAdd = c.shiftAdd;
    // Each case starts from an empty selection.
    fCancelSelection();
    clickUnit(first);
    if (c.shift) gPlatform.input.pressKey(kKeyShift);
    clickUnit(second);
    // Released whether or not it was pressed, so Shift never carries over into the next case.
    gPlatform.input.releaseKey(kKeyShift);
    EXPECT_EQ(selected(), c.adds ? (Units{first, second}) : Units{second}) << c.shiftAdd << c.shift;
  }
}

TEST_F(GameInputTest, BuildingClickReplacesTheSelectionAndOpensItsMenu) {
  yUnit* tank = create(kTank, me, 20, 25);
  yUnit* yard = create(kConstructionYard, me, 25, 25);
  // Buildtimer 0 makes it a finished building, and clicking a finished building opens its menu.
  yard->Buildtimer = 0;
  clickUnit(tank);
  click(sx(yard) + 8, sy(yard) + 8);  // the middle of its 2 x 2 cells
  EXPECT_EQ(selected(), Units{yard});
  EXPECT_EQ(gMenuMode, 1);
  EXPECT_EQ(gMenuBuilding, kConstructionYard);
  EXPECT_EQ(gMenuTitle, yard->description);

  clickUnit(tank);  // a unit click closes the menu first
  EXPECT_EQ(selected(), Units{tank});
  EXPECT_EQ(gMenuMode, 0);
}

TEST_F(GameInputTest, CancelLeavesOneLevelAtATime) {
  yUnit* tank = create(kTank, me, 25, 25);
  clickUnit(tank);
  // A current group is set, so the final cancel can be seen resetting it to -1.
  me->Group = 3;
  key('V');
  // Order mode 2 means an order waits for its target, and 'V' names Move as the pending order.
  EXPECT_EQ(gOrderMode, 2);
  EXPECT_EQ(gPendingOrder, "Move");
  rightClick(100, 100);  // any right click leaves the target wait
  EXPECT_EQ(gOrderMode, 1);
  EXPECT_EQ(selected(), Units{tank});
  // Cancelling with no order pending drops the selection, its count and the player's current group
  // together.
  fCancelSelection();
  EXPECT_EQ(gOrderMode, 0);
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(gSelCount, 0);
  EXPECT_EQ(me->Group, -1);
}

// With Ctrl held, a click takes the unit on the pointer's cell out of a box selection, and the
// rest stay selected.
TEST_F(GameInputTest, CtrlClickDeselectsTheUnitOnThePointerCell) {
  yUnit* tank = create(kTank, me, 25, 25);
  yUnit* quad = create(kQuad, me, 26, 25);
  // The box covers both neighbouring cells with 12 pixels of margin.
  box(sx(tank) - 12, sy(tank) - 12, sx(quad) + 12, sy(quad) + 12);
  ASSERT_EQ(gSelCount, 2);
  gPlatform.input.pressKey(kKeyControl);
  click(sx(quad), sy(quad));
  EXPECT_EQ(selected(), Units{tank});
  EXPECT_EQ(gSelCount, 1);
}

TEST_F(GameInputTest, AUsedClickHeldDownNeverBecomesABox) {
  yUnit* tank = create(kTank, me, 25, 25);
  yUnit* quad = create(kQuad, me, 26, 25);
  // A press that already did something, held for 1, 2 or 5 frames, must neither start a box drag
  // nor select anything on release.
  for (int frames : {1, 2, 5}) {
    // Ctrl+click takes the quad out and leaves the tank.
    box(sx(tank) - 12, sy(tank) - 12, sx(quad) + 12, sy(quad) + 12);
    ASSERT_EQ(gSelCount, 2);
    gPlatform.input.pressKey(kKeyControl);
    InputFixture::click(sx(quad), sy(quad), frames);
    gPlatform.input.releaseKey(kKeyControl);
    EXPECT_EQ(selected(), Units{tank}) << frames << " frames";
    EXPECT_EQ(gSelCount, 1) << frames << " frames";

    // The target of a Move on the own quad gives the order and selects nothing.
    OrderList.clear();
    key('V');
    ASSERT_EQ(gOrderMode, 2);
    InputFixture::click(sx(quad), sy(quad), frames);
    EXPECT_EQ(selected(), Units{tank}) << frames << " frames";
    ASSERT_EQ(ordersOf(tank).size(), 1u) << frames << " frames";
    // The order's X is the quad's XCell, so the target is where the quad stands.
    EXPECT_EQ(ordersOf(tank)[0]->X, quad->XCell);
    EXPECT_EQ(gOrderMode, 1);
    EXPECT_EQ(gBoxDrag, 0);
  }
  // The next press is a fresh one and selects again.
  InputFixture::click(sx(quad), sy(quad), 3);
  EXPECT_EQ(selected(), Units{quad});
}

TEST_F(GameInputTest, EscapeLeavesOneLevelPerPressTheTargetWaitFirst) {
  yUnit* tank = create(kTank, me, 25, 25);
  clickUnit(tank);
  key('A');
  ASSERT_EQ(gOrderMode, 2);
  // Escape is held for four frames, yet each press leaves only one level: the target wait first,
  // then the selection.
  auto holdEscape = [] {
    gPlatform.input.pressKey(kKeyEscape);
    for (int i = 0; i < 4; ++i) frame();
    gPlatform.input.releaseKey(kKeyEscape);
    frame();
  };
  holdEscape();
  EXPECT_EQ(gOrderMode, 1);
  EXPECT_EQ(gPendingOrder, "");
  EXPECT_EQ(selected(), Units{tank});
  // Nothing waits for a target now, so this click on sand gives no order.
  click(333 + 48, 332);  // no longer a target: nothing is ordered
  EXPECT_TRUE(ordersOf(tank).empty());
  holdEscape();
  EXPECT_EQ(gOrderMode, 0);
  EXPECT_TRUE(selected().empty());
}

// ---- Orders ----

TEST_F(GameInputTest, RightClickGivesTheAutomaticOrderAtThePointerCell) {
  yUnit* tank = create(kTank, me, 22, 25);
  yUnit* harvester = create(kHarvester, me, 23, 25);
  gShiftAdd = 0;  // boxes add, so both kinds can be selected
  clickUnit(tank);
  clickUnit(harvester);
  ASSERT_EQ(gSelCount, 2);
  // With Attack as the player's automatic order, armed units attack-move and the harvester only
  // moves.
  me->DefaultAutoOrder = kOrderAttack;

  rightClick(333 + 16 * 5, 332 - 16 * 3);  // cell (30, 22)
  auto tankOrders = ordersOf(tank), harvesterOrders = ordersOf(harvester);
  ASSERT_EQ(tankOrders.size(), 1u);
  ASSERT_EQ(harvesterOrders.size(), 1u);
  EXPECT_EQ(tankOrders[0]->Order, kOrderAttack);  // fighting units attack-move
  EXPECT_EQ(harvesterOrders[0]->Order, kOrderMove);
  // Order targets are stored in pixels: cell 30 is 480 and cell 22 is 352. Add is 0 for a plain
  // order, and Player is the local player, 1.
  EXPECT_EQ(tankOrders[0]->X, 30 * 16);
  EXPECT_EQ(tankOrders[0]->Y, 22 * 16);
  EXPECT_EQ(tankOrders[0]->Add, 0);
  EXPECT_EQ(tankOrders[0]->Player, 1);

  // Shift stays down for the rest of the test.
  gPlatform.input.pressKey(kKeyShift);
  rightClick(333, 332);
  EXPECT_EQ(ordersOf(tank).back()->Add, 1) << "Shift queues a waypoint";

  // With the automatic order switched off, a right click gives no order, even with Shift held, and
  // clears the selection.
  gAutoOrder = 0;
  rightClick(333, 332);
  EXPECT_EQ(ordersOf(tank).size(), 2u);
  EXPECT_TRUE(selected().empty()) << "without Auto-Order the right button cancels";
}

// Every order given to a place marks it with brackets in its colour, one
// per unit (the marker effect on the top list).
TEST_F(GameInputTest, OrdersMarkTheirTargetInTheirColour) {
  yUnit* tank = create(kTank, me, 25, 25);
  clickUnit(tank);
  struct Case {
    int key;  // 0: the right button's automatic order
    int autoOrder;
    int red, green, blue;
  };
  // Order keys and their marker colours: V and the right button's Move give white, A and the right
  // button's Attack give red, T gives green and F gives blue.
  for (const Case& c : {Case{'V', 0, 255, 255, 255}, Case{'A', 0, 255, 0, 0}, Case{'T', 0, 0, 255, 0},
                        Case{'F', 0, 0, 0, 255}, Case{0, kOrderMove, 255, 255, 255}, Case{0, kOrderAttack, 255, 0, 0}}) {
    // Emptied for each case, so the one sprite counted is this order's marker.
    SpriteTopList.clear();
    me->DefaultAutoOrder = c.autoOrder;
    if (c.key != 0) {
      key(c.key);
      ASSERT_EQ(gOrderMode, 2);
      click(cellScreenX(30), cellScreenY(28));
    } else {
      rightClick(cellScreenX(30), cellScreenY(28));
    }
    ASSERT_EQ(SpriteTopList.count(), 1) << c.key << " " << c.autoOrder;
    const ySprite* m = SpriteTopList.first();
    EXPECT_EQ(m->Class, kOrderMarkerClass);
    // The marker sits at the target cell's pixel position.
    EXPECT_EQ(m->X, 30 * 16);
    EXPECT_EQ(m->Y, 28 * 16);
    EXPECT_EQ(std::vector<int>({m->Red, m->Green, m->Blue}), std::vector<int>({c.red, c.green, c.blue}))
        << c.key << " " << c.autoOrder;
  }
}

TEST_F(GameInputTest, OrderTargetsStayOnTheMap) {
  // A formation group keeps its shape; the unit left of the centroid would
  // leave the map on the low side, and a minimap click on the last row
  // gives the last row.
  yUnit* left = create(kTank, me, 2, 30);
  yUnit* right = create(kTank, me, 8, 30);
  for (yUnit* u : {left, right}) {
    // Selected directly and put in group 0. The selection count and order mode are set by hand to
    // match.
    u->SelectMe();
    u->Group = 0;
  }
  gSelCount = 2;
  gOrderMode = 1;
  // Formation 1 keeps each unit's offset from the group's centre. The tanks at cells 2 and 8
  // centre on 5, so each sits 3 cells off it.
  me->GroupFormation[0] = 1;
  me->Radar = 1;
  // The minimap uses two pixels a cell, so 4 pixels across is cell 2, and 127 pixels down lands on
  // row 64, the last row.
  rightClick(669 + 2 * 2, 353 + 127);  // minimap cell (2, 64)
  EXPECT_EQ(ordersOf(left).at(0)->X, 16);  // 2 - 3 -> cell 1
  EXPECT_EQ(ordersOf(right).at(0)->X, 5 * 16);
  EXPECT_EQ(ordersOf(left)[0]->Y, 64 * 16);
}

TEST_F(GameInputTest, MoveKeyWaitsForATargetAndShiftKeepsWaiting) {
  yUnit* tank = create(kTank, me, 25, 25);
  clickUnit(tank);
  // Shift-clicks queue waypoints and keep the wait. The first plain click gives the last order and
  // ends the wait.
  key('V');
  ASSERT_EQ(gOrderMode, 2);

  gPlatform.input.pressKey(kKeyShift);
  click(333 + 16, 332);
  click(333 + 32, 332);
  gPlatform.input.releaseKey(kKeyShift);
  EXPECT_EQ(gOrderMode, 2) << "queued waypoints keep the target wait";
  click(333 + 48, 332);
  EXPECT_EQ(gOrderMode, 1);
  EXPECT_EQ(gPendingOrder, "");
  auto orders = ordersOf(tank);
  ASSERT_EQ(orders.size(), 3u);
  // Targets 16, 32 and 48 pixels right of the view origin are cells 26, 27 and 28, and the two
  // shifted ones have Add 1.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(orders[i]->Order, kOrderMove);
    EXPECT_EQ(orders[i]->X, (26 + i) * 16);
    EXPECT_EQ(orders[i]->Add, i < 2 ? 1 : 0);
  }
  EXPECT_EQ(selected(), Units{tank}) << "a target click selects nothing";
}

TEST_F(GameInputTest, OrderKeysFollowWhatTheSelectionCanDo) {
  yUnit* harvester = create(kHarvester, me, 25, 25);
  clickUnit(harvester);
  // 'A' does nothing for a selection that cannot attack, so order mode stays at 1.
  key('A');
  EXPECT_EQ(gOrderMode, 1) << "harvesters do not attack";
  // 'S' gives Stop at once, aimed at the harvester's own XCell, without waiting for a target.
  key('S');
  ASSERT_EQ(ordersOf(harvester).size(), 1u);
  EXPECT_EQ(ordersOf(harvester)[0]->Order, kOrderStop);
  EXPECT_EQ(ordersOf(harvester)[0]->X, harvester->XCell);
  // 'H' gives Harvest at once and leaves "Harvest" as the pending order name.
  key('H');
  EXPECT_EQ(ordersOf(harvester).back()->Order, kOrderHarvest);
  EXPECT_EQ(gPendingOrder, "Harvest");

  // The sidebar's Move button for harvesters: left column, second row.
  click(800 - 87, 120);
  EXPECT_EQ(gOrderMode, 2);
  EXPECT_EQ(gPendingOrder, "Move");
}

TEST_F(GameInputTest, TwoQuickOrdersReachTheUnitInTheirOrderWhateverTheirDelays) {
  // A move, then a queued move on from there, with 0 to 2 unit passes between
  // them; the seeds give every pair of start delays.
  yUnit* tank = create(kTank, me, 25, 25);
  clickUnit(tank);
  using Cells = std::vector<std::pair<int, int>>;
  // Three pass counts times 30 seeds make 90 runs, and the seed sets the random start delays of
  // both orders.
  for (int passesBetween = 0; passesBetween <= 2; ++passesBetween)
    for (int seed = 0; seed < 30; ++seed) {
      fSeedRandom(seed);
      rightClick(333 + 16 * 5, 332);  // cell (30, 25)
      // PollOrders passes run between the two clicks, so the second order can arrive before or
      // after the first is taken up.
      for (int i = 0; i < passesBetween; ++i) tank->PollOrders();
      gPlatform.input.pressKey(kKeyShift);
      rightClick(333 + 16 * 5, 332 + 16 * 4);  // then on to (30, 29)
      gPlatform.input.releaseKey(kKeyShift);
      // After twelve passes every order must have left the list and become a waypoint, with the
      // first order's waypoint first.
      for (int pass = 0; pass < 12; ++pass) tank->PollOrders();
      ASSERT_TRUE(ordersOf(tank).empty());
      Cells waypoints;
      for (ListWalk<yWaypoint> walk(tank->listWaypoint); yWaypoint* w = walk.next();)
        waypoints.emplace_back(w->X / 16, w->Y / 16);
      EXPECT_EQ(waypoints, (Cells{{30, 25}, {30, 29}})) << "seed " << seed << ", passes " << passesBetween;
      // The unit heads for the first waypoint, row 25, which is 400 pixels.
      EXPECT_EQ(tank->MoveTargetY, 25 * 16) << "seed " << seed << ", passes " << passesBetween;
    }
}

// ---- Control groups ----

TEST_F(GameInputTest, CtrlDigitAssignsAGroupAndTheDigitRecallsIt) {
  yUnit* tank = create(kTank, me, 22, 25);
  yUnit* siege = create(kSiegeTank, me, 24, 25);
  yUnit* quad = create(kQuad, me, 28, 25);
  box(sx(tank) - 12, sy(tank) - 12, sx(siege) + 12, sy(siege) + 12);
  // Ctrl+2 stores the box's two units as group 1.
  key('2', {kKeyControl});
  EXPECT_EQ(tank->Group, 1);
  EXPECT_EQ(siege->Group, 1);
  EXPECT_EQ(quad->Group, -1);
  EXPECT_EQ(me->GroupSpeed[1], siege->speed) << "the group goes at its slowest member's pace";
  // Each member carries the group speed too.
  EXPECT_EQ(tank->GroupSpeed, siege->speed);

  // Recalling the group replaces a selection of an outsider and makes group 1 the player's current
  // group.
  clickUnit(quad);
  key('2');
  EXPECT_EQ(selected(), (Units{tank, siege}));
  EXPECT_EQ(gSelCount, 2);
  EXPECT_EQ(gOrderMode, 1);
  EXPECT_EQ(me->Group, 1);

  gCameraTargetX = gCameraX = 600;
  key('2');  // the current group again: the view centres on it
  EXPECT_EQ(selected(), (Units{tank, siege}));
  // The centre between the tank at cell 22 and the siege tank at cell 24 is cell 23, which is 368
  // pixels, less the 2.5 seen in every centring check.
  EXPECT_NEAR(gCameraTargetX, 23 * 16 - 2.5f, 0.01f);

  // Reassigning the number takes the old members out.
  gCameraX = gCameraTargetX = 400;
  clickUnit(quad);
  key('2', {kKeyControl});
  // The tank leaves group 1 and its group speed returns to 0, so the quad alone now makes up the
  // group.
  EXPECT_EQ(tank->Group, -1);
  EXPECT_EQ(tank->GroupSpeed, 0);
  EXPECT_EQ(quad->Group, 1);
}

TEST_F(GameInputTest, RecallWhileAnOrderWaitsSelectsOnlyTheRecalledUnits) {
  yUnit* tank = create(kTank, me, 22, 25);
  yUnit* quad = create(kQuad, me, 28, 25);
  yUnit* harvester = create(kHarvester, me, 30, 25);
  clickUnit(tank);
  key('1', {kKeyControl});
  // Lets the W key find the idle harvester.
  me->IdleHarvies = 1;
  struct Case {
    int key;  // a group digit, or W for the idle harvester
    const yUnit* taken;
  };
  const Case cases[] = {{'1', tank}, {'W', harvester}};
  // Each case selects a quad, starts a Move wait, then presses the recall key. The wait must end
  // and only the recalled unit be selected.
  for (const Case& c : cases) {
    clickUnit(quad);
    key('V');
    ASSERT_EQ(gOrderMode, 2);
    key(c.key);
    EXPECT_EQ(selected(), Units{c.taken}) << static_cast<char>(c.key);
    EXPECT_EQ(gSelCount, 1) << static_cast<char>(c.key);
    EXPECT_EQ(gOrderMode, 1) << static_cast<char>(c.key);
    EXPECT_EQ(gPendingOrder, "") << static_cast<char>(c.key);
  }
}

TEST_F(GameInputTest, DigitZeroIsGroupNineAndTheHighestPressedGroupWins) {
  yUnit* tank = create(kTank, me, 22, 25);
  clickUnit(tank);
  // Ctrl, 3 and 0 are all held in one frame. 0 stands for group 9, and the higher number beats 3's
  // group.
  gPlatform.input.pressKey(kKeyControl);
  gPlatform.input.pressKey('3');
  gPlatform.input.pressKey('0');
  frame();
  // Clears the held keys so none stays down after the test.
  gPlatform.input.flushKeys();
  EXPECT_EQ(tank->Group, 9);
}

// ---- Hot keys ----

TEST_F(GameInputTest, F12TogglesTheBattleLogWithANotice) {
  gBattleLog = 0;
  key(kKeyF12);
  EXPECT_EQ(gBattleLog, 1);
  // gNoticeLines[0] holds the newest notice.
  EXPECT_EQ(gNoticeLines[0], "Battle log enabled");
  key(kKeyF12);
  EXPECT_EQ(gBattleLog, 0);
  EXPECT_EQ(gNoticeLines[0], "Battle log disabled");
}

// A plain global flag, because the quit hook is a lambda without captures.
bool gQuitCalled = false;

TEST_F(GameInputTest, CtrlXRunsTheExitRoutine) {
  gQuitCalled = false;
  gInterfaceHooks.quit = [] { gQuitCalled = true; };
  // X alone does nothing, and only Ctrl+X calls the quit hook.
  key('X');
  EXPECT_FALSE(gQuitCalled);
  key('X', {kKeyControl});
  EXPECT_TRUE(gQuitCalled);
}

TEST_F(GameInputTest, SpaceJumpsToTheNewestEventAndForgetsIt) {
  // fAddJump records event positions. Space goes to the last one added and removes it from
  // JumpList.
  fAddJump(300, 500);
  fAddJump(600, 700);
  key(kKeySpace);
  EXPECT_NEAR(gCameraTargetX, 600 - 2.5f, 0.01f);
  EXPECT_NEAR(gCameraTargetY, 700, 0.01f);
  EXPECT_EQ(JumpList.count(), 1);
  key(kKeySpace);
  EXPECT_FLOAT_EQ(gCameraTargetX, 341.5f) << "300 lies left of where the camera can go";
  EXPECT_NEAR(gCameraTargetY, 500, 0.01f);
  EXPECT_TRUE(JumpList.empty());
}

}  // namespace
