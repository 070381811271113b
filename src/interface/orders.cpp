// Order commands.
#include "interface/orders.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "interface/build_menu_input.h"
#include "interface/interface_hooks.h"
#include "interface/interface_state.h"
#include "interface/selection.h"
#include "platform/platform.h"
#include "players/player.h"
#include "units/effects.h"
#include "world/game_options.h"
#include "world/notices.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

struct Colour {
  int r, g, b;
};
constexpr Colour kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kMagenta{255, 0, 255};

// Orders that wait for a target, with the key that queues further
// waypoints while held and their marker colour.
struct TargetOrder {
  std::string_view label;
  int order;
  int key;
  Colour marker;
};
constexpr std::array<TargetOrder, 5> kTargetOrders{{
    {"Move", kOrderMove, 'V', kWhite},
    {"Attack", kOrderAttack, 'A', kRed},
    {"Patrol", kOrderPatrol, 'T', kGreen},
    {"Airlift", kOrderAirlift, 'F', kBlue},
    {"Launch", kOrderLaunch, 'L', kMagenta},
}};

void clickOrderButton(FrameInput& in) {
  if (!in.leftClick || in.clickTaken) return;
  for (int row = 0; row < kOrderButtonRows; ++row)
    for (int column = 0; column < 2; ++column) {
      const int button = fOrderButtonAt(gSelOrderSet, column, row);
      if (button < 0 || std::abs(in.x - fOrderButtonX(column)) > 29 || std::abs(in.y - fOrderButtonY(row)) > 6) continue;
      gOrderButton[static_cast<std::size_t>(button)] = 1;
      in.clickTaken = true;
      return;
    }
}

void acknowledge(const yUnit& u) {
  fInterfaceSound(u.category == kFoot ? kSoundFootAck : kSoundVehicleAck, Int(u.XLoc), Int(u.YLoc));
}

// Every selected unit gets the order at its own cell, with its acknowledgement.
void orderInPlace(int order, bool ack) {
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) {
    u->TakeOrder(order, u->XCell, u->YCell, 0);
    if (ack) acknowledge(*u);
  }
}

void orderEveryone(int order, int x, int y, int sound) {
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) {
    u->TakeOrder(order, x, y, 0);
    if (sound) fInterfaceSound(sound, Int(u->XLoc), Int(u->YLoc));
  }
}

void waitForTarget(std::string_view label) {
  gPendingOrder = label;
  gOrderMode = 2;
}

// Z: every selected unit walks to a random cell up to two cells away.
void scatter() {
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) {
    const int x = std::clamp(u->XCell + 16 * Rand(-2, 2), 16, gMapWidth * 16);
    const int y = std::clamp(u->YCell + 16 * Rand(-2, 2), 16, gMapHeight * 16);
    u->TakeOrder(kOrderMove, x, y, 0);
  }
}

// The order chain: the first command whose key is held or whose button
// was clicked acts, and ends the chain for this frame.
void runOrderChain(const FrameInput& in) {
  InputState& keys = gPlatform.input;
  // Letters belong to the chat line while it is open, and to Ctrl+letter
  // commands while Ctrl is held.
  const bool lettersFree = gChatMode == 0 && !in.ctrl;
  auto active = [&](int key, OrderButton button) {
    return (lettersFree && keys.keyDown(key)) || gOrderButton[static_cast<std::size_t>(button)] != 0;
  };
  auto done = [](OrderButton button) {
    fInterfaceSound(kSoundClick);
    gOrderButton[static_cast<std::size_t>(button)] = 0;
  };
  auto refuse = [](OrderButton button) { gOrderButton[static_cast<std::size_t>(button)] = 0; };
  yPlayer* p = CurrentPlayer;

  if (active('G', kButtonGuard)) {
    gPendingOrder = "Guard";
    orderInPlace(kOrderGuard, true);
    return done(kButtonGuard);
  }
  if (active('V', kButtonMove)) return waitForTarget("Move"), done(kButtonMove);
  if (active('A', kButtonAttack)) {
    if (gSelOrderSet < kOrderSetHarvester) return waitForTarget("Attack"), done(kButtonAttack);
    refuse(kButtonAttack);
  }
  if (active('T', kButtonPatrol)) {
    if (gSelOrderSet < kOrderSetHarvester) return waitForTarget("Patrol"), done(kButtonPatrol);
    refuse(kButtonPatrol);
  }
  if (active('C', kButtonProtect)) {
    if (gSelOrderSet < kOrderSetHarvester) {
      gPendingOrder = "Protect";
      orderInPlace(kOrderProtect, true);
      return done(kButtonProtect);
    }
    refuse(kButtonProtect);
  }
  if (active('H', kButtonHarvest)) {
    if (gSelOrderSet == kOrderSetHarvester) {
      gPendingOrder = "Harvest";
      for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) {
        u->TakeOrder(kOrderHarvest, u->XCell, u->YCell, 0);
        fInterfaceSound(kSoundVehicleAck, Int(u->XLoc), Int(u->YLoc));
      }
      return done(kButtonHarvest);
    }
    refuse(kButtonHarvest);
  }
  if (active('S', kButtonStop)) {
    orderInPlace(kOrderStop, false);
    return done(kButtonStop);
  }
  if (active('E', kButtonRetreat)) {
    gPendingOrder = "Retreat";
    for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) {
      u->TakeOrder(kOrderRetreat, p ? p->RetreatX : 0, p ? p->RetreatY : 0, 0);
      acknowledge(*u);
    }
    return done(kButtonRetreat);
  }
  if (active('D', kButtonDeploy)) {
    if (gSelOrderSet == kOrderSetDeployer && gSelCount == 1) {
      orderEveryone(kOrderDeploy, 0, 0, 0);
      return refuse(kButtonDeploy);
    }
    refuse(kButtonDeploy);
  }
  if (active('L', kButtonLaunch)) {
    if (gSelCount != 1) {
      fNotice("Only one missile may be launched at a time.");
      fInterfaceSound(kSoundRefused);
    } else if (gSelOrderSet == kOrderSetDeathHand) {
      waitForTarget("Launch");
    }
    return done(kButtonLaunch);
  }
  if (active('N', kButtonReturn)) {
    if (gSelOrderSet == kOrderSetHarvester) {
      orderEveryone(kOrderReturn, 0, 0, kSoundVehicleAck);
      return done(kButtonReturn);
    }
    refuse(kButtonReturn);
  }
  if (active('F', kButtonAirlift)) {
    if (gSelOrderSet < kOrderSetDeployer && gSelOrderSet != kOrderSetFoot) {
      waitForTarget("Airlift");
      return done(kButtonAirlift);
    }
    refuse(kButtonAirlift);
  }
  if (lettersFree && keys.keyDown('Z')) {
    scatter();
    fInterfaceSound(kSoundClick);
  }
}

// The cell a click points at: in the map view the pointer cell, on the
// minimap the cell shown there; (0, 0) elsewhere.
void targetCell(const FrameInput& in, int& cx, int& cy) {
  cx = cy = 0;
  if (fInMapView(in.x, in.y)) {
    cx = gPointerCellX;
    cy = gPointerCellY;
  } else if (fInMinimap(in.x, in.y)) {
    cx = fMinimapCellX(in.x);
    cy = fMinimapCellY(in.y);
  }
}

// The target of one unit: the chosen cell, shifted by the unit's place in
// its formation, kept on the map; world pixels.
void unitTarget(const yUnit& u, int cx, int cy, int& x, int& y) {
  int tx = cx, ty = cy;
  const yPlayer* p = CurrentPlayer;
  if (p && u.Group >= 0 && u.Group < 10 && p->GroupFormation[static_cast<std::size_t>(u.Group)] == 1) {
    tx += u.XCell / 16 - gSelCentroidX;
    ty += u.YCell / 16 - gSelCentroidY;
  }
  x = std::clamp(tx, 1, gMapWidth) * 16;
  y = std::clamp(ty, 1, gMapHeight) * 16;
}

// Escape: the target wait ends, then placing, then the selection; a
// building's menu goes with its Cancel. The demolish and retreat-flag
// buttons empty the selection before they wait for their click, so with
// nothing selected Escape still leaves them.
void stepBack() {
  if (gOrderMode == 0 && gMenuMode == 0 && gDemolishMode == 0 && gFlagMode == 0) return;
  if (gOrderMode != 2 && gMenuMode == 1 && CurrentPlayer) fBuildingCancel(*CurrentPlayer);
  fCancelSelection();
}

// Buildings take no orders from the map: they neither move nor answer.
bool takesOrders(const yUnit& u) { return u.category != kBuilding; }

bool selectionTakesOrders() {
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();)
    if (takesOrders(*u)) return true;
  return false;
}

// The short-lived brackets at the target, in the order's colour.
void marker(int x, int y, Colour c) {
  constexpr int kUnused = 0;  // a marker's picture is fixed: it takes no class
  ySprite::CreateIt(kEffectOrderMarker, kUnused, x, y, 0, c.r, c.g, c.b);
}

}  // namespace

// The order buttons for each kind of selection: left column, then right
// column, top to bottom.
int fOrderButtonAt(int orderSet, int column, int row) {
  using ButtonColumn = std::array<int, kOrderButtonRows>;
  constexpr int kNone = -1;
  struct ButtonLayout {
    ButtonColumn left, right;
  };
  auto layoutFor = [](int set) -> ButtonLayout {
    switch (set) {
      case kOrderSetCombat:
        return {{kButtonStop, kButtonGuard, kButtonMove, kButtonAttack},
                {kButtonPatrol, kButtonProtect, kButtonRetreat, kButtonAirlift}};
      case kOrderSetFoot:
        return {{kButtonStop, kButtonGuard, kButtonMove, kButtonAttack},
                {kButtonPatrol, kButtonProtect, kButtonRetreat, kNone}};
      case kOrderSetHarvester:
        return {{kButtonStop, kButtonMove, kButtonHarvest, kButtonReturn}, {kButtonRetreat, kButtonAirlift, kNone, kNone}};
      case kOrderSetDeployer:
        return {{kButtonStop, kButtonMove, kButtonRetreat, kButtonDeploy}, {kNone, kNone, kNone, kNone}};
      case kOrderSetDeathHand:
        return {{kButtonStop, kButtonMove, kButtonRetreat, kButtonLaunch}, {kNone, kNone, kNone, kNone}};
      default: return {{kNone, kNone, kNone, kNone}, {kNone, kNone, kNone, kNone}};
    }
  };
  if (row < 0 || row >= kOrderButtonRows || column < 0 || column > 1) return kNone;
  const ButtonLayout layout = layoutFor(orderSet);
  return (column == 0 ? layout.left : layout.right)[static_cast<std::size_t>(row)];
}

int fOrderButtonX(int column) { return gScreenWidth - (column == 0 ? 87 : 30); }
int fOrderButtonY(int row) { return 109 + 11 * row; }

void fOrderCommands(FrameInput& in) {
  // Escape leaves one level per press (acting while held it would go on to
  // drop the selection too), however the selection was made.
  if (gPlatform.input.keyHits(kKeyEscape) > 0 && gChatMode == 0) return stepBack();
  // A building takes no order and does not answer, whether the mouse or its
  // key chose it.
  if (gOrderMode != 1 || !selectionTakesOrders()) return;
  clickOrderButton(in);
  runOrderChain(in);
}

void fTargetClick(FrameInput& in) {
  if (gOrderMode != 2 || !in.leftClick || in.clickTaken || gFlagMode != 0 || gDemolishMode != 0 || gMenuMode == 1)
    return;
  int cx = 0, cy = 0;
  targetCell(in, cx, cy);
  if (cx <= 0 && cy <= 0) return;
  in.clickTaken = true;
  const TargetOrder* order = nullptr;
  for (const TargetOrder& t : kTargetOrders)
    if (t.label == gPendingOrder) order = &t;
  if (!order) return;
  const bool queue = in.shift || gPlatform.input.keyDown(order->key);
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) {
    if (!takesOrders(*u)) continue;
    int x = 0, y = 0;
    u->TimeDelays = 0;
    unitTarget(*u, cx, cy, x, y);
    acknowledge(*u);
    u->TakeOrder(order->order, x, y, queue ? 1 : 0);
    marker(x, y, order->marker);
    if (order->order == kOrderLaunch) break;  // one missile at a time
  }
  if (queue) return;  // further clicks add waypoints
  gPendingOrder.clear();
  gOrderMode = 1;
  gPlatform.input.flushKeys();
}

void fRightClick(const FrameInput& in) {
  if (!in.rightClick) return;
  // With only a building selected the right button steps back like Escape,
  // though without the building's Cancel.
  if (gAutoOrder != 1 || gOrderMode != 1 || !selectionTakesOrders()) return fCancelSelection();
  int cx = 0, cy = 0;
  targetCell(in, cx, cy);
  if (cx <= 0 && cy <= 0) return;
  const int autoOrder = CurrentPlayer ? CurrentPlayer->DefaultAutoOrder : kOrderMove;
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) {
    if (!takesOrders(*u)) continue;
    int x = 0, y = 0;
    u->TimeDelays = 0;
    unitTarget(*u, cx, cy, x, y);
    acknowledge(*u);
    const bool fighter = (u->OrderSet == kOrderSetCombat || u->OrderSet == kOrderSetFoot) && u->Invisible < 2;
    const int order = fighter ? autoOrder : kOrderMove;
    u->TakeOrder(order, x, y, in.shift ? 1 : 0);
    if (order == kOrderMove) marker(x, y, kWhite);
    else if (order == kOrderAttack) marker(x, y, kRed);
  }
}
