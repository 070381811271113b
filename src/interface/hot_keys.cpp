// Hot keys.
#include "interface/hot_keys.h"

#include <algorithm>
#include <array>

#include "interface/control_groups.h"
#include "interface/interface_hooks.h"
#include "interface/interface_state.h"
#include "interface/orders.h"
#include "interface/selection.h"
#include "interface/view_control.h"
#include "platform/platform.h"
#include "players/player.h"
#include "units/unit_drawing.h"
#include "world/camera_jumps.h"
#include "world/diagnostics.h"
#include "world/notices.h"
#include "world/world_state.h"

namespace {

// The building each of F1..F10 opens.
constexpr std::array<int, 10> kMenuKeyBuildings{
    kConstructionYard, kBarracks, kWOR,        kLightFactory, kHeavyFactory,
    kHiTechFactory,    kStarport, kHouseOfQel, kTradingPost,  kPalace,
};

// Walks the player's building list and returns the first entry with a matching Index. With
// mustBePowered set, only an entry with Powered == 1 counts, so a player with only an unpowered
// one gets nullptr.
yUnit* firstBuilding(yPlayer& p, int index, bool mustBePowered) {
  for (ListWalk<yUnit> walk(p.ListUnitBuilding); yUnit* u = walk.next();)
    if (u->Index == index && (!mustBePowered || u->Powered == 1)) return u;
  return nullptr;
}

// When the player has no powered building of that index, this returns before touching the
// selection. Otherwise the building becomes the only selected unit and its build menu opens.
void openMenuOf(yPlayer& p, int index, bool centreFirst) {
  // This is reached only when F1 is pressed while the yard's menu is already open. The view then
  // first centres on the first selected construction yard.
  if (centreFirst)
    for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();)
      if (u->Index == kConstructionYard && u->category == kBuilding) {
        fCentreView(u->XLoc, u->YLoc);
        break;
      }
  yUnit* building = firstBuilding(p, index, true);
  if (!building) return;
  fClearSelection();
  building->SelectMe();
  ++gSelCount;  // the count always matches the selected list
  gMenuMode = 1;
  gMenuBuilding = index;
  gMenuTitle = building->description;
  fInterfaceSound(kSoundClick);
}

void menuKeys(yPlayer& p) {
  InputState& keys = gPlatform.input;
  for (int i = 0; i < 10; ++i) {
    if (keys.keyHits(kKeyF1 + i) == 0) continue;
    const int index = kMenuKeyBuildings[static_cast<std::size_t>(i)];
    openMenuOf(p, index, index == kConstructionYard && gMenuMode >= 1 && gMenuBuilding == kConstructionYard);
  }
}

// Centres on the first entry of JumpList and unlinks it, so repeated Space presses step through
// the later entries in turn.
void jumpToNewestEvent() {
  yJump* jump = JumpList.first();
  if (!jump) return;
  fCentreView(static_cast<float>(jump->X), static_cast<float>(jump->Y));
  jump->linkAll.unlink();
}

void toggleBattleLog() {
  gBattleLog = gBattleLog ? 0 : 1;
  fNotice(gBattleLog ? "Battle log enabled" : "Battle log disabled");
}

// Only units with SDRadius of at least 1 take the order, and each aims it at its own cell.
void selfDestruct() {
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();)
    if (u->SDRadius >= 1) u->TakeOrder(kOrderDestruct, u->XCell, u->YCell, 0);
}

// Digits 1..9, 0 are groups 0..9; of several pressed in one frame the
// highest group wins.
int pressedGroup() {
  InputState& keys = gPlatform.input;
  int group = -1;
  for (int digit = 0; digit <= 9; ++digit)
    if (keys.keyHits(kKey0 + digit) > 0) group = std::max(group, digit == 0 ? 9 : digit - 1);
  return group;
}

}  // namespace

// Each check reads this frame's hits on its own, so several hot keys pressed in one frame all act,
// in the order below.
void fHotKeys(const FrameInput& in) {
  yPlayer* p = CurrentPlayer;
  InputState& keys = gPlatform.input;
  if (p) menuKeys(*p);
  // This passes false, so an unpowered construction yard is still found for the Home jump.
  if (keys.keyHits(kKeyHome) > 0 && p)
    if (yUnit* yard = firstBuilding(*p, kConstructionYard, false)) fCentreView(yard->XLoc, yard->YLoc);
  if (keys.keyHits(kKeySpace) > 0 && gChatMode == 0) jumpToNewestEvent();
  if (p && gChatMode == 0 && !in.ctrl && keys.keyDown('W') && p->IdleHarvies > 0) fSelectIdleHarvester(false);
  if (keys.keyHits(kKeyTab) > 0) gShowHealth = gShowHealth ? 0 : 1;
  if (keys.keyHits(kKeyF12) > 0) toggleBattleLog();

  // The letters are read once for the Ctrl commands below; without Ctrl they do nothing here.
  const bool x = keys.keyHits('X') > 0, s = keys.keyHits('S') > 0, d = keys.keyHits('D') > 0;
  if (in.ctrl && x && gInterfaceHooks.quit) gInterfaceHooks.quit();
  if (in.ctrl && s && gMapMaker != 0 && gInterfaceHooks.saveMap) gInterfaceHooks.saveMap();
  if (in.ctrl && d) selfDestruct();

  const int group = pressedGroup();
  // With Ctrl the digit stores the selection as that group; without Ctrl it recalls the group,
  // except in the map maker.
  if (group >= 0) {
    if (in.ctrl) fAssignGroup(group);
    else if (gMapMaker == 0) fRecallGroup(group);
    // In the map maker the digits choose the terrain brush (map-maker painting).
  }
  // The chat line opens here once chat lands: Y or Shift+Enter to all,
  // Enter to the own side, each only while no line is open.
}
