// A computer side's factories: what each queues and how often, the
// starport in place of the factory with the Drift Guild, and the limits
// that stop it queueing.
#include <cstdlib>
#include <map>

#include "world/ground_objects.h"

#include "economy_fixture.h"

namespace {

class FactoryAITest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    them->Faction = kValorne;
    them->Spice = 100000;
    gUnitCap = 1000;
  }
  // The factory's decisions over `cycles` cycles, by code queued; orders are
  // taken away after each cycle so the queue limit never bites.
  std::map<int, int> queuedOver(yUnit* factory, int cycles) {
    std::map<int, int> queued;
    for (int i = 0; i < cycles; ++i, ++gCycle) {
      CurrentPlayer = them;
      factory->AI();
      for (ListWalk<yQueue> walk(them->ListQueue); yQueue* q = walk.next();) {
        ++queued[q->Index];
        q->Remove();
      }
    }
    return queued;
  }
  void everyUpgrade() {
    for (int& entry : them->Upgrades) entry = 1;
  }
};

TEST_F(FactoryAITest, AHeavyFactoryQueuesAboutTwoTanksPer2000Cycles) {
  everyUpgrade();
  yUnit* f = finished(kHeavyFactory, them, 10, 10);
  upkeep(them, 1);  // the menus
  std::map<int, int> queued = queuedOver(f, 40000);
  // Expected 40 tanks and 20 of each of the others (a fixed seed).
  EXPECT_NEAR(queued[kTank], 40, 12);
  EXPECT_NEAR(queued[kRocketLauncher], 20, 9);
  EXPECT_NEAR(queued[kSiegeTank], 20, 9);
  EXPECT_NEAR(queued[kSonicTank], 20, 9);  // the house's own tank
  EXPECT_EQ(queued[kDeathHand], 0);        // only with Tavaris
  EXPECT_EQ(queued[129], 0);
}

TEST_F(FactoryAITest, WithTheDriftGuildTheStarportSellsWhatTheFactoryMakes) {
  everyUpgrade();
  them->Alliance[2] = 1;
  yUnit* f = finished(kHeavyFactory, them, 10, 10);
  finished(kStarport, them, 20, 20);
  upkeep(them, 1);
  std::map<int, int> queued = queuedOver(f, 20000);
  EXPECT_EQ(queued[kTank], 0);
  EXPECT_GT(queued[129], 5);
  EXPECT_GT(queued[131], 0);
  EXPECT_GT(queued[kSonicTank], 0);  // not sold there
}

TEST_F(FactoryAITest, LightFactoryBarracksAndWORQueueWhatTheirMenusOffer) {
  everyUpgrade();
  them->Alliance[0] = 1;  // Tavaris: the WOR trains Vorhask
  yUnit* light = finished(kLightFactory, them, 10, 10);
  yUnit* barracks = finished(kBarracks, them, 20, 10);
  yUnit* wor = finished(kWOR, them, 30, 10);
  upkeep(them, 1);
  std::map<int, int> fromLight = queuedOver(light, 20000);
  EXPECT_GT(fromLight[kTrike], 5);  // Valorne: trikes, no raiders
  EXPECT_EQ(fromLight[kRaider], 0);
  EXPECT_GT(fromLight[kQuad], 5);
  EXPECT_GT(fromLight[kFlakTrike], 0);
  std::map<int, int> fromBarracks = queuedOver(barracks, 20000);
  EXPECT_GT(fromBarracks[kInfantry], 60);  // squads, three orders each
  EXPECT_EQ(fromBarracks[kInfantry] % 3, 0);
  std::map<int, int> fromWOR = queuedOver(wor, 20000);
  EXPECT_EQ(fromWOR[kTrooper], 0);  // Valorne trains no troopers
  EXPECT_GT(fromWOR[kVorhaskInfantry], 15);
}

TEST_F(FactoryAITest, TheHiTechFactoryKeepsCarryallsWithTheHarvesters) {
  everyUpgrade();
  them->MCVX = them->MCVY = 320;
  yUnit* f = finished(kHiTechFactory, them, 10, 10);
  upkeep(them, 1);
  them->Harvesters = 1;
  CurrentPlayer = them;
  f->AI();
  ASSERT_EQ(them->ListQueueFlyer.count(), 1);
  EXPECT_EQ(them->ListQueueFlyer.first()->Index, kCarryall);
  EXPECT_EQ(them->ListQueueFlyer.first()->X, 320 + 32);
  f->AI();  // one order on its destination at a time
  EXPECT_EQ(them->ListQueueFlyer.count(), 1);
  them->ListQueueFlyer.first()->Remove();
  them->Harvesters = 0;
  yUnit::CreateIt(kCarryall, them->ID, them->Faction, 400, 400, 400, 400, 0);  // more aircraft than harvesters
  f->AI();
  ASSERT_EQ(them->ListQueueFlyer.count(), 1);
  EXPECT_EQ(them->ListQueueFlyer.first()->Index, kOrnithopter);
}

TEST_F(FactoryAITest, ARefineryAsksForItsHarvesterWhereTheSpiceIs) {
  yUnit* refinery = finished(kRefinery, them, 10, 10);
  upkeep(them, 1);
  EXPECT_TRUE(queuedOver(refinery, 3).empty());  // no spice anywhere: nothing to send a harvester to
  ySpice::CreateIt(16 * 30, 16 * 12, 300);
  refinery->AI();
  ASSERT_EQ(them->ListQueueHarvester.count(), 1);
  const yQueue* order = them->ListQueueHarvester.first();
  EXPECT_EQ(order->Index, kHarvester);
  EXPECT_LE(std::abs(order->XCell / 16 - 30) + std::abs(order->YCell / 16 - 12), 3);  // beside the spice
  refinery->AI();
  EXPECT_EQ(them->ListQueueHarvester.count(), 1);  // one harvester per refinery
  them->Upgrades[88 - kFirstUpgradeCode] = 1;      // harvester defences: the armed kind
  them->ListQueueHarvester.first()->Remove();
  upkeep(them, 1);
  refinery->AI();
  ASSERT_EQ(them->ListQueueHarvester.count(), 1);
  EXPECT_EQ(them->ListQueueHarvester.first()->Index, kArmedHarvester);
}

// A harvester costs nothing: a side without credits still gets one, and
// with it its income back.
TEST_F(FactoryAITest, APennilessSideStillGetsItsHarvester) {
  yUnit* refinery = finished(kRefinery, them, 10, 10);
  ySpice::CreateIt(16 * 30, 16 * 12, 300);
  them->Spice = 0;
  upkeep(them, 1);
  refinery->AI();
  ASSERT_EQ(them->ListQueueHarvester.count(), 1);
  upkeep(them, 800);  // 150 production steps of 5 cycles
  EXPECT_EQ(them->ListUnitHarvester.count(), 1);
}

TEST_F(FactoryAITest, NoQueueingWhenPoorAtTheCapOrWithTwentyQueued) {
  yUnit* f = finished(kHeavyFactory, them, 10, 10);
  upkeep(them, 1);
  struct Case {
    const char* what;
    float spice;
    int cap;
    int queued;
  };
  const Case cases[] = {
      {"500 credits", 500, 1000, 0},
      {"at the unit cap", 100000, 1, 0},
      {"twenty queued", 100000, 1000, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    them->Spice = c.spice;
    gUnitCap = c.cap;
    QueueList.clear();
    them->ListQueue.clear();
    them->ListQueueUnit.clear();
    for (int i = 0; i < c.queued; ++i) yQueue::CreateIt(them->ID, kTank, 40 + i, 50);
    for (int i = 0; i < 5000; ++i) f->AI();
    EXPECT_EQ(them->ListQueueUnit.count(), c.queued);
  }
}

TEST_F(FactoryAITest, ComputerFactoriesQueueDuringTheirUpkeepAndHumansDoNot) {
  finished(kHeavyFactory, them, 10, 10);
  finished(kHeavyFactory, me, 10, 30);
  me->Spice = 100000;
  for (int i = 0; i < 5000; ++i, ++gCycle)
    for (yPlayer* p : {me, them}) {
      CurrentPlayer = p;
      p->Buildings();
    }
  EXPECT_GT(them->ListQueue.count(), 0);
  EXPECT_EQ(me->ListQueue.count(), 0);
}

// The whole chain on a simulating machine: power, menus, the factory's
// choice, payment per step and the tanks that roll out.
TEST_F(FactoryAITest, AComputerBaseTurnsCreditsIntoTanks) {
  finished(kWindtrap, them, 10, 4);
  finished(kWindtrap, them, 13, 4);
  finished(kHeavyFactory, them, 10, 10);
  them->Spice = 5000;
  for (gCycle = 0; gCycle < 6000; ++gCycle) {
    CurrentPlayer = them;
    them->Tabulate();
    if (gCycle % fCycles(60) == them->ID) them->Power();
    them->Buildings();
    them->Queues();
    them->Units();
    OrderList.clear();  // the new tanks stay where they are made
  }
  int tanks = 0;
  for (ListWalk<yUnit> walk(them->ListUnitGround); yUnit* u = walk.next();) tanks += u->Index == kTank;
  EXPECT_GE(tanks, 3);
  EXPECT_LE(tanks, 20);  // one factory: 300 cycles a tank at most
  EXPECT_FLOAT_EQ(them->Spice + them->SpentOn[kTank], 5000 + 5 * 40);  // every credit spent is booked, plus the trickle
  EXPECT_GT(them->PowerMade, them->PowerNeeds);
}

}  // namespace
