// Production orders: placing, paying step by step, spawning the product
// beside the nearest factory, cancelling with a refund, and what the host
// tells its clients.
#include "players/production_queue.h"

#include <cmath>
#include <span>

#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "net/network.h"
#include "players/announcements.h"
#include "players/build_menus.h"
#include "players/player.h"
#include "units/path_cells.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "units/unit_drawing.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/random.h"
#include "world/world_state.h"

// Every player's production orders; each player also links the same orders in its own lists.
TList<yQueue> QueueList;
// The host's outgoing buffers, made of packed ints: new orders for remote humans from CreateIt and
// timer reports from Catalog.
std::string gOutQueueEntries, gOutQueueTimers;

namespace {

constexpr int kSoundOrder = 400;
constexpr int kRemovedTimer = -22222;  // the timer clients read as "order gone"

bool isAircraft(int code) { return code == kCarryall || code == kOrnithopter; }
bool isHarvester(int code) { return code == kHarvester || code == kArmedHarvester; }
bool isSquad(int code) {
  // Taking the code modulo the offset folds starport codes onto their unit codes, so squads bought
  // at the starport count as squads too.
  switch (code % kStarportCodeOffset) {
    case kInfantrySquad: case kTrooperSquad: case kVorhaskSquad: case kWarriorSquad: return true;
    default: return false;
  }
}

// Where the three members of a squad stand around the ordered cell's corner.
struct Offset {
  int x, y;
};
// Pixel offsets from the cell corner: up-left, up-right and below.
constexpr Offset kSquadOffsets[] = {{-4, -4}, {4, -4}, {0, 4}};
constexpr Offset kSingle[] = {{0, 0}};

// Prepaid purchases cost a quarter more; the Drift Guild's friends pay 5 %.
float purchaseFactor(const yPlayer& p) { return p.Alliance[2] == 1 ? 1.05f : 1.25f; }

// Orders marked IsDirty 2 (finished or cancelled) no longer count as taken.
bool sameDestination(const yPlayer& p, int x, int y) {
  for (ListWalk<yQueue> walk(const_cast<yPlayer&>(p).ListQueue); yQueue* q = walk.next();)
    if (q->IsDirty != 2 && q->X == x && q->Y == y) return true;
  return false;
}

// XCell and YCell hold the ordered cell's corner, which all members of a squad share; aircraft
// orders store 0 there.
bool cellOrdered(const yPlayer& p, int x, int y) {
  for (ListWalk<yQueue> walk(const_cast<yPlayer&>(p).ListQueue); yQueue* q = walk.next();)
    if (q->IsDirty != 2 && q->XCell == x && q->YCell == y) return true;
  return false;
}

bool cellAccepts(const yPlayer& p, int cx, int cy) {
  return p.rTileExplored[cx][cy] == 1 && rBuildingID[cx][cy] == 0 && !cellOrdered(p, cx * 16, cy * 16);
}

// An order always joins exactly one of the starport and unit lists; harvester and aircraft orders
// are also linked into their own lists.
void link(yQueue& q, yPlayer& p) {
  QueueList.addLast(&q, q.linkAll);
  p.ListQueue.addLast(&q, q.linkPlayer);
  if (isHarvester(q.Index)) p.ListQueueHarvester.addLast(&q, q.linkPlayerHarvester);
  if (isAircraft(q.Index)) p.ListQueueFlyer.addLast(&q, q.linkPlayerFlyer);
  if (isStarportCode(q.Index)) p.ListQueueStarport.addLast(&q, q.linkPlayerStarport);
  else p.ListQueueUnit.addLast(&q, q.linkPlayerUnit);
}

yQueue* makeOrder(yPlayer& p, int code, int x, int y, int xCell, int yCell) {
  Ref<yQueue> q = fNew<yQueue>();
  q->Owner = p.ID;
  q->Index = code;
  q->X = x;
  q->Y = y;
  q->XCell = xCell;
  q->YCell = yCell;
  // Time is the number of paid steps to make the item; Timer counts those steps down.
  q->Time = q->Timer = rItemTime[code];
  // Starport orders cost nothing per step because CreateIt takes their whole price up front.
  q->Cost = isStarportCode(code) ? 0 : rItemCost[code];
  link(*q, p);
  return q.get();
}

// A squad member's destination back onto the ordered cell.
int ontoCell(int v) {
  // r is v modulo 16 made non-negative. With corner 48, a member at 44 (r 12) and one at 52 (r 4)
  // both return to 48; a member at the corner (r 0) stays put.
  const int r = ((v % 16) + 16) % 16;
  return r == 12 ? v + 4 : (r == 4 ? v - 4 : v);
}

// The completed factory nearest to the order that can make its item.
yUnit* nearestFactory(const yQueue& q, yPlayer& p) {
  const int producer = fProducingClass(q.Index);
  yUnit* best = nullptr;
  int bestDistance = 0;
  for (ListWalk<yUnit> walk(p.ListUnitBuilding); yUnit* b = walk.next();) {
    // Harvesters may also leave from a heavy factory.
    const bool makesIt = b->Index == producer || (isHarvester(q.Index) && b->Index == kHeavyFactory);
    if (!makesIt || b->Buildtimer != 0) continue;
    // Pixel distance from the order's destination to the factory's corner; on a tie the first
    // factory found wins.
    const int d = Int(std::sqrt(std::pow(double(q.X - b->XCell), 2) + std::pow(double(q.Y - b->YCell), 2)));
    if (!best || d < bestDistance) best = b, bestDistance = d;
  }
  return best;
}

// Where the product of `code` leaves the factory; false when no free cell is left.
bool spawnPoint(const yUnit& f, int& x, int& y) {
  auto scatter = [&](int cx, int cy, int mode) {
    // fScatter looks for a free cell near the door for the given movement mode and leaves it in
    // gScatterX and gScatterY.
    if (!fScatter(cx, cy, 0, mode, 0, 0)) return false;
    x = gScatterX;
    y = gScatterY;
    return true;
  };
  switch (f.Index) {
    case kBarracks: return scatter((f.XCell + 16) / 16, (f.YCell + 16) / 16, kFoot);
    case kWOR: return scatter((f.XCell + 16) / 16, f.YCell / 16, kFoot);
    case kLightFactory: return scatter(f.XCell / 16, (f.YCell + 16) / 16, kLightVehicle);
    case kHeavyFactory: return scatter((f.XCell + 32) / 16, (f.YCell + 16) / 16, kHeavyVehicle);
    case kStarport: return scatter(f.XCell / 16, (f.YCell + 32) / 16, kHeavyVehicle);
    default:  // refinery dock, hi-tech factory pad
      // This case skips any free-cell test and simply uses a point two cells right of the
      // building's corner.
      x = f.XCell + 32;
      y = f.YCell;
      return true;
  }
}

// Pays the next production unit when the factory class has capacity left.
void advance(yQueue& q, yPlayer& p) {
  const int producer = fProducingClass(q.Index);
  if (producer < 0) return;
  if (isStarportCode(q.Index)) {
    // Each step of a starport order only uses up one starport slot for this cycle.
    if (p.TIndex[kStarport] <= 0) return;
    --p.TIndex[kStarport];
    --q.Timer;
    q.IsDirty = 1;
    return;
  }
  if (p.Spice < static_cast<float>(q.Cost)) return;  // stalls, losing nothing
  // A harvester takes a free refinery, else a free heavy factory.
  const int factory = isHarvester(q.Index) && p.TIndex[producer] <= 0 ? kHeavyFactory : producer;
  if (p.TIndex[factory] <= 0) return;
  // Each step uses one factory slot for this cycle, so two orders sharing one slot alternate in
  // ListQueue order. The full price is Cost times Time.
  --p.TIndex[factory];
  --q.Timer;
  p.Spice -= static_cast<float>(q.Cost);
  p.SpentOn[q.Index] += static_cast<float>(q.Cost);
  // Value adds up what has been paid, so Cancel can refund 75% of it; starport orders never add to
  // it.
  q.Value += q.Cost;
  q.IsDirty = 1;
}

void complete(yQueue& q, yPlayer& p) {
  yUnit* factory = nearestFactory(q, p);
  if (!factory) {
    // With no factory left, a one-off order is cancelled with its refund, while an infinite order
    // waits.
    if (q.Infinite == 0) q.Cancel();
    return;
  }
  const int code = isStarportCode(q.Index) ? q.Index - kStarportCodeOffset : q.Index;
  int x = 0, y = 0;
  if (!spawnPoint(*factory, x, y)) return;  // no free cell: the product waits at the door
  // The order is marked done before the unit is made, so it ends even if CreateIt fails; only
  // UnitsBuilt depends on the result.
  q.IsDirty = 2;
  if (yUnit::CreateIt(code, p.ID, p.Faction, x, y, ontoCell(q.X), ontoCell(q.Y), 0)) ++p.UnitsBuilt;
}

}  // namespace

int fProducingClass(int code) {
  if (isStarportCode(code)) {
    // Only what the catalogue lists for sale (the squads' members included).
    const int unit = code - kStarportCodeOffset;
    // A starport code is on sale only if it has a build time and its unit has a factory, and the
    // unit is neither an aircraft nor a harvester.
    const bool sold = fItemTime(code) > 0 && fProducingClass(unit) >= 0 && !isAircraft(unit) && !isHarvester(unit);
    return sold ? kStarport : -1;
  }
  switch (code) {
    case kInfantry: case kInfantrySquad: case kSaboteur: case kWarrior: case kWarriorSquad: return kBarracks;
    case kTrooper: case kTrooperSquad: case kVorhaskInfantry: case kVorhaskSquad: return kWOR;
    case kTrike: case kRaider: case kQuad: case kFlakTrike: case kMTP: return kLightFactory;
    case kHarvester: case kArmedHarvester: return kRefinery;
    case kTank: case kSiegeTank: case kRocketLauncher: case kMCV: case kDevastator: case kDeviator: case kSonicTank:
    case kDeathHand:
      return kHeavyFactory;
    case kCarryall: case kOrnithopter: return kHiTechFactory;
    default: return -1;
  }
}

yQueue* yQueue::CreateIt(int ownerID, int code, int cellX, int cellY) {
  yPlayer* p = fPlayerByID(ownerID);
  if (!p || fProducingClass(code) < 0 || !fInGrid(cellX, cellY)) return nullptr;
  const int cx = cellX * 16, cy = cellY * 16;
  const bool aircraft = isAircraft(code);
  // Aircraft go to pads, so the ordered cell is not tested for them.
  if (!aircraft && !cellAccepts(*p, cellX, cellY)) return nullptr;
  // For example, a catalogue cost of 400 costs 500 up front, or 420 when Alliance[2] is 1; factory
  // orders pay per step instead.
  const float price = isStarportCode(code) ? static_cast<float>(rItemCost[code]) * purchaseFactor(*p) : 0;
  if (p->Spice < price) return nullptr;
  const bool squad = isSquad(code);
  // A squad's code is one above its member's code, and each order makes one member.
  const int member = squad ? code - 1 : code;
  // Orders are told apart by destination (cancel requests, clients'
  // timers): an aircraft's lies two cells right of its cell.
  const int baseX = aircraft ? cx + 32 : cx;
  // Every destination is checked before any order is made, so a squad is never left half queued.
  for (const Offset& o : squad ? std::span<const Offset>(kSquadOffsets) : std::span<const Offset>(kSingle))
    if (sameDestination(*p, baseX + o.x, cy + o.y)) return nullptr;

  yQueue* first = nullptr;
  for (const Offset& o : squad ? std::span<const Offset>(kSquadOffsets) : std::span<const Offset>(kSingle)) {
    // A squad becomes three orders, one per member; only the first is returned to the caller.
    yQueue* q = aircraft ? makeOrder(*p, member, baseX, cy, 0, 0) : makeOrder(*p, member, cx + o.x, cy + o.y, cx, cy);
    if (!first) first = q;
  }
  if (price > 0) {  // one payment for a whole squad
    p->Spice -= price;
    p->SpentOn[code] += price;
  }
  // Four packed ints per order: owner, code and cell.
  if (gNetHost == 1 && p->Human == -1)
    for (int v : {ownerID, code, cellX, cellY}) gOutQueueEntries += TNetPack::ZInt(v);
  if (p->Human == 1) fPlaySound(kSoundOrder, cx, cy);
  return first;
}

void yQueue::Calc() {
  yPlayer* p = fPlayerByID(Owner);
  if (!p || IsDirty == 2) return;  // finished or cancelled: only removal is left
  // A computer's factories fall quiet while a worm is about, unless its base is attacked.
  if (p->Human == 0 && gWormTimer >= 0 && p->UnderAttack <= 0) return;
  // Orders advance on only one cycle in every fCycles(10).
  if (gCycle % fCycles(10) != 2) return;
  if (Timer > 0) advance(*this, *p);
  // The step that brings Timer from 1 to 0 completes the order in the same call.
  if (Timer <= 0) complete(*this, *p);
}

void yQueue::Cancel() {
  if (IsDirty == 2) return;  // finished or already refunded
  yPlayer* p = fPlayerByID(Owner);
  if (p && p->Human == 1) fPlaySound(kSoundOrder, X, Y);
  // In any net mode other than 1, the cancel is only sent as a message with owner and destination;
  // the refund and the IsDirty 2 mark happen only in mode 1.
  if (gNetMode != 1) {
    std::string body;
    for (int v : {Owner, X, Y}) body += TNetPack::ZInt(v);
    fSendGameMessage(kMsgCancelOrder, body, 1);
    return;
  }
  // For example, 400 credits paid gives back 300.
  if (p) p->Spice += 0.75f * static_cast<float>(Value);
  Value = 0;
  IsDirty = 2;
}

void yQueue::Tabulate() {
  yPlayer* p = fPlayerByID(Owner);
  if (!p) return;
  if (Index == kCarryall) ++p->QCarryalls;
  if (Index == kOrnithopter) ++p->QOrnithopters;
  ++p->QueuedUnits;
}

void yQueue::Catalog() {
  yPlayer* p = fPlayerByID(Owner);
  if (gNetHost == 1 && p && p->Human == -1 && IsDirty != 0)
    for (int v : {Owner, X, Y, IsDirty == 2 ? kRemovedTimer : Timer}) gOutQueueTimers += TNetPack::ZInt(v);
  // IsDirty 1 lasts one report; IsDirty 2 stays set until the order is removed.
  if (IsDirty == 1) IsDirty = 0;
  if (IsDirty == 2 && gNetMode == 1) Remove();
}

void yQueue::Remove() {
  for (ListLink* l : {&linkAll, &linkPlayer, &linkPlayerUnit, &linkPlayerStarport, &linkPlayerFlyer,
                      &linkPlayerHarvester})
    l->unlink();
}

// For example, Time 10 and Timer 4 give 0.6; a Time of 0 or less counts as complete.
float yQueue::Progress() const { return Time > 0 ? 1.0f - static_cast<float>(Timer) / Time : 1.0f; }

void yQueue::Draw() {
  if (isAircraft(Index)) return;
  const yPlayer* p = fPlayerByID(Owner);
  if (!p) return;
  const int code = isStarportCode(Index) ? Index - kStarportCodeOffset : Index;
  const Rgb colour{static_cast<std::uint8_t>(p->Red), static_cast<std::uint8_t>(p->Green),
                   static_cast<std::uint8_t>(p->Blue)};
  fDrawOrderMarker(code, static_cast<float>(X), static_cast<float>(Y), Progress(), colour);
}

// Waiting orders count against the cap alongside units: 48 units and 2 orders reach a cap of 50.
bool fAtUnitCap(const yPlayer& p) { return p.ListUnit.count() + p.ListQueue.count() >= gUnitCap; }

// One harvester per completed refinery, counting those already queued.
bool fHarvestersFull(const yPlayer& p) { return p.Harvesters + p.QHarvesters >= p.Index[kRefinery]; }

bool fFlyerPadsFull(const yPlayer& p) {
  constexpr int kPadsPerFactory = 6;
  return p.ListUnitFlyer.count() + p.ListQueueFlyer.count() >= kPadsPerFactory * p.Index[kHiTechFactory];
}

yQueue* fQueueRequest(int playerID, int code, int cellX, int cellY) {
  yPlayer* p = fPlayerByID(playerID);
  if (!p) return nullptr;
  // CurrentPlayer stays set to this player even when the request is refused.
  CurrentPlayer = p;
  if (fAtUnitCap(*p) || !fOnOffer(*p, code)) return nullptr;
  if (isHarvester(code) && fHarvestersFull(*p)) return nullptr;
  if (isAircraft(code) && fFlyerPadsFull(*p)) return nullptr;
  return yQueue::CreateIt(playerID, code, cellX, cellY);
}

bool fQueueCancelRequest(int playerID, int x, int y) {
  yPlayer* p = fPlayerByID(playerID);
  if (!p) return false;
  CurrentPlayer = p;
  for (ListWalk<yQueue> walk(p->ListQueue); yQueue* q = walk.next();)
    if (q->X == x && q->Y == y && q->IsDirty != 2) {
      q->Cancel();
      return true;
    }
  return false;
}
