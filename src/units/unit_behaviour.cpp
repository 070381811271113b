// A record's cycle of behaviour: buildings look for targets and turn their
// turrets; ground units carry out the step of their current order, then
// move on while they have no target, and ask for a carryall on long trips.
#include <cstdlib>

#include "players/player.h"
#include "units/codes.h"
#include "units/unit.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr int kScanPeriod = 8;  // guard and protect scans, in cycles, staggered by ID

bool exploredBy(const yPlayer& p, int x, int y) {
  const int cx = x / 16, cy = y / 16;
  return x >= 0 && y >= 0 && fInGrid(cx, cy) && p.rTileExplored[cx][cy] == 1;
}

bool isVehicle(const yUnit& u) { return u.OrderSet < kOrderSetDeployer && u.OrderSet != kOrderSetFoot; }

// A vehicle standing on its cell on a long drive asks for a carryall when
// its side lets carryalls serve it (harvesters on any drive, other
// vehicles on long ones) and the goal has been seen; otherwise it no
// longer waits for one.
void askForALift(yUnit& u, const yPlayer& owner) {
  if (u.Flying != 0 || !isVehicle(u) || u.XLoc != static_cast<float>(u.XCell) || u.YLoc != static_cast<float>(u.YCell))
    return;
  if (u.Order != kOrderMove && u.Order != kOrderHarvest && u.Order != kOrderRetreat && u.Order != kOrderReturn) return;
  const bool explored = exploredBy(owner, u.MoveTargetX, u.MoveTargetY);
  bool far = false;
  if (u.isHarvester() && owner.SupportHarvies == 1) far = u.MoveDistance > (u.Order == kOrderReturn ? 0 : 4);
  else if (!u.isHarvester() && owner.SupportUnits == 1) far = u.speed > 0 && u.MoveDistance > 400.0f / u.speed;
  else return;  // carryalls do not serve it: it is left as it is
  if (far && explored) u.Hitchhike();
  else u.linkPickup.unlink();
}

float distanceFrom(const yUnit& u, int x, int y) { return fDistance(Int(u.XLoc), Int(u.YLoc), x, y); }

// distanceFrom < r, with the square around the point tried first: the
// scans below ask it of every enemy record several times a second.
bool closerThan(const yUnit& u, int x, int y, float r) {
  const int dx = Int(u.XLoc) - x, dy = Int(u.YLoc) - y;
  if (static_cast<float>(std::abs(dx)) >= r || static_cast<float>(std::abs(dy)) >= r) return false;
  return distanceFrom(u, x, y) < r;
}

bool insideMap(const yUnit& u) {
  return u.XCell > 0 && u.XCell < gMapWidth * 16 && u.YCell > 0 && u.YCell < gMapHeight * 16;
}

// Players whose records a unit may go after: neither its owner nor its house.
bool isEnemy(const yPlayer& p, const yUnit& u) { return p.ID != u.owner && p.Faction != u.faction; }

// The guard scan around the post (PatrolX, PatrolY): the first fitting
// record of the first player that has one; ground units before buildings.
const yUnit* guardScan(const yUnit& u, const yPlayer& owner) {
  const int px = u.PatrolX, py = u.PatrolY;
  if (u.Index == kFlakTrike) {
    for (ListWalk<yPlayer> players(PlayerList); yPlayer* p = players.next();) {
      if (!isEnemy(*p, u)) continue;
      for (ListWalk<yUnit> walk(p->ListUnitFlyer); const yUnit* a = walk.next();)
        if (closerThan(*a, px, py, 385) && insideMap(*a) && exploredBy(owner, a->XCell, a->YCell)) return a;
    }
    return nullptr;
  }
  for (ListWalk<yPlayer> players(PlayerList); yPlayer* p = players.next();) {
    if (!isEnemy(*p, u)) continue;
    for (ListWalk<yUnit> walk(p->ListUnitGround); const yUnit* g = walk.next();)
      if (closerThan(*g, px, py, 193) && g->Visible == 1 && exploredBy(owner, g->XCell, g->YCell)) return g;
  }
  for (ListWalk<yPlayer> players(PlayerList); yPlayer* p = players.next();) {
    if (!isEnemy(*p, u)) continue;
    for (ListWalk<yUnit> walk(p->ListUnitBuilding); const yUnit* b = walk.next();)
      if (closerThan(*b, px, py, 193) && b->Index != kTradingPost && exploredBy(owner, b->XCell, b->YCell))
        return b;
  }
  return nullptr;
}

// The protect scan: only enemies that are firing, beyond the weapon's
// minimum distance from the post.
const yUnit* protectScan(const yUnit& u, const yPlayer& owner) {
  const int px = u.PatrolX, py = u.PatrolY;
  const bool flak = u.Index == kFlakTrike;
  for (ListWalk<yPlayer> players(PlayerList); yPlayer* p = players.next();) {
    if (!isEnemy(*p, u)) continue;
    for (ListWalk<yUnit> walk(flak ? p->ListUnitFlyer : p->ListUnitGround); const yUnit* e = walk.next();) {
      if (e->Attacking <= 0 || !closerThan(*e, px, py, flak ? 513 : 385) || !exploredBy(owner, e->XCell, e->YCell))
        continue;
      const float d = distanceFrom(*e, px, py);
      if (d <= u.WeaponMin) continue;
      if (flak) {
        const bool inside = e->XLoc > 0 && e->YLoc > 0 && e->XLoc < gMapWidth * 16 && e->YLoc < gMapHeight * 16;
        if (inside && d < 513) return e;
      } else if (e->Visible == 1 && d < 385) {
        return e;
      }
    }
  }
  return nullptr;
}

// Guard and protect: go for a find, or back to the post.
void holdPost(yUnit& u, const yPlayer& owner, bool protect) {
  if (u.AttackTarget != 0 || (gCycle + u.ID) % kScanPeriod != 0) return;
  const yUnit* find = protect ? protectScan(u, owner) : guardScan(u, owner);
  u.MoveTargetX = find ? find->XCell : u.PatrolX;
  u.MoveTargetY = find ? find->YCell : u.PatrolY;
}

}  // namespace

void yUnit::AirliftOrDrive() {
  if (Flying >= 2) return;  // on board: the carrier takes it to the move target
  const yPlayer* o = CurrentPlayer && CurrentPlayer->ID == owner ? CurrentPlayer : fPlayerByID(owner);
  if (!o) return;
  // Takeoffs off keeps every carryall on its pad, so none would ever come.
  const bool carryallMayCome = o->Index[kCarryall] > 0 && o->Takeoffs == 1;
  const bool elsewhere = MoveTargetX != XCell || MoveTargetY != YCell;
  if (carryallMayCome && isVehicle(*this) && elsewhere && exploredBy(*o, MoveTargetX, MoveTargetY)) Hitchhike();
  else Order = kOrderMove;  // it drives; to where it stands, it has arrived
}

void yUnit::TakeAction() {
  if (category == kAircraft) return FlyerAction();  // aircraft fly by their own rules
  if (category == kBuilding) {
    if (Powered == 1 && Weapon != kShotNone) FindTarget(WeaponMin, WeaponAA);
    if (TurretType > 0 && Rand(1, 600) == 1) {
      TurretIntention = Rand(0, 7);
      if (TurretIntention != TurretFacing) ChangeTurretFacing();
    }
    return;
  }
  if (Flying >= 2) return;  // carried
  const yPlayer* owner = CurrentPlayer && CurrentPlayer->ID == this->owner ? CurrentPlayer : fPlayerByID(this->owner);
  if (!owner) return;
  auto searchTargets = [this] {
    if (Weapon != kShotNone) FindTarget(WeaponMin, WeaponAA);
  };
  switch (Order) {
    case kOrderStop:
      if (Rand(1, 600) == 1) Intention = Rand(0, 7);  // an idle unit looks around
      searchTargets();
      break;
    case kOrderGuard:
      searchTargets();
      holdPost(*this, *owner, false);
      break;
    case kOrderAttack:
      searchTargets();
      // A computer's flak trike stays back from the front.
      if (Index == kFlakTrike && owner->Human == 0 && fDistance(XCell, YCell, MoveTargetX, MoveTargetY) < 321) {
        MoveTargetX = XCell;
        MoveTargetY = YCell;
      }
      break;
    case kOrderPatrol:
      searchTargets();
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
    case kOrderProtect:
      searchTargets();
      holdPost(*this, *owner, true);
      break;
    case kOrderHarvest:
      searchTargets();
      HarvestStep();
      break;
    case kOrderRetreat:
      if (distanceFrom(*this, owner->RetreatX, owner->RetreatY) < 32 || UnderAttack == 0)
        TakeOrder(kOrderMove, MoveTargetX, MoveTargetY, 0);  // the retreat goes on as a plain move
      break;
    case kOrderReturn: RefineryStep(); break;
    case kOrderAirlift:
      searchTargets();
      AirliftOrDrive();  // waits for its carryall while one can come
      break;
    default: break;  // Move does not look for targets; Destruct, Launch and Deploy act when started
  }
  if (AttackTarget == 0) PlanMove();
  askForALift(*this, *owner);
}
