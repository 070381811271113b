// Harvesters on a small sand map with one refinery: the search for spice,
// the harvest and unload rhythms, credits against storage, one refinery
// for two harvesters, the whole round trip, and the computer's standing
// orders for its harvesters.
#include <gtest/gtest.h>

#include "app/world_reset.h"
#include "players/player.h"
#include "units/order.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

class HarvestingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(32);
    fSeedRandom(3);
    gNetMode = 1;
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    comp = yPlayer::CreateIt(2, 0, kDraskar, 0, 0, 0, "Comp");
    for (yPlayer* p : {me, comp}) {
      for (auto& column : p->rTileExplored)
        for (auto& cell : column) cell = 1;
      p->SpiceMax = 1000;
      p->Spice = 0;
    }
    refinery = finishedRefinery(me, 4, 4);
    CurrentPlayer = me;
  }
  void TearDown() override { fClearWorld(); }
  yUnit* finishedRefinery(yPlayer* owner, int cx, int cy) {
    yUnit* r = yUnit::CreateIt(kRefinery, owner->ID, owner->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    r->Buildtimer = 0;
    r->currentstrength = r->strength;
    --owner->BIndex[kRefinery];
    ++owner->Index[kRefinery];
    return r;
  }
  yUnit* harvesterAt(yPlayer* owner, int cx, int cy) {
    yUnit* h = yUnit::CreateIt(kHarvester, owner->ID, owner->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    OrderList.clear();  // the test gives its own orders
    h->Order = kOrderStop;
    return h;
  }
  static int dockX(const yUnit* r) { return r->XCell + 32; }
  // The owner's unit pass, as the frame runs it, for a number of cycles.
  void run(yPlayer* p, int cycles) {
    for (int i = 0; i < cycles; ++i, ++gCycle) {
      CurrentPlayer = p;
      p->Units();
      fCollectGarbage();
    }
  }
  yPlayer* me = nullptr;
  yPlayer* comp = nullptr;
  yUnit* refinery = nullptr;
};

TEST_F(HarvestingTest, SpiceFinderPrefersNearAndRichSpice) {
  yUnit* h = harvesterAt(me, 10, 10);
  EXPECT_FALSE(h->SpiceFinder(256).found());
  EXPECT_EQ(h->SpiceFinder(256).x, -1);
  ySpice::CreateIt(16 * 12, 16 * 10, 300);  // 32 pixels away: score 32 - 100
  ySpice::CreateIt(16 * 14, 16 * 10, 600);  // 64 away: score 64 - 200, better
  EXPECT_EQ(h->SpiceFinder(256).x, 16 * 14);
  // Equal scores: the last cell scanned (x outer, y inner) wins.
  fClearSpiceAndSlabs();
  ySpice::CreateIt(16 * 10, 16 * 12, 300);
  ySpice::CreateIt(16 * 12, 16 * 10, 300);
  SpiceSpot spot = h->SpiceFinder(256);
  EXPECT_EQ(spot.x, 16 * 12);
  EXPECT_EQ(spot.y, 16 * 10);
  // Cells it cannot use: unexplored, taken by a unit, out of reach.
  me->rTileExplored[12][10] = 0;
  rUnitClass[10][12] = kHeavyVehicle;
  ySpice::CreateIt(16 * 28, 16 * 10, 700);  // 18 cells away
  EXPECT_FALSE(h->SpiceFinder(256).found());
  EXPECT_EQ(h->SpiceFinder(2048).x, 16 * 28);
}

TEST_F(HarvestingTest, OnlyAComputerFallsBackOnAPreSpiceMass) {
  Ref<yPSM> mass = fNew<yPSM>();
  mass->X = 16 * 25;
  mass->Y = 16 * 25;
  PSMList.addLast(mass.get(), mass->link);
  EXPECT_FALSE(harvesterAt(me, 10, 10)->SpiceFinder(2048).found());
  const SpiceSpot spot = harvesterAt(comp, 12, 12)->SpiceFinder(2048);
  EXPECT_EQ(spot.x, 16 * 25);
  EXPECT_EQ(spot.y, 16 * 25);
}

TEST_F(HarvestingTest, HarvestingTakesTwoUnitsInFiveCyclesAndGoesHomeFull) {
  yUnit* h = harvesterAt(me, 12, 12);
  ySpice::CreateIt(16 * 12, 16 * 12, 800);
  h->StartOrder(kOrderHarvest, h->XCell, h->YCell);
  gCycle = 0;
  run(me, 25);
  EXPECT_EQ(h->harvested, 10.0f);
  EXPECT_EQ(rSpice[12][12], 790);
  EXPECT_EQ(h->Harvesting, 1);
  run(me, 1750 - 25);  // a full load takes 1750 cycles
  EXPECT_EQ(h->harvested, 700.0f);
  EXPECT_EQ(rSpice[12][12], 100);
  run(me, 8);  // the order home lands within its delay
  EXPECT_EQ(h->Order, kOrderReturn);
  EXPECT_EQ(h->PatrolX, 16 * 12);  // the spot to come back to
  EXPECT_EQ(h->PatrolY, 16 * 12);
  EXPECT_EQ(h->Parent, refinery->ID);
  EXPECT_EQ(refinery->Active, h->ID);
  EXPECT_EQ(h->MoveTargetX, dockX(refinery));
}

TEST_F(HarvestingTest, ADryCellSendsTheHarvesterToMoreSpiceOrIdle) {
  yUnit* h = harvesterAt(me, 12, 12);
  ySpice::CreateIt(16 * 12, 16 * 12, 1);
  ySpice::CreateIt(16 * 16, 16 * 12, 400);
  h->StartOrder(kOrderHarvest, h->XCell, h->YCell);
  gCycle = 0;
  run(me, 2);
  EXPECT_EQ(rSpice[12][12], 0);
  EXPECT_EQ(h->MoveTargetX, 16 * 16);
  EXPECT_EQ(h->MoveTargetY, 16 * 12);
  // Nothing it has seen within 16 cells: it stops.
  h->Remove();
  me->rTileExplored[16][12] = 0;
  yUnit* idle = harvesterAt(me, 20, 12);
  idle->StartOrder(kOrderHarvest, idle->XCell, idle->YCell);
  run(me, 8);
  EXPECT_EQ(idle->Order, kOrderStop);
}

TEST_F(HarvestingTest, UnloadingAFullLoadTakes350Cycles) {
  yUnit* h = harvesterAt(me, 6, 4);  // on the refinery's dock
  ASSERT_EQ(h->XCell, dockX(refinery));
  h->StartOrder(kOrderReturn, 16 * 20, 16 * 20);
  h->harvested = 700;
  run(me, 349);
  EXPECT_EQ(h->harvested, 2.0f);
  EXPECT_EQ(me->Spice, 698.0f);
  run(me, 1);
  EXPECT_EQ(h->harvested, 0.0f);
  EXPECT_EQ(me->Spice, 700.0f);
  EXPECT_EQ(me->Harvested, 700);
  EXPECT_EQ(me->SpentOn[kSpiceHarvestedEntry], 700.0f);
  run(me, 8);  // empty: off to the remembered spot, and the refinery is free
  EXPECT_EQ(h->Order, kOrderMove);
  EXPECT_EQ(h->MoveTargetX, 16 * 20);
  EXPECT_EQ(refinery->Active, 0);
  EXPECT_EQ(h->Parent, 0);
}

// Credits grow by two a step (three for a harder computer) up to the
// store's limit: never above it, however the fractions fall, and never
// more than the load held.
TEST_F(HarvestingTest, UnloadingCreditsUpToStorage) {
  struct Case {
    const char* what;
    bool computer;
    int difficulty;
    float spice, load, spiceAfter, loadAfter;
  };
  const Case cases[] = {
      {"a step", false, 1, 0, 700, 2, 698},
      {"a harder computer earns half again", true, 2, 0, 700, 3, 698},
      {"an easy computer does not", true, 1, 0, 700, 2, 698},
      {"half a credit of room", false, 1, 999.5f, 700, 1000, 699.5f},
      {"a credit and a half of room, harder computer", true, 3, 998.5f, 700, 1000, 699},
      {"a full store waits", false, 1, 1000, 700, 1000, 700},
      {"a store over its limit waits", false, 1, 1500, 700, 1500, 700},
      {"the last single unit", false, 1, 10, 1, 11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    yPlayer* owner = c.computer ? comp : me;
    yUnit* r = c.computer ? finishedRefinery(comp, 20, 20) : refinery;
    owner->Difficulty = c.difficulty;
    owner->Spice = c.spice;
    yUnit* h = harvesterAt(owner, r->XCell / 16 + 2, r->YCell / 16);
    h->StartOrder(kOrderReturn, 16 * 12, 16 * 12);
    h->harvested = c.load;
    run(owner, 1);
    EXPECT_FLOAT_EQ(owner->Spice, c.spiceAfter);
    EXPECT_FLOAT_EQ(h->harvested, c.loadAfter);
    h->Remove();
    if (c.computer) r->Remove();
  }
}

TEST_F(HarvestingTest, ASecondHarvesterWaitsForTheRefineryToBeFree) {
  yUnit* first = harvesterAt(me, 6, 4);
  yUnit* second = harvesterAt(me, 14, 10);
  for (yUnit* h : {first, second}) {
    h->StartOrder(kOrderReturn, 16 * 20, 16 * 20);
    h->harvested = 10;
  }
  run(me, 1);
  EXPECT_EQ(refinery->Active, first->ID);
  EXPECT_EQ(second->Parent, 0);
  EXPECT_EQ(second->MoveTargetX, second->XCell);  // it waits where it is
  run(me, 5);  // ten units in five steps
  EXPECT_EQ(first->harvested, 0.0f);
  run(me, 8);  // the first has left; the second takes the refinery
  EXPECT_NE(first->Order, kOrderReturn);
  EXPECT_EQ(refinery->Active, second->ID);
  EXPECT_EQ(second->Parent, refinery->ID);
  EXPECT_EQ(second->MoveTargetX, dockX(refinery));
}

// Find spice, harvest it, take the full load home, unload, and come back
// to the same spot to harvest again.
TEST_F(HarvestingTest, TheRoundTrip) {
  yUnit* h = harvesterAt(me, 14, 12);
  for (int x = 17; x <= 18; ++x)
    for (int y = 12; y <= 13; ++y) ySpice::CreateIt(16 * x, 16 * y, 400);
  h->StartOrder(kOrderHarvest, h->XCell, h->YCell);
  h->harvested = 690;
  bool harvested = false, docked = false, unloaded = false, backOnTheField = false;
  int spotX = 0, spotY = 0;
  for (int cycle = 0; cycle < 6000 && !backOnTheField; ++cycle) {
    run(me, 1);
    if (!harvested && h->Order == kOrderReturn) {
      harvested = true;
      EXPECT_EQ(h->harvested, 700.0f);
      spotX = h->PatrolX;
      spotY = h->PatrolY;
      EXPECT_GT(rSpice[spotX / 16][spotY / 16], 0);  // it leaves a field that still has spice
    }
    docked |= h->Order == kOrderReturn && h->XCell == dockX(refinery) && h->YCell == refinery->YCell;
    unloaded |= docked && h->harvested == 0;
    backOnTheField = unloaded && h->Order == kOrderHarvest && h->Harvesting == 1;
  }
  EXPECT_TRUE(harvested);
  EXPECT_TRUE(docked);
  EXPECT_TRUE(unloaded);
  EXPECT_TRUE(backOnTheField);
  EXPECT_EQ(me->Spice, 700.0f);
  EXPECT_EQ(h->XCell, spotX);
  EXPECT_EQ(h->YCell, spotY);
  EXPECT_EQ(refinery->Active, 0);
}

TEST_F(HarvestingTest, OnlyHarvestersHarvestOrDock) {
  // Orders can arrive from a peer for any unit.
  yUnit* tank = yUnit::CreateIt(kTank, me->ID, me->Faction, 16 * 12, 16 * 12, 16 * 12, 16 * 12, 0);
  OrderList.clear();
  ySpice::CreateIt(16 * 12, 16 * 12, 500);
  tank->StartOrder(kOrderHarvest, tank->XCell, tank->YCell);
  run(me, 5);
  EXPECT_EQ(rSpice[12][12], 500);
  tank->StartOrder(kOrderReturn, 0, 0);
  run(me, 5);
  EXPECT_EQ(refinery->Active, 0);
}

TEST_F(HarvestingTest, AHarvesterThatChangesSidesFreesItsRefinery) {
  yUnit* h = harvesterAt(me, 14, 10);
  h->StartOrder(kOrderReturn, 0, 0);
  h->harvested = 100;
  run(me, 1);
  ASSERT_EQ(refinery->Active, h->ID);
  h->Convert(comp->ID);
  EXPECT_EQ(refinery->Active, 0);
  EXPECT_EQ(h->Parent, 0);
}

TEST_F(HarvestingTest, AHarvesterWhoseRefineryChangedSidesFindsAnother) {
  yUnit* other = finishedRefinery(me, 4, 20);
  yUnit* h = harvesterAt(me, 8, 8);
  h->StartOrder(kOrderReturn, 0, 0);
  h->harvested = 100;
  run(me, 1);
  ASSERT_EQ(h->Parent, refinery->ID);
  refinery->Convert(comp->ID);
  run(me, 1);
  EXPECT_EQ(h->Parent, other->ID);
  EXPECT_EQ(other->Active, h->ID);
  EXPECT_EQ(h->MoveTargetX, dockX(other));
}

// A harvester lost beside its refinery is re-ordered: the order's cell is
// a free one, never the dock, where an order would be refused. A windtrap
// above the dock makes the dock the nearest cell the harvester could drive on.
TEST_F(HarvestingTest, AHarvesterLostBesideTheDockIsReordered) {
  yUnit* windtrap = yUnit::CreateIt(kWindtrap, me->ID, me->Faction, 16 * 5, 16 * 2, 0, 0, 0);
  windtrap->Buildtimer = 0;
  me->Buildings();  // the refinery menu offers harvesters
  ASSERT_EQ(me->MenuRef[0], 1);
  yUnit* lost = harvesterAt(me, dockX(refinery) / 16 + 1, 4);
  me->Tabulate();
  lost->currentstrength = 0;
  lost->Remove();
  ASSERT_EQ(me->ListQueueHarvester.count(), 1);
  const yQueue* order = me->ListQueueHarvester.first();
  EXPECT_EQ(order->Index, kHarvester);
  EXPECT_EQ(rBuildingID[order->XCell / 16][order->YCell / 16], 0);
}

TEST_F(HarvestingTest, ComputerHarvestersGoOutWhenIdleAndHomeWhenBadlyHurt) {
  yUnit* h = harvesterAt(comp, 12, 12);
  ySpice::CreateIt(16 * 20, 16 * 20, 400);
  CurrentPlayer = comp;
  gCycle = fCycles(300) + comp->ID + 43 - 1;
  h->AI();
  EXPECT_FALSE(fOrderPending(h->ID));  // only on its cycle
  ++gCycle;
  h->AI();
  ASSERT_EQ(OrderList.count(), 1);
  EXPECT_EQ(OrderList.first()->Order, kOrderMove);
  EXPECT_EQ(OrderList.first()->X, 16 * 20);
  EXPECT_EQ(OrderList.first()->Y, 16 * 20);
  OrderList.clear();
  struct Case {
    int percent, underAttack;
    bool sentHome;
  };
  for (Case c : {Case{40, 300, true}, Case{60, 300, false}, Case{40, 0, false}}) {
    SCOPED_TRACE(c.percent);
    h->Order = kOrderHarvest;
    h->currentstrength = h->strength * c.percent / 100;
    h->UnderAttack = c.underAttack;
    h->AI();
    h->AI();  // asked again while the first order waits: still one
    EXPECT_EQ(OrderList.count(), c.sentHome ? 1 : 0);
    if (c.sentHome) {
      EXPECT_EQ(OrderList.first()->Order, kOrderReturn);
    }
    OrderList.clear();
  }
}

}  // namespace
