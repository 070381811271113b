// The end of a game: who wins, who is marked beaten, that only the
// simulating machine decides, and the result record for the server list.
#include <gtest/gtest.h>

#include <vector>

#include "app/game_frame.h"
#include "app/world_reset.h"
#include "net/percent_encoding.h"
#include "platform/platform.h"
#include "players/player.h"
#include "players/victory.h"
#include "support.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/world_state.h"

namespace {

constexpr int kAwayFromTheTrickle = 151;  // the 5-credit trickle falls on other cycles

class VictoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(64);
    gNetMode = 1;
    gCycle = kAwayFromTheTrickle;
  }
  void TearDown() override {
    fClearWorld();
    gMapName.clear();
    gVictoryMode = 0;
    gNetMode = 1;
    gCycle = 0;
  }
  yPlayer* side(int id, int faction, const char* name, bool withTank = true) {
    yPlayer* p = yPlayer::CreateIt(id, 0, faction, 0, 0, 0, name);
    if (withTank) yUnit::CreateIt(kTank, id, faction, 160.0f * id, 160, 160.0f * id, 160, 0);
    return p;
  }
};

TEST_F(VictoryTest, SpiceRaceWinsOnlyAboveTheGoal) {
  gVictoryMode = 1;
  const struct {
    float spice;
    int lost;
  } cases[] = {{0, 0}, {9999.99f, 0}, {10000, 0}, {10000.01f, 2}, {10001, 2}, {250000, 2}};
  for (const auto& c : cases) {
    fClearWorld();
    gCycle = kAwayFromTheTrickle;
    yPlayer* rich = side(1, kValorne, "Rich");
    yPlayer* other = side(2, kDraskar, "Other");
    rich->Spice = c.spice;
    rich->Tabulate();
    EXPECT_EQ(rich->Lost, c.lost) << c.spice;
    EXPECT_EQ(other->Lost, c.lost == 2 ? 1 : 0) << c.spice;
  }
}

// The race is between sides: the first whose test sees the goal passed
// wins alone, even over a richer ally of its own house.
TEST_F(VictoryTest, SpiceRaceGoesToTheFirstSideWhoseTestSeesTheGoalPassed) {
  gVictoryMode = 1;
  yPlayer* first = side(1, kValorne, "First");
  yPlayer* second = side(2, kDraskar, "Second");
  yPlayer* ally = side(3, kDraskar, "Ally");
  first->Spice = 12000;
  second->Spice = 11000;
  ally->Spice = 15000;
  second->Tabulate();
  first->Tabulate();
  ally->Tabulate();
  EXPECT_EQ(second->Lost, 2);  // its test ran first
  EXPECT_EQ(first->Lost, 1);
  EXPECT_EQ(ally->Lost, 1);
}

TEST_F(VictoryTest, LastTwoFallingTogetherLeaveTheLaterTestTheWinner) {
  yPlayer* a = side(1, kValorne, "A", false);
  yPlayer* b = side(2, kQirell, "B", false);
  a->Tabulate();  // two still standing: no winner yet, and A has nothing left
  EXPECT_EQ(a->Lost, 1);
  b->Tabulate();
  EXPECT_EQ(b->Lost, 2);
  EXPECT_EQ(b->DecidedAt, kAwayFromTheTrickle);
}

TEST_F(VictoryTest, AHouseWhoseSidesAloneStandWinsTogether) {
  yPlayer* first = side(1, kValorne, "First");
  yPlayer* rival = side(2, kDraskar, "Rival", false);
  yPlayer* ally = side(3, kValorne, "Ally");
  yPlayer* fallenAlly = side(4, kValorne, "Fallen", false);
  first->Tabulate();
  EXPECT_EQ(first->Lost, 0);  // a rival house still stands
  fallenAlly->Tabulate();
  rival->Tabulate();
  ASSERT_EQ(rival->Lost, 1);
  ASSERT_EQ(fallenAlly->Lost, 1);
  ally->Tabulate();  // allies never fight: the house has won
  EXPECT_EQ(ally->Lost, 2);
  EXPECT_EQ(first->Lost, 2);
  EXPECT_EQ(fallenAlly->Lost, 1);
}

// A game that began with one house (a testing aid from the command line)
// has no rival to beat: it plays on, even once an ally has fallen, and
// observers do not count as a rival house.
TEST_F(VictoryTest, AGameOfOneHouseDeclaresNoWinner) {
  struct Case {
    const char* what;
    std::vector<int> houses;  // sides 1, 2, ... in order; only side 1 has a tank
  };
  const Case cases[] = {
      {"one side", {kValorne}},
      {"two sides of one house", {kValorne, kValorne}},
      {"a house and an observer", {kDraskar, kNoHouse}},
      {"a house with a fallen ally", {kQirell, kQirell, kQirell}},
  };
  for (const Case& c : cases) {
    fClearWorld();
    gCycle = kAwayFromTheTrickle;
    for (std::size_t i = 0; i < c.houses.size(); ++i)
      side(static_cast<int>(i) + 1, c.houses[i], "Side", i == 0);
    for (int round = 0; round < 2; ++round)
      for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) p->Tabulate();
    EXPECT_EQ(fWinner(), nullptr) << c.what;
    EXPECT_EQ(fPlayerByID(1)->Lost, 0) << c.what;
  }
}

TEST_F(VictoryTest, WallsAndTurretsAloneDoNotKeepASideStanding) {
  yPlayer* walled = side(1, kValorne, "Walled", false);
  yUnit::CreateIt(kWall, 1, kValorne, 160, 160, 160, 160, 0);
  yPlayer* other = side(2, kDraskar, "Other");
  walled->Tabulate();
  other->Tabulate();
  EXPECT_EQ(walled->Lost, 1);
  EXPECT_EQ(other->Lost, 2);
}

TEST_F(VictoryTest, ObserversAndMercenariesAreMarkedBeatenWhenAWinnerIsFound) {
  yPlayer* winner = side(1, kValorne, "Winner");
  yPlayer* watcher = side(2, kNoHouse, "Eye", false);
  yPlayer* mercs = side(kMercenaryPlayerID, kMercenaries, "Mercs");
  side(3, kDraskar, "Rival", false)->Tabulate();  // beaten: nothing left
  watcher->Tabulate();
  mercs->Tabulate();
  EXPECT_EQ(watcher->Lost, 0);  // neither counts as a side in the game
  EXPECT_EQ(mercs->Lost, 0);
  winner->Tabulate();
  EXPECT_EQ(winner->Lost, 2);
  EXPECT_EQ(watcher->Lost, 1);
  EXPECT_EQ(mercs->Lost, 1);
}

TEST_F(VictoryTest, ANetworkClientNeverDecidesTheGame) {
  fStartTestPlatform();
  gVictoryMode = 1;
  yPlayer* rich = side(1, kValorne, "Rich");
  side(2, kDraskar, "Other");
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) p->Initialized = 1;
  rich->Spice = 50000;  // what a client's own (or doctored) copy says
  gGameOn = 1;
  gNetMode = 2;
  for (int frame = 0; frame < 90; ++frame) fGameFrame();
  EXPECT_EQ(rich->Lost, 0);
  gNetMode = 1;
  fGameFrame();
  EXPECT_EQ(rich->Lost, 2);
  gGameOn = 0;
  gPlatform.screen.reset();
}

TEST(PercentEncodingTest, OnlyUnreservedCharactersStayAsTheyAre) {
  const struct {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"", ""},
      {"Plain-name_1.0~", "Plain-name_1.0~"},
      {"Two words", "Two%20words"},
      {"a&p2=x", "a%26p2%3Dx"},     // cannot add a field to the query
      {"100%", "100%25"},           // cannot forge an escape
      {"q?#/+", "q%3F%23%2F%2B"},
      {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},  // every byte of UTF-8
      {"\r\n", "%0D%0A"},
  };
  for (const auto& c : cases) EXPECT_EQ(fPercentEncode(c.text), c.encoded) << c.text;
}

TEST_F(VictoryTest, ResultRecordListsSidesOneToSixThenTheMap) {
  yPlayer* host = side(1, kValorne, "Lead Host");
  yPlayer* beaten = side(3, kQirell, "x&p9=cheat", false);
  side(kMercenaryPlayerID, kMercenaries, "Mercs");
  yPlayer* watcher = side(2, kNoHouse, "Eye", false);
  host->Destroyed = 12;
  host->UnitsLost = 3;
  beaten->Tabulate();
  host->Tabulate();  // the only side standing wins
  ASSERT_EQ(host->Lost, 2);
  ASSERT_EQ(watcher->Lost, 1);
  gMapName = "Dune Sea";
  EXPECT_EQ(fResultReportPath("My Server"),
            "/vexhall.php?action=addresult&servername=My%20Server"
            "&p1=Lead%20Host&p1k=12&p1l=3&p1f=0&p1v=2"
            "&p2=x%26p9%3Dcheat&p2k=0&p2l=0&p2f=2&p2v=1"
            "&p3=Eye&p3k=0&p3l=0&p3f=3&p3v=1"
            "&map=Dune%20Sea&size=64x64");
}

}  // namespace
