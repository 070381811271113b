// Movement, path finding and orders on small hand-made maps: first steps
// and ties of the search, its budget, blocked targets and docks, step times
// by terrain and order, turning, order delays, and a unit driving across.
#include <gtest/gtest.h>

#include "app/world_reset.h"
#include "players/player.h"
#include "units/order.h"
#include "units/path_cells.h"
#include "units/path_finder.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

class MovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(20);
    fSeedRandom(2);
    gNetMode = 1;
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    for (auto& column : me->rTileExplored)
      for (auto& cell : column) cell = 1;
    CurrentPlayer = me;
  }
  void TearDown() override { fClearWorld(); }
  void wall(int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) {
      rTerrain[x][y] = kTerrainTreacherous;
      fCellCost(x, y);
    }
  }
  PathQuery query(int sx, int sy, int tx, int ty, int category = kHeavyVehicle) {
    return {sx, sy, tx, ty, category, kValorne, 0, 0, fDistance(sx, sy, tx, ty)};
  }
  // Runs the owner's unit pass for a number of cycles.
  void run(int cycles) {
    for (int i = 0; i < cycles; ++i, ++gCycle) {
      CurrentPlayer = me;
      me->Units();
      fCollectGarbage();
    }
  }
  yPlayer* me = nullptr;
};

TEST_F(MovementTest, FirstStepHeadsForTheTarget) {
  struct Case { int tx, ty, facing; };
  for (const Case& c : {Case{15, 10, 0}, Case{5, 10, 4}, Case{10, 4, 2}, Case{10, 16, 6}, Case{15, 5, 1},
                        Case{5, 15, 5}}) {
    EXPECT_EQ(fFindPath(query(10, 10, c.tx, c.ty)), c.facing) << c.tx << "," << c.ty;
  }
}

TEST_F(MovementTest, SearchGoesRoundAWall) {
  wall(12, 8, 12);  // a short line of sinkholes across the way east
  PathQuery q = query(10, 10, 16, 10);
  int d = fFindPath(q);
  EXPECT_TRUE(d == 1 || d == 7) << d;  // it starts round the wall, not into it
  EXPECT_EQ(fFindPath(query(10, 10, 12, 10)), -1);  // a blocked target
}

TEST_F(MovementTest, SearchGivesUpOnItsBudget) {
  wall(12, 1, 20);  // the far side cannot be reached at all
  PathQuery q = query(10, 10, 14, 10);
  EXPECT_EQ(fFindPath(q), -2);
  EXPECT_LE(fLastPathItems(), 20 * 4 + 8);  // it stopped near 80 items
}

TEST_F(MovementTest, EqualCostsFavourTheLaterItem) {
  // From (10,10) to (12,12): the diagonal is cheapest; ties among the
  // neighbours go to the one added last.
  EXPECT_EQ(fFindPath(query(10, 10, 12, 12)), 7);
  EXPECT_EQ(fFindPath(query(10, 10, 10, 12)), 6);
}

TEST_F(MovementTest, HarvestersMayPlanOntoTheirDockButTanksMayNot) {
  yUnit* refinery = yUnit::CreateIt(kRefinery, 1, kValorne, 16 * 5, 16 * 5, 0, 0, 0);
  ASSERT_NE(refinery, nullptr);
  EXPECT_EQ(rPathCost[7][5], 15);
  PathQuery harvester = query(10, 5, 7, 5);
  harvester.friendly = 1;
  EXPECT_GE(fFindPath(harvester), 0);
  EXPECT_EQ(fFindPath(query(10, 5, 7, 5)), -1);
}

TEST_F(MovementTest, UnexploredGroundIsPlannedThroughUntilSeen) {
  wall(12, 3, 17);
  for (int y = 3; y <= 17; ++y) me->rTileExplored[12][y] = 0;
  EXPECT_EQ(fFindPath(query(10, 10, 14, 10)), 0);  // straight at the unseen wall
}

TEST_F(MovementTest, StepTimesByTerrainAndOrder) {
  yUnit* tank = yUnit::CreateIt(kTank, 1, kValorne, 16 * 10, 16 * 10, 16 * 10, 16 * 10, 0);
  ASSERT_EQ(tank->speed, 31);
  struct Case { int order, facing; std::uint8_t terrain; bool slab; float expected; };
  const Case cases[] = {
      {kOrderAttack, 0, kTerrainDunes, false, 31.0f},
      {kOrderAttack, 0, kTerrainRock, false, 20.15f},
      {kOrderAttack, 0, kTerrainSand, true, 15.5f},
      {kOrderAttack, 7, kTerrainDunes, false, 31.0f * 1.4f},
      {kOrderMove, 0, kTerrainDunes, false, 31.0f * 0.9f},
      {kOrderRetreat, 0, kTerrainDunes, false, 31.0f * 0.75f},
  };
  for (const Case& c : cases) {
    tank->ClearCell(tank->XCell, tank->YCell);
    tank->XLoc = tank->YLoc = 160;
    tank->XCell = tank->YCell = 160;
    tank->EnterCell(160, 160);
    const int cx = 10 + kFacingDX[c.facing], cy = 10 + kFacingDY[c.facing];
    rTerrain[cx][cy] = c.terrain;
    ySlab::Modify(16 * cx, 16 * cy, c.slab ? 1 : 0);
    tank->Order = c.order;
    tank->Facing = c.facing;
    tank->StartRolling();
    EXPECT_NEAR(tank->SpeedDial, c.expected, 0.01f) << c.order << " " << c.facing;
    rTerrain[cx][cy] = kTerrainSand;
    ySlab::Modify(16 * cx, 16 * cy, 0);
  }
  tank->Group = 0;  // a formation group whose speed was never set: still a whole cycle
  me->GroupFormation[0] = 1;
  tank->Order = kOrderAttack;
  tank->StartRolling();
  EXPECT_GE(tank->SpeedDial, 1.0f);
}

TEST_F(MovementTest, TurningTakesTheShorterWay) {
  yUnit u;
  struct Case { int facing, intention, next; };
  for (const Case& c : {Case{0, 1, 1}, Case{1, 0, 0}, Case{0, 7, 7}, Case{7, 0, 0}, Case{0, 4, 1}, Case{4, 0, 3},
                        Case{2, 6, 3}, Case{6, 2, 5}, Case{1, 6, 0}}) {
    u.Facing = c.facing;
    u.Intention = c.intention;
    u.TurnTimer = 0;
    u.ChangeFacing();
    EXPECT_EQ(u.Facing, c.next) << c.facing << "->" << c.intention;
  }
}

TEST_F(MovementTest, OrdersWaitTheirDelayThenBecomeWaypoints) {
  yUnit* tank = yUnit::CreateIt(kTank, 1, kValorne, 16 * 5, 16 * 5, 16 * 5, 16 * 5, 0);
  OrderList.clear();
  tank->TakeOrder(kOrderMove, 16 * 8, 16 * 5, 0);
  yOrder* pending = OrderList.first();
  ASSERT_NE(pending, nullptr);
  EXPECT_GE(pending->TTL, 0);
  EXPECT_LE(pending->TTL, 5);
  int cycles = 0;
  while (!OrderList.empty() && cycles < 10) {
    tank->PollOrders();
    ++cycles;
  }
  EXPECT_LE(cycles, 6);
  EXPECT_EQ(tank->Order, kOrderMove);
  EXPECT_EQ(tank->MoveTargetX, 16 * 8);
  EXPECT_GE(tank->OrderID, 1);  // waypoints are numbered from 1
}

TEST_F(MovementTest, GuardOrdersAreReplacedNotExtended) {
  yUnit* tank = yUnit::CreateIt(kTank, 1, kValorne, 16 * 5, 16 * 5, 16 * 5, 16 * 5, 0);
  tank->MakeOrder(kOrderGuard, 80, 80, 0);
  tank->PollOrders();
  EXPECT_EQ(tank->Order, kOrderGuard);
  tank->MakeOrder(kOrderMove, 160, 160, 1);  // "add" to a guard still replaces
  EXPECT_EQ(tank->listWaypoint.count(), 1);
  tank->PollOrders();
  EXPECT_EQ(tank->Order, kOrderMove);
  tank->MakeOrder(kOrderMove, 200, 200, 1);  // a move is extended
  EXPECT_EQ(tank->listWaypoint.count(), 2);
}

TEST_F(MovementTest, ATankDrivesAcrossAndStops) {
  wall(10, 2, 18);
  yUnit* tank = yUnit::CreateIt(kTank, 1, kValorne, 16 * 4, 16 * 10, 16 * 4, 16 * 10, 0);
  tank->TakeOrder(kOrderMove, 16 * 16, 16 * 10, 0);
  run(2000);
  EXPECT_EQ(tank->XCell, 16 * 16);
  EXPECT_EQ(tank->YCell, 16 * 10);
  EXPECT_EQ(tank->XLoc, 256.0f);
  EXPECT_EQ(tank->Order, kOrderStop);  // a human's unit stops when it arrives
  EXPECT_EQ(rUnitClass[16][10], kHeavyVehicle);
  EXPECT_EQ(rUnitClass[4][10], 0);
  int occupied = 0;
  for (int x = 1; x <= 20; ++x)
    for (int y = 1; y <= 20; ++y) occupied += rUnitClass[x][y] != 0;
  EXPECT_EQ(occupied, 1);
}

TEST_F(MovementTest, AGroupGathersAroundItsTarget) {
  std::vector<yUnit*> tanks;
  for (int i = 0; i < 4; ++i) {
    const int y = 16 * (5 + 2 * i);
    tanks.push_back(yUnit::CreateIt(kTank, 1, kValorne, 48, y, 48, y, 0));
  }
  run(10);  // the orders they were made with are carried out first
  for (yUnit* t : tanks) t->TakeOrder(kOrderMove, 16 * 15, 16 * 10, 0);
  run(3000);
  for (yUnit* t : tanks) {
    EXPECT_LE(std::abs(t->XCell / 16 - 15), 3) << t->ID;
    EXPECT_LE(std::abs(t->YCell / 16 - 10), 3) << t->ID;
  }
}

}  // namespace
