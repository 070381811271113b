// The power balance: the price of distance from a windtrap, what damaged
// windtraps make, and which consumers and weapons are switched off in a
// shortage.
#include "economy_fixture.h"

namespace {

class PowerTest : public EconomyTest {
 protected:
  int mapSize() const override { return 128; }
  // A consumer of the given nominal demand.
  yUnit* consumer(int code, int cx, int cy, int demand) {
    yUnit* b = finished(code, me, cx, cy);
    b->PowerMade = -demand;
    return b;
  }
};

TEST_F(PowerTest, DemandGrowsWithTheDistanceToTheNearestWindtrap) {
  struct Case {
    const char* what;
    int dx, dy;  // cells from the windtrap
    int expected;
  };
  const Case cases[] = {
      {"64 pixels: nominal", 4, 0, 100},
      {"80 pixels", 0, 5, 103},          // (1 + 16 / 1500)^3
      {"1564 pixels: eight times", 94, 27, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fClearWorld();
    SetUp();
    finished(kWindtrap, me, 2, 2);
    yUnit* b = consumer(kOutpost, 2 + c.dx, 2 + c.dy, 100);
    me->Power();
    EXPECT_EQ(b->PowerDrain, c.expected);
    EXPECT_EQ(me->PowerDrain, c.expected);
  }
}

TEST_F(PowerTest, TheNearestWindtrapSetsThePrice) {
  finished(kWindtrap, me, 2, 2);
  finished(kWindtrap, me, 100, 90);
  yUnit* b = consumer(kOutpost, 96, 90, 100);  // 64 pixels from the second
  me->Power();
  EXPECT_EQ(b->PowerDrain, 100);
}

TEST_F(PowerTest, WithoutACompletedWindtrapTheNominalDemandIsCharged) {
  yUnit* site = finished(kWindtrap, me, 2, 2);
  site->Buildtimer = 10;  // still being built: no windtrap yet
  yUnit* b = consumer(kOutpost, 90, 90, 100);
  me->Power();
  EXPECT_EQ(b->PowerDrain, 100);
  EXPECT_EQ(me->PowerMade, 0);
}

TEST_F(PowerTest, DamagedWindtrapsMakeLessTruncatedOnTheRunningTotal) {
  yUnit* half = finished(kWindtrap, me, 2, 2);
  yUnit* third = finished(kWindtrap, me, 6, 2);
  half->currentstrength = half->strength / 2;
  third->currentstrength = third->strength / 3;
  me->Power();
  EXPECT_EQ(me->PowerMade, 83);  // Int(Int(50) + 33.3)
  half->Powered = -2;            // switched off: it makes nothing until back on
  me->Power();
  EXPECT_EQ(me->PowerMade, 33);
  EXPECT_EQ(half->Powered, -1);
}

TEST_F(PowerTest, ShortageSwitchesOffTheLargestConsumersFirst) {
  finished(kWindtrap, me, 2, 2);  // makes 100
  yUnit* small = consumer(kSilo, 6, 2, 30);
  yUnit* large = consumer(kOutpost, 2, 6, 80);
  yUnit* middle = consumer(kBarracks, 6, 6, 50);
  me->Power();
  EXPECT_EQ(large->Powered, 0);
  EXPECT_EQ(small->Powered, 1);
  EXPECT_EQ(middle->Powered, 1);
  EXPECT_EQ(me->PowerNeeds, small->PowerDrain + middle->PowerDrain);
}

TEST_F(PowerTest, OfEqualConsumersTheEarlierGoesAndEveryPassJudgesAgain) {
  finished(kWindtrap, me, 2, 2);
  yUnit* first = consumer(kOutpost, 6, 2, 60);
  yUnit* second = consumer(kBarracks, 2, 6, 60);
  me->Power();
  EXPECT_EQ(first->Powered, 0);
  EXPECT_EQ(second->Powered, 1);
  me->Power();  // back on, judged again: the same one goes
  EXPECT_EQ(first->Powered, 0);
  EXPECT_EQ(second->Powered, 1);
  second->PowerMade = -70;  // now the larger
  me->Power();
  EXPECT_EQ(first->Powered, 1);
  EXPECT_EQ(second->Powered, 0);
}

TEST_F(PowerTest, ASelectedBuildingSwitchedOffClosesItsMenu) {
  finished(kWindtrap, me, 2, 2);
  yUnit* b = consumer(kOutpost, 6, 2, 150);
  b->SelectMe();
  gSelCount = 1;
  gMenuMode = 1;
  me->Power();
  EXPECT_EQ(b->Powered, 0);
  EXPECT_EQ(b->Selected, 0);
  EXPECT_EQ(gSelCount, 0);
  EXPECT_EQ(gMenuMode, 0);
}

TEST_F(PowerTest, WithNoPowerOneConsumerGoesEachPass) {
  yUnit* a = consumer(kOutpost, 6, 2, 30);
  yUnit* b = consumer(kBarracks, 2, 6, 30);
  me->Power();
  EXPECT_EQ(a->Powered, 0);
  EXPECT_EQ(b->Powered, 1);
}

// A firing sonic tank's demand beyond a damaged windtrap's output, with no
// building left to switch off, ends the pass instead of looping for ever.
TEST_F(PowerTest, FiringWeaponsBeyondTheSupplyAreSwitchedOffAndThePassEnds) {
  yUnit* windtrap = finished(kWindtrap, me, 2, 2);
  windtrap->currentstrength = windtrap->strength / 5;  // makes 20
  yUnit* sonic = unit(kSonicTank, me, 10, 10);
  sonic->Attacking = 20;
  yUnit* idleSonic = unit(kSonicTank, me, 12, 10);
  yUnit* tank = unit(kTank, me, 14, 10);
  sonic->SelectMe();
  gSelCount = 1;
  me->Power();
  EXPECT_EQ(me->PowerNeeds, sonic->WeaponPower) << "the weapons' demand stays";
  EXPECT_EQ(sonic->Powered, 0);
  EXPECT_EQ(idleSonic->Powered, 0);  // every powered weapon goes
  EXPECT_EQ(tank->Powered, 1);
  EXPECT_EQ(sonic->Selected, 0);
  EXPECT_EQ(windtrap->Powered, 1);  // a producer is never switched off
  me->Power();
  EXPECT_EQ(sonic->Powered, 1);  // back on at the next pass
}

// The weapons switched off in a shortage still count against the supply,
// so the largest building goes as well, though the buildings alone fit.
TEST_F(PowerTest, AShortageFromFiringWeaponsAlsoSwitchesOffTheLargestBuilding) {
  finished(kWindtrap, me, 2, 2);  // makes 100
  yUnit* large = consumer(kOutpost, 6, 2, 70);
  yUnit* small = consumer(kSilo, 2, 6, 20);
  yUnit* sonic = unit(kSonicTank, me, 10, 10);
  sonic->Attacking = 20;
  ASSERT_GT(70 + 20 + sonic->WeaponPower, 100) << "the fixture needs a shortage";
  me->Power();
  EXPECT_EQ(sonic->Powered, 0);
  EXPECT_EQ(large->Powered, 0);
  EXPECT_EQ(small->Powered, 1);
  EXPECT_EQ(me->PowerNeeds, small->PowerDrain + sonic->WeaponPower);
}

TEST_F(PowerTest, FiringWeaponsCountOnlyWhileOn) {
  finished(kWindtrap, me, 2, 2);
  yUnit* sonic = unit(kSonicTank, me, 10, 10);
  sonic->Attacking = 20;
  me->Power();
  EXPECT_EQ(me->PowerNeeds, sonic->WeaponPower);
  EXPECT_EQ(sonic->Powered, 1);
  sonic->Powered = -3;  // gassed
  me->Power();
  EXPECT_EQ(me->PowerNeeds, 0);
  EXPECT_EQ(sonic->Powered, -2);
}

}  // namespace
