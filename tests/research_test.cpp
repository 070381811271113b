// Research and alliances bought outright: what each research topic does to
// the buyer's units, buildings and menus, what it costs and what the buyer
// reads; what each alliance costs, which alliance it breaks and what the
// buyer reads; a lost palace; a computer's palace; the Drift Guild's
// starport discount.
#include <algorithm>
#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "economy_fixture.h"
#include "players/build_menus.h"
#include "players/production_queue.h"
#include "world/ground_objects.h"
#include "world/notices.h"

namespace {

// The fields research may change.
struct Stats {
  // The values snapshot compares: current is the present strength, strength the maximum.
  int speed, weapon, secondary, strength, current, repairing, power;
  bool operator==(const Stats&) const = default;
};
// Lets gtest print a Stats, so a failed comparison of snapshots shows the fields.
std::ostream& operator<<(std::ostream& out, const Stats& s) {
  return out << "speed " << s.speed << ", weapon " << s.weapon << "/" << s.secondary << ", strength " << s.current
             << "/" << s.strength << ", repairing " << s.repairing << ", power " << s.power;
}
Stats statsOf(const yUnit& u) {
  return {u.speed, u.WeaponDamage, u.WeaponSecondaryDamage, u.strength, u.currentstrength, u.Repairing, u.PowerMade};
}

// The notices on screen, newest first.
std::vector<std::string> notices() {
  // Empty lines are skipped and the order of gNoticeLines is kept, so the result holds only the
  // shown notices.
  std::vector<std::string> out;
  for (const std::string& line : gNoticeLines)
    if (!line.empty()) out.push_back(line);
  return out;
}

class ResearchTest : public EconomyTest {
 protected:
  // One of each kind that research tells apart, and two of the other side.
  enum Kind { kFootSoldier, kWheeled, kTracked, kFlyer, kTurret, kTrap, kTheirSoldier, kTheirTrap, kKinds };
  // Indexed by Kind. The last two repeat kTrooper and kWindtrap under the other owner, so the
  // tests can see that research leaves the other side's units unchanged.
  static constexpr int kCodes[kKinds] = {kTrooper,     kRaider,    kRocketLauncher, kOrnithopter,
                                         kGuardTurret, kWindtrap, kTrooper,        kWindtrap};
  static constexpr int kDamaged = 1001;  // a quarter more is 1251.25

  void SetUp() override {
    EconomyTest::SetUp();
    for (int k = 0; k < kKinds; ++k) {
      // Kinds from kTheirSoldier onward belong to them; all units stand on row 4.
      units[k] = make(k, k >= kTheirSoldier ? them : me, 4);
      // Every unit starts damaged, so a strength topic has to scale the current strength, not
      // reset it. The cases expect 1251, so the quarter is truncated.
      units[k]->currentstrength = kDamaged;
    }
  }
  // A unit of kind k in its own column, on row cy; buildings complete.
  yUnit* make(int k, yPlayer* owner, int cy) {
    // Each kind has its own column, four cells apart (4, 8, ... 32), so no two share a cell. Codes
    // below kFirstUnitCode are buildings and are made already finished.
    const int cx = 4 + 4 * k;
    return kCodes[k] < kFirstUnitCode ? finished(kCodes[k], owner, cx, cy) : unit(kCodes[k], owner, cx, cy);
  }
  std::array<Stats, kKinds> snapshot() const {
    std::array<Stats, kKinds> out{};
    for (int k = 0; k < kKinds; ++k) out[k] = statsOf(*units[k]);
    return out;
  }

  std::array<yUnit*, kKinds> units{};
};

TEST_F(ResearchTest, EachTopicTellsItsBuyerChangesWhatItNamesAndIsPaidFor) {
  struct Change {
    Kind kind;
    // A pointer to a Stats member picks the field each change sets, so one table covers every
    // field.
    int Stats::*field;
    int value;
  };
  struct Case {
    int code, cost;
    const char* notice;
    // Each field that is not listed must keep its value on every unit, the other side's units
    // included.
    std::vector<Change> changes;  // to the units that exist when it is bought
    int opens = 0;                // the item its topic names
    bool offered = true;          // whether the buyer's menus offer it at once
  };
  const Case cases[] = {
      {70, 100, "Upgraded to Automatic Concrete Production.", {}},
      {71, 250, "Buildings now repair themselves as needed.",
       {{kTurret, &Stats::repairing, 1}, {kTrap, &Stats::repairing, 1}}},
      {72, 600, "Windtraps now provide 50% more power.", {{kTrap, &Stats::power, 150}}},
      {73, 200, "Light Infantry can now be built in squads.", {}, kInfantrySquad},
      // Valorne trains no troopers at a WOR: the topic opens nothing for it.
      {74, 400, "Heavy Infantry can now be built in squads.", {}, kTrooperSquad, false},
      {75, 200, "Fast Attack Quad now available for production.", {}, kQuad},
      {76, 300, "Mobile Tradeposts now available for production.", {}, kMTP},
      {77, 400, "Mobile Construction Vehicles now available for production.", {}, kMCV},
      {78, 250, "Rocket Turrets now available for production.", {}, kRocketTurret},
      {79, 300, "Rocket Launchers now available for production.", {}, kRocketLauncher},
      {80, 400, "Heavy Siege Tanks now available for production.", {}, kSiegeTank},
      {81, 400, "Ornithopters now available for production.", {}, kOrnithopter},
      {82, 500, "Sonic Tanks now available for production.", {}, kSonicTank},
      {83, 500, "Devastators now available for production.", {}, kDevastator},
      {84, 500, "Deviators now available for production.", {}, kDeviator},
      {85, 600, "Pre-Spice Masses can now be detected.", {}},
      {86, 600, "Dewsuits increase all foot soldier efficiency.", {{kFootSoldier, &Stats::speed, 39}}},
      {87, 600, "Construction can now begin at further distances.", {}},
      {88, 400, "All harvesters now have automated defenses.", {}},
      {89, 2000, "Foot unit weaponry now deals more damage.",
       {{kFootSoldier, &Stats::weapon, 625}, {kFootSoldier, &Stats::secondary, 625}}},
      {90, 2000, "Foot units can now take more damage.",
       {{kFootSoldier, &Stats::strength, 6250}, {kFootSoldier, &Stats::current, 1251}}},
      {91, 2000, "Wheeled unit weaponry now deals more damage.",
       {{kWheeled, &Stats::weapon, 750}, {kWheeled, &Stats::secondary, 750}}},
      {92, 2000, "Wheeled units can now take more damage.",
       {{kWheeled, &Stats::strength, 5000}, {kWheeled, &Stats::current, 1251}}},
      {93, 2000, "Heavy unit weaponry now deals more damage.",
       {{kTracked, &Stats::weapon, 3125}, {kTracked, &Stats::secondary, 6250}}},
      {94, 2000, "Heavy units can now take more damage.",
       {{kTracked, &Stats::strength, 12500}, {kTracked, &Stats::current, 1251}}},
      {95, 2000, "Air unit weaponry now deals more damage.", {{kFlyer, &Stats::weapon, 4375}}},
      {96, 2000, "Air units can now take more damage.",
       {{kFlyer, &Stats::strength, 8750}, {kFlyer, &Stats::current, 1251}}},
      {97, 2000, "Buildings weaponry now deals more damage.",
       {{kTurret, &Stats::weapon, 125}, {kTurret, &Stats::secondary, 250}}},
      {98, 2000, "Buildings can now take more damage.",
       {{kTurret, &Stats::strength, 22500}, {kTurret, &Stats::current, 1251}, {kTrap, &Stats::strength, 25000},
        {kTrap, &Stats::current, 1251}}},
      {99, 2000, "Mercenary groups are now available.", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Each case restarts the fixture, so no upgrade, spending or notice carries over from the case
    // before.
    TearDown();
    SetUp();
    me->Spice = 10000;
    // Every building whose menu a topic opens.
    const int factories[] = {kOutpost, kBarracks, kWOR, kLightFactory, kHeavyFactory, kHiTechFactory};
    // The six factories stand on row 20, five columns apart (4 to 29), clear of the units on row
    // 4.
    for (int i = 0; i < 6; ++i) finished(factories[i], me, 4 + 5 * i, 20);
    // One upkeep before the purchase fills the menus, so the check below shows the item was not
    // yet on offer.
    upkeep(me, 1);
    std::array<Stats, kKinds> want = snapshot();
    // The expected state is the current snapshot with only the listed fields overwritten.
    for (const Change& change : c.changes) want[change.kind].*change.field = change.value;
    if (c.opens) {
      EXPECT_FALSE(fOnOffer(*me, c.opens));
    }

    // Upgrade returns 1 on purchase. The cost comes off Spice and is also booked in SpentOn under
    // the topic's own code.
    ASSERT_EQ(me->Upgrade(c.code), 1);
    EXPECT_EQ(notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(me->Upgrades[c.code - kFirstUpgradeCode], 1);
    EXPECT_FLOAT_EQ(me->Spice, 10000.0f - static_cast<float>(c.cost));
    EXPECT_FLOAT_EQ(me->SpentOn[c.code], static_cast<float>(c.cost));
    EXPECT_EQ(snapshot(), want);
    if (c.opens) {
      // Checked right after the purchase and again after an upkeep: Upgrade refreshes the menus
      // itself, and the upkeep keeps the result. For topic 74 both checks expect the item not to
      // be offered.
      EXPECT_EQ(fOnOffer(*me, c.opens), c.offered) << "at once, as the upkeep will";
      upkeep(me, 1);
      EXPECT_EQ(fOnOffer(*me, c.opens), c.offered);
    }
    // Only topic 85 sets the global masses flag, and only for the local human, as the next test
    // shows.
    EXPECT_EQ(gDetectPSM, c.code == 85 ? 1 : 0);

    // What is made from now on matches what was there, the damage aside.
    for (int k = kFootSoldier; k < kTheirSoldier; ++k) {
      const Stats made = statsOf(*make(k, me, 12)), was = statsOf(*units[k]);
      EXPECT_EQ(made.speed, was.speed) << kCodes[k];
      EXPECT_EQ(made.weapon, was.weapon) << kCodes[k];
      EXPECT_EQ(made.strength, was.strength) << kCodes[k];
      EXPECT_EQ(made.repairing, was.repairing) << kCodes[k];
      EXPECT_EQ(made.power, was.power) << kCodes[k];
    }
  }
}

TEST_F(ResearchTest, OnlyTheLocalHumanReadsTheNoticeAndSpotsTheMasses) {
  // Neither a computer (0) nor a remote human (-1) gets the notice or the global detection, but
  // each still pays: 1000 - 600 leaves 400.
  for (int human : {0, -1}) {
    SCOPED_TRACE(human);
    TearDown();
    SetUp();
    me->Human = human;
    me->Spice = 1000;
    ASSERT_EQ(me->Upgrade(85), 1);
    EXPECT_EQ(notices(), std::vector<std::string>{});
    EXPECT_EQ(gDetectPSM, 0);
    EXPECT_EQ(me->Upgrades[85 - kFirstUpgradeCode], 1);
    EXPECT_FLOAT_EQ(me->Spice, 400);
  }
}

TEST_F(ResearchTest, EachAllianceCostsAThousandPerOneMadeBeforeAndBreaksTheStandingOne) {
  using Alliances = std::array<int, 3>;  // Tavaris, the Sandborn, the Drift Guild
  const std::string broken = "You have permanently broken your previous alliance.";
  const std::string tavaris = "The Emperor gives access to Vorhask and Death Hands.";
  const std::string sandborn = "The Sandborn pledge the loyalty of their water and worms.";
  const std::string guild = "The Drift Guild offers Saboteurs and VESHT discounts.";
  struct Case {
    const char* what;
    int human;
    Alliances before;
    int chosen;  // alliances made before
    int code;
    bool bought;
    float price;
    Alliances after;
    std::vector<std::string> read;  // newest first
  };
  // The price is 1000 times AllyChosen. The third alliance, at AllyChosen 2, costs 2000; the first
  // is free. A local human reads the broken notice whenever the alliance is not the first, even
  // with nothing standing, as after the palace fell.
  const Case cases[] = {
      {"the first is free", 1, {0, 0, 0}, 0, 201, true, 0, {1, 0, 0}, {tavaris}},
      {"the second", 1, {1, 0, 0}, 1, 202, true, 1000, {-1, 1, 0}, {sandborn, broken}},
      {"the third", 1, {-1, 1, 0}, 2, 203, true, 2000, {-1, -1, 1}, {guild, broken}},
      {"after the palace fell", 1, {0, 0, 0}, 1, 203, true, 1000, {0, 0, 1}, {guild, broken}},
      {"a computer's second", 0, {0, 1, 0}, 1, 201, true, 1000, {1, -1, 0}, {}},
      {"a remote human's second", -1, {0, 0, 1}, 1, 202, true, 1000, {0, 1, -1}, {}},
      {"a broken one stays broken", 1, {-1, 1, 0}, 2, 201, false, 0, {-1, 1, 0}, {}},
      {"the standing one again", 1, {-1, 1, 0}, 2, 202, false, 0, {-1, 1, 0}, {}},
      {"below the range", 1, {0, 0, 0}, 0, 200, false, 0, {0, 0, 0}, {}},
      {"above the range", 1, {0, 0, 0}, 0, 204, false, 0, {0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    me->Human = c.human;
    me->Alliance = c.before;
    me->AllyChosen = c.chosen;
    me->Spice = 5000;
    // A refused case returns 0, leaves Alliance and AllyChosen as they were, pays nothing and
    // shows no notice.
    EXPECT_EQ(me->Ally(c.code), c.bought ? 1 : 0);
    EXPECT_EQ(me->Alliance, c.after);
    // AllyChosen counts purchases only: refusals and broken alliances leave it unchanged.
    EXPECT_EQ(me->AllyChosen, c.chosen + (c.bought ? 1 : 0));
    EXPECT_FLOAT_EQ(me->Spice, 5000 - c.price);
    EXPECT_FLOAT_EQ(me->SpentOn[c.code], c.price);
    EXPECT_EQ(notices(), c.read);
  }
}

TEST_F(ResearchTest, ALostPalaceEndsTheAllianceButABrokenOneStaysBroken) {
  me->Alliance = {-1, 1, 0};
  me->AllyChosen = 2;
  yUnit* palace = finished(kPalace, me, 20, 20);
  CurrentPlayer = me;
  // The explosion turns the standing alliance (1) back to 0 and leaves the broken one at -1.
  palace->Explode();
  EXPECT_EQ(me->Alliance, (std::array<int, 3>{-1, 0, 0}));
  EXPECT_EQ(me->AllyChosen, 2) << "the next alliance is priced as the third";

  finished(kPalace, me, 30, 30);
  upkeep(me, 1);
  // After a new palace and an upkeep, the menus offer every alliance except the broken one: 202 is
  // on offer again because it went back to 0.
  EXPECT_FALSE(fOnOffer(*me, 201));
  EXPECT_TRUE(fOnOffer(*me, 202));
  EXPECT_TRUE(fOnOffer(*me, 203));
}

TEST_F(ResearchTest, AComputerAboveTheEasiestLevelAlliesWhenItsPalaceIsDone) {
  struct Case {
    int human, difficulty;
    bool allies;
  };
  // The lowest difficulty does not ally, and a human owner (1) is not allied automatically at any
  // level.
  const Case cases[] = {{0, 1, false}, {0, 2, true}, {0, 3, true}, {1, 3, false}};
  std::set<int> picked;
  // Twelve seeds times four cases. The seed decides which alliance is picked, and picked must end
  // up holding all three.
  for (unsigned seed = 1; seed <= 12; ++seed)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", human " << c.human << ", level " << c.difficulty);
      TearDown();
      SetUp();
      fSeedRandom(seed);
      yPlayer* owner = c.human ? me : them;
      owner->Difficulty = c.difficulty;
      owner->Spice = 5000;
      owner->TIndex[kConstructionYard] = 1;
      yUnit* palace = yUnit::CreateIt(kPalace, owner->ID, owner->Faction, 320, 320, 0, 0, 0);
      // A timer of 1, with gCycle 4 as a construction step, lets a single Tabulate finish the
      // palace.
      palace->Buildtimer = 1;
      gCycle = 4;  // a construction step
      palace->Tabulate();
      ASSERT_EQ(palace->Buildtimer, 0);
      const auto allied = std::find(owner->Alliance.begin(), owner->Alliance.end(), 1);
      EXPECT_EQ(allied != owner->Alliance.end(), c.allies);
      EXPECT_EQ(std::count(owner->Alliance.begin(), owner->Alliance.end(), 0), c.allies ? 2 : 3);
      EXPECT_EQ(owner->AllyChosen, c.allies ? 1 : 0);
      // Only the palace's build cost is taken, so the automatic alliance, always the first, costs
      // nothing.
      EXPECT_FLOAT_EQ(owner->Spice, 5000.0f - static_cast<float>(palace->BuildCost)) << "the first is free";
      if (allied != owner->Alliance.end()) picked.insert(static_cast<int>(allied - owner->Alliance.begin()));
    }
  gCycle = 0;
  EXPECT_EQ(picked.size(), 3u) << "any of the three may be chosen";
}

TEST_F(ResearchTest, TheDriftGuildDiscountsTheStarportOnlyWhileAllied) {
  struct Step {
    int ally;  // bought before the order; 0 none
    float markUp;
  };
  constexpr int kStarportTank = kTank + kStarportCodeOffset;  // 300 credits before the mark-up
  // Buying the Drift Guild (203) lowers the mark-up from 1.25 to 1.05, so the tank costs 315
  // instead of 375. Buying 201 next breaks the Guild, and the mark-up goes back to 1.25.
  const Step steps[] = {{0, 1.25f}, {203, 1.05f}, {201, 1.25f}};
  me->Spice = 10000;
  // Each order is placed two columns further along than the one before.
  int cx = 14;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ally);
    if (s.ally) {
      ASSERT_EQ(me->Ally(s.ally), 1);
    }
    const float before = me->Spice;
    ASSERT_NE(yQueue::CreateIt(me->ID, kStarportTank, cx, 10), nullptr);
    EXPECT_FLOAT_EQ(before - me->Spice, 300 * s.markUp);
    cx += 2;
  }
}

}  // namespace
