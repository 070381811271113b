// Sandstorms: how often one may start, its timeline frame by frame (wind,
// the wipe of the local side's exploration, the notice, the end), what is
// seen again at once after the wipe, the observer who keeps the map, and
// the tint's opacity.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/asset_loading.h"
#include "app/sandstorm.h"
#include "app/world_reset.h"
#include "fake_audio.h"
#include "interface/status_display.h"
#include "platform/platform.h"
#include "players/player.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/asset_store.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/notices.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

class SandstormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (fSoundCount() == 0) fLoadSoundsAndVoices();
  }
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(64);
    gNetMode = 1;
    gDeepDesert = 0;
    gLocalFaction = kValorne;
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    them = yPlayer::CreateIt(2, 0, kDraskar, 255, 0, 0, "Them");
    LocalPlayerID = 1;
    CurrentPlayer = me;
    audio = fInstallFakeAudio();
  }
  void TearDown() override {
    gPlatform.audio.reset();
    fClearWorld();
    fCollectGarbage();
    gLocalFaction = kValorne;
    gDeepDesert = 0;
    gNetMode = 1;
    gSandstorm = kSandstormIdle;
  }
  // A storm started on this frame (as the host's message would start it).
  static void startStorm() {
    gSandstorm = kSandstormFromHost;
    fSandstorm();
  }
  bool windHeard() const {
    for (const FakeAudio::Played& p : audio->played)
      if (p.sound == fSound("sounds\\wind2bp.ogg")) return true;
    return false;
  }
  yUnit* place(int code, yPlayer* owner, int cx, int cy) {
    yUnit* u = yUnit::CreateIt(code, owner->ID, owner->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    u->Buildtimer = 0;
    return u;
  }
  yPlayer* me = nullptr;
  yPlayer* them = nullptr;
  FakeAudio* audio = nullptr;
};

TEST_F(SandstormTest, DeepDesertBringsStormsMoreOften) {
  gDeepDesert = 0;
  EXPECT_EQ(fSandstormOdds(), 19800);
  gDeepDesert = 1;
  EXPECT_EQ(fSandstormOdds(), 12600);
}

TEST_F(SandstormTest, WindWipeNoticeAndEndComeOnTheirFrames) {
  me->rTileExplored[50][50] = 1;  // far from anything that sees
  them->rTileExplored[50][50] = 1;
  startStorm();  // frame 1
  for (int frame = 2; frame <= 181; ++frame) {
    fSandstorm();
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(windHeard(), frame >= 50);
    EXPECT_EQ(me->rTileExplored[50][50], frame >= 91 ? 0 : 1);
    EXPECT_EQ(gNoticeLines[0] == "A sandstorm has passed.", frame >= 179);
    EXPECT_EQ(gSandstorm == kSandstormIdle, frame >= 180);
  }
  EXPECT_EQ(them->rTileExplored[50][50], 1) << "a computer side keeps its map";
}

TEST_F(SandstormTest, FinishedGroundUnitsAndBuildingsSeeAgainAtOnce) {
  for (auto& column : me->rTileExplored)
    for (auto& cell : column) cell = 1;
  place(kTank, me, 10, 10);
  place(kWindtrap, me, 30, 10);
  yUnit* site = place(kWindtrap, me, 50, 10);
  site->Buildtimer = 100;  // still being built
  place(kCarryall, me, 10, 40);
  startStorm();
  while (gSandstorm != -1) fSandstorm();  // the frame that finds the timer at 0 wipes
  EXPECT_EQ(me->rTileExplored[10][10], 1) << "the tank sees its cell again";
  EXPECT_EQ(me->rTileExplored[30][10], 1) << "the windtrap sees its cell again";
  EXPECT_EQ(me->rTileExplored[50][10], 0) << "a building under construction sees nothing";
  EXPECT_EQ(me->rTileExplored[10][40], 0) << "an aircraft sees nothing";
}

TEST_F(SandstormTest, AnObserverKeepsTheMapButSeesAndHearsTheStorm) {
  gLocalFaction = kNoHouse;
  me->Faction = kNoHouse;
  me->rTileExplored[50][50] = 1;
  startStorm();
  for (int frame = 2; frame <= 181; ++frame) fSandstorm();
  EXPECT_EQ(me->rTileExplored[50][50], 1);
  EXPECT_TRUE(windHeard());
  EXPECT_EQ(gNoticeLines[0], "A sandstorm has passed.");
}

TEST_F(SandstormTest, TheTintGrowsToOpaqueAtTheHeightAndStaysWithinZeroAndOne) {
  struct Case {
    int timer;
    float alpha;
  };
  const Case cases[] = {{kSandstormIdle, 0}, {90, 0.1f}, {45, 0.55f}, {0, 1}, {-89, 0.11f},
                        {kSandstormFromHost, 0}, {-200, 0}, {400, 0}};
  for (const Case& c : cases) {
    gSandstorm = c.timer;
    EXPECT_NEAR(fSandstormAlpha(), c.alpha, 1e-5) << "timer " << c.timer;
  }
}

TEST_F(SandstormTest, OnlyTheSimulatingMachineStartsAStormByChance) {
  // A client draws no numbers of its own: the game's sequence is untouched.
  fSeedRandom(77);
  const int firstDraw = Rand(1, 1000000);
  fSeedRandom(77);
  gNetMode = 2;
  gSandstorm = kSandstormIdle;
  for (int frame = 0; frame < 1000; ++frame) fSandstorm();
  EXPECT_EQ(gSandstorm, kSandstormIdle);
  EXPECT_EQ(Rand(1, 1000000), firstDraw) << "a client drew the storm's chance";
  gSandstorm = kSandstormFromHost;  // the host's message arrived
  fSandstorm();
  EXPECT_EQ(gSandstorm, kSandstormStart - 1);

  // The simulating machine draws every idle frame; from this seed a storm
  // comes, as one comes on average every 19800 frames.
  gNetMode = 1;
  gSandstorm = kSandstormIdle;
  fSeedRandom(77);
  int frames = 0;
  while (gSandstorm == kSandstormIdle && frames < 400000) {
    fSandstorm();
    ++frames;
  }
  EXPECT_NE(gSandstorm, kSandstormIdle) << "no storm in " << frames << " frames";
}

}  // namespace
