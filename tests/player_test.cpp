// Player slots and set-up: house colours, starting positions and forces,
// exploration, computer handicaps, observers, the income trickle, victory.
#include <gtest/gtest.h>

#include "app/world_reset.h"
#include "players/player.h"
#include "players/victory.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// Every test starts from a cleared world on a flat 64-cell map with seed 4, 1500 starting credits,
// starting units on and tech level 8. TearDown clears the world again and puts gStartUnits back to
// 1, because several tests set it to 0.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(64);
    fSeedRandom(4);
    gNetMode = 1;
    gStartCredits = 1500;
    gStartUnits = 1;
    gTechLevel = 8;
  }
  void TearDown() override {
    fClearWorld();
    gStartUnits = 1;
  }
  int unitsOf(const yPlayer& p, int code) {
    int n = 0;
    // Each unit whose Index matches adds the bool 1, so n is the count of that code. The
    // const_cast is there because the walk is built from the player's list, not from a const view.
    for (ListWalk<yUnit> walk(const_cast<yPlayer&>(p).ListUnit); yUnit* u = walk.next();) n += u->Index == code;
    return n;
  }
};

TEST_F(PlayerTest, ComputerSidesWearTheirHouseColours) {
  // The three colour values passed are 1, 2, 3, yet each computer side below ends with its house's
  // colour. Only the human created last keeps what it was given.
  yPlayer* v = yPlayer::CreateIt(2, 0, kValorne, 1, 2, 3, "V");
  yPlayer* d = yPlayer::CreateIt(3, 0, kDraskar, 1, 2, 3, "D");
  yPlayer* q = yPlayer::CreateIt(4, 0, kQirell, 1, 2, 3, "Q");
  yPlayer* none = yPlayer::CreateIt(5, 0, kNoHouse, 1, 2, 3, "-");
  yPlayer* mercs = yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
  yPlayer* human = yPlayer::CreateIt(1, 1, kValorne, 1, 2, 3, "Me");
  EXPECT_EQ(v->Blue, 200);
  EXPECT_LE(v->Red, 148);
  EXPECT_EQ(d->Red, 200);
  EXPECT_EQ(q->Green, 200);
  // 765 is 3 × 255, so a computer side with no house ends pure white.
  EXPECT_EQ(none->Red + none->Green + none->Blue, 765);
  EXPECT_EQ(mercs->Red, 128);
  EXPECT_EQ(human->Red, 1);  // a human keeps the chosen colour
  // The human, created last, becomes the local player and CurrentPlayer, and all six sides are in
  // PlayerList.
  EXPECT_EQ(LocalPlayerID, 1);
  EXPECT_EQ(CurrentPlayer, human);
  EXPECT_EQ(PlayerList.count(), 6);
}

// A skirmish creates the local player from the settings' colour, black until
// the player picks one: every house then plays in its pure lobby colour.
TEST_F(PlayerTest, BlackHumanPlaysInThePureHouseColour) {
  struct Case { int human, faction, red, green, blue; };
  // Both human values, 1 and -1, are checked with the all-black colour 0, 0, 0.
  const Case cases[] = {
      {1, kValorne, 0, 0, 255},  {1, kDraskar, 255, 0, 0},   {1, kQirell, 0, 255, 0},
      {1, kNoHouse, 255, 255, 255}, {-1, kDraskar, 255, 0, 0}, {-1, kQirell, 0, 255, 0},
  };
  for (const Case& c : cases) {
    fClearWorld();
    yPlayer* p = yPlayer::CreateIt(1, c.human, c.faction, 0, 0, 0, "Me");
    EXPECT_EQ(p->Red, c.red) << c.human << " " << c.faction;
    EXPECT_EQ(p->Green, c.green) << c.human << " " << c.faction;
    EXPECT_EQ(p->Blue, c.blue) << c.human << " " << c.faction;
  }
  fClearWorld();
  // Blue 1 is not black, so the colour is kept as given and its sum stays 1.
  yPlayer* dark = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 1, "Me");
  EXPECT_EQ(dark->Red + dark->Green + dark->Blue, 1) << "only black itself is replaced";
}

TEST_F(PlayerTest, EachHouseStartsAtItsEntryWithItsForces) {
  struct Case { int faction, entryX, entryY; };
  // Entry cells on the 64-cell map. MCVX and MCVY are pixels, so each entry is multiplied by 16.
  for (const Case& c : {Case{kValorne, 32, 63}, Case{kDraskar, 63, 8}, Case{kQirell, 1, 8}}) {
    fClearWorld();
    yPlayer* p = yPlayer::CreateIt(1, 1, c.faction, 0, 0, 0, "Me");
    p->Init();
    EXPECT_EQ(p->Initialized, 1);
    EXPECT_FLOAT_EQ(p->Spice, 1500);
    EXPECT_EQ(p->MCVX, 16 * c.entryX) << c.faction;
    EXPECT_EQ(p->MCVY, 16 * c.entryY) << c.faction;
    EXPECT_EQ(p->RetreatX, p->MCVX);
    EXPECT_EQ(unitsOf(*p, kMCV), 1);
    EXPECT_EQ(unitsOf(*p, kInfantry), 3);
    // The three vehicles may be any mix of tanks, quads and flak trikes.
    EXPECT_EQ(unitsOf(*p, kTank) + unitsOf(*p, kQuad) + unitsOf(*p, kFlakTrike), 3);
    EXPECT_EQ(p->rTileExplored[c.entryX][c.entryY], 1);
    EXPECT_EQ(p->rTileExplored[32][32], 0);  // the middle of the map is still unknown
  }
  // This is checked after the loop, and the last case is the human Qirell.
  EXPECT_EQ(gDetectPSM, 1);  // a human Qirell senses pre-spice masses
}

TEST_F(PlayerTest, TwoSidesOfOneHouseGetSeparateCells) {
  // With gStartUnits at 0 no forces are made, so only the chosen start cells are compared.
  gStartUnits = 0;
  yPlayer* a = yPlayer::CreateIt(1, 1, kDraskar, 0, 0, 0, "A");
  yPlayer* b = yPlayer::CreateIt(2, -1, kDraskar, 0, 0, 0, "B");
  a->Init();
  b->Init();
  EXPECT_FALSE(a->MCVX == b->MCVX && a->MCVY == b->MCVY);
  // The two cells differ by at most 32 pixels in x plus y together, that is two cells.
  EXPECT_LE(std::abs(a->MCVX - b->MCVX) + std::abs(a->MCVY - b->MCVY), 32);
}

TEST_F(PlayerTest, ComputerHandicapByDifficulty) {
  gStartUnits = 0;
  for (int difficulty : {1, 2, 3}) {
    fClearWorld();
    yPlayer* p = yPlayer::CreateIt(2, 0, kValorne, 0, 0, 0, "C");
    p->Difficulty = difficulty;
    p->Init();
    // Difficulty 1 keeps the 1500 start; difficulties 2 and 3 double it to 3000.
    EXPECT_FLOAT_EQ(p->Spice, difficulty > 1 ? 3000.0f : 1500.0f) << difficulty;
    EXPECT_EQ(p->DefaultOrder, kOrderAttack);
    EXPECT_EQ(p->rTileExplored[32][32], 1);  // computers know the whole map
    // Upgrades is indexed by code minus 70. Code 71 is always granted, 86 from difficulty 2 and 90
    // only at difficulty 3.
    EXPECT_EQ(p->Upgrades[71 - 70], 1);
    EXPECT_EQ(p->Upgrades[86 - 70], difficulty > 1 ? 1 : 0) << difficulty;
    EXPECT_EQ(p->Upgrades[90 - 70], difficulty > 2 ? 1 : 0) << difficulty;
    EXPECT_EQ(p->Upgrades[83 - 70], 2);  // barred for the house: left as it is
  }
}

// A human with no house is an observer. It gets radar and the whole map explored, border cell 65
// included, and it sets rRevealed, but it gets no units. Tabulate then never marks it lost, though
// it owns nothing.
TEST_F(PlayerTest, ObserverSeesEverythingAndNeverLoses) {
  yPlayer* watcher = yPlayer::CreateIt(1, 1, kNoHouse, 0, 0, 0, "Eye");
  watcher->Init();
  EXPECT_EQ(watcher->Radar, 1);
  EXPECT_EQ(watcher->rTileExplored[65][65], 1);
  EXPECT_EQ(rRevealed[3][3], 1);
  EXPECT_TRUE(watcher->ListUnit.empty());
  // gCycle is global, so it is reset at the end for the tests that follow.
  gCycle = 100;
  watcher->Tabulate();
  EXPECT_EQ(watcher->Lost, 0);
  gCycle = 0;
}

TEST_F(PlayerTest, IncomeTrickleEveryHundredAndFiftyCyclesByID) {
  yPlayer* mercs = yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 0, 0, 0, "Mercs");
  // 300 cycles hold two trickles of 5 credits. For this player ID they fall at cycles 7 and 157.
  for (gCycle = 0; gCycle < 300; ++gCycle) mercs->Tabulate();
  EXPECT_FLOAT_EQ(mercs->Spice, 10);  // cycles 7 and 157
  gCycle = 0;
}

TEST_F(PlayerTest, SpiceRaceNeedsMoreThanTenThousand) {
  // Victory mode 1 is the spice race. Each side owns a tank, so neither can lose for having no
  // units.
  gVictoryMode = 1;
  yPlayer* p = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 0, "Rich");
  yUnit::CreateIt(kTank, 1, kValorne, 160, 160, 160, 160, 0);
  yPlayer* other = yPlayer::CreateIt(2, 0, kDraskar, 0, 0, 0, "Other");
  yUnit::CreateIt(kTank, 2, kDraskar, 320, 320, 320, 320, 0);
  gCycle = 151;  // away from the trickle
  p->Spice = 10000;
  p->Tabulate();
  // Exactly 10000 credits is not enough to win.
  EXPECT_EQ(p->Lost, 0);
  p->Spice = 10000.5f;
  p->Tabulate();
  // Past 10000 the rich side wins: its Lost becomes 2 and the other side's becomes 1.
  EXPECT_EQ(p->Lost, 2);
  EXPECT_EQ(other->Lost, 1);
  gVictoryMode = 0;
  gCycle = 0;
}

}  // namespace
