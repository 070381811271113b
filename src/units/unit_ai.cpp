// A computer side's decisions for each of its records, every cycle: groups
// break formation near the fight, and idle units get standing orders
// (harvesters go out to the spice and home when badly hurt).
#include "players/player.h"
#include "units/codes.h"
#include "units/order.h"
#include "units/unit.h"
#include "world/world_state.h"

namespace {

// A formation holds together on the way and breaks up near its target or
// once it is fighting back under fire.
void releaseFormation(yUnit& u, yPlayer& owner) {
  if (u.Group < 0 || u.Group >= static_cast<int>(owner.GroupFormation.size()) || u.Order != kOrderAttack) return;
  int& formation = owner.GroupFormation[u.Group];
  if (formation != 1) return;
  const bool near = fDistance(u.XCell, u.YCell, u.MoveTargetX, u.MoveTargetY) < 272;
  if (near || (u.UnderAttack > 0 && u.Attacking > 0)) formation = 0;
}

// Idle harvesters go to the best spice in reach now and then; a harvester
// badly hurt under fire heads home.
void harvesterOrders(yUnit& u, const yPlayer& owner) {
  constexpr int kSpiceReach = 2048;
  if (u.Order == kOrderStop && gCycle % fCycles(300) == owner.ID + 43) {
    const SpiceSpot spot = u.SpiceFinder(kSpiceReach);
    if (spot.found()) u.TakeOrder(kOrderMove, spot.x, spot.y, 0);
    else u.TakeOrder(kOrderStop, 0, 0, 0);
  }
  // Sent once: already on its way home, or with an order still to land, it needs no other.
  const bool badlyHurt = u.strength > 0 && static_cast<float>(u.currentstrength) / u.strength < 0.5f;
  if (u.UnderAttack > 0 && badlyHurt && u.Order != kOrderReturn && !fOrderPending(u.ID))
    u.TakeOrder(kOrderReturn, 0, 0, 0);
}

void standingOrders(yUnit& u, const yPlayer& owner) {
  switch (u.OrderSet) {
    case kOrderSetHarvester: harvesterOrders(u, owner); break;
    case kOrderSetDeployer:
      // A construction or trading vehicle unfolds where it stands when it can.
      if (u.Order != kOrderStop || gCycle % fCycles(120) != owner.ID + 14) break;
      if (u.Index == kMTP || u.Moving == 0) u.StartOrder(kOrderDeploy, 0, 0);
      break;
    case kOrderSetDeathHand: break;  // it fires when hit, or on command
    default:
      // Idle forces gather at the rally point.
      if (u.Order == kOrderStop && u.Powered == 1 && gCycle % fCycles(300) == owner.ID + 43)
        u.TakeOrder(kOrderRetreat, owner.RetreatX, owner.RetreatY, 0);
      break;
  }
}

}  // namespace

void yUnit::AI() {
  yPlayer* owner = CurrentPlayer && CurrentPlayer->ID == this->owner ? CurrentPlayer : fPlayerByID(this->owner);
  if (!owner) return;
  releaseFormation(*this, *owner);
  // Factories queue their products here once production lands.
  if (category != kBuilding) standingOrders(*this, *owner);
}
