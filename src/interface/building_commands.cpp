// Commands on the player's buildings and base: repair and cancel for the
// selected building, the retreat flag, and demolishing.
#include <string>

#include "interface/build_menu_input.h"
#include "net/game_message_codes.h"
#include "interface/frame_input.h"
#include "interface/interface_hooks.h"
#include "interface/interface_state.h"
#include "interface/selection.h"
#include "interface/sidebar_areas.h"
#include "net/net_pack.h"
#include "platform/platform.h"
#include "players/building_return.h"
#include "players/player.h"
#include "players/player_commands.h"
#include "world/notices.h"
#include "world/world_state.h"

namespace {

constexpr int kFlagCooldownFrames = 600;

std::size_t at(OrderButton b) { return static_cast<std::size_t>(b); }

// R or the Repair button: every selected finished building switches its
// self-repair.
void switchRepairs(yPlayer& p) {
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) {
    if (u->category != kBuilding || u->Buildtimer != 0 || u->owner != p.ID) continue;
    u->Repairing = u->Repairing == 1 ? 0 : 1;
    if (gNetMode != 1)
      fSendToHost(kMsgRepairSwitch, TNetPack::ZInt(p.ID) + TNetPack::ZInt(u->ID) + TNetPack::ZInt(u->Repairing));
    fInterfaceSound(kSoundClick);
  }
}

// Production a factory's Cancel drops. Starport purchases are paid in full
// up front and a cancel refunds only what production paid, so they stay.
bool cancelledAt(int building, int code) {
  if (building == kStarport) return false;
  const int producer = fProducingClass(code);
  return producer == building || (building == kHeavyFactory && producer == kRefinery);
}

void placeRetreatFlag(yPlayer& p) {
  const int cx = gPointerCellX, cy = gPointerCellY;
  if (!fPlaceRetreatFlag(p, cx, cy)) return fInterfaceSound(kSoundRefused);
  gFlagMode = 0;
  if (gNetMode != 1)
    fSendToHost(kMsgRetreatFlag, TNetPack::ZInt(p.ID) + TNetPack::ZInt(p.RetreatX) + TNetPack::ZInt(p.RetreatY));
  fNotice("Retreat Flag placed at [" + std::to_string(cx) + "," + std::to_string(cy) + "]");
  gFlagCooldown = kFlagCooldownFrames;
  fInterfaceSound(kSoundClick);
}

void demolishAtPointer(yPlayer& p) {
  const int cx = gPointerCellX, cy = gPointerCellY;
  yUnit* b = rBuildingID[cx][cy] != 0 && rBuildingCode[cx][cy] != 0 ? fBuildingByID(rBuildingID[cx][cy]) : nullptr;
  if (!b || !fReturnBuilding(p, *b, BuildingReturn::Demolish)) fInterfaceSound(kSoundRefused);
}

}  // namespace

void fBuildingCancel(yPlayer& p) {
  yUnit* b = SelectedList.first();
  if (!b || b->category != kBuilding) return;
  if (b->Buildtimer != 0) {
    fReturnBuilding(p, *b, BuildingReturn::Abandon);
    return;
  }
  for (ListWalk<yQueue> walk(p.ListQueue); yQueue* q = walk.next();)
    if (cancelledAt(b->Index, q->Index)) q->Cancel();
  if (b->Index == kHiTechFactory) p.QCarryalls = p.QOrnithopters = 0;
}

void fBuildingKeys(yPlayer& p, const FrameInput& in) {
  // Presses are taken every frame, so none waits for a building to be
  // selected. Escape, which also steps back a level, is the order keys'.
  const bool r = gPlatform.input.keyHits('R') > 0 && gChatMode == 0 && !in.ctrl;
  if (gMenuMode != 1 || gOrderMode == 2) return;
  // A button clicked last frame acts now, as its key would.
  const bool repair = r || gOrderButton[at(kButtonRepair)] != 0;
  const bool cancel = gOrderButton[at(kButtonCancel)] != 0;
  gOrderButton[at(kButtonRepair)] = gOrderButton[at(kButtonCancel)] = 0;
  if (repair) switchRepairs(p);
  if (cancel) fBuildingCancel(p);
}

void fBuildingButtons(FrameInput& in) {
  if (!in.leftClick || in.clickTaken) return;
  if (gMenuMode == 1) {
    for (auto [button, area] : {std::pair{kButtonRepair, kRepairButton}, std::pair{kButtonCancel, kCancelButton}})
      if (area.hit(in.x, in.y)) {
        gOrderButton[at(button)] = 1;
        in.clickTaken = true;
        return;
      }
  }
  if (gOrderMode >= 2 || gMenuMode >= 2) return;
  const bool modeFree = gFlagMode == 0 && gDemolishMode == 0;
  if (kRetreatFlagButton.hit(in.x, in.y)) {
    in.clickTaken = true;
    if (!modeFree || gFlagCooldown != 0) return;
    fCancelSelection();
    gFlagMode = 1;
  } else if (kDemolishButton.hit(in.x, in.y)) {
    in.clickTaken = true;
    if (!modeFree) return;
    fCancelSelection();
    gDemolishMode = 1;
  }
}

void fFlagAndDemolishClicks(yPlayer& p, FrameInput& in) {
  if (!in.leftClick || in.clickTaken || gOrderMode >= 2 || gMenuMode >= 2 || !fInMapView(in.x, in.y)) return;
  if (gFlagMode == 1) {
    in.clickTaken = true;
    placeRetreatFlag(p);
  } else if (gDemolishMode == 1) {
    in.clickTaken = true;
    demolishAtPointer(p);
  }
}
