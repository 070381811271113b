// Map clicks while a build-menu item is being placed: buildings and slabs
// on a click, unit orders on every frame the button is held, one per cell.
#include <string>

#include "interface/build_menu_input.h"
#include "net/game_message_codes.h"
#include "interface/frame_input.h"
#include "interface/interface_hooks.h"
#include "interface/interface_state.h"
#include "net/net_pack.h"
#include "platform/platform.h"
#include "players/build_menus.h"
#include "players/player.h"
#include "players/player_commands.h"
#include "units/placement.h"
#include "world/cell_changes.h"
#include "world/ground_objects.h"
#include "world/notices.h"
#include "world/world_state.h"

namespace {

constexpr int kStepBack = -3;

// The press that is laying unit orders, and the cell it last tried: a held
// button sweeps new cells only, and a press that began elsewhere (on the
// sidebar, say) lays nothing when it is dragged onto the map.
bool gLayingOrders = false;
int gTriedCellX = 0, gTriedCellY = 0;

std::string packed(std::initializer_list<int> values) {
  std::string body;
  for (int v : values) body += TNetPack::ZInt(v);
  return body;
}

void atUnitCap() {
  fNotice("Unit Cap cannot be exceeded.");
  fInterfaceSound(kSoundRefused);
}

bool isHarvesterCode(int code) { return code == kHarvester || code == kArmedHarvester; }

// Units and starport purchases. Only the click itself tells the player why
// a request is refused; the frames the button is held refuse quietly.
void layOrder(yPlayer& p, bool click) {
  const int code = gPlaceItem, cx = gPointerCellX, cy = gPointerCellY;
  if (fAtUnitCap(p)) {
    if (click) atUnitCap();
    return;
  }
  if (isHarvesterCode(code) && fHarvestersFull(p)) {
    if (click) {
      fNotice("Build more spice refineries.");
      fInterfaceSound(kSoundRefused);
    }
    return;
  }
  if (!click && cx == gTriedCellX && cy == gTriedCellY) return;
  gTriedCellX = cx;
  gTriedCellY = cy;
  if (gNetMode == 1) fQueueRequest(p.ID, code, cx, cy);
  else fSendToHost(kMsgQueueOrder, packed({p.ID, code, cx, cy}));
}

void placeBuilding(yPlayer& p) {
  const int code = gPlaceItem, cx = gPointerCellX, cy = gPointerCellY;
  if (fAtUnitCap(p)) return atUnitCap();
  if (!fMayPlaceBuilding(p, code, cx, cy)) return fInterfaceSound(kSoundRefused);
  fInterfaceSound(kSoundPlaced, cx * kTileSize, cy * kTileSize);
  if (gNetMode == 1) yUnit::CreateIt(code, p.ID, p.Faction, cx * kTileSize, cy * kTileSize, 0, 0, 0);
  else fSendToHost(kMsgPlaceBuilding, packed({p.ID, code, p.Faction, cx * kTileSize, cy * kTileSize}));
  // One House of Qel, starport and palace each: the menu moves on.
  if (code == kHouseOfQel || code == kStarport || code == kPalace) fSelectBuildItem(kStepBack, gMenuBuilding, 0);
  // Placing stays on for more of the same; the press is spent, and wheel
  // turns made meanwhile do not step the menu.
  gPlatform.input.flushMouse();
  gLastWheel = gPlatform.input.mouseWheel();
  gBoxDrag = 0;
}

void placeSlab(yPlayer& p) {
  const int cx = gPointerCellX, cy = gPointerCellY;
  if (!fMayLaySlab(p, cx, cy)) return fInterfaceSound(kSoundRefused);
  if (gNetMode == 1) {
    fLaySlab(p, cx, cy);
  } else {
    fSendToHost(kMsgPlaceSlab, packed({p.ID, cx, cy}), true);
    p.tMixer = p.Mixer;  // the mixer's cool-down restarts here too
  }
  fInterfaceSound(kSoundPlaced, cx * kTileSize, cy * kTileSize);
}

// A mercenary group for the pointed cell: paid for here; its units come
// for the mercenary side, which must have room under the unit cap.
void hireMercenaries(yPlayer& p) {
  const int code = gPlaceItem, x = gPointerCellX * kTileSize, y = gPointerCellY * kTileSize;
  switch (fHireMercenaries(p, code, x, y)) {
    case HireResult::Hired: break;
    case HireResult::Unaffordable: fNotice("Insufficient Spice."); return fInterfaceSound(kSoundRefused);
    case HireResult::AtUnitCap: return atUnitCap();
    case HireResult::NotOffered: return fInterfaceSound(kSoundRefused);
  }
  gMercFlag = 0;
  gMenuMode = 1;
  fInterfaceSound(kSoundClick);
  // The host works out the entry edge itself; it is sent as the group knows it.
  if (gNetMode != 1) fSendToHost(kMsgHireMercenaries, packed({p.ID, code, x, y, gMercEntryX, gMercEntryY}));
}

}  // namespace

void fPlacementInput(yPlayer& p, FrameInput& in) {
  if (!in.leftDown) gLayingOrders = false;
  if (gMenuMode != 2 || gOrderMode == 2 || !fInMapView(in.x, in.y)) return;
  const bool click = in.leftClick && !in.clickTaken;
  switch (fItemKind(gPlaceItem)) {
    case ItemKind::MapOrder:
      if (click) gLayingOrders = true;
      if (!click && !(in.leftDown && gLayingOrders)) return;
      in.clickTaken = true;
      return layOrder(p, click);
    case ItemKind::Building:
      if (!click) return;
      in.clickTaken = true;
      return placeBuilding(p);
    case ItemKind::Slab:
      if (!click) return;
      in.clickTaken = true;
      return placeSlab(p);
    case ItemKind::Mercenaries:
      if (!click) return;
      in.clickTaken = true;
      return hireMercenaries(p);
    default: return;  // bought with the order button, not on the map
  }
}
