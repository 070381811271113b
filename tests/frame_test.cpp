// The in-game frame: pass order seen through the battle log, first-cycle
// set-up, and the timed steps (spice blows, sandworm timer, speed figure).
#include <gtest/gtest.h>

#include "app/game_frame.h"
#include "app/world_reset.h"
#include "players/player.h"
#include "support.h"
#include "world/diagnostics.h"
#include "world/game_options.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fStartTestPlatform();
    fClearWorld();
    yPlayer::CreateIt(1, 1, kValorne, 0, 0, 0, "Me");
    for (int id = 2; id <= 6; ++id) yPlayer::CreateIt(id, 0, kNoHouse, 255, 255, 255, "Comp");
    yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
    gGameOn = 1;
  }
  void TearDown() override {
    gBattleLog = 0;
    fCloseBattleLogs();
    fClearWorld();
  }
  std::vector<std::string> logTexts(const char* file) {
    std::vector<std::string> texts;
    for (const std::string& line : fSplitLines(fReadText(file))) texts.push_back(line.substr(line.find(';') + 1));
    return texts;
  }
  ScratchFolder folder;
};

std::vector<std::string> expectedPasses() {
  std::vector<std::string> lines;
  for (const char* pass : {"Buildings: P", "Units: P", "Flyers: P", "Render: P"})
    for (int id = 1; id <= 7; ++id) lines.push_back(pass + std::to_string(id));
  return lines;
}

TEST_F(FrameTest, OneFrameWritesTheProfileLinesOfSevenPlayersInOrder) {
  gNetMode = 1;
  fOpenBattleLogs();
  gBattleLog = 1;
  fGameFrame();
  fCloseBattleLogs();
  EXPECT_EQ(logTexts("ORKWM1.log"), expectedPasses());
  EXPECT_EQ(fReadText("ORKWM2.log"), "");
  for (const std::string& line : fSplitLines(fReadText("ORKWM1.log")))
    EXPECT_NE(line.find(';'), std::string::npos);
}

TEST_F(FrameTest, NetworkClientWritesTheSecondLogOnly) {
  gNetMode = 2;
  fOpenBattleLogs();
  gBattleLog = 1;
  fGameFrame();
  fCloseBattleLogs();
  EXPECT_EQ(logTexts("ORKWM2.log").size(), 28u);
  EXPECT_EQ(fReadText("ORKWM1.log"), "");
}

TEST_F(FrameTest, LogOffWritesNothing) {
  gNetMode = 1;
  fOpenBattleLogs();
  fGameFrame();
  fCloseBattleLogs();
  EXPECT_EQ(fReadText("ORKWM1.log"), "");
}

TEST_F(FrameTest, PlayersAreInitialisedAtTheEndOfTheFirstCycle) {
  gNetMode = 1;
  for (ListWalk<yPlayer> w(PlayerList); yPlayer* p = w.next();) EXPECT_EQ(p->Initialized, 0);
  fGameFrame();
  EXPECT_EQ(gCycle, 1);
  for (ListWalk<yPlayer> w(PlayerList); yPlayer* p = w.next();) EXPECT_EQ(p->Initialized, 1);
}

// Whether a call consumed random numbers: compare with a fresh sequence.
bool drewRandom(bool (*step)()) {
  fSeedRandom(99);
  step();
  std::uint32_t after = fRandom32();
  fSeedRandom(99);
  return after != fRandom32();
}

TEST_F(FrameTest, SpiceBlowDrawsOnlyWhenEveryEarlierConditionHolds) {
  struct Case { int cycle, wormTimer, netMode; bool draws; };
  const Case cases[] = {
      {7350, 0, 1, true},    // past four minutes, every 150 cycles, quiet worms, simulating
      {7200, 0, 1, false},   // not yet past four minutes
      {7351, 0, 1, false},   // not a multiple of 150
      {7350, 5, 1, false},   // worms active
      {7350, 0, 2, false},   // network client: blows come from the host
  };
  for (const Case& c : cases) {
    gCycle = c.cycle;
    gWormTimer = c.wormTimer;
    gNetMode = c.netMode;
    EXPECT_EQ(drewRandom(fSpiceBlowDue), c.draws) << c.cycle << " " << c.wormTimer << " " << c.netMode;
  }
}

TEST_F(FrameTest, SandwormTimerPhases) {
  gNetMode = 1;
  struct Case { int before; int cycle; int low, high; };
  const Case cases[] = {
      {0, 20, -300, -180},   // quiet phase starts
      {-11, 50, -10, -10},   // counting up
      {-1, 20, 60, 120},     // worms arrive for 60..120 seconds
      {5, 20, 4, 4},         // counting down
      {1, 20, 0, 0},         // worms leave
      {-50, 21, -50, -50},   // only once a second, on cycle 20 of 30
  };
  for (const Case& c : cases) {
    gWormTimer = c.before;
    gCycle = c.cycle;
    fSandwormTimerStep();
    EXPECT_GE(gWormTimer, c.low) << c.before;
    EXPECT_LE(gWormTimer, c.high) << c.before;
  }
  gNetMode = 2;
  gWormTimer = -50;
  gCycle = 20;
  fSandwormTimerStep();
  EXPECT_EQ(gWormTimer, -50);  // a client takes the host's value instead
}

TEST_F(FrameTest, SpeedFigureComparesOneFrameWithThirtyPerSecond) {
  gBattleLog = 1;
  gRealtime = 0;
  gCycle = 149;
  gRealtimeLastCycle = 149;
  gRealtimeLastStart = 1000;
  gFrameStart = 1000;
  fSpeedDisplayStep();
  EXPECT_EQ(gRealtime, 0);  // not a measuring cycle
  gCycle = 150;
  gFrameStart = 1050;       // 50 ms for one cycle: two thirds of real time
  fSpeedDisplayStep();
  EXPECT_EQ(gRealtime, 66);
  gCycle = 300;
  gRealtimeLastCycle = 299;
  gFrameStart = gRealtimeLastStart;  // the clock did not move
  fSpeedDisplayStep();
  EXPECT_EQ(gRealtime, 66);  // no figure rather than a division by zero
  gBattleLog = 0;
  gCycle = 450;
  gFrameStart += 10;
  fSpeedDisplayStep();
  EXPECT_EQ(gRealtime, 66);  // the figure is only measured while the log is on
}

TEST_F(FrameTest, SpeedFigureStartsAfreshWithEveryGame) {
  gBattleLog = 1;
  gCycle = 900;  // the first game ends running fast
  gRealtimeLastCycle = 899;
  gRealtimeLastStart = 5000;
  gFrameStart = 5025;
  fSpeedDisplayStep();
  EXPECT_EQ(gRealtime, 133);

  fClearWorld();  // the next game starts at cycle 0
  EXPECT_EQ(gRealtime, 0);
  gFrameStart = 9000;
  fSpeedDisplayStep();
  EXPECT_EQ(gRealtime, 0);  // no cycle played yet, and never a negative figure
  for (gCycle = 1; gCycle <= 300; ++gCycle) {
    gFrameStart += 50;
    fSpeedDisplayStep();
  }
  EXPECT_EQ(gRealtime, 66);
}

TEST_F(FrameTest, SpeedFigureHoldsOnceTheClockPassesTwoToTheThirtyOneMilliseconds) {
  gBattleLog = 1;
  gCycle = 149;
  gFrameStart = 3'000'000'000;  // 35 days of uptime
  fSpeedDisplayStep();
  gCycle = 150;
  gFrameStart += 50;
  fSpeedDisplayStep();
  EXPECT_EQ(gRealtime, 66);
}

}  // namespace
