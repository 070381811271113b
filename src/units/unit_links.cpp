// How a unit is tied into the world: its lists, the cell it stands in, the
// selection, and the cells it has seen.
#include <algorithm>
#include <cmath>

#include "players/announcements.h"
#include "players/player.h"
#include "units/order.h"
#include "units/path_cells.h"
#include "units/unit.h"
#include "world/camera_jumps.h"
#include "world/ground_objects.h"
#include "world/world_state.h"

// Each list has its own link member, so one record sits in the global list, its owner's list and
// one per-category list (building, aircraft or ground) at the same time. Buildings also set the
// owner's HasBuilt.
void yUnit::CreateLinks(yPlayer& player) {
  UnitList.addLast(this, linkAll);
  player.ListUnit.addLast(this, linkPlayer);
  if (category == kBuilding) {
    BuildingList.addLast(this, linkBuilding);
    player.ListUnitBuilding.addLast(this, linkPlayerBuilding);
    player.HasBuilt = 1;
  } else if (category == kAircraft) {
    FlyingList.addLast(this, linkFlying);
    player.ListUnitFlyer.addLast(this, linkPlayerFlyer);
  } else {
    player.ListUnitGround.addLast(this, linkPlayerGround);
    // Harvesters go first so every pass over the ground units visits them first.
    if (harvest > 0) {
      GroundList.addFirst(this, linkGround);
      player.ListUnitHarvester.addLast(this, linkPlayerHarvester);
    } else {
      GroundList.addLast(this, linkGround);
    }
  }
}

// Empties the cargo and waypoint lists, detaches all fifteen links, and drops every queued order
// whose Owner equals this record's ID.
void yUnit::RemoveLinks() {
  // The record may lose its last list reference below; keep it alive to the end.
  Ref<yUnit> self(this);
  listCargo.clear();
  listWaypoint.clear();
  for (ListLink* link : {&linkAll, &linkGround, &linkBuilding, &linkFlying, &linkSelected, &linkPlayer,
                         &linkPlayerGround, &linkPlayerBuilding, &linkPlayerFlyer, &linkPlayerHarvester, &linkPickup,
                         &linkShootMe, &linkGroup, &linkCargo, &linkTile})
    link->unlink();
  for (ListWalk<yOrder> walk(OrderList); yOrder* order = walk.next();)
    if (order->Owner == ID) order->linkAll.unlink();
}

// Negative or off-grid coordinates change nothing. Otherwise the record takes the cell's class and
// faction marks, joins the cell's unit list and reveals around itself.
void yUnit::EnterCell(int x, int y) {
  const int cx = fCellOf(x), cy = fCellOf(y);
  if (x < 0 || y < 0 || !fInGrid(cx, cy)) return;
  Cargo = 0;
  XCell = x;
  YCell = y;
  rUnitClass[cx][cy] = category;
  rCellFaction[cx][cy] = static_cast<std::uint8_t>(faction);
  if (isFoot()) {
    // A foot soldier takes the first free of the three slots. When all three are taken, its
    // CellPos keeps its old value.
    for (int slot = 0; slot < 3; ++slot)
      if (rFootSlot[cx][cy][slot] == 0) {
        rFootSlot[cx][cy][slot] = 1;
        CellPos = slot + 1;
        break;
      }
  }
  SightFinder(0);
  // Units set off the pre-spice masses they touch; their owner's improved
  // radar widens the touch (the owner's, whoever's pass this is).
  const yPlayer* ownerPlayer = fPlayerByID(owner);
  const bool wide = ownerPlayer && fHasUpgrade(ownerPlayer->Upgrades, 85);
  for (ListWalk<yPSM> walk(PSMList); yPSM* mass = walk.next();) {
    const float distance = std::hypot(static_cast<float>(mass->X - x), static_cast<float>(mass->Y - y));
    // With upgrade 85, any mass closer than 49 pixels is set off, for example one 48 pixels away.
    // Without it, only a mass on the exact pixel is.
    if (wide ? distance < 49 : (mass->X == x && mass->Y == y)) mass->TTL = 0;
  }
  rTileUnits[cx][cy].addLast(this, linkTile);
  fCellCost(cx, cy);
  // EnteredCell is set only for a placement, not for a step taken while rolling.
  if (StartedRolling == 0) EnteredCell = 1;
}

void yUnit::ClearCell(int x, int y) {
  const int cx = fCellOf(x), cy = fCellOf(y);
  if (x < 0 || y < 0 || !fInGrid(cx, cy)) return;
  rTransit[cx][cy] = 0;
  if (isFoot() && CellPos >= 1 && CellPos <= 3) rFootSlot[cx][cy][CellPos - 1] = 0;
  // A cell is emptied of its class only when no foot slot remains taken. Its faction is kept while
  // a building stands there.
  const bool footSlotsFree = rFootSlot[cx][cy][0] == 0 && rFootSlot[cx][cy][1] == 0 && rFootSlot[cx][cy][2] == 0;
  if (!isFoot() || footSlotsFree) {
    rUnitClass[cx][cy] = 0;
    if (rBuildingID[cx][cy] == 0) rCellFaction[cx][cy] = kNoFaction;
  }
  linkTile.unlink();
  fCellCost(cx, cy);
}

void yUnit::SelectMe() {
  Selected = 1;
  SelectedList.addLast(this, linkSelected);
}

void yUnit::CancelSelectMe() {
  Selected = 0;
  linkSelected.unlink();
  // Leaving the selection empty ends the pending order mode.
  if (SelectedList.empty()) gOrderMode = 0;
}

void yUnit::TakeOrder(int order, int x, int y, int add) { yOrder::CreateIt(ID, owner, order, x, y, add); }

void yUnit::SightFinder(int e) {
  const int r = sight + e;
  const int ux = XCell / 16, uy = YCell / 16;
  for (int i = -r; i <= r; ++i)
    for (int j = -r; j <= r; ++j) {
      // The truncated root makes the circle a little wide. For example, with r = 3, offset (3, 2)
      // gives √13 ≈ 3.6, truncated to 3, which is kept.
      if (static_cast<int>(std::sqrt(static_cast<double>(i * i + j * j))) > r) continue;
      // Offsets past the map are clamped onto the edge cells, so those cells are simply revisited.
      const int cx = std::clamp(i + ux, 0, std::min(gMapWidth + 1, kGridSize - 1));
      const int cy = std::clamp(j + uy, 0, std::min(gMapHeight + 1, kGridSize - 1));
      for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
        // Every player of the record's faction shares the sight. The first exploration of a cell
        // signals a passability change, and only human players get the reveal and the first-spice
        // jump.
        if (p->Faction != faction) continue;
        if (p->rTileExplored[cx][cy] != 1) fPassabilityChanged();  // unexplored ground counted as open
        p->rTileExplored[cx][cy] = 1;
        if (p->Human != 1) continue;
        fMarkRevealed(cx, cy);
        if (rSpice[cx][cy] != 0 && cx % 2 == 0 && cy % 2 == 0 && p->SpiceFound == 0) {
          p->SpiceFound = 1;
          fAddJump(fPixelOf(cx), fPixelOf(cy));
          fAnnounce(kAnnounceSpiceField, p->Faction);
        }
      }
    }
}
