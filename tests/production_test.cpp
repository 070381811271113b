// Production orders: placing and refusing, payment per production step,
// stalls, capacity, spawning beside the nearest factory, cancelling with
// its refund, prepaid starport purchases, the worm pause of computer
// sides, the host's records and its handling of client requests.
#include <cmath>
#include <map>

#include "economy_fixture.h"
#include "net/net_pack.h"
#include "units/path_cells.h"

namespace {

// Builds on the economy fixture. runUntil runs upkeep from the current gCycle up to last, so a
// test sets gCycle before calling it. For example, gCycle 0 and last 3 run cycles 0, 1 and 2.
class ProductionTest : public EconomyTest {
 protected:
  // Cycles of upkeep and production until cycle `last` (exclusive).
  void runUntil(yPlayer* p, int last) { upkeep(p, last - gCycle); }
  // Counts every order of the player, of any kind.
  int orders(yPlayer* p) { return p->ListQueue.count(); }
  int unitsOf(yPlayer* p, int code) {
    int n = 0;
    for (ListWalk<yUnit> walk(p->ListUnit); yUnit* u = walk.next();) n += u->Index == code;
    return n;
  }
};

// An order is paid step by step: 60 steps of 5 credits make 300 for a tank. Steps fall at cycle 2
// and then every 5 cycles, so step 60 comes at 2 + 59 × 5 = 297.
TEST_F(ProductionTest, ATankIsPaidFiveCreditsAStepAndTakes300Cycles) {
  finished(kHeavyFactory, me, 4, 4);
  me->Spice = 1000;
  yQueue* q = yQueue::CreateIt(me->ID, kTank, 20, 20);
  ASSERT_NE(q, nullptr);
  // Time counts production steps, not cycles.
  EXPECT_EQ(q->Time, 60);
  EXPECT_EQ(q->Cost, 5);
  EXPECT_EQ(me->ListQueueUnit.count(), 1);
  gCycle = 0;
  runUntil(me, 3);  // the first step, at cycle 2
  EXPECT_EQ(q->Timer, 59);
  EXPECT_FLOAT_EQ(me->Spice, 995);
  EXPECT_EQ(q->Value, 5);
  runUntil(me, 297);
  EXPECT_EQ(unitsOf(me, kTank), 0);
  runUntil(me, 298);  // the 60th step, at cycle 297
  EXPECT_EQ(unitsOf(me, kTank), 1);
  EXPECT_EQ(orders(me), 0);
  // 1000 - 60 × 5 = 700.
  EXPECT_FLOAT_EQ(me->Spice, 700);
  EXPECT_FLOAT_EQ(me->SpentOn[kTank], 300);
  const yUnit* tank = me->ListUnitGround.last();
  EXPECT_EQ(tank->XCell, 16 * 5);  // the first free cell beside the factory's door (6, 5)
  EXPECT_EQ(tank->YCell, 16 * 6);
}

// With no factory, or with fewer credits than one step's Cost, Timer stays at 60 and nothing is
// paid.
TEST_F(ProductionTest, AnOrderThatCannotBePaidOrHasNoFactoryStallsLosingNothing) {
  me->Spice = 1000;
  yQueue* q = yQueue::CreateIt(me->ID, kTank, 20, 20);
  q->Infinite = 1;  // kept while no factory exists
  gCycle = 0;
  runUntil(me, 50);
  EXPECT_EQ(q->Timer, 60);
  EXPECT_FLOAT_EQ(me->Spice, 1000);
  finished(kHeavyFactory, me, 4, 4);
  me->Spice = 4.5f;
  runUntil(me, 100);
  EXPECT_EQ(q->Timer, 60);
  EXPECT_FLOAT_EQ(me->Spice, 4.5f);
  // 10 credits pay exactly two steps of 5, so Timer falls to 58 and Spice reaches 0.
  me->Spice = 10;  // two steps' worth: credits end at 0, never below
  runUntil(me, 150);
  EXPECT_EQ(q->Timer, 58);
  EXPECT_FLOAT_EQ(me->Spice, 0);
}

// Ten steps give a Value of 50. Cancel refunds 75 %, that is 37.5, and a second Cancel adds
// nothing. The order itself is removed at the next upkeep.
TEST_F(ProductionTest, CancellingRefundsThreeQuartersOnce) {
  finished(kHeavyFactory, me, 4, 4);
  me->Spice = 1000;
  yQueue* q = yQueue::CreateIt(me->ID, kTank, 20, 20);
  gCycle = 0;
  runUntil(me, 50);  // ten steps
  EXPECT_EQ(q->Value, 50);
  q->Cancel();
  q->Cancel();
  EXPECT_FLOAT_EQ(me->Spice, 950 + 37.5f);
  runUntil(me, 51);
  EXPECT_EQ(orders(me), 0);
  EXPECT_FLOAT_EQ(me->Spice, 950 + 37.5f);
}

TEST_F(ProductionTest, ProgressOfAnOrderWithoutTimeIsComplete) {
  yQueue* q = yQueue::CreateIt(me->ID, kTank, 20, 20);
  q->Timer = 30;
  // 30 of 60 steps left gives 0.5.
  EXPECT_FLOAT_EQ(q->Progress(), 0.5f);
  q->Time = q->Timer = 0;
  // With Time 0 the result is 1, not the NaN a division by zero would give.
  EXPECT_FLOAT_EQ(q->Progress(), 1.0f);
  EXPECT_FALSE(std::isnan(q->Progress()));
}

// One valid order is made first as the baseline. Cell (30, 30) is marked as a building's cell and
// (31, 31) is unexplored. After each refused case there must still be exactly one order, one
// QueueList entry and 100 credits.
TEST_F(ProductionTest, RefusedOrdersLeaveNoTrace) {
  me->Spice = 100;
  rBuildingID[30][30] = 999;
  me->rTileExplored[31][31] = 0;
  ASSERT_NE(yQueue::CreateIt(me->ID, kTank, 20, 20), nullptr);
  struct Case {
    const char* what;
    int owner, code, x, y;
  };
  const Case cases[] = {
      {"an upgrade", 1, 75, 22, 22},
      {"a building", 1, kRefinery, 22, 22},
      {"an alliance", 1, 201, 22, 22},
      {"a mercenary group", 1, 301, 22, 22},
      {"a code out of range", 1, 5000, 22, 22},
      {"a starport code not for sale", 1, 125, 22, 22},
      {"an unknown player", 9, kTank, 22, 22},
      {"a cell off the grid", 1, kTank, -1, 500},
      {"a building's cell", 1, kTank, 30, 30},
      {"an unexplored cell", 1, kTank, 31, 31},
      {"a cell already ordered", 1, kQuad, 20, 20},
      {"a purchase beyond the credits", 1, 133, 22, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(yQueue::CreateIt(c.owner, c.code, c.x, c.y), nullptr);
    EXPECT_EQ(orders(me), 1);
    EXPECT_EQ(QueueList.count(), 1);
    EXPECT_FLOAT_EQ(me->Spice, 100);
  }
}

// An aircraft's order lies two cells right of its cell, where it would
// share its destination with a ground order: the second is refused.
TEST_F(ProductionTest, TwoOrdersOnOneDestinationAreRefused) {
  // Code 133 is refused at 100 credits.
  yQueue* air = yQueue::CreateIt(me->ID, kCarryall, 5, 5);
  ASSERT_NE(air, nullptr);
  // The aircraft's order sits 32 pixels, two cells, right of cell 5. A tank at cell 7 would share
  // that destination, and so would another aircraft at cell 5.
  EXPECT_EQ(air->X, 5 * 16 + 32);
  EXPECT_EQ(me->ListQueueFlyer.count(), 1);
  EXPECT_EQ(yQueue::CreateIt(me->ID, kTank, 7, 5), nullptr);
  EXPECT_EQ(yQueue::CreateIt(me->ID, kOrnithopter, 5, 5), nullptr);
  // The tank at cell 9 then blocks a carryall ordered at cell 7. Orders of another owner never
  // clash.
  ASSERT_NE(yQueue::CreateIt(me->ID, kTank, 9, 5), nullptr);
  EXPECT_EQ(yQueue::CreateIt(me->ID, kCarryall, 7, 5), nullptr);
  EXPECT_NE(yQueue::CreateIt(them->ID, kTank, 7, 5), nullptr);  // another owner's is apart
}

// One squad order becomes three infantry orders at infantry cost. Each keeps XCell 160, that is
// cell 10, and sits at its own offset around it.
TEST_F(ProductionTest, ASquadIsThreeMembersAroundTheCell) {
  yQueue::CreateIt(me->ID, kInfantrySquad, 10, 10);
  ASSERT_EQ(orders(me), 3);
  std::map<std::pair<int, int>, int> at;
  for (ListWalk<yQueue> walk(me->ListQueue); yQueue* q = walk.next();) {
    EXPECT_EQ(q->Index, kInfantry);
    EXPECT_EQ(q->Cost, rItemCost[kInfantry]);
    EXPECT_EQ(q->XCell, 160);
    ++at[{q->X - 160, q->Y - 160}];
  }
  EXPECT_EQ(at, (std::map<std::pair<int, int>, int>{{{-4, -4}, 1}, {{4, -4}, 1}, {{0, 4}, 1}}));
  me->Tabulate();
  // QueuedUnits is counted by Queues, not by Tabulate.
  EXPECT_EQ(me->QueuedUnits, 0);  // counted by the production pass
  me->Queues();
  EXPECT_EQ(me->QueuedUnits, 3);

  // Each member is trained and sent onto the ordered cell itself.
  finished(kBarracks, me, 4, 4);
  me->Spice = 1000;
  // With this upgrade the barracks trains all three members at once.
  me->Upgrades[73 - kFirstUpgradeCode] = 1;  // three at a time
  gCycle = 0;
  runUntil(me, 160);
  EXPECT_EQ(unitsOf(me, kInfantry), 3);
  EXPECT_FLOAT_EQ(me->Spice, 1000 - 3 * 30);
  ASSERT_EQ(OrderList.count(), 3);
  // Each trained member gets an order to the squad's cell at pixel (160, 160).
  for (ListWalk<yOrder> walk(OrderList); yOrder* o = walk.next();) {
    EXPECT_EQ(o->X, 160);
    EXPECT_EQ(o->Y, 160);
  }
}

TEST_F(ProductionTest, StarportPurchasesArePaidAtOnceWithTheirMarkUp) {
  me->Spice = 1000;
  // Starport codes are paid in full when ordered. Code 121, a squad, costs 90 × 1.25 = 112.5 once
  // for all three, and its orders go to the starport list, not the unit list.
  yQueue::CreateIt(me->ID, 121, 10, 10);  // a squad: one payment for three
  EXPECT_FLOAT_EQ(me->Spice, 1000 - 90 * 1.25f);
  EXPECT_FLOAT_EQ(me->SpentOn[121], 90 * 1.25f);
  EXPECT_EQ(me->ListQueueStarport.count(), 3);
  EXPECT_EQ(me->ListQueueUnit.count(), 0);
  me->Alliance[2] = 1;
  yQueue* tank = yQueue::CreateIt(me->ID, 129, 14, 10);
  // After Alliance[2] is set, code 129 is charged 300 × 1.05. Its Cost is 0, so Cancel refunds
  // nothing.
  EXPECT_FLOAT_EQ(me->Spice, 1000 - 112.5f - 300 * 1.05f);
  EXPECT_EQ(tank->Cost, 0);
  const float before = me->Spice;
  tank->Cancel();
  EXPECT_FLOAT_EQ(me->Spice, before);  // nothing paid into it step by step

  // The starport's capacity brings it in 60 steps, without further payment.
  for (ListWalk<yQueue> walk(me->ListQueue); yQueue* q = walk.next();) q->Cancel();
  finished(kStarport, me, 30, 30);
  yQueue::CreateIt(me->ID, 126, 18, 10);
  gCycle = 0;
  // 300 cycles cover the 60 steps, and no credits are taken beyond the prepaid 200 × 1.05.
  runUntil(me, 300);
  EXPECT_EQ(unitsOf(me, kQuad), 1);
  EXPECT_FLOAT_EQ(me->Spice, before - 200 * 1.05f);
}

// Three light factories and four trike orders: after the step at cycle 2 exactly three orders have
// advanced, and the last one made still waits.
TEST_F(ProductionTest, EachPoweredFactoryAdvancesOneOrderAStep) {
  for (int i = 0; i < 3; ++i) finished(kLightFactory, me, 4 + 4 * i, 4);
  me->Spice = 1000;
  yQueue* waiting = nullptr;
  for (int i = 0; i < 4; ++i) waiting = yQueue::CreateIt(me->ID, kTrike, 10 + i, 20);
  gCycle = 0;
  runUntil(me, 3);
  int advanced = 0;
  for (ListWalk<yQueue> walk(me->ListQueue); yQueue* q = walk.next();) advanced += q->Timer < q->Time;
  EXPECT_EQ(advanced, 3);
  EXPECT_EQ(waiting->Timer, waiting->Time);
}

TEST_F(ProductionTest, HarvestersComeFromTheNearestRefineryOrHeavyFactory) {
  finished(kRefinery, me, 4, 4);
  finished(kHeavyFactory, me, 40, 40);
  me->Spice = 100;
  // The order is at (44, 44). The heavy factory at (40, 40) is nearer than the refinery at (4, 4),
  // so the harvester appears within two cells of (42, 41).
  yQueue::CreateIt(me->ID, kHarvester, 44, 44);
  EXPECT_EQ(me->ListQueueHarvester.count(), 1);
  gCycle = 0;
  runUntil(me, 750);
  ASSERT_EQ(unitsOf(me, kHarvester), 1);
  const yUnit* h = me->ListUnitHarvester.first();
  EXPECT_LE(std::abs(h->XCell / 16 - 42), 2);  // at the heavy factory
  EXPECT_LE(std::abs(h->YCell / 16 - 41), 2);
}

TEST_F(ProductionTest, WithItsFactoriesGoneAnOrderIsCancelledUnlessKept) {
  finished(kLightFactory, me, 4, 4);
  me->Spice = 1000;
  yQueue* kept = yQueue::CreateIt(me->ID, kTrike, 20, 20);
  yQueue* dropped = yQueue::CreateIt(me->ID, kTrike, 22, 20);
  kept->Infinite = 1;
  kept->Timer = dropped->Timer = 1;
  // This removes the only factory, leaving the leftover capacity set below.
  me->ListUnitBuilding.first()->Remove();
  me->TIndex[kLightFactory] = 5;  // capacity left over from this cycle
  gCycle = 2;
  me->Queues();
  EXPECT_EQ(orders(me), 1);
  EXPECT_EQ(me->ListQueue.first(), kept);
  // Both orders pay one step of 5. The dropped order's Value of 5 is refunded at 75 %, adding
  // 3.75.
  EXPECT_FLOAT_EQ(me->Spice, 1000 - 10 + 3.75f);  // two steps paid, one refunded
}

TEST_F(ProductionTest, AComputerPausesWhileAWormIsAboutUnlessAttacked) {
  for (yPlayer* p : {me, them}) {
    finished(kHeavyFactory, p, 4, p == me ? 4 : 30);
    p->Spice = 1000;
  }
  yQueue* mine = yQueue::CreateIt(me->ID, kTank, 20, 20);
  yQueue* theirs = yQueue::CreateIt(them->ID, kTank, 20, 40);
  // A running gWormTimer pauses only the computer side. The human's order takes its steps at
  // cycles 2 and 7, while the computer's stays at 60.
  gWormTimer = 30;  // a worm is about
  gCycle = 0;
  for (int i = 0; i < 10; ++i, ++gCycle)
    for (yPlayer* p : {me, them}) {
      CurrentPlayer = p;
      p->Buildings();
      p->Queues();
    }
  EXPECT_EQ(mine->Timer, 58);
  EXPECT_EQ(theirs->Timer, 60);
  // Once the computer is under attack it produces again: cycles 10 to 14 give it one step.
  them->UnderAttack = 100;
  for (int i = 0; i < 5; ++i, ++gCycle) upkeep(them, 1);
  EXPECT_EQ(theirs->Timer, 59);
}

TEST_F(ProductionTest, TheHostTellsClientsAboutARemotePlayersOrders) {
  finished(kHeavyFactory, me, 4, 4);
  // Human -1 with gNetHost set makes the host report the order. On creation it packs four ZInt
  // fields: 1, the code and the cell.
  me->Human = -1;
  me->Spice = 1000;
  gNetHost = 1;
  yQueue* q = yQueue::CreateIt(me->ID, kTank, 20, 21);
  EXPECT_EQ(gOutQueueEntries, TNetPack::ZInt(1) + TNetPack::ZInt(kTank) + TNetPack::ZInt(20) + TNetPack::ZInt(21));
  gCycle = 2;
  upkeep(me, 1);
  // Each step sends the owner field, the order's pixel position (20 × 16 = 320, 21 × 16 = 336) and
  // the new Timer, 59.
  EXPECT_EQ(gOutQueueTimers, TNetPack::ZInt(1) + TNetPack::ZInt(320) + TNetPack::ZInt(336) + TNetPack::ZInt(59));
  gOutQueueTimers.clear();
  upkeep(me, 4);  // no step: nothing to tell
  EXPECT_TRUE(gOutQueueTimers.empty());
  q->Cancel();
  upkeep(me, 1);
  // A cancelled order is reported with -22222 in the Timer field.
  EXPECT_EQ(gOutQueueTimers, TNetPack::ZInt(1) + TNetPack::ZInt(320) + TNetPack::ZInt(336) + TNetPack::ZInt(-22222));
  gNetHost = 0;
}

TEST_F(ProductionTest, ClientRequestsActForTheRequestingPlayer) {
  finished(kHeavyFactory, me, 4, 4);
  finished(kLightFactory, them, 30, 30);
  // One upkeep each before the requests below.
  upkeep(me, 1);
  upkeep(them, 1);
  them->Human = -1;
  CurrentPlayer = me;
  // Another player's explored cells and menus decide.
  them->rTileExplored[20][20] = 0;
  // A request switches CurrentPlayer to the requester, so its own explored cells decide. Here (20,
  // 20) is unexplored for that player.
  EXPECT_EQ(fQueueRequest(them->ID, kFlakTrike, 20, 20), nullptr);
  EXPECT_EQ(CurrentPlayer, them);
  CurrentPlayer = me;
  EXPECT_EQ(fQueueRequest(them->ID, kTank, 22, 22), nullptr);  // not on its menus
  yQueue* q = fQueueRequest(them->ID, kFlakTrike, 22, 22);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Owner, them->ID);
  // The cap is set to exactly the player's units plus orders, so one more request is refused.
  gUnitCap = them->ListUnit.count() + them->ListQueue.count();
  EXPECT_EQ(fQueueRequest(them->ID, kFlakTrike, 24, 22), nullptr);  // at the unit cap

  q->Value = 40;
  them->Spice = 0;
  // Cancelling by pixel position refunds 75 % of Value 40, which is 30, and sets IsDirty to 2.
  fQueueCancelRequest(them->ID, 22 * 16, 22 * 16);
  EXPECT_EQ(q->IsDirty, 2);
  EXPECT_FLOAT_EQ(them->Spice, 30);
}

TEST_F(ProductionTest, AClientAsksTheHostToCancel) {
  me->Spice = 100;
  yQueue* q = yQueue::CreateIt(me->ID, kTank, 20, 20);
  q->Value = 40;
  // As a client (net mode 2), Cancel changes neither IsDirty nor credits. After RemoteQueues the
  // order is still there and counted.
  gNetMode = 2;
  q->Cancel();
  EXPECT_EQ(q->IsDirty, 0);
  EXPECT_FLOAT_EQ(me->Spice, 100);
  me->RemoteQueues();
  EXPECT_EQ(me->QueuedUnits, 1);
  EXPECT_EQ(orders(me), 1);
}

}  // namespace
