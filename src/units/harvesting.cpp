// Harvesters at work: the search for spice, taking spice from the field,
// and the trip home to a refinery that turns the load into credits.
#include <algorithm>

#include "players/announcements.h"
#include "players/player.h"
#include "units/order.h"
#include "units/unit.h"
#include "world/cell_changes.h"
#include "world/ground_objects.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr int kFieldSearch = 256;  // pixels around a harvester whose cell ran dry
constexpr int kNoScore = 100000;
constexpr int kSoundUnloading = 60;

bool exploredBy(const yPlayer& p, int cx, int cy) { return p.rTileExplored[cx][cy] == 1; }

// Adds credits up to the owner's storage and returns what was added; a
// store already at or above its limit takes nothing.
float creditSpice(yPlayer& p, float amount) {
  const float room = std::max(0.0f, static_cast<float>(p.SpiceMax) - p.Spice);
  const float credited = std::clamp(amount, 0.0f, room);
  p.Spice += credited;
  return credited;
}

yUnit* buildingOf(yPlayer& owner, int id) {
  for (ListWalk<yUnit> walk(owner.ListUnitBuilding); yUnit* b = walk.next();)
    if (b->ID == id) return b;
  return nullptr;
}

// The nearest finished, powered refinery of the owner that serves nobody.
yUnit* freeRefinery(yPlayer& owner, const yUnit& harvester) {
  yUnit* nearest = nullptr;
  int best = 0;
  for (ListWalk<yUnit> walk(owner.ListUnitBuilding); yUnit* b = walk.next();) {
    if (b->Index != kRefinery || b->Buildtimer != 0 || b->Powered != 1 || b->Active != 0) continue;
    const int d = Int(fDistance(b->XCell, b->YCell, harvester.XCell, harvester.YCell));
    if (!nearest || d < best) {
      nearest = b;
      best = d;
    }
  }
  return nearest;
}

void unload(yUnit& harvester, yPlayer& owner) {
  // A full store keeps the harvester waiting on the dock.
  if (Int(owner.Spice) >= owner.SpiceMax) return;
  if (harvester.harvested >= kHarvesterFullLoad && (owner.Human == 1 || owner.Faction == kNoHouse))
    fPlaySound(kSoundUnloading, harvester.XCell, harvester.YCell);
  const float rate = owner.Human == 0 && owner.Difficulty > 1 ? 1.5f : 1.0f;  // harder computers earn more
  // What the store cannot take stays on board; the load never goes below empty.
  const float unloaded = creditSpice(owner, std::min(gCycleStep, harvester.harvested) * rate) / rate;
  harvester.harvested -= unloaded;
  owner.Harvested = Int(owner.Harvested + unloaded);
  owner.SpentOn[kSpiceHarvestedEntry] += unloaded;
}

}  // namespace

SpiceSpot yUnit::SpiceFinder(int radius) const {
  SpiceSpot spot;
  const yPlayer* o = fPlayerByID(owner);
  if (!o) return spot;
  int best = kNoScore;
  const int left = std::max(XCell - radius, 16), right = std::min(XCell + radius, gMapWidth * 16);
  const int top = std::max(YCell - radius, 16), bottom = std::min(YCell + radius, gMapHeight * 16);
  for (int x = left; x <= right; x += 16)
    for (int y = top; y <= bottom; y += 16) {
      const int cx = x / 16, cy = y / 16;
      if (!fInGrid(cx, cy) || !exploredBy(*o, cx, cy) || rSpice[cx][cy] == 0 || rUnitClass[cx][cy] != 0) continue;
      // Nearer and richer is better; on equal scores the last cell wins.
      const int score = Int(fDistance(XCell, YCell, x, y)) - rSpice[cx][cy] / 3;
      if (score <= best) {
        best = score;
        spot = {fPixelOf(cx), fPixelOf(cy)};
      }
    }
  if (spot.found() || o->Human != 0) return spot;
  for (ListWalk<yPSM> walk(PSMList); const yPSM* mass = walk.next();) {
    const int d = Int(fDistance(XCell, YCell, mass->X, mass->Y));
    if (d <= best) {
      best = d;
      spot = {mass->X, mass->Y};
    }
  }
  return spot;
}

void yUnit::HarvestStep() {
  if (harvest <= 0 || AttackTarget != 0) return;  // only harvesters take spice; an armed one fights first
  Harvesting = 0;
  const int cx = XCell / 16, cy = YCell / 16;
  if (XCell < 0 || YCell < 0 || !fInGrid(cx, cy)) return;
  // An order on its way decides what comes next.
  if (harvested >= kHarvesterFullLoad) {
    if (!fOrderPending(ID)) TakeOrder(kOrderReturn, XCell, YCell, 0);  // home, and back to this spot
    return;
  }
  if (rSpice[cx][cy] == 0) {
    if (PatrolX != 0 || PatrolY != 0) return;  // still driving to the field
    const SpiceSpot spot = SpiceFinder(kFieldSearch);
    if (spot.found()) {
      MoveTargetX = spot.x;
      MoveTargetY = spot.y;
    } else if (!fOrderPending(ID)) {
      TakeOrder(kOrderStop, 0, 0, 0);
      const yPlayer* o = fPlayerByID(owner);
      if (o && o->Human == 1) fAnnounce(kAnnounceIdleHarvester, o->Faction);
    }
    return;
  }
  Harvesting = 1;
  if (gCycle % harvest < gCycleStep) {
    ySpice::Reduce(XCell, YCell);
    harvested += 1;
    fSyncCell(cx, cy);
  }
}

void yUnit::RefineryStep() {
  if (harvest <= 0 || fOrderPending(ID)) return;  // an order on its way takes over
  yPlayer* o = fPlayerByID(owner);
  if (!o) return;
  yUnit* refinery = Parent != 0 ? buildingOf(*o, Parent) : nullptr;
  // A refinery that is no longer the owner's serves it no more: look again.
  if (!refinery) {
    Parent = 0;
    refinery = freeRefinery(*o, *this);
    if (!refinery) return;  // all busy or none: wait here
    refinery->Active = ID;
    Parent = refinery->ID;
  }
  // The dock is the refinery's top-right cell.
  MoveTargetX = refinery->XCell + 32;
  MoveTargetY = refinery->YCell;
  if (XCell != MoveTargetX || YCell != MoveTargetY) return;
  if (harvested > 0) {
    unload(*this, *o);
    return;
  }
  // Empty: back to the remembered spot, or harvest around the dock.
  if (PatrolX == 0) TakeOrder(kOrderHarvest, XCell, YCell, 0);
  else TakeOrder(kOrderMove, PatrolX, PatrolY, 0);
  refinery->Active = 0;
  Parent = 0;
}

void yUnit::LeaveRefinery() {
  yPlayer* o = fPlayerByID(owner);
  if (!o) return;
  for (ListWalk<yUnit> walk(o->ListUnitBuilding); yUnit* b = walk.next();)
    if (b->Active == ID || b->ID == Parent) {
      b->Active = 0;
      Parent = 0;
      return;
    }
}
