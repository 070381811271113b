// The power balance, every 30 cycles: windtraps produce by their health,
// consumers pay more the farther they stand from a windtrap, and when the
// demand exceeds the supply powered weapons and then the largest consumers
// are switched off.
#include <algorithm>
#include <cmath>

#include "players/player.h"
#include "units/unit.h"
#include "world/grid.h"
#include "world/random.h"

namespace {

constexpr int kNominalReach = 64;        // pixels from a windtrap at the nominal price
constexpr double kDistanceScale = 1500;  // pixels beyond the reach at which the demand is eight times nominal

// A switched-off record steps back toward on: 1 is on, 0 or less off.
void stepPowered(yUnit& u) {
  if (u.Powered < 1) ++u.Powered;
  else u.Powered = 1;
}

// The shortest distance beyond the nominal reach to a completed windtrap, or
// -1 when the player has none.
int distanceToPower(yPlayer& p, const yUnit& consumer) {
  int best = -1;
  for (ListWalk<yUnit> walk(p.ListUnitBuilding); yUnit* w = walk.next();) {
    if (w->Index != kWindtrap || w->Buildtimer != 0) continue;
    const int d = std::max(0, Int(fDistance(consumer.XCell, consumer.YCell, w->XCell, w->YCell) - kNominalReach));
    if (best < 0 || d < best) best = d;
  }
  return best;
}

void deselect(yUnit& u) {
  if (!u.Selected) return;
  --gSelCount;
  u.CancelSelectMe();
}

void switchOff(yPlayer& p, yUnit& b) {
  b.Powered = 0;
  p.PowerNeeds -= b.PowerDrain;
  if (b.Selected) {
    gMenuMode = 0;
    deselect(b);
  }
}

// The largest drain among buildings that are on; 0 when none drains.
int largestDrain(yPlayer& p) {
  int largest = 0;
  for (ListWalk<yUnit> walk(p.ListUnitBuilding); yUnit* b = walk.next();)
    if (b->Powered == 1 && b->Buildtimer == 0) largest = std::max(largest, b->PowerDrain);
  return largest;
}

// The first building that is on with this drain (any drain above 0 when none is given).
yUnit* firstDraining(yPlayer& p, int drain = 0) {
  for (ListWalk<yUnit> walk(p.ListUnitBuilding); yUnit* b = walk.next();)
    if (b->Powered == 1 && b->Buildtimer == 0 && b->PowerDrain > 0 && (drain == 0 || b->PowerDrain == drain))
      return b;
  return nullptr;
}

// What a consumer of nominal `demand` is charged; without a windtrap the nominal demand.
int chargedDrain(int demand, int distanceBeyondReach) {
  if (distanceBeyondReach < 0) return demand;
  return Int(demand * std::pow(1.0 + distanceBeyondReach / kDistanceScale, 3));
}

}  // namespace

void yPlayer::Power() {
  PowerNeeds = PowerMade = PowerDrain = 0;
  for (ListWalk<yUnit> walk(ListUnitGround); yUnit* u = walk.next();) {
    const bool wasOn = u->Powered >= 1;
    stepPowered(*u);
    if (wasOn && u->Attacking > 0) PowerNeeds += u->WeaponPower;
  }
  for (ListWalk<yUnit> walk(ListUnitBuilding); yUnit* b = walk.next();) {
    stepPowered(*b);
    if (b->Buildtimer != 0) continue;
    if (b->PowerMade < 0) {
      b->PowerDrain = chargedDrain(-b->PowerMade, distanceToPower(*this, *b));
      PowerNeeds += b->PowerDrain;
      PowerDrain += b->PowerDrain;
    } else if (b->PowerMade > 0 && b->Powered == 1) {
      PowerMade = Int(PowerMade + static_cast<float>(b->currentstrength) / b->strength * b->PowerMade);
    }
  }
  if (PowerNeeds > PowerMade || PowerMade <= 0) {
    // Powered weapons go first. Their demand stays in the count, so the
    // largest buildings go too: the shortage is felt across the base.
    for (ListWalk<yUnit> walk(ListUnitGround); yUnit* u = walk.next();) {
      if (u->WeaponPower <= 0) continue;
      u->Powered = 0;
      deselect(*u);
    }
  }
  if (PowerMade > 0) {
    // Each turn switches one consumer off, so the list bounds the loop; a
    // demand that no building is left to relieve (firing weapons beyond the
    // supply) ends it.
    while (PowerNeeds > PowerMade) {
      const int drain = largestDrain(*this);
      if (drain <= 0) break;
      switchOff(*this, *firstDraining(*this, drain));
    }
  } else if (yUnit* first = firstDraining(*this)) {
    switchOff(*this, *first);  // nothing made: one consumer a pass
  }
}
