// Selection rules.
#include "interface/selection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "interface/interface_hooks.h"
#include "interface/interface_state.h"
#include "interface/sidebar_areas.h"
#include "interface/view_control.h"
#include "platform/platform.h"
#include "players/player.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// What a box hit decides the selection by: buildings open their menu,
// fighting units win over support units.
enum BoxKind : int { kKindNone = 0, kKindBuilding = 2, kKindSupport = 3, kKindFighting = 4 };

constexpr float kSameTypeReach = 100;  // screen pixels around a click on a selected unit

bool isFighting(const yUnit& u) { return u.Weapon != kShotNone && u.OrderSet != kOrderSetHarvester; }

void deselectAll() {
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) u->CancelSelectMe();
}

// Units the player may pick: not switched off or stunned, and not riding
// in a carrier (aircraft keep the carried unit's ID in Flying).
bool selectable(const yUnit& u) { return u.Powered > 0 && (u.category == kAircraft || u.Flying < 2); }

bool boxHits(const yUnit& u, int x0, int y0, int x1, int y1) {
  int offU = 0, offV = 0, half = 8;
  if (u.category == kBuilding) {
    switch (u.CellSize) {
      case 4: offU = 8, offV = 8, half = 16; break;
      case 6: offU = 16, offV = 8, half = 16; break;
      case 9: offU = 16, offV = 16, half = 24; break;
      default: break;
    }
  }
  offU = Int(offU * gZoom), offV = Int(offV * gZoom), half = Int(half * gZoom);
  const int sx = fUnitScreenX(u), sy = fUnitScreenY(u);
  return std::min(x0, x1) < sx + offU + half && sx + offU - half < std::max(x0, x1) &&
         std::min(y0, y1) < sy + offV + half && sy + offV - half < std::max(y0, y1);
}

void selectionSound(const yUnit& u) {
  const int x = Int(u.XLoc), y = Int(u.YLoc);
  if (u.category == kFoot) fInterfaceSound(kSoundFootSelected, x, y);
  else if (u.category == kLightVehicle || u.category == kHeavyVehicle) fInterfaceSound(kSoundVehicleSelected, x, y);
}

void takeFromBox(yUnit& u) {
  fTakeIntoSelection(u);
  selectionSound(u);
}

// The second pass of a box: the units of the winning kind under the box,
// or, for a click on an already selected unit, every unit of its type near
// the click.
void takeUnits(yPlayer& p, int kind, int clickedType) {
  for (ListWalk<yUnit> walk(p.ListUnit); yUnit* u = walk.next();) {
    if (u->Selected || !selectable(*u)) continue;
    if (clickedType >= 0) {
      if (u->Index == clickedType &&
          fDistance(fUnitScreenX(*u), fUnitScreenY(*u), gBoxStartX, gBoxStartY) < kSameTypeReach)
        takeFromBox(*u);
      continue;
    }
    if (!boxHits(*u, gBoxStartX, gBoxStartY, gBoxEndX, gBoxEndY)) continue;
    if (u->category == kBuilding) {
      if (kind != kKindBuilding) continue;
      takeFromBox(*u);
      gMenuMode = 1;
      gMenuBuilding = u->Index;
      gMenuTitle = u->description;
      fInterfaceSound(kSoundClick);
      return;  // one building at most
    }
    if ((kind == kKindSupport && !isFighting(*u)) || (kind == kKindFighting && isFighting(*u))) takeFromBox(*u);
  }
}

void evaluateBox(bool shift) {
  yPlayer* p = CurrentPlayer;
  const bool click = std::abs(gBoxStartX - gBoxEndX) < 2 && std::abs(gBoxStartY - gBoxEndY) < 2;
  int kind = kKindNone, clickedType = -1;
  if (p)
    for (ListWalk<yUnit> walk(p->ListUnit); yUnit* u = walk.next();) {
      // Aircraft are never the reason for a selection.
      if (u->Flying >= 2 || u->category >= kAircraft || u->Powered <= 0) continue;
      if (!boxHits(*u, gBoxStartX, gBoxStartY, gBoxEndX, gBoxEndY)) continue;
      if (click && u->Selected && u->category != kBuilding) clickedType = u->Index;
      kind = std::max(kind, u->category == kBuilding ? int{kKindBuilding} : isFighting(*u) ? int{kKindFighting}
                                                                                           : int{kKindSupport});
    }
  if (p && kind > kKindNone) {
    if (!shift && gShiftAdd == 1) fCancelSelection();
    if (kind == kKindBuilding || gMenuMode != 0) fCancelSelection();
    takeUnits(*p, kind, clickedType);
  }
  fRecountOrderSet();
  gBoxDrag = gBoxStartX = gBoxStartY = gBoxEndX = gBoxEndY = 0;
}

// Ctrl+click on the map: production entries on the cell are cancelled and
// the first selected unit standing on it leaves the selection.
void ctrlClick(yPlayer& p) {
  for (ListWalk<yQueue> walk(p.ListQueue); yQueue* q = walk.next();)
    if (q->XCell / kTileSize == gPointerCellX && q->YCell / kTileSize == gPointerCellY) q->Cancel();
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();)
    if (u->XCell / kTileSize == gPointerCellX && u->YCell / kTileSize == gPointerCellY) {
      u->CancelSelectMe();
      --gSelCount;
      fRecountOrderSet();
      return;
    }
}

// Selection-type icons: one per unit class present in the selection.
void typeIcons(yPlayer& p, FrameInput& in) {
  int k = 0;
  for (int code = 0; code < kClassCodeLimit; ++code) {
    if (p.MenuSelectedIndex[static_cast<std::size_t>(code)] == 0) continue;
    const int cx = fSelectionIconX(k), cy = fSelectionIconY(k);
    ++k;
    if (std::abs(in.x - cx) >= 8 || std::abs(in.y - cy) >= 8) continue;
    in.clickTaken = true;
    for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) {
      // A click keeps this class only; Ctrl+click drops one of it.
      if ((u->Index == code) != in.ctrl) continue;
      u->CancelSelectMe();
      --gSelCount;
      if (in.ctrl) break;
    }
    fRecountOrderSet();
    return;
  }
}

}  // namespace

int fUnitScreenX(const yUnit& u) { return Int(u.XLoc * gZoom - gZoom * gCameraX + gViewOriginX); }
int fUnitScreenY(const yUnit& u) { return Int(u.YLoc * gZoom - gZoom * gCameraY + gViewOriginY); }

int fSelectionIconX(int k) { return gScreenWidth - 95 + 24 * (k % 4); }
int fSelectionIconY(int k) { return 178 + 22 * (k / 4); }

void fCancelSelection() {
  gFlagMode = gSelRetreat = gDemolishMode = gMercFlag = 0;
  if (gOrderMode == 2) {
    gOrderMode = 1;
    gPendingOrder.clear();
  } else if (gMenuMode == 2) {
    // Placing ends and the building's menu is shown again, whatever the
    // menu places: the next step back drops the building.
    gMenuMode = 1;
    for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();)
      if (u->category == kBuilding) {
        gMenuBuilding = u->Index;
        break;
      }
  } else {
    gSelOrderSet = gOrderMode = gMenuMode = gSelCount = 0;
    deselectAll();
    if (CurrentPlayer) CurrentPlayer->Group = -1;
  }
  gSelCentroidX = gSelCentroidY = 0;
  gPlatform.input.flushKeys();
}

void fClearSelection() {
  while (gOrderMode == 2 || gMenuMode == 2) fCancelSelection();
  fCancelSelection();
}

void fTakeIntoSelection(yUnit& u) {
  u.SelectMe();
  if (SelectedList.count() == 1) gSelRetreat = u.Retreat;
  else if (gSelRetreat != u.Retreat) gSelRetreat = 4;
  ++gSelCount;
  gOrderMode = std::max(gOrderMode, 1);
}

void fRecountOrderSet() {
  gSelOrderSet = 0;
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();)
    if (u->OrderSet != 0 && (gSelOrderSet == 0 || u->OrderSet < gSelOrderSet)) gSelOrderSet = u->OrderSet;
}

void fUpdateSelectionCentroid() {
  if (SelectedList.empty()) return;
  long long sx = 0, sy = 0;
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) {
    sx += u->XCell / kTileSize;
    sy += u->YCell / kTileSize;
  }
  const long long n = SelectedList.count();
  gSelCentroidX = static_cast<int>(sx / n);
  gSelCentroidY = static_cast<int>(sy / n);
}

void fSelectionMouse(FrameInput& in) {
  yPlayer* p = CurrentPlayer;
  if (!p) return;
  const bool inView = fInMapView(in.x, in.y);
  if (in.leftClick && !in.clickTaken && in.ctrl && inView && gFlagMode == 0 && gDemolishMode == 0) {
    ctrlClick(*p);
    in.clickTaken = true;
  }
  // A press and release within one frame still counts as a click.
  const bool down = in.leftDown || (in.leftClick && !in.clickTaken);
  if (down && gBoxDrag == 0 && !in.clickTaken && inView && in.x >= 1 && gMapMaker == 0 && gMenuMode < 2 &&
      gOrderMode < 2) {
    gBoxStartX = gBoxEndX = in.x;
    gBoxStartY = gBoxEndY = in.y;
    gBoxDrag = 1;
  }
  if (gBoxDrag == 0) return;
  if (in.leftDown && inView) {
    gBoxEndX = in.x;
    gBoxEndY = in.y;
  }
  if (!in.leftDown) evaluateBox(in.shift);
}

void fSelectionButtons(FrameInput& in) {
  yPlayer* p = CurrentPlayer;
  if (!p || !in.leftClick || in.clickTaken) return;
  if (gOrderMode == 1) typeIcons(*p, in);
  if (!in.clickTaken && p->IdleHarvies > 0 && kIdleHarvesterButton.hit(in.x, in.y)) {
    in.clickTaken = true;
    fSelectIdleHarvester(true);
  }
}

void fSelectIdleHarvester(bool byName) {
  yPlayer* p = CurrentPlayer;
  if (!p) return;
  fClearSelection();
  for (ListWalk<yUnit> walk(p->ListUnitGround); yUnit* u = walk.next();) {
    const bool harvester = byName ? u->name == "Harvester" : u->isHarvester();
    if (!harvester || u->Order != kOrderStop) continue;
    fCentreView(u->XLoc, u->YLoc);
    fTakeIntoSelection(*u);
    fRecountOrderSet();
    fInterfaceSound(kSoundVehicleAck, Int(u->XLoc), Int(u->YLoc));
    return;
  }
}
