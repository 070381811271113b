// Aircraft: carryalls ferry the ground units that ask for a lift and
// ornithopters strike what their side's shoot list names; both live on the
// pads of the hi-tech factories and fly freely, turning and speeding up on
// the way, slowing down to land.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "players/player.h"
#include "units/codes.h"
#include "units/path_cells.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// A carryall's Order: 0 idle or going home, then these.
constexpr int kCarryallToPickUp = 1, kCarryallCarrying = 2;
constexpr int kPadsPerFactory = 6;
constexpr int kPreSpiceDetection = 85;
constexpr float kReach = 4;         // pixels in x and in y: close enough to pick up or set down
constexpr float kLandingRange = 48;  // pixels: the aircraft slows down within this of its goal
constexpr float kPi = 3.14159265358979f;

float degrees(float radians) { return radians * 180.0f / kPi; }
float radians(float degrees) { return degrees * kPi / 180.0f; }
bool near(const yUnit& a, float x, float y) { return std::abs(a.XLoc - x) < kReach && std::abs(a.YLoc - y) < kReach; }

yUnit* findByID(TList<yUnit>& list, int id, bool livingOnly = false) {
  for (ListWalk<yUnit> walk(list); yUnit* u = walk.next();)
    if (u->ID == id && (!livingOnly || u->currentstrength > 0)) return u;
  return nullptr;
}

// Whether another aircraft of the side already has this unit as its job.
bool someoneElsesJob(yPlayer& o, const yUnit& flyer, int id) {
  for (ListWalk<yUnit> walk(o.ListUnitFlyer); yUnit* a = walk.next();)
    if (a != &flyer && a->Flying == id) return true;
  return false;
}

yUnit* firstFreeJob(yPlayer& o, TList<yUnit>& list, const yUnit& flyer) {
  for (ListWalk<yUnit> walk(list); yUnit* u = walk.next();)
    if (u->Flying < 2 && !someoneElsesJob(o, flyer, u->ID)) return u;
  return nullptr;
}

// Back to the nearest hi-tech factory with a free pad; without one the
// aircraft is lost.
void headHome(yUnit& a, yPlayer& o) {
  const yUnit* home = nullptr;
  float best = 0;
  for (ListWalk<yUnit> walk(o.ListUnitBuilding); yUnit* b = walk.next();) {
    if (b->Index != kHiTechFactory || b->Buildtimer != 0 || b->Cargo >= kPadsPerFactory) continue;
    const float d = fDistance(Int(a.XLoc), Int(a.YLoc), Int(b->XLoc + 32), Int(b->YLoc));
    if (!home || d < best) home = b, best = d;
  }
  if (home) {
    a.MoveTargetX = Int(home->XLoc + 32);
    a.MoveTargetY = Int(home->YLoc);
  } else if (gNetMode == 1) {
    a.currentstrength = 0;
  }
}

void pickUp(yUnit& carrier, yUnit& u) {
  u.ClearCell(u.XCell, u.YCell);
  if (fInGrid(u.XCell / 16, u.YCell / 16)) rTransit[u.XCell / 16][u.YCell / 16] = 0;
  if (u.Selected) {
    --gSelCount;
    u.CancelSelectMe();
  }
  u.Flying = 2;
  u.Cargo = carrier.ID;
  carrier.Cargo = 1;
  carrier.Active = 1;
  carrier.Order = kCarryallCarrying;
  carrier.listCargo.addLast(&u, u.linkCargo);
  u.linkPickup.unlink();
  u.linkShootMe.unlink();
}

void dropJob(yUnit& carrier) { carrier.Flying = carrier.Cargo = carrier.Active = carrier.Order = 0; }

void carry(yUnit& carrier, yPlayer& o, bool hold) {
  yUnit* u = findByID(o.ListUnitGround, carrier.Flying);
  if (!u) {
    // The cargo died on board: nothing to set down, so go home empty.
    carrier.listCargo.clear();
    dropJob(carrier);
    headHome(carrier, o);
    return;
  }
  const int friendly = u->Index == kArmedHarvester || u->Weapon == kShotNone ? 1 : 0;
  if (fScatter(u->MoveTargetX / 16, u->MoveTargetY / 16, carrier.ID, u->category, friendly, 0)) {
    u->MoveTargetX = carrier.MoveTargetX = gScatterX;
    u->MoveTargetY = carrier.MoveTargetY = gScatterY;
  }
  u->XLoc = carrier.XLoc;  // the cargo travels with its carrier
  u->YLoc = carrier.YLoc;
  if (near(carrier, static_cast<float>(carrier.MoveTargetX), static_cast<float>(carrier.MoveTargetY))) {
    u->Dropoff(carrier.MoveTargetX, carrier.MoveTargetY);
    dropJob(carrier);
  } else if (hold) {
    u->TakeOrder(kOrderRetreat, o.RetreatX, o.RetreatY, 0);  // repairs first: the cargo goes to the rally point
  }
  if (fHasUpgrade(o.Upgrades, kPreSpiceDetection))
    for (ListWalk<yPSM> walk(PSMList); yPSM* m = walk.next();)
      if (fDistance(m->X, m->Y, Int(carrier.XLoc), Int(carrier.YLoc)) < 49) m->TTL = 0;
}

void seekJob(yUnit& carrier, yPlayer& o, bool hold) {
  if (carrier.Flying == 0 || !findByID(o.ListPickupHarvest, carrier.Flying)) {
    yUnit* job = firstFreeJob(o, o.ListPickupHarvest, carrier);
    if (!job) job = firstFreeJob(o, o.ListPickupCombat, carrier);
    if (job) {
      carrier.Flying = job->ID;
      carrier.MoveTargetX = job->XCell;
      carrier.MoveTargetY = job->YCell;
      carrier.Order = kCarryallToPickUp;
      carrier.Parent = 0;
    }
  }
  if (carrier.Flying != 0 && !hold) {
    yUnit* u = findByID(o.ListPickupHarvest, carrier.Flying, true);
    if (!u) u = findByID(o.ListPickupCombat, carrier.Flying, true);
    if (u) {
      carrier.MoveTargetX = u->XCell;
      carrier.MoveTargetY = u->YCell;
      if (near(carrier, u->XLoc, u->YLoc)) pickUp(carrier, *u);
    } else {
      carrier.Flying = 0;  // the unit died or no longer asks: the job is over
    }
  }
  if (carrier.Flying == 0 || hold) {
    carrier.Flying = 0;
    carrier.Order = 0;
    headHome(carrier, o);
  }
}

void strike(yUnit& a, yPlayer& o, bool hold) {
  if (o.ListShootHim.empty() || hold) {
    a.AttackTarget = a.AttackTargetX = a.AttackTargetY = 0;
    headHome(a, o);
    return;
  }
  a.Parent = 0;
  const yUnit* t = o.ListShootHim.first();
  a.MoveTargetX = a.AttackTargetX = Int(t->XLoc);
  a.MoveTargetY = a.AttackTargetY = Int(t->YLoc);
  a.AttackTarget = t->ID;
  if (fDistance(Int(a.XLoc), Int(a.YLoc), a.AttackTargetX, a.AttackTargetY) < static_cast<float>(a.WeaponRange))
    a.FireBullet(1, t->category == kAircraft ? 1 : 0, 0);
}

}  // namespace

void yUnit::FlyerAction() {
  yPlayer* o = CurrentPlayer && CurrentPlayer->ID == owner ? CurrentPlayer : fPlayerByID(owner);
  if (!o) return;
  if (currentstrength > 0) {
    const bool hold = currentstrength < strength && o->FlyerRepair == 1;
    if (Index == kCarryall) Cargo == 1 ? carry(*this, *o, hold) : seekJob(*this, *o, hold);
    else if (Index == kOrnithopter) strike(*this, *o, hold);
  } else {
    // Shot down: it takes no job, lifts and shoots nothing, and glides on
    // while its owner's death check bleeds off its speed. A lift it had not
    // yet made goes back to the other carryalls; a unit on board falls with it.
    AttackTarget = 0;
    if (Index == kCarryall && Cargo != 1) Flying = 0;
  }
  if (Parent == 0) Soar(MoveTargetX, MoveTargetY);
}

int yUnit::Soar(int x, int y) {
  Intention = Int(180 + degrees(std::atan2(YLoc - static_cast<float>(y), XLoc - static_cast<float>(x))));
  const int toCentre =
      Int(180 + degrees(std::atan2(YLoc - static_cast<float>(gMapHeight * 8), XLoc - static_cast<float>(gMapWidth * 8))));
  if (AttackTarget > 0) {
    if (ROFTimer < 1 && fDistance(AttackTargetX, AttackTargetY, Int(XLoc), Int(YLoc)) < static_cast<float>(WeaponRange))
      FireBullet(1, 0, 0);
    if (ROFTimer >= 1) {
      --ROFTimer;  // aircraft reload only here
      // Swing away while reloading: loop back over the target, or turn for the map centre when far out.
      if (fDistance(Int(XLoc), Int(YLoc), gMapWidth * 8, gMapHeight * 8) <= static_cast<float>(gMapHeight * 8)) {
        Intention += 180;
        if (Intention > 360) Intention -= 360;
      } else {
        Intention = toCentre;
      }
    }
  }
  const int d = std::abs(Facing - Intention);
  if (d > 0) {
    const int step = Int(std::min(static_cast<float>(d), 5 * gCycleStep));
    const bool down = Intention - Facing > 180 || (Intention < Facing && Facing <= Intention + 180);
    Facing += down ? -step : step;
    if (Facing < 0) Facing = 360 - step;
    else if (Facing > 360) Facing = step;
  }
  int top = speed;
  for (ListWalk<yUnit> walk(listCargo); yUnit* c = walk.next();) top = Int(top - c->strength * 0.5);
  const float distance = fDistance(Int(XLoc), Int(YLoc), x, y);
  if (distance < kLandingRange && AttackTarget == 0) Velocity = std::max(10, Int(distance / kLandingRange * top));
  else Velocity = std::min(top, Int(top / 100.0 * gCycleStep + Velocity));
  XLoc += static_cast<float>(Velocity) / 10000.0f * std::cos(radians(static_cast<float>(Facing)));
  YLoc += static_cast<float>(Velocity) / 10000.0f * std::sin(radians(static_cast<float>(Facing)));
  XCell = Int(XLoc - std::fmod(XLoc, 16.0f));
  YCell = Int(YLoc - std::fmod(YLoc, 16.0f));
  return 0;
}

int yUnit::Hitchhike() {
  yPlayer* o = CurrentPlayer && CurrentPlayer->ID == owner ? CurrentPlayer : fPlayerByID(owner);
  if (!o || linkPickup.linked() || o->Takeoffs != 1) return 0;
  (isHarvester() ? o->ListPickupHarvest : o->ListPickupCombat).addLast(this, linkPickup);
  return 0;
}

int yUnit::Dropoff(int x, int y) {
  Flying = Cargo = 0;
  XLoc = static_cast<float>(x);
  YLoc = static_cast<float>(y);
  XFrom = XTo = MoveTargetX = x;
  YFrom = Yto = MoveTargetY = y;
  MoveDistance = 0;
  EnterCell(x, y);
  if (Order == kOrderAirlift) Order = kOrderStop;
  const yPlayer* o = fPlayerByID(owner);
  if (o && o->Human == 0 && harvest == 0) Order = kOrderMove;
  linkCargo.unlink();
  Stopping = 1;
  return 0;
}
