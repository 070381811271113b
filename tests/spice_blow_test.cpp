// Pre-spice masses on a small sand map: where they may lie, how they ripen
// while worms sleep, the spice disc a blow leaves by its size, what a blow
// destroys, two masses on one cell, and a blow on a network client.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/world_reset.h"
#include "net/net_pack.h"
#include "players/player.h"
#include "units/effects.h"
#include "units/order.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/camera_jumps.h"
#include "world/cell_changes.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/map_generator.h"
#include "world/notices.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

class SpiceBlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(32);
    fSeedRandom(9);
    gNetMode = 1;
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
  }
  void TearDown() override {
    gNetMode = 1;
    gNetHost = 0;
    fClearWorld();
    fCollectGarbage();
  }
  // A mass placed by hand on cell (cx, cy).
  yPSM* massAt(int cx, int cy, int ttl) {
    Ref<yPSM> m = fNew<yPSM>();
    m->X = 16 * cx;
    m->Y = 16 * cy;
    m->TTL = ttl;
    m->Sprite = 1;
    PSMList.addLast(m.get(), m->link);
    rBloom[cx][cy] = 1;
    return m.get();
  }
  yUnit* tankAt(int cx, int cy) {
    yUnit* u = yUnit::CreateIt(kTank, me->ID, me->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    OrderList.clear();
    return u;
  }
  static int spiceCells() {
    int n = 0;
    for (int x = 1; x <= gMapWidth; ++x)
      for (int y = 1; y <= gMapHeight; ++y) n += rSpice[x][y] > 0;
    return n;
  }
  yPlayer* me = nullptr;
};

TEST_F(SpiceBlowTest, NewMassesLieOnlyOnOpenSandWithoutSpice) {
  // One sand cell without spice among rock, dunes, crag, sinkholes and spice.
  const std::uint8_t others[] = {kTerrainRock, kTerrainDunes, kTerrainCrag, kTerrainTreacherous};
  for (int x = 1; x <= 32; ++x)
    for (int y = 1; y <= 32; ++y) rTerrain[x][y] = others[(x + y) % 4];
  rTerrain[7][7] = rTerrain[8][8] = kTerrainSand;
  ySpice::CreateIt(16 * 8, 16 * 8, 300);
  int placed = 0;
  for (int i = 0; i < 20; ++i) {
    if (yPSM* m = yPSM::CreateIt()) {
      ++placed;
      EXPECT_EQ(m->X, 16 * 7);
      EXPECT_EQ(m->Y, 16 * 7);
      EXPECT_TRUE(m->Sprite == 1 || m->Sprite == 2);
      EXPECT_GE(m->TTL, 10800);
      EXPECT_LE(m->TTL, 21600);
    }
  }
  EXPECT_GT(placed, 0);
  EXPECT_EQ(PSMList.count(), placed);  // masses share the one cell
  EXPECT_EQ(rBloom[7][7], 1);
  EXPECT_EQ(rBloom[8][8], 0);
}

TEST_F(SpiceBlowTest, NoMassWhenNoCellWillDo) {
  for (int x = 1; x <= 32; ++x)
    for (int y = 1; y <= 32; ++y) rTerrain[x][y] = kTerrainRock;
  EXPECT_EQ(yPSM::CreateIt(), nullptr);  // the search gives up; the game goes on
  fSpawnSpiceBlow();
  EXPECT_TRUE(PSMList.empty());
}

TEST_F(SpiceBlowTest, MassesRipenOnlyWhileWormsSleep) {
  yPSM* m = massAt(10, 10, 100);
  Ref<yPSM> keep(m);
  gWormTimer = 60;
  for (int i = 0; i < 200; ++i) m->Calc();
  EXPECT_EQ(m->TTL, 100);
  EXPECT_TRUE(m->link.linked());
  gWormTimer = 0;
  for (int i = 0; i < 49; ++i) m->Calc();
  EXPECT_EQ(m->TTL, 2);  // two sixtieths a cycle
  EXPECT_TRUE(m->link.linked());
  m->Calc();
  EXPECT_FALSE(m->link.linked());
  EXPECT_GT(rSpice[10][10], 0);
}

TEST_F(SpiceBlowTest, ASetOffMassBlowsEvenWithWormsAbout) {
  yPSM* m = massAt(10, 10, 5000);
  Ref<yPSM> keep(m);
  gWormTimer = 60;
  yUnit* tank = tankAt(10, 9);
  tank->EnterCell(16 * 10, 16 * 10);  // driving onto the mass sets it off
  EXPECT_EQ(m->TTL, 0);
  m->Calc();
  EXPECT_FALSE(m->link.linked());
}

TEST_F(SpiceBlowTest, BlowDiscBySize) {
  struct Case {
    int r, cells;
  };
  for (Case c : {Case{3, 25}, Case{4, 45}, Case{5, 69}, Case{6, 109}}) {
    SCOPED_TRACE(c.r);
    fMakeFlatMap(32);
    fSpiceBlowDisc(16, 16, c.r);
    EXPECT_EQ(spiceCells(), c.cells);
    for (int x = 1; x <= 32; ++x)
      for (int y = 1; y <= 32; ++y) {
        if (x == 16 && y == 16) continue;
        const bool inside = fDistance(16, 16, x, y) < c.r;
        EXPECT_EQ(rSpice[x][y] > 0, inside) << x << "," << y;
        if (inside) {
          EXPECT_GE(rSpice[x][y], SpiceLow);
          EXPECT_LE(rSpice[x][y], SpiceMid);
        }
      }
    EXPECT_GE(rSpice[16][16], SpiceHeavy);
    EXPECT_LE(rSpice[16][16], SpiceHeavyMax);
    EXPECT_EQ(SpiceList.count(), c.cells);
  }
}

TEST_F(SpiceBlowTest, BlowDiscSparesHardGroundAndStopsAtTheEdge) {
  rTerrain[17][16] = kTerrainDunes;
  rTerrain[15][16] = kTerrainRock;
  rTerrain[16][17] = kTerrainCrag;
  ySpice::CreateIt(16 * 16, 16 * 15, 690);  // old spice in the disc is replaced
  fSpiceBlowDisc(16, 16, 3);
  EXPECT_EQ(rSpice[17][16], 0);
  EXPECT_EQ(rSpice[15][16], 0);
  EXPECT_EQ(rSpice[16][17], 0);
  EXPECT_LE(rSpice[16][15], SpiceMid);
  EXPECT_EQ(spiceCells(), 22);
  fMakeFlatMap(32);
  fSpiceBlowDisc(1, 1, 6);  // a corner keeps only its quarter of the disc
  int quarter = 0;
  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 6; ++y) quarter += fDistance(1, 1, x, y) < 6;
  EXPECT_EQ(spiceCells(), quarter);
}

TEST_F(SpiceBlowTest, BlowDestroysWhatStandsOnAndAroundTheMass) {
  yPSM* m = massAt(10, 10, 0);
  Ref<yPSM> keep(m);
  yUnit* onIt = tankAt(10, 10);
  yUnit* diagonal = tankAt(11, 11);
  yUnit* twoAway = tankAt(12, 10);
  m->Calc();
  EXPECT_EQ(onIt->currentstrength, -10000);
  EXPECT_EQ(diagonal->currentstrength, -10000);
  EXPECT_EQ(twoAway->currentstrength, twoAway->strength);
  EXPECT_EQ(rBloom[10][10], 0);
  EXPECT_GE(rSpice[10][10], SpiceHeavy);
  EXPECT_EQ(gNoticeLines[0], "Spice Blow encountered at [10,10].");
  ASSERT_FALSE(JumpList.empty());
  EXPECT_EQ(JumpList.first()->X, 160);
  EXPECT_FALSE(SpriteAirList.empty());  // the burst of sand
}

// Two masses may share a cell: the first blow must not unmark the cell
// while the second still lies there.
TEST_F(SpiceBlowTest, TheCellStaysMarkedWhileAnotherMassLiesThere) {
  Ref<yPSM> first(massAt(10, 10, 0));
  Ref<yPSM> second(massAt(10, 10, 5000));
  first->Calc();
  EXPECT_FALSE(first->link.linked());
  EXPECT_EQ(rBloom[10][10], 1);
  second->Blow();
  EXPECT_EQ(rBloom[10][10], 0);
}

TEST_F(SpiceBlowTest, OnAClientABlowOnlyShows) {
  yPSM* m = massAt(10, 10, 0);
  Ref<yPSM> keep(m);
  yUnit* onIt = tankAt(10, 10);
  gNetMode = 0;
  m->Calc();
  EXPECT_FALSE(m->link.linked());
  EXPECT_EQ(spiceCells(), 0);
  EXPECT_EQ(onIt->currentstrength, onIt->strength);
  EXPECT_EQ(gNoticeLines[0], "Spice Blow encountered at [10,10].");
  EXPECT_FALSE(SpriteAirList.empty());
}

// A host tells its clients of each mass made and blown and of each cell
// the blow changed.
TEST_F(SpiceBlowTest, AHostRecordsMassesAndCellsForItsClients) {
  gNetHost = 1;
  for (int x = 1; x <= 32; ++x)
    for (int y = 1; y <= 32; ++y) rTerrain[x][y] = x == 5 && y == 6 ? kTerrainSand : kTerrainRock;
  yPSM* m = nullptr;
  while (!m) m = yPSM::CreateIt();
  std::string made = gOutNewMasses;
  EXPECT_EQ(TNetPack::XInt(made), 80);
  EXPECT_EQ(TNetPack::XInt(made), 96);
  EXPECT_EQ(TNetPack::XInt(made), m->Sprite);
  EXPECT_EQ(TNetPack::XInt(made), m->TTL);
  m->Blow();
  gNetHost = 0;
  std::string blown = gOutBlownMasses, cells = gOutCells;
  EXPECT_EQ(TNetPack::XInt(blown), 80);
  EXPECT_EQ(TNetPack::XInt(blown), 96);
  // Only the one sand cell changed, told twice: normal spice, then heavy.
  for (int told = 0; told < 2; ++told) {
    EXPECT_EQ(TNetPack::XInt(cells), 5);
    EXPECT_EQ(TNetPack::XInt(cells), 6);
    EXPECT_EQ(TNetPack::XInt(cells), kTerrainSand);
    EXPECT_EQ(TNetPack::XInt(cells), rTile[5][6]);
    const int spice = TNetPack::XInt(cells);
    EXPECT_EQ(spice > SpiceMid, told == 1) << spice;
    EXPECT_EQ(TNetPack::XInt(cells), 0);
    EXPECT_EQ(TNetPack::XInt(cells), 0);
  }
  EXPECT_TRUE(cells.empty());
}

}  // namespace
