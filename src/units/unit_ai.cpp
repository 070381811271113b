// A computer side's decisions for each of its records, every cycle: groups
// break formation near the fight, factories queue their products, and idle
// units get standing orders (harvesters go out to the spice and home when
// badly hurt).
#include <algorithm>

#include "players/player.h"
#include "units/codes.h"
#include "units/order.h"
#include "units/path_cells.h"
#include "units/placement.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/random.h"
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

constexpr int kSpiceReach = 2048;  // pixels a harvester's spice search looks around
constexpr int kQueueLimit = 20;  // a factory stops queueing at this many ground orders
constexpr int kAircraftPerFactory = 6;
constexpr int kYardSearch = 800;  // pixels a construction vehicle looks around for a site
constexpr int kTradingPostSearch = 1600;

// A chance of m in 2000, drawn afresh.
bool chance(int m) { return Rand(1, 2000) <= m; }

// A delivery point for a unit of `category`: a free cell near a random cell
// within 12 of the factory. False (and no order) when none is free.
bool deliveryPoint(const yUnit& factory, int category) {
  const int fx = factory.XCell / 16, fy = factory.YCell / 16;
  const int x = std::clamp(Rand(fx - 12, fx + 12), 1, gMapWidth);
  const int y = std::clamp(Rand(fy - 12, fy + 12), 1, gMapHeight);
  return fScatter(x, y, 0, category, 0, 0) == 1;
}

void queueAtDelivery(const yPlayer& owner, int code) {
  yQueue::CreateIt(owner.ID, code, gScatterX / 16, gScatterY / 16);
}

// With the Drift Guild's help the starport sells what the factory makes;
// starport slot -1 means the item is not sold there.
void queueFactoryItem(const yPlayer& owner, int code, int factoryOffered, int starportSlot) {
  if (starportSlot >= 0 && owner.Alliance[2] == 1 && owner.MenuStarport[starportSlot] == 1)
    queueAtDelivery(owner, code + kStarportCodeOffset);
  else if (factoryOffered == 1)
    queueAtDelivery(owner, code);
}

void heavyFactory(const yUnit& f, yPlayer& owner) {
  if (owner.ListQueueUnit.count() >= kQueueLimit || !deliveryPoint(f, kHeavyVehicle)) return;
  const MenuSlots& m = owner.MenuHVF;
  if (chance(2)) {
    queueFactoryItem(owner, kTank, m[0], 6);
  } else if (chance(1)) {
    queueFactoryItem(owner, kRocketLauncher, m[2], 8);
  } else if (chance(1)) {
    queueFactoryItem(owner, kSiegeTank, m[1], 7);
  } else if (chance(1)) {
    switch (owner.Faction) {
      case kValorne: queueFactoryItem(owner, kSonicTank, m[7], -1); break;
      case kDraskar: queueFactoryItem(owner, kDevastator, m[5], -1); break;
      case kQirell: queueFactoryItem(owner, kDeviator, m[6], -1); break;
      default: break;
    }
  } else if (chance(1) && m[8] == 1 && deliveryPoint(f, kFoot)) {
    queueAtDelivery(owner, kDeathHand);
  }
}

void lightFactory(const yUnit& f, yPlayer& owner) {
  if (owner.ListQueueUnit.count() >= kQueueLimit || !deliveryPoint(f, kLightVehicle)) return;
  const MenuSlots& m = owner.MenuLVF;
  if (chance(2)) {
    if (m[1] == 1) queueAtDelivery(owner, kRaider);
    else queueFactoryItem(owner, kTrike, m[0], 2);
  } else if (chance(2)) {
    queueFactoryItem(owner, kQuad, m[2], 3);
  } else if (chance(2)) {
    if (f.faction == kDraskar || Rand(1, 2) == 1) queueFactoryItem(owner, kFlakTrike, m[3], 4);
  }
}

void infantry(const yUnit& f, yPlayer& owner) {
  if (owner.ListQueueUnit.count() >= kQueueLimit) return;
  auto train = [&](int code) {
    if (deliveryPoint(f, kFoot)) queueAtDelivery(owner, code);
  };
  if (f.Index == kBarracks) {
    const MenuSlots& m = owner.MenuBarracks;
    if (chance(4) && m[1] == 1) train(kInfantrySquad);
    else if (chance(1) && m[4] == 1) train(kWarriorSquad);
    else if (chance(1) && m[2] == 1) train(kSaboteur);
  } else {
    const MenuSlots& m = owner.MenuWOR;
    if (chance(2) && m[1] == 1) train(kTrooperSquad);
    else if (chance(1) && m[3] == 1) train(kVorhaskSquad);
  }
}

// Carryalls keep pace with the harvesters; ornithopters follow the carryalls.
void hiTechFactory(const yUnit& f, yPlayer& owner) {
  const int aircraft = owner.ListQueueFlyer.count() + owner.ListUnitFlyer.count();
  if (aircraft >= kAircraftPerFactory * owner.Index[kHiTechFactory]) return;
  const int bx = owner.MCVX / 16, by = owner.MCVY / 16;
  if (owner.QHarvesters + owner.Harvesters >= aircraft) {
    if (owner.MenuHTF[0] == 1) yQueue::CreateIt(owner.ID, kCarryall, bx, by);
  } else if (owner.QOrnithopters + owner.Index[kOrnithopter] < owner.Index[kCarryall] && f.faction != kDraskar &&
             owner.MenuHTF[1] == 1) {
    yQueue::CreateIt(owner.ID, kOrnithopter, bx, by);
  }
}

// A refinery asks for a harvester of its own while its side has fewer than
// refineries, sent to the spice found nearest.
void refinery(const yUnit& f, yPlayer& owner) {
  if (owner.ListQueueHarvester.count() + owner.ListUnitHarvester.count() >= owner.Index[kRefinery]) return;
  const SpiceSpot spot = f.SpiceFinder(kSpiceReach);
  if (!spot.found() || spot.x <= 0 || spot.y <= 0) return;
  if (!fScatter(spot.x / 16, spot.y / 16, 0, kHeavyVehicle, 1, 0)) return;
  const int code = owner.MenuRef[0] == 1 ? kHarvester : owner.MenuRef[1] == 1 ? kArmedHarvester : 0;
  if (code != 0) yQueue::CreateIt(owner.ID, code, gScatterX / 16, gScatterY / 16);
}

// A computer's completed factories decide what to queue, while it is below
// the unit cap and has more than 500 credits. A harvester costs nothing, so
// a refinery asks for one however poor its side: a side whose harvesters
// are lost gets its income back before it can pay for anything else.
void production(const yUnit& f, yPlayer& owner) {
  if (f.Buildtimer != 0 || owner.ListUnit.count() >= gUnitCap) return;
  if (f.Index == kRefinery) return refinery(f, owner);
  if (owner.Spice <= 500) return;
  switch (f.Index) {
    case kHiTechFactory: hiTechFactory(f, owner); break;
    case kHeavyFactory: heavyFactory(f, owner); break;
    case kLightFactory: lightFactory(f, owner); break;
    case kBarracks: case kWOR: infantry(f, owner); break;
    default: break;
  }
}

// Idle harvesters go to the best spice in reach now and then; a harvester
// badly hurt under fire heads home.
void harvesterOrders(yUnit& u, const yPlayer& owner) {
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

// A construction vehicle at rest tries to unfold where it stands (the yard
// needs four free rock cells) and, refused, drives to the nearest site a
// yard may take. A trading vehicle tries at once (rock, or sand without
// spice) and, refused and at rest, drives to a site. A refused vehicle is
// left idle, not on a deploy that never happens, so that without a site
// it tries again on its next turn.
void deployerOrders(yUnit& u, const yPlayer& owner) {
  const bool yard = u.Index == kMCV;
  if (yard && u.Moving != 0) return;
  u.StartOrder(kOrderDeploy, 0, 0);
  if (u.currentstrength == kRemoveQuietly) return;
  u.StartOrder(kOrderStop, 0, 0);
  if (u.Moving != 0) return;
  const int footprint = fFootprint(yard ? kConstructionYard : kTradingPost);
  const SitePoint site = fFindSite(owner, u.XCell, u.YCell, footprint, yard ? kYardSearch : kTradingPostSearch);
  if (site.found()) u.MakeOrder(kOrderMove, site.x, site.y, 0);
}

void standingOrders(yUnit& u, const yPlayer& owner) {
  switch (u.OrderSet) {
    case kOrderSetHarvester: harvesterOrders(u, owner); break;
    case kOrderSetDeployer:
      if (u.Order == kOrderStop && gCycle % fCycles(120) == owner.ID + 14) deployerOrders(u, owner);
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
  if (category == kBuilding) production(*this, *owner);
  else standingOrders(*this, *owner);
}
