// Orders: a pending order waits its short delay, becomes a waypoint of its
// unit, and the unit starts its waypoints one after the other.
#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "net/network.h"
#include "players/announcements.h"
#include "players/player.h"
#include "units/order.h"
#include "units/projectile.h"
#include "units/unit.h"
#include "world/ground_objects.h"
#include "world/world_state.h"

int gWaypointCounter = 0;

void yOrder::Calc() {
  if (!CurrentPlayer || CurrentPlayer->ID != Player) return;
  if (TTL < 1) {
    Ref<yOrder> self(this);
    for (ListWalk<yUnit> walk(CurrentPlayer->ListUnitGround); yUnit* u = walk.next();)
      if (u->ID == Owner) {
        u->MakeOrder(Order, X, Y, Add);
        break;
      }
    linkAll.unlink();
  }
  --TTL;
}

void yUnit::PollOrders() {
  for (ListWalk<yOrder> walk(OrderList); yOrder* order = walk.next();) order->Calc();
  if (OrderID == 0 && !listWaypoint.empty()) {
    yWaypoint* first = listWaypoint.first();
    OrderID = first->ID;
    StartOrder(first->Order, first->X, first->Y);
  }
  // A client keeps its waypoints for the markers only: the host moves the
  // unit, and a waypoint it has reached goes.
  if (gNetClient == 1)
    for (ListWalk<yWaypoint> walk(listWaypoint); yWaypoint* w = walk.next();)
      if (w->X == static_cast<int>(XLoc) && w->Y == static_cast<int>(YLoc)) {
        w->link.unlink();
        break;
      }
}

void yUnit::MakeOrder(int order, int x, int y, int add) {
  // Guard, patrol, protect and no order are never extended, only replaced.
  // A stopped unit with waypoints handed over in this pass and not started
  // yet is not idle: a queued order joins them.
  const bool stopped = Order == kOrderStop && (OrderID != 0 || listWaypoint.empty());
  if (add == 0 || stopped || Order == kOrderGuard || Order == kOrderPatrol || Order == kOrderProtect) {
    listWaypoint.clear();
    OrderID = 0;
    StartOrder(kOrderStop, 0, 0);
  }
  // A unit that cannot fight just goes there.
  if (order == kOrderAttack && OrderSet >= kOrderSetHarvester) Order = kOrderMove;
  Ref<yWaypoint> w = fNew<yWaypoint>();
  w->Order = order;
  w->X = x;
  w->Y = y;
  w->ID = ++gWaypointCounter;
  listWaypoint.addLast(w.get(), w->link);
  // The host carries the order out.
  if (gNetClient == 1 && CurrentPlayer)
    fSendGameMessage(kMsgUnitOrder, TNetPack::ZInt(ID) + TNetPack::ZInt(CurrentPlayer->ID) + TNetPack::ZInt(order) +
                                        TNetPack::ZInt(x) + TNetPack::ZInt(y) + TNetPack::ZInt(add),
                     kHostClientID);
}

namespace {

constexpr int kSoundUnfolded = 22, kSoundRefusal = 401;

void setMoveTarget(yUnit& u, int x, int y) {
  u.MoveTargetX = x;
  u.MoveTargetY = y;
}

// An MCV unfolds into a construction yard on a 2 x 2 patch of free rock.
bool mayDeployYard(const yUnit& u) {
  const int cx = u.XCell / 16, cy = u.YCell / 16;
  if (cx < 1 || cy < 1 || cx >= gMapWidth || cy >= gMapHeight) return false;
  for (int x = cx; x <= cx + 1; ++x)
    for (int y = cy; y <= cy + 1; ++y) {
      if (rTerrain[x][y] != kTerrainRock) return false;
      if ((x != cx || y != cy) && (rUnitClass[x][y] != 0 || rBuildingID[x][y] != 0)) return false;
    }
  return true;
}

// Unfolds a construction or trading vehicle where it stands. Its owner, when
// playing here, hears whether it could.
void deploy(yUnit& u) {
  const int cx = u.XCell / 16, cy = u.YCell / 16;
  if (!fInGrid(cx, cy)) return;
  const bool heard = u.owner == LocalPlayerID;
  if (u.Index == kMCV && mayDeployYard(u)) {
    if (heard) fPlaySound(kSoundUnfolded, u.XCell, u.YCell);
    if (gNetMode != 1) return;
    u.currentstrength = kRemoveQuietly;
    rUnitClass[cx][cy] = 0;
    yPlayer* owner = fPlayerByID(u.owner);
    yPlayer* builder = CurrentPlayer ? CurrentPlayer : owner;
    if (!builder) return;
    yUnit::CreateIt(kConstructionYard, builder->ID, u.faction, u.XCell, u.YCell, u.XCell, u.YCell, 0);
    if (owner && owner->Human == 0) {
      owner->MCVX = u.XCell;
      owner->MCVY = u.YCell;
      for (int x = cx; x <= cx + 1; ++x)
        for (int y = cy; y <= cy + 1; ++y) ySlab::Modify(fPixelOf(x), fPixelOf(y), 1);
    }
  } else if (u.Index == kMTP && (rTerrain[cx][cy] == kTerrainRock || rTerrain[cx][cy] == kTerrainSand) &&
             rSpice[cx][cy] == 0) {
    if (heard) fPlaySound(kSoundUnfolded, u.XCell, u.YCell);
    if (gNetMode != 1) return;
    u.currentstrength = kRemoveQuietly;
    rUnitClass[cx][cy] = 0;
    yUnit::CreateIt(kTradingPost, u.owner, u.faction, u.XCell, u.YCell, u.XCell, u.YCell, 0);
  } else if (heard) {
    fPlaySound(kSoundRefusal, u.XCell, u.YCell);
  }
}

}  // namespace

void yUnit::StartOrder(int order, int x, int y) {
  if (order == kOrderStop || order == kOrderGuard || order == kOrderProtect)
    for (ListWalk<yWaypoint> walk(listWaypoint); yWaypoint* w = walk.next();)
      if (w->ID != OrderID) w->link.unlink();
  if (gNetMode == 1) ClearOrder();
  Order = order;
  switch (order) {
    case kOrderGuard:
    case kOrderProtect:
    case kOrderReturn:
      if (gNetMode == 1) {
        PatrolX = x;
        PatrolY = y;
      }
      break;
    case kOrderMove:
    case kOrderAttack:
      if (gNetMode == 1) setMoveTarget(*this, x, y);
      break;
    case kOrderHarvest:
      if (gNetMode == 1) setMoveTarget(*this, x, y);
      break;
    case kOrderPatrol:
      if (gNetMode == 1) {
        setMoveTarget(*this, x, y);
        PatrolX = x;
        PatrolY = y;
        ReturnX = XCell;
        ReturnY = YCell;
      }
      break;
    case kOrderDestruct:
      // The charge goes off on every machine; the carrier is spent where the world is simulated.
      fAreaDamage(SDRadius, SDDamage, XCell, YCell);
      if (gNetMode == 1) currentstrength = -10000;
      break;
    case kOrderLaunch:
      if (gNetMode == 1) {
        fLaunchMissile(XCell, YCell, x, y);
        currentstrength = 0;  // the carrier is spent
      }
      break;
    case kOrderRetreat:
      if (gNetMode == 1) setMoveTarget(*this, x, y);
      if (Selected) {
        --gSelCount;
        CancelSelectMe();
      }
      break;
    case kOrderDeploy: deploy(*this); break;
    case kOrderAirlift:
      if (gNetMode == 1) {
        setMoveTarget(*this, x, y);
        AirliftOrDrive();
      }
      break;
    default: break;
  }
  // An order to go where the unit already stands ends at once, as an arrival;
  // otherwise it would wait for good and never look for targets.
  const bool goes = Order == kOrderMove || Order == kOrderAttack || Order == kOrderRetreat;
  if (gNetMode == 1 && goes && MoveTargetX == XCell && MoveTargetY == YCell) Stopping = 1;
}

void yUnit::ClearOrder() {
  const int cx = XCell / 16, cy = YCell / 16;
  if (XCell >= 0 && YCell >= 0 && fInGrid(cx, cy)) rTransit[cx][cy] = 0;
  Order = kOrderStop;
  // On board, XCell and YCell still name the cell it was picked up from, and
  // its carrier flies to its move target: keep that until a new order sets one.
  if (Flying < 2) setMoveTarget(*this, XCell, YCell);
  MoveTargetXb = MoveTargetYb = 0;
  PatrolX = PatrolY = 0;
  ReturnX = XCell;
  ReturnY = YCell;
  AttackTarget = AttackTargetX = AttackTargetY = 0;
  if (isHarvester()) {
    Harvesting = 0;
    LeaveRefinery();
  }
  linkPickup.unlink();
}
