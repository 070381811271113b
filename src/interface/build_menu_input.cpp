// Choosing build-menu items: clicks on the icons, the wheel, and the order
// button that buys research and alliances and orders aircraft.
#include "interface/build_menu_input.h"

#include <algorithm>
#include <array>

#include "interface/build_menu_layout.h"
#include "net/game_message_codes.h"
#include "interface/frame_input.h"
#include "interface/interface_hooks.h"
#include "interface/interface_state.h"
#include "interface/sidebar_areas.h"
#include "net/net_pack.h"
#include "players/build_menus.h"
#include "players/player.h"
#include "world/notices.h"
#include "world/world_state.h"

namespace {

constexpr int kItemInfoFrames = 180;
constexpr int kStepForward = -1, kStepBack = -3;  // fSelectBuildItem's stepping "buildings"
constexpr int kArmedHarvesterResearch = 88;       // the refinery offers the armed harvester instead

yUnit* firstSelectedBuilding(bool finished) {
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();)
    if (u->category == kBuilding && (!finished || u->Buildtimer == 0)) return u;
  return nullptr;
}

// The next offered slot from gMenuItem by `step`, trying each slot once.
int steppedSlot(yPlayer& p, int building, int step) {
  // The refinery offers one harvester at a time, so it does not step.
  if (building == kRefinery) return fHasUpgrade(p.Upgrades, kArmedHarvesterResearch) ? 1 : 0;
  const BuildMenu menu = fBuildMenuOf(p, building);
  const int size = menu.size();
  if (size == 0) return -1;
  int slot = gMenuItem;
  for (int tried = 0; tried <= size; ++tried) {
    slot = ((slot + step) % size + size) % size;
    if (menu.offered(slot)) return slot;
  }
  return -1;
}

void insufficientSpice() {
  fNotice("Insufficient Spice.");
  fInterfaceSound(kSoundRefused);
}

// Menu icons. Aircraft, research and alliances are chosen only from the
// plain menu, not while an item of it waits for the order button.
void menuClicks(yPlayer& p, FrameInput& in) {
  if (!in.leftClick || in.clickTaken || gMenuMode < 1 || gOrderMode == 2) return;
  const BuildMenu menu = fShownBuildMenu(p);
  const int slot = fMenuSlotAt(menu, in.x, in.y);
  if (slot < 0) return;
  in.clickTaken = true;
  const bool boughtByButton =
      menu.building == kHiTechFactory || menu.building == kHouseOfQel || menu.building == kPalace;
  if (boughtByButton && gMenuMode != 1) return;
  if (menu.building == kHiTechFactory && fFlyerPadsFull(p)) {
    fNotice("Hi-Tech Facility at maximum capacity.");
    fInterfaceSound(kSoundRefused);
    return;
  }
  fSelectBuildItem(menu.building, slot, 0);
}

// Aircraft start at the factories selected, one order each.
void orderFlyers(yPlayer& p, int code) {
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) {
    const int cx = u->XCell / kTileSize, cy = u->YCell / kTileSize;
    if (gNetMode == 1) fQueueRequest(p.ID, code, cx, cy);
    else fSendToHost(kMsgQueueOrder, TNetPack::ZInt(p.ID) + TNetPack::ZInt(code) + TNetPack::ZInt(cx) + TNetPack::ZInt(cy));
  }
  gMenuMode = 1;
  fInterfaceSound(kSoundClick);
}

void buy(int price, bool (*purchase)(yPlayer&, int), yPlayer& p, int code) {
  if (p.Spice < static_cast<float>(price)) return insufficientSpice();
  if (!purchase(p, code)) return fInterfaceSound(kSoundRefused);
  gMenuMode = 1;
  fInterfaceSound(kSoundClick);
}

// The order button of an item chosen from the hi-tech factory, the House
// of Qel or the palace.
void itemOrderButton(yPlayer& p, FrameInput& in) {
  if (!in.leftClick || in.clickTaken || gMenuMode != 2 || !kItemOrderButton.hit(in.x, in.y)) return;
  const int code = gPlaceItem;
  const ItemKind kind = fItemKind(code);
  if (kind == ItemKind::Flyer && gMenuBuilding == kHiTechFactory) orderFlyers(p, code);
  else if (kind == ItemKind::Research && gMenuBuilding == kHouseOfQel)
    buy(fItemCost(code), [](yPlayer& q, int c) { return q.Upgrade(c) == 1; }, p, code);
  else if (kind == ItemKind::Alliance && gMenuBuilding == kPalace)
    buy(1000 * p.AllyChosen, [](yPlayer& q, int c) { return q.Ally(c) == 1; }, p, code);
  else return;
  in.clickTaken = true;
}

// The wheel steps through the menus that place on the map: toward the
// user forward, away back.
void wheelSteps(int wheelDelta) {
  if (gMenuMode < 1 || wheelDelta == 0 || !fMenuPlacesOnMap(gMenuBuilding)) return;
  const yUnit* b = firstSelectedBuilding(true);
  if (!b || !fMenuPlacesOnMap(b->Index)) return;
  fSelectBuildItem(wheelDelta < 0 ? kStepForward : kStepBack, gMenuItem, 0);
}

}  // namespace

bool fMenuPlacesOnMap(int building) {
  static constexpr std::array<int, 7> kPlacing{kConstructionYard, kRefinery, kLightFactory, kBarracks,
                                               kWOR,              kHeavyFactory, kStarport};
  return std::find(kPlacing.begin(), kPlacing.end(), building) != kPlacing.end();
}

ItemKind fItemKind(int code) {
  if (code == kConcreteSlab) return ItemKind::Slab;
  if (code >= 0 && code < kFirstUnitCode) return ItemKind::Building;
  if (code == kCarryall || code == kOrnithopter) return ItemKind::Flyer;
  if (isResearchCode(code)) return ItemKind::Research;
  if ((code >= kFirstUnitCode && code < kFirstUpgradeCode) || isStarportCode(code)) return ItemKind::MapOrder;
  if (isAllianceCode(code)) return ItemKind::Alliance;
  if (isMercenaryCode(code)) return ItemKind::Mercenaries;
  return ItemKind::None;
}

int fSelectBuildItem(int building, int item, int query) {
  yPlayer* p = CurrentPlayer;
  gItemInfoTimer = kItemInfoFrames;
  if (!p) return -1;
  if (building < 0) {
    const int step = building + 2;
    const yUnit* b = firstSelectedBuilding(false);
    if (!b) return -1;
    building = gMenuBuilding = b->Index;
    item = steppedSlot(*p, building, step);
  }
  if (query == 1) return item;
  const BuildMenu menu = fBuildMenuOf(*p, building);
  if (!menu.offered(item)) return -1;
  gMenuMode = 2;
  gMenuBuilding = building;
  gMenuItem = item;
  gPlaceItem = menu.item(item);
  if (building == kConstructionYard) {
    fInterfaceSound(kSoundClick);
    gPlaceFootprint = fFootprint(gPlaceItem);
  }
  return -1;
}

void fBuildMenuInput(FrameInput& in) {
  yPlayer* p = CurrentPlayer;
  if (!p) return;
  if (gFlagCooldown > 0) --gFlagCooldown;
  fBuildingKeys(*p, in);
  fBuildingButtons(in);
  itemOrderButton(*p, in);
  menuClicks(*p, in);
  fBuildingSwitches(*p, in);
  fPlacementInput(*p, in);
  fFlagAndDemolishClicks(*p, in);
  wheelSteps(gWheelDelta);
}
