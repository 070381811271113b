// Region labels and the detour ring: labels split by a line of walls or
// sinkholes and joined again when it goes, a building that closes a gap and
// then burns, "no route" answers only where the search finds none (also when
// the ground changed behind the labels' back), a tank sent into a closed
// pocket doing exactly what it did without labels, and the detour ring
// choosing the same cell with each cell tried once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/world_reset.h"
#include "players/player.h"
#include "units/path_cells.h"
#include "units/path_finder.h"
#include "units/path_regions.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/grid.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

class PathRegionsTest : public ::testing::Test {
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
  void TearDown() override {
    gPathRegionsOn = gAltGenDedupe = true;
    fClearWorld();
  }
  void terrain(int x, int y, std::uint8_t t) {
    rTerrain[x][y] = t;
    fCellCost(x, y);
  }
  void sinkholes(int x, int y0, int y1, std::uint8_t t = kTerrainTreacherous) {
    for (int y = y0; y <= y1; ++y) terrain(x, y, t);
  }
  int region(int x, int y, int category = kHeavyVehicle) { return fPathRegionOf(x, y, category, kValorne, 0, 0); }
  PathQuery query(int sx, int sy, int tx, int ty, int category = kHeavyVehicle) {
    return {sx, sy, tx, ty, category, kValorne, 0, 0, fDistance(sx, sy, tx, ty)};
  }
  // The labels' answer and the search's must agree: a route wherever the
  // search finds one (the same first step), "no route" only where it finds none.
  void expectSameAnswer(const PathQuery& q) {
    const int plain = fFindPath(q);
    const int labelled = fFindUnitPath(q);
    if (plain >= 0) EXPECT_EQ(labelled, plain) << q.startX << "," << q.startY << " -> " << q.targetX << "," << q.targetY;
    else EXPECT_LT(labelled, 0) << q.startX << "," << q.startY << " -> " << q.targetX << "," << q.targetY;
  }
  void run(int cycles) {
    for (int i = 0; i < cycles; ++i, ++gCycle) {
      CurrentPlayer = me;
      me->Units();
      fCollectGarbage();
    }
  }
  yPlayer* me = nullptr;
};

TEST_F(PathRegionsTest, ALineOfSinkholesSplitsTheMapUntilItGoes) {
  EXPECT_EQ(region(5, 10), region(15, 10));
  sinkholes(10, 1, 20);
  EXPECT_NE(region(5, 10), 0);
  EXPECT_NE(region(5, 10), region(15, 10));
  EXPECT_EQ(region(10, 5), 0);  // the line itself is closed
  const long proved = fPathRegionStats().provedNone;
  EXPECT_EQ(fFindUnitPath(query(5, 10, 15, 10)), -1);
  EXPECT_EQ(fLastPathItems(), 0);  // answered without a search
  EXPECT_EQ(fPathRegionStats().provedNone, proved + 1);  // counted from before this test
  EXPECT_LT(fFindPath(query(5, 10, 15, 10)), 0);  // the search agrees, at the price of its budget
  sinkholes(10, 1, 20, kTerrainSand);
  EXPECT_EQ(region(5, 10), region(15, 10));
  EXPECT_EQ(fFindUnitPath(query(5, 10, 15, 10)), 0);
}

TEST_F(PathRegionsTest, CragSplitsVehiclesButNotFootSoldiers) {
  sinkholes(10, 1, 20, kTerrainCrag);
  EXPECT_NE(region(5, 10), region(15, 10));
  EXPECT_EQ(region(5, 10, kFoot), region(15, 10, kFoot));
  EXPECT_EQ(fFindUnitPath(query(5, 10, 15, 10)), -1);
  EXPECT_EQ(fFindUnitPath(query(5, 10, 15, 10, kFoot)), fFindPath(query(5, 10, 15, 10, kFoot)));
  EXPECT_GE(fFindUnitPath(query(5, 10, 15, 10, kFoot)), 0);
}

TEST_F(PathRegionsTest, AWallLineSplitsAndRejoinsWhenAWallGoes) {
  std::vector<yUnit*> walls;
  for (int y = 1; y <= 20; ++y) walls.push_back(yUnit::CreateIt(kWall, 1, kValorne, 16 * 10, 16 * y, 0, 0, 0));
  ASSERT_EQ(rPathCost[10][7], kPathBlocked);
  EXPECT_NE(region(5, 10), region(15, 10));
  EXPECT_EQ(fFindUnitPath(query(5, 10, 15, 10)), -1);
  // An enemy tank on an Attack order plans into the walls far away: one region.
  EXPECT_EQ(fPathRegionOf(5, 10, kHeavyVehicle, kDraskar, 1, 0), fPathRegionOf(15, 10, kHeavyVehicle, kDraskar, 1, 0));
  walls[6]->Remove();  // the wall at y 7 is destroyed
  EXPECT_NE(rPathCost[10][7], kPathBlocked);
  EXPECT_EQ(region(5, 10), region(15, 10));
  expectSameAnswer(query(5, 10, 15, 10));
  EXPECT_GE(fFindUnitPath(query(5, 10, 15, 10)), 0);
}

TEST_F(PathRegionsTest, ABuildingClosesAGapAndOpensItWhenDestroyed) {
  sinkholes(10, 1, 8);
  sinkholes(10, 11, 20);  // a gap of two cells at y 9 and 10
  EXPECT_EQ(region(5, 5), region(15, 5));
  yUnit* silo = yUnit::CreateIt(kRefinery, 1, kValorne, 16 * 9, 16 * 9, 0, 0, 0);  // 3 x 2 over the gap
  ASSERT_NE(silo, nullptr);
  ASSERT_EQ(rBuildingID[10][9], silo->ID);
  ASSERT_EQ(rBuildingID[10][10], silo->ID);
  EXPECT_NE(region(5, 5), region(15, 5));
  expectSameAnswer(query(5, 5, 15, 5));
  EXPECT_EQ(fFindUnitPath(query(5, 5, 15, 5)), -1);
  silo->Remove();
  EXPECT_EQ(region(5, 5), region(15, 5));
  expectSameAnswer(query(5, 5, 15, 5));
  EXPECT_GE(fFindUnitPath(query(5, 5, 15, 5)), 0);
}

// The ground changes without a word to the labels (a test writes the cells):
// a "no route" answer is still proved against the cells as they are now.
TEST_F(PathRegionsTest, AnswersStayRightWhenTheGroundChangesBehindTheLabels) {
  sinkholes(10, 1, 20);
  EXPECT_EQ(fFindUnitPath(query(5, 10, 15, 10)), -1);  // labelled now
  const std::uint32_t epoch = gPassEpoch;
  rPathCost[10][4] = 0;  // a gap, written directly
  ASSERT_EQ(gPassEpoch, epoch);
  expectSameAnswer(query(5, 10, 15, 10));
  EXPECT_GE(fFindUnitPath(query(5, 10, 15, 10)), 0);
  rPathCost[10][4] = kPathBlocked;
  expectSameAnswer(query(5, 10, 15, 10));
}

// Many start and target pairs on a generated map with random walls of
// sinkholes and crag, for foot soldiers and vehicles: never a different answer.
TEST_F(PathRegionsTest, AgreesWithTheSearchOnAGeneratedMap) {
  gMapWidth = gMapHeight = 64;
  fResetOutsideCells(64, 64);
  fSeedRandom(11);
  fGenerateTerrain();
  fSetPathCosts();
  for (int line = 0; line < 12; ++line) {
    const int x = Rand(2, 62), y = Rand(2, 62), length = Rand(5, 30);
    const bool across = Rand(0, 1) == 1;
    const std::uint8_t t = Rand(0, 1) ? kTerrainTreacherous : kTerrainCrag;
    for (int k = 0; k < length; ++k) {
      const int cx = across ? std::min(x + k, 64) : x, cy = across ? y : std::min(y + k, 64);
      terrain(cx, cy, t);
    }
  }
  for (int x = 29; x <= 35; ++x)  // and a pocket closed all round
    for (int y = 29; y <= 35; ++y) terrain(x, y, x == 29 || x == 35 || y == 29 || y == 35 ? kTerrainTreacherous : kTerrainSand);
  const long proved = fPathRegionStats().provedNone;
  long negatives = 0;
  for (int i = 0; i < 400; ++i) {
    const int category = i % 2 ? kFoot : kHeavyVehicle;
    const bool intoThePocket = i % 4 == 0;
    PathQuery q = query(Rand(1, 64), Rand(1, 64), intoThePocket ? Rand(30, 34) : Rand(1, 64),
                        intoThePocket ? Rand(30, 34) : Rand(1, 64), category);
    expectSameAnswer(q);
    negatives += fFindUnitPath(q) < 0;
  }
  EXPECT_GT(negatives, 0);
  EXPECT_GT(fPathRegionStats().provedNone, proved);
}

// Everything a unit keeps of its movement, cycle by cycle.
std::vector<int> movementState(const yUnit& u) {
  return {u.XCell, u.YCell, static_cast<int>(u.XLoc), static_cast<int>(u.YLoc), u.Facing, u.Intention, u.Order,
          u.MoveTargetX, u.MoveTargetY, u.MoveTargetXb, u.MoveTargetYb, u.TimeDelays, u.Moving};
}

// A tank ordered into a pocket closed by sinkholes: the same detour, the
// same waits and the same giving up, cycle by cycle, with labels and without.
TEST_F(PathRegionsTest, ATankSentIntoAClosedPocketBehavesAsWithoutLabels) {
  std::vector<std::vector<int>> trace[2];
  long searches[2] = {0, 0};
  for (int labels = 0; labels < 2; ++labels) {
    fClearWorld();
    SetUp();
    gPathRegionsOn = gAltGenDedupe = labels == 1;
    for (int x = 13; x <= 17; ++x)
      for (int y = 8; y <= 12; ++y)
        if (x == 13 || x == 17 || y == 8 || y == 12) terrain(x, y, kTerrainTreacherous);
    yUnit* tank = yUnit::CreateIt(kTank, 1, kValorne, 16 * 4, 16 * 10, 16 * 4, 16 * 10, 0);
    run(10);
    tank->TakeOrder(kOrderMove, 16 * 15, 16 * 10, 0);
    const long before = fPathSearches();
    for (int cycle = 0; cycle < 1500; ++cycle) {
      run(1);
      trace[labels].push_back(movementState(*tank));
    }
    searches[labels] = fPathSearches() - before;
  }
  ASSERT_EQ(trace[0].size(), trace[1].size());
  for (std::size_t i = 0; i < trace[0].size(); ++i) ASSERT_EQ(trace[0][i], trace[1][i]) << "cycle " << i;
  // It gave up next to the pocket, at its detour, with no order left.
  const std::vector<int>& last = trace[1].back();
  EXPECT_EQ(last[6], kOrderStop);
  EXPECT_LE(std::abs(last[0] / 16 - 15), 3);
  EXPECT_LT(searches[1], searches[0]);
}

// A target closed in by a ring of sinkholes: from the west the detour ring
// settles on the first cell of ring 2's top row, (13, 8), whether each cell
// is tried once or as often as the rings list it.
TEST_F(PathRegionsTest, TheDetourRingChoosesTheSameCellWithEachCellTriedOnce) {
  for (int x = 14; x <= 16; ++x)
    for (int y = 9; y <= 11; ++y)
      if (x != 15 || y != 10) terrain(x, y, kTerrainTreacherous);
  yUnit* tank = yUnit::CreateIt(kTank, 1, kValorne, 16 * 5, 16 * 10, 16 * 5, 16 * 10, 0);
  gPathRegionsOn = false;  // count the searches the ring itself asks for
  long tries[2];
  int chosen[2][3];
  for (int dedupe = 0; dedupe < 2; ++dedupe) {
    gAltGenDedupe = dedupe == 1;
    tank->MoveTargetX = 16 * 15;
    tank->MoveTargetY = 16 * 10;
    tank->MoveTargetXb = tank->MoveTargetYb = 0;
    tank->TimeDelays = 0;
    tank->MoveDistance = 10;
    const long before = fPathSearches();
    tank->AltGen();
    tries[dedupe] = fPathSearches() - before;
    chosen[dedupe][0] = tank->MoveTargetXb;
    chosen[dedupe][1] = tank->MoveTargetYb;
    chosen[dedupe][2] = tank->TimeDelays;
  }
  EXPECT_EQ(chosen[1][0], 16 * 13);
  EXPECT_EQ(chosen[1][1], 16 * 8);
  EXPECT_EQ(chosen[1][2], 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(chosen[0][k], chosen[1][k]);
  // Ring 0 four times, ring 1's eight cells (corners twice), ring 2's first cell.
  EXPECT_EQ(tries[0], 4 + 12 + 1);
  EXPECT_EQ(tries[1], 1 + 8 + 1);
}

// A mixed army of two sides on a generated map with two closed pockets,
// sent to random cells (many of them unreachable) with Move and Attack
// orders while walls go up and come down: every unit's movement, cycle by
// cycle, is the same with labels and the ring's dedupe as without them.
TEST_F(PathRegionsTest, AnArmyMovesExactlyAsWithoutLabels) {
  constexpr int kCycles = 2400;
  std::vector<std::vector<int>> trace[2];
  long searches[2] = {0, 0}, proved = 0;
  for (int labels = 0; labels < 2; ++labels) {
    fClearWorld();
    SetUp();
    gPathRegionsOn = gAltGenDedupe = labels == 1;
    gMapWidth = gMapHeight = 64;
    fResetOutsideCells(64, 64);
    fSeedRandom(31);
    fGenerateTerrain();
    fSetPathCosts();
    yPlayer* them = yPlayer::CreateIt(2, 0, kDraskar, 0, 0, 0, "Them");
    for (auto& column : them->rTileExplored)
      for (auto& cell : column) cell = 1;
    CurrentPlayer = me;
    for (const auto& [px, py] : {std::pair{20, 44}, std::pair{48, 20}})
      for (int x = px - 3; x <= px + 3; ++x)
        for (int y = py - 3; y <= py + 3; ++y) {
          const int ring = std::max(std::abs(x - px), std::abs(y - py));
          terrain(x, y, ring == 3 ? kTerrainTreacherous : kTerrainSand);
        }
    unsigned seed = 12345;  // the test's own choices: the game's generator is left alone
    auto next = [&seed](int n) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    const int kinds[] = {kTank, kTrike, kQuad, kInfantry, kTrooper, kSiegeTank};
    std::vector<yUnit*> army;
    for (int i = 0; i < 60; ++i) {
      const int owner = i % 3 == 0 ? 2 : 1;
      const int x = 1 + next(64), y = 1 + next(64);
      if (rPathCost[x][y] > 1) continue;
      if (yUnit* u = yUnit::CreateIt(kinds[i % 6], owner, owner == 1 ? kValorne : kDraskar, 16 * x, 16 * y, 16 * x,
                                     16 * y, 0))
        army.push_back(u);
    }
    std::vector<yUnit*> walls;
    const long before = fPathSearches(), provedBefore = fPathRegionStats().provedNone;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      if (cycle % 150 == 10)
        for (yUnit* u : army) {
          if (u->currentstrength <= 0 || next(3) == 0) continue;
          int tx = 1 + next(64), ty = 1 + next(64);
          if (next(4) == 0) {  // into a pocket
            tx = next(2) ? 20 + next(5) - 2 : 48 + next(5) - 2;
            ty = tx < 40 ? 44 + next(5) - 2 : 20 + next(5) - 2;
          }
          u->TakeOrder(next(2) ? kOrderMove : kOrderAttack, 16 * tx, 16 * ty, 0);
        }
      if (cycle % 200 == 50) {  // a wall goes up on open ground, an old one comes down
        const int x = 1 + next(64), y = 1 + next(64);
        if (rPathCost[x][y] <= 1 && rUnitClass[x][y] == 0)
          if (yUnit* w = yUnit::CreateIt(kWall, 1 + next(2), next(2) ? kValorne : kDraskar, 16 * x, 16 * y, 0, 0, 0))
            walls.push_back(w);
        if (walls.size() > 3) {
          walls.front()->Remove();
          walls.erase(walls.begin());
        }
      }
      for (yPlayer* p : {me, them}) {
        CurrentPlayer = p;
        p->Units();
      }
      ++gCycle;
      fCollectGarbage();
      std::vector<int> state;
      for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();) {
        state.push_back(u->ID);
        for (int v : movementState(*u)) state.push_back(v);
      }
      trace[labels].push_back(std::move(state));
    }
    searches[labels] = fPathSearches() - before;
    if (labels == 1) proved = fPathRegionStats().provedNone - provedBefore;
  }
  ASSERT_EQ(trace[0].size(), trace[1].size());
  for (std::size_t i = 0; i < trace[0].size(); ++i) ASSERT_EQ(trace[0][i], trace[1][i]) << "cycle " << i;
  EXPECT_GT(proved, 0);
  EXPECT_LT(searches[1], searches[0]);
}

}  // namespace
