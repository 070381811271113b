// The owner's per-cycle passes over its buildings, ground units, aircraft
// and production orders: capacity, the concrete mixer, build menus,
// building repair, the frigate clock, radar, visibility, counters and
// drawing, then each record's own upkeep.
#include <algorithm>

#include "players/announcements.h"
#include "players/build_menus.h"
#include "players/player.h"
#include "units/unit_catalogue.h"
#include "units/unit_drawing.h"
#include "world/grid.h"
#include "world/random.h"
#include "world/ground_objects.h"
#include "world/world_state.h"

namespace {

void countDown(int& value) {
  if (value > 0) --value;
}

// Capacity this cycle: one production slot per completed building, three
// per barracks or WOR once squads are researched.
void resetCapacity(yPlayer& p) {
  std::copy(p.Index.begin(), p.Index.begin() + kFirstUnitCode, p.TIndex.begin());
  if (fHasUpgrade(p.Upgrades, 73)) p.TIndex[kBarracks] *= 3;
  if (fHasUpgrade(p.Upgrades, 74)) p.TIndex[kWOR] *= 3;
}

// A hand-laid slab's cost trickles out over the mixer's cool-down.
void mixConcrete(yPlayer& p) {
  if (p.tMixer <= 0 || p.Spice < 1) return;
  const int period = std::max(1, p.Mixer / 10);
  if (Int(p.tMixer / gCycleStep) % period == 0) {
    p.Spice -= 0.5f;
    p.SpentOn[kConcreteSlab] += 0.5f;
  }
  p.tMixer = std::max(0, Int(p.tMixer - gCycleStep));
}

bool slabSiteFree(const yPlayer& p, int cx, int cy) {
  return cx >= 1 && cy >= 1 && cx <= gMapWidth && cy <= gMapHeight && rTerrain[cx][cy] == kTerrainRock &&
         rSlab[cx][cy] == 0 && rBuildingID[cx][cy] == 0 && rUnitClass[cx][cy] == 0 && p.rTileExplored[cx][cy] == 1;
}

// Auto-concrete: the yard lays a free slab on the nearest bare rock within
// its reach, ring by ring.
void layAutoSlab(const yPlayer& p, const yUnit& yard) {
  if (p.Mixer <= 0 || gCycle % fCycles(p.Mixer * 2) != 0) return;
  const int reach = (p.Human == 0 ? 512 : 256) / 16;
  const int x0 = yard.XCell / 16, y0 = yard.YCell / 16;
  auto tryCell = [&](int x, int y) {
    if ((x - x0) * (x - x0) + (y - y0) * (y - y0) > reach * reach || !slabSiteFree(p, x, y)) return false;
    ySlab::Modify(x * 16, y * 16, 1);
    return true;
  };
  for (int r = 0; r <= reach; ++r)
    for (int k = -r; k <= r; ++k)
      if (tryCell(x0 - r, y0 + k) || tryCell(x0 + r, y0 + k) || tryCell(x0 + k, y0 - r) || tryCell(x0 + k, y0 + r))
        return;
}

// The frigate nears while a purchase is on its way and sails off while none is.
void frigateClock(yPlayer& p, const yUnit& starport) {
  if (starport.Active) {
    if (p.Cargo <= 0) return;
    --p.Cargo;
    if (p.Cargo == 180 && p.Human == 1) fAnnounce(kAnnounceFrigate, p.Faction);
  } else if (p.Cargo < 600) {
    ++p.Cargo;
  }
}

// What a completed building adds to its player's cycle: menus, capacity,
// mercenary offers, the frigate clock, automatic concrete.
void buildingUpkeep(yPlayer& p, yUnit& b, bool simulating) {
  if (b.Index == kTradingPost && gCycle % fCycles(1800) == 299) p.Mercs(b.XCell, b.YCell);
  fOfferBuildingMenu(p, b);
  if (b.Powered < 1) --p.TIndex[b.Index];
  switch (b.Index) {
    case kConstructionYard:
      if (simulating && fHasUpgrade(p.Upgrades, 70)) layAutoSlab(p, b);
      break;
    case kHiTechFactory: b.Cargo = 0; break;  // the parked aircraft are counted again
    case kRepairFacility:
      if (p.RepairUnits == 0) --p.TIndex[kRepairFacility];
      break;
    case kStarport: frigateClock(p, b); break;
    default: break;
  }
  fClearBarredByTechLevel(p);
}

// A building set to repair mends 100 strength every 2 cycles while it is
// on, calm and its owner has more than one repair step's price.
void repairBuilding(yPlayer& p, yUnit& b) {
  if (b.currentstrength <= 0 || b.Repairing != 1 || p.Spice <= b.repair || b.Powered != 1 || b.UnderAttack != 0)
    return;
  if (b.currentstrength >= b.strength) {
    if (!fHasUpgrade(p.Upgrades, 71) || p.Autorepair != 1) b.Repairing = 0;
    return;
  }
  if (gCycle % fCycles(4) != 0) return;
  const int deficit = std::min(b.strength - b.currentstrength, 100);
  b.Hit(100);
  const float price = b.repair * static_cast<float>(deficit) / 100;
  p.Spice -= price;
  p.SpentOn[kSpentOnBuildingRepairs] += price;
}

// The frigate descends over the first completed, revealed starport.
void drawFrigate(yPlayer& p) {
  if (p.Cargo >= 180) return;
  for (ListWalk<yUnit> walk(p.ListUnitBuilding); yUnit* b = walk.next();) {
    if (b->Index != kStarport || b->Buildtimer != 0 || !fRevealedAt(b->XLoc, b->YLoc)) continue;
    const float cargo = static_cast<float>(p.Cargo);
    fDrawFrigate(b->XLoc + 16, b->YLoc + 16, (cargo * 2 + 180) / 180 * gZoom, 1 - cargo / 180);
    return;
  }
}

}  // namespace

void yPlayer::Buildings() {
  fResetMercenaryReach();
  resetCapacity(*this);
  mixConcrete(*this);
  fClearBuildMenus(*this);
  bool radarSource = Faction == kNoHouse || gRevealMap;  // observers always see the minimap
  for (ListWalk<yUnit> walk(ListUnitBuilding); yUnit* b = walk.next();) {
    countDown(b->ROFTimer);
    countDown(b->UnderAttack);
    countDown(b->Attacking);
    if (b->Buildtimer == 0) {
      fUpdateVisibility(*b);
      buildingUpkeep(*this, *b, true);
      radarSource |= b->Index == kOutpost && b->Powered == 1;
      b->Decay();
      repairBuilding(*this, *b);
      b->TakeAction();
    }
    fDrawInView(*b);
    if (Human == 0) b->AI();
    b->Tabulate();
    b->Catalog();
  }
  updateRadar(radarSource);
}

// The local human's minimap works while a powered outpost stands.
void yPlayer::updateRadar(bool on) {
  if (Human != 1) return;
  const int now = on ? 1 : 0;
  if (now != Radar) {
    fAnnounce(now ? kAnnounceRadarOn : kAnnounceRadarOff, Faction);
    if (!now) gZoom = gZoomTarget = 1.0f;
  }
  Radar = now;
}

void yPlayer::Units() {
  IdleHarvies = 0;
  MenuSelectedIndex.fill(0);
  for (ListWalk<yUnit> walk(ListUnitGround); yUnit* u = walk.next();) {
    fUpdateVisibility(*u);
    u->PollOrders();
    if (u->Selected && u->Index >= 0 && u->Index < kClassCodeLimit) ++MenuSelectedIndex[u->Index];
    if (Human == 0) u->AI();
    countDown(u->ROFTimer);
    countDown(u->UnderAttack);
    countDown(u->Attacking);
    fDrawInView(*u);
    u->Decay();
    u->TakeAction();
    u->Tabulate();
    u->Catalog();
  }
}

void yPlayer::Flyers() {
  for (ListWalk<yUnit> walk(ListUnitFlyer); yUnit* u = walk.next();) {
    countDown(u->UnderAttack);
    countDown(u->Attacking);
    fDrawInView(*u);
    // Docked aircraft are mended on the pad; under "Repair hold" they stay until whole.
    const bool docked = u->Parent != 0;
    if (docked && u->currentstrength < u->strength && gCycle % fCycles(20) == u->ID % fCycles(20)) u->Hit(100);
    if (!(docked && u->currentstrength < u->strength && FlyerRepair == 1)) u->TakeAction();
    u->Tabulate();
    u->Catalog();
  }
  drawFrigate(*this);
}

// A network client's passes: the state comes from the host; the client
// keeps the counters that fade alarms and firing, sees and draws.
// Menus are rebuilt here too, so a client's sidebar offers what the host allows.
void yPlayer::RemoteBuildings() {
  resetCapacity(*this);
  mixConcrete(*this);
  fClearBuildMenus(*this);
  bool radarSource = Faction == kNoHouse || gRevealMap;
  for (ListWalk<yUnit> walk(ListUnitBuilding); yUnit* b = walk.next();) {
    countDown(b->UnderAttack);
    countDown(b->Attacking);
    fUpdateVisibility(*b);
    fDrawInView(*b);
    if (b->Buildtimer != 0) continue;
    buildingUpkeep(*this, *b, false);
    radarSource |= b->Index == kOutpost && b->Powered == 1;
  }
  updateRadar(radarSource);
}

void yPlayer::RemoteUnits() {
  MenuSelectedIndex.fill(0);
  for (ListWalk<yUnit> walk(ListUnitGround); yUnit* u = walk.next();) {
    fUpdateVisibility(*u);
    // The local player's orders go to the host as they leave their delay.
    if (Human == 1) u->PollOrders();
    if (u->Selected && u->Index >= 0 && u->Index < kClassCodeLimit) ++MenuSelectedIndex[u->Index];
    // A step the host started glides here as it does there; the host's
    // reports set where it ends.
    u->PlanMove();
    countDown(u->UnderAttack);
    countDown(u->Attacking);
    fDrawInView(*u);
  }
}

void yPlayer::RemoteFlyers() {
  for (ListWalk<yUnit> walk(ListUnitFlyer); yUnit* u = walk.next();) {
    countDown(u->UnderAttack);
    countDown(u->Attacking);
    fDrawInView(*u);
  }
  drawFrigate(*this);
}

void yPlayer::Queues() {
  QueuedUnits = QCarryalls = QOrnithopters = 0;
  for (ListWalk<yQueue> walk(ListQueue); yQueue* q = walk.next();) {
    q->Tabulate();
    q->Calc();
    if (Human == 1) q->Draw();
    q->Catalog();
  }
}

// A client counts and draws the orders the host reports; the host advances them.
void yPlayer::RemoteQueues() {
  QueuedUnits = QCarryalls = QOrnithopters = 0;
  for (ListWalk<yQueue> walk(ListQueue); yQueue* q = walk.next();) {
    q->Tabulate();
    q->Draw();
  }
}
