// A ground unit's cycle of behaviour: the step of its current order, then
// movement while it has no target. Targeting, harvesting and flying join
// with their own rules.
#include "players/player.h"
#include "units/unit.h"
#include "world/random.h"
#include "world/world_state.h"

void yUnit::TakeAction() {
  if (category == kAircraft || category == kBuilding) return;
  if (Flying >= 2) return;  // carried
  switch (Order) {
    case 0:
      if (Rand(1, 600) == 1) Intention = Rand(0, 7);  // an idle unit looks around
      break;
    case 4:
      if (AttackTarget == 0) {
        if (XCell == PatrolX && YCell == PatrolY) {
          PatrolX = ReturnX;
          PatrolY = ReturnY;
          ReturnX = XCell;
          ReturnY = YCell;
        }
        MoveTargetX = PatrolX;
        MoveTargetY = PatrolY;
      }
      break;
    case 9: {
      const yPlayer* o = fPlayerByID(owner);
      const bool home = o && fDistance(static_cast<int>(XLoc), static_cast<int>(YLoc), o->RetreatX, o->RetreatY) < 32;
      if (home || UnderAttack == 0) TakeOrder(2, MoveTargetX, MoveTargetY, 0);
      break;
    }
    case 12: Order = 2; break;  // no carryall to ask yet: drive
    default: break;
  }
  if (AttackTarget == 0) PlanMove();
}
