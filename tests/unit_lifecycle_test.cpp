// Units on the grid: creation, cell occupancy and foot positions, building
// footprints written and cleared, list order, damage and kill counts,
// construction, removal, change of owner, the change record, and records
// from outside that must be refused.
#include <gtest/gtest.h>

#include "app/world_reset.h"
#include "net/net_pack.h"
#include "players/player.h"
#include "units/order.h"
#include "units/path_cells.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// Each test starts from a cleared world on a flat 32-cell map with a fixed random seed. It has
// three players: me is human and Valorne, them is the computer and Draskar, and ally is the
// computer and Valorne, sharing my house.
class UnitLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(32);
    fSeedRandom(1);
    gNetMode = 1;
    me = yPlayer::CreateIt(1, 1, kValorne, 10, 20, 30, "Me");
    them = yPlayer::CreateIt(2, 0, kDraskar, 0, 0, 0, "Them");
    ally = yPlayer::CreateIt(3, 0, kValorne, 0, 0, 0, "Ally");
  }
  void TearDown() override {
    fClearWorld();
    fCollectGarbage();
  }
  // Cell coordinates become world pixels at 16 per cell, used for both position and destination:
  // cell (5, 6) gives (80, 96).
  yUnit* create(int code, yPlayer* owner, int cx, int cy) {
    return yUnit::CreateIt(code, owner->ID, owner->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
  }
  yPlayer* me = nullptr;
  yPlayer* them = nullptr;
  yPlayer* ally = nullptr;
};

TEST_F(UnitLifecycleTest, GroundUnitTakesItsCellAndJoinsItsLists) {
  yUnit* tank = create(kTank, me, 5, 6);
  ASSERT_NE(tank, nullptr);
  // After the world is cleared, unit IDs start at 100001.
  EXPECT_EQ(tank->ID, 100001);
  EXPECT_EQ(tank->owner, 1);
  EXPECT_EQ(tank->name, "Tank");
  EXPECT_EQ(tank->currentstrength, tank->strength);
  // The grid arrays are indexed [x][y], so this is cell x 5, y 6.
  EXPECT_EQ(rUnitClass[5][6], kHeavyVehicle);
  EXPECT_EQ(rCellFaction[5][6], kValorne);
  EXPECT_EQ(rPathCost[5][6], kPathBlocked);  // a stationary vehicle blocks its cell
  EXPECT_EQ(rTileUnits[5][6].first(), tank);
  EXPECT_EQ(UnitList.count(), 1);
  EXPECT_EQ(GroundList.count(), 1);
  EXPECT_EQ(me->ListUnit.count(), 1);
  EXPECT_EQ(me->ListUnitGround.count(), 1);
  EXPECT_EQ(me->Index[kTank], 1);
  EXPECT_EQ(OrderList.count(), 1);  // its first order waits its short delay
  EXPECT_EQ(me->rTileExplored[5][6], 1);
  EXPECT_EQ(ally->rTileExplored[5][6], 1);  // a house shares what it sees
  EXPECT_EQ(them->rTileExplored[5][6], 0);

  // ClearCell undoes each mark that entering the cell made.
  tank->ClearCell(tank->XCell, tank->YCell);
  EXPECT_EQ(rUnitClass[5][6], 0);
  EXPECT_EQ(rCellFaction[5][6], kNoFaction);
  EXPECT_EQ(rPathCost[5][6], 0);
  EXPECT_TRUE(rTileUnits[5][6].empty());
}

TEST_F(UnitLifecycleTest, ThreeFootSoldiersFillACellAndAFourthKeepsItsPlace) {
  std::vector<yUnit*> soldiers;
  // Three soldiers sent to one cell take slots 1, 2 and 3 in creation order, and a full cell
  // blocks paths.
  for (int i = 0; i < 3; ++i) soldiers.push_back(create(kInfantry, me, 4, 4));
  EXPECT_EQ(soldiers[0]->CellPos, 1);
  EXPECT_EQ(soldiers[1]->CellPos, 2);
  EXPECT_EQ(soldiers[2]->CellPos, 3);
  EXPECT_EQ(rPathCost[4][4], kPathBlocked);
  yUnit* fourth = create(kInfantry, me, 7, 7);
  const int before = fourth->CellPos;
  // With no slot free, the fourth soldier keeps the slot it held before.
  fourth->EnterCell(16 * 4, 16 * 4);
  EXPECT_EQ(fourth->CellPos, before);
  // The last soldier out clears the cell; the first out does not.
  soldiers[0]->ClearCell(64, 64);
  EXPECT_EQ(rUnitClass[4][4], kFoot);
  // With two soldiers left, the cell is passable again at cost 11.
  EXPECT_EQ(rPathCost[4][4], 11);
  soldiers[1]->ClearCell(64, 64);
  soldiers[2]->ClearCell(64, 64);
  fourth->ClearCell(64, 64);
  EXPECT_EQ(rUnitClass[4][4], 0);
}

TEST_F(UnitLifecycleTest, BuildingFootprintsAreMarkedAndClearedOnRemoval) {
  struct Case { int code, columns, rows; };
  // Each footprint runs columns by rows from the top-left cell (10, 10).
  for (const Case& c :
       {Case{kRefinery, 3, 2}, Case{kStarport, 3, 3}, Case{kWindtrap, 2, 2}, Case{kGunTurret, 1, 1}}) {
    yUnit* b = create(c.code, me, 10, 10);
    ASSERT_NE(b, nullptr) << c.code;
    EXPECT_EQ(me->BIndex[c.code], 1);
    // A new building starts unbuilt, with its timer at the full build time.
    EXPECT_EQ(b->Buildtimer, b->Buildtime);
    for (int x = 10; x < 10 + c.columns; ++x)
      for (int y = 10; y < 10 + c.rows; ++y) {
        EXPECT_EQ(rBuildingID[x][y], b->ID) << c.code;
        EXPECT_EQ(rBuildingCode[x][y], c.code + kBuildingCellCodeOffset) << c.code;
        EXPECT_EQ(rCellFaction[x][y], kValorne) << c.code;
        EXPECT_TRUE(rPathCost[x][y] == kPathBlocked || rPathCost[x][y] == 15) << c.code;
      }
    // The cell just right of the footprint stays free.
    EXPECT_EQ(rBuildingID[10 + c.columns][10], 0);
    // Each class makes its own extra marks, and every case is made to sum to 2. The refinery has
    // docks in column 12, the starport has pads at (10,11) and (11,12), and the turret's single
    // wall mark is doubled. The windtrap makes none, so it is given 2 directly.
    const int marks = c.code == kRefinery    ? rEnterable[12][10] + rEnterable[12][11]  // docks
                      : c.code == kStarport  ? rEnterable[10][11] + rEnterable[11][12]  // pads
                      : c.code == kGunTurret ? 2 * rWall[10][10]                        // turrets join walls
                                             : 2;
    EXPECT_EQ(marks, 2) << c.code;
    b->Remove();
    EXPECT_EQ(me->BIndex[c.code], 0) << "a site destroyed counts off BIndex";
    EXPECT_EQ(me->Index[c.code], 0);
    for (int x = 10; x < 10 + c.columns; ++x)
      for (int y = 10; y < 10 + c.rows; ++y) {
        EXPECT_EQ(rBuildingID[x][y], 0);
        EXPECT_EQ(rBuildingCode[x][y], 0);
        EXPECT_EQ(rEnterable[x][y], 0);
        EXPECT_EQ(rCellFaction[x][y], kNoFaction);
        EXPECT_EQ(rPathCost[x][y], 0);
      }
    EXPECT_EQ(rWall[10][10], 0);
  }
}

// Harvesters are put at the front of the ground list, so the later harvester comes first, while
// tanks keep their creation order.
TEST_F(UnitLifecycleTest, HarvestersGoFirstInTheGroundList) {
  yUnit* tank1 = create(kTank, me, 1, 1);
  yUnit* tank2 = create(kTank, me, 2, 1);
  yUnit* harvester1 = create(kHarvester, me, 3, 1);
  yUnit* harvester2 = create(kHarvester, me, 4, 1);
  std::vector<yUnit*> order;
  for (ListWalk<yUnit> walk(GroundList); yUnit* u = walk.next();) order.push_back(u);
  EXPECT_EQ(order, (std::vector<yUnit*>{harvester2, harvester1, tank1, tank2}));
  EXPECT_EQ(me->ListUnitHarvester.count(), 2);
}

TEST_F(UnitLifecycleTest, KillsAreCountedByEveryOtherPlayer) {
  yUnit* tank = create(kTank, me, 5, 5);
  // A negative amount damages: this leaves one point, so the unit still lives and nothing is
  // counted.
  tank->Hit(-tank->strength + 1);
  EXPECT_EQ(me->UnitsLost, 0);
  tank->Hit(-5);
  EXPECT_EQ(me->UnitsLost, 1);
  EXPECT_EQ(them->Destroyed, 1);
  EXPECT_EQ(ally->Destroyed, 1);  // allies count the kill too
  tank->Hit(-5);                   // already dead: nothing more
  EXPECT_EQ(them->Destroyed, 1);
  // A large positive amount does not bring a dead unit back above zero.
  tank->Hit(1000000);
  EXPECT_LE(tank->currentstrength, 0);
}

TEST_F(UnitLifecycleTest, RemovingTwiceChangesNothingMore) {
  yUnit* tank = create(kTank, me, 5, 5);
  // The reference keeps the object alive, so the second Remove acts on a valid unit.
  Ref<yUnit> keep(tank);
  tank->SelectMe();
  // The count is set by hand so the decrement made by Remove can be checked.
  gSelCount = 1;
  tank->Remove();
  EXPECT_EQ(me->Index[kTank], 0);
  EXPECT_EQ(gSelCount, 0);
  EXPECT_TRUE(UnitList.empty());
  EXPECT_EQ(rUnitClass[5][5], 0);
  // A second Remove must not decrement the counts again.
  tank->Remove();
  EXPECT_EQ(me->Index[kTank], 0);
  EXPECT_EQ(gSelCount, 0);
}

TEST_F(UnitLifecycleTest, ConstructionNeedsCreditsAndCompletes) {
  yUnit* silo = create(kSilo, me, 8, 8);
  me->Spice = 0;
  me->TIndex[kConstructionYard] = 1000;
  // Without spice, two hundred cycles leave the silo exactly where it started.
  for (gCycle = 0; gCycle < 200; ++gCycle) silo->Tabulate();
  EXPECT_EQ(silo->Buildtimer, silo->Buildtime);  // no credits: no progress, nothing paid
  EXPECT_EQ(silo->currentstrength, 100);
  EXPECT_EQ(me->Spice, 0);
  yUnit* windtrap = create(kWindtrap, me, 14, 8);
  me->Spice = 100000;
  me->TIndex[kConstructionYard] = 1000;
  // Every remaining step charges BuildCost, so the total spend is steps times BuildCost.
  const int steps = windtrap->Buildtimer;
  // The 10000-cycle cap ends the loop if construction stalls.
  for (gCycle = 0; windtrap->Buildtimer > 0 && gCycle < 10000; ++gCycle) windtrap->Tabulate();
  EXPECT_EQ(windtrap->Buildtimer, 0);
  EXPECT_EQ(me->Index[kWindtrap], 1);
  // A finished building moves from BIndex to Index, and its top-left cell is marked built.
  EXPECT_EQ(me->BIndex[kWindtrap], 0);
  EXPECT_EQ(rBuilt[14][8], 1);
  EXPECT_FLOAT_EQ(me->Spice, 100000.0f - static_cast<float>(steps * windtrap->BuildCost));
  EXPECT_FLOAT_EQ(me->SpentOn[kWindtrap], static_cast<float>(steps * windtrap->BuildCost));
  // gCycle is global, so it is reset for the tests that follow.
  gCycle = 0;
}

TEST_F(UnitLifecycleTest, BuildingsDecayAsAFractionOfStrength) {
  yUnit* windtrap = create(kWindtrap, me, 14, 8);
  windtrap->Buildtimer = 0;
  windtrap->currentstrength = windtrap->strength;
  gCycle = 60;
  windtrap->Decay();
  // 20000 strength, rate 200: 40 points a period; as whole numbers it would be 0.
  EXPECT_EQ(windtrap->currentstrength, windtrap->strength - 40);
  // A building already at a quarter of its strength is left alone.
  windtrap->currentstrength = windtrap->strength / 4;
  windtrap->Decay();
  EXPECT_EQ(windtrap->currentstrength, windtrap->strength / 4);  // never below a quarter
  gCycle = 0;
}

TEST_F(UnitLifecycleTest, ConvertMovesListsAndSelection) {
  yUnit* tank = create(kTank, me, 5, 5);
  tank->SelectMe();
  gSelCount = 1;
  // Converting moves the unit between the owners' lists, drops it from the selection and repaints
  // its cell's faction.
  tank->Convert(2);
  EXPECT_EQ(tank->owner, 2);
  EXPECT_EQ(tank->faction, kDraskar);
  EXPECT_EQ(gSelCount, 0);
  EXPECT_TRUE(SelectedList.empty());
  EXPECT_TRUE(me->ListUnit.empty());
  EXPECT_EQ(them->ListUnit.first(), tank);
  EXPECT_EQ(rCellFaction[5][5], kDraskar);
  tank->Convert(99);  // no such player: nothing happens
  EXPECT_EQ(tank->owner, 2);
}

TEST_F(UnitLifecycleTest, ChangeRecordCarriesOnlyWhatChanged) {
  yUnit* tank = create(kTank, me, 5, 5);
  // The first record carries every field and sets the baseline for later comparisons.
  tank->ChangeRecord();  // everything sent once
  EXPECT_EQ(tank->ChangeRecord(), "");
  tank->currentstrength -= 100;
  std::string record = tank->ChangeRecord();
  // Each change is a field tag and then its value, read from the front; tag 3 carries current
  // strength, and reading both leaves the record empty.
  EXPECT_EQ(TNetPack::XInt(record), 3);
  EXPECT_EQ(TNetPack::XInt(record), tank->currentstrength);
  EXPECT_EQ(record, "");
  EXPECT_EQ(tank->ChangeRecord(), "");
  // Starting to roll sends tag 13 with the intention and start point, then clears the flag.
  tank->StartedRolling = 1;
  tank->XFrom = 80;
  std::string rolling = tank->ChangeRecord();
  EXPECT_EQ(TNetPack::XInt(rolling), 13);
  EXPECT_EQ(TNetPack::XInt(rolling), tank->Intention);
  EXPECT_EQ(TNetPack::XInt(rolling), 80);
  EXPECT_EQ(tank->StartedRolling, 0);
}

// A walking soldier's count moves every cycle, its picture every twelfth:
// the count goes out only with a new picture, and a client holding the
// last count sent shows the host's picture on every cycle.
TEST_F(UnitLifecycleTest, ChangeRecordSendsASoldiersWalkWhenItsPictureChanges) {
  yUnit* soldier = create(kInfantry, me, 5, 5);
  ASSERT_TRUE(soldier->isFoot());
  soldier->ChangeRecord();
  // clientFrame follows only the frames that arrive in records, as a client would.
  int clientFrame = soldier->Frame, sent = 0;
  for (int cycle = 0; cycle < 4 * yUnit::kCyclesPerWalkStep; ++cycle) {
    ++soldier->Frame;
    std::string record = soldier->ChangeRecord();
    if (!record.empty()) {
      ++sent;
      EXPECT_EQ(TNetPack::XInt(record), 6);
      // The received frame is adopted as the client's count.
      clientFrame = TNetPack::XInt(record);
      EXPECT_EQ(record, "");
    }
    const int hostFrame = soldier->Frame, hostPicture = soldier->WalkPicture();
    // The unit is shown briefly with the client's frame to compare pictures, then restored.
    soldier->Frame = clientFrame;
    EXPECT_EQ(soldier->WalkPicture(), hostPicture) << "cycle " << cycle;
    soldier->Frame = hostFrame;
  }
  // Four picture changes over four walk steps give exactly four records.
  EXPECT_EQ(sent, 4);
}

TEST_F(UnitLifecycleTest, HostQueuesCreationsAndChanges) {
  // In host mode, creation appends the new unit to the outgoing creations.
  gNetHost = 1;
  yUnit* tank = create(kTank, me, 5, 5);
  std::string creations = gOutUnitCreations;
  // The ID leads, and the four 80s are the position and destination in pixels for cell 5.
  for (int expected : {tank->ID, 29, 1, 0, 80, 80, 80, 80}) EXPECT_EQ(TNetPack::XInt(creations), expected);
  // Catalog appends the ID, 1 and a non-empty string to the outgoing states.
  tank->Catalog();
  std::string states = gOutUnitStates;
  EXPECT_EQ(TNetPack::XInt(states), tank->ID);
  EXPECT_EQ(TNetPack::XInt(states), 1);
  EXPECT_FALSE(TNetPack::XString(states).empty());
  // The host flag and both outgoing buffers are global, so they are cleared.
  gNetHost = 0;
  gOutUnitCreations.clear();
  gOutUnitStates.clear();
}

TEST_F(UnitLifecycleTest, RecordsFromOutsideAreCheckedBeforeUse) {
  struct Case { int code, owner, faction, x, y; };
  // Each case fails one check: the class code, the player, the faction, the position, or a
  // starport footprint that would run past cell 32. Cell 0 and cell 200 both lie off the map.
  const Case bad[] = {
      {-1, 1, 0, 80, 80}, {kConcreteSlab, 1, 0, 80, 80}, {45, 1, 0, 80, 80}, {kArmedHarvester + 1, 1, 0, 80, 80},
      {999999, 1, 0, 80, 80},
      {kTank, 9, 0, 80, 80},  // no such player
      {kTank, 1, kMercenaries + 1, 80, 80}, {kTank, 1, -3, 80, 80},
      {kTank, 1, 0, -16, 80}, {kTank, 1, 0, 80, 16 * 200}, {kTank, 1, 0, 0, 80},  // off the map
      {kStarport, 1, 0, 16 * 31, 16 * 31},                                          // footprint over the edge
  };
  for (const Case& c : bad)
    EXPECT_EQ(yUnit::CreateIt(c.code, c.owner, c.faction, c.x, c.y, 0, 0, 0), nullptr) << c.code << " " << c.owner;
  // No refused record may leave a unit behind.
  EXPECT_TRUE(UnitList.empty());
}

TEST_F(UnitLifecycleTest, DefeatWhenOnlyWallsAndTurretsRemain) {
  gCycle = 100;
  create(kWall, me, 3, 3);
  create(kGunTurret, me, 4, 3);
  create(kTank, them, 10, 10);
  me->Tabulate();
  them->Tabulate();
  EXPECT_EQ(me->Lost, 1);
  EXPECT_EQ(them->Lost, 0);
  gCycle = 0;
}

TEST_F(UnitLifecycleTest, LastSideStandingWins) {
  gCycle = 100;
  // With me already lost and the ally an observer, them is the last side, and Lost 2 marks the
  // win.
  ally->Faction = kNoHouse;  // an observer neither wins nor loses
  create(kTank, them, 10, 10);
  me->Lost = 1;
  them->Tabulate();
  EXPECT_EQ(them->Lost, 2);
  EXPECT_EQ(me->Lost, 1);
  gCycle = 0;
}

TEST_F(UnitLifecycleTest, FreeCellSearchSkipsOccupiedCells) {
  CurrentPlayer = me;
  create(kTank, me, 16, 16);
  // The search succeeds and returns a cell within one cell of (16, 16), other than the tank's. The
  // pair is folded into one number for comparison, so cell (17, 16) gives 17016.
  ASSERT_EQ(fScatter(16, 16, 0, kHeavyVehicle, 0, 0), 1);
  EXPECT_NE(gScatterX / 16 * 1000 + gScatterY / 16, 16 * 1000 + 16);
  EXPECT_LE(std::abs(gScatterX / 16 - 16), 1);
  // Blocking every explored cell leaves nowhere to go, and the search must end rather than loop.
  for (int x = 1; x <= 32; ++x)
    for (int y = 1; y <= 32; ++y) {
      me->rTileExplored[x][y] = 1;
      rPathCost[x][y] = kPathBlocked;
    }
  EXPECT_EQ(fScatter(16, 16, 0, kHeavyVehicle, 0, 0), 0);  // a full map: no cell, and no endless search
}

}  // namespace
