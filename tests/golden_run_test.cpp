// A whole skirmish played headless for a fixed number of cycles from a fixed
// seed, reduced to one hash of every unit and player. Any change in
// behaviour or in the order of random draws changes it: update the value
// only when the change is intended, and say so in the commit.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/asset_loading.h"
#include "app/game_frame.h"
#include "app/world_reset.h"
#include "platform/platform.h"
#include "players/player.h"
#include "support.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

std::uint64_t worldHash() {
  std::uint64_t h = 1469598103934665603ULL;
  auto mix = [&](std::int64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<std::uint8_t>(v >> (8 * i));
      h *= 1099511628211ULL;
    }
  };
  for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();)
    for (std::int64_t v : {u->ID, u->Index, u->XCell, u->YCell, u->Facing, u->Order, u->currentstrength})
      mix(v);
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
    mix(static_cast<std::int64_t>(p->Spice));
    mix(p->Lost);
    mix(p->ListUnit.count());
  }
  return h;
}

// How the run is watched: its screen, whether frames are drawn, whose
// view (an observer's, or a Valorne player's who gives no orders) and the
// zoom and camera it opens with.
struct Watch {
  int width = 640, height = 480;
  bool drawing = true;
  bool player = false;
  float zoom = 1;
  bool cornerCamera = false;
};

// The run as watched; returns the hash.
std::uint64_t goldenRun(const Watch& watch) {
  ScratchFolder folder;
  fStartPictureScreen(watch.width, watch.height);
  fFillCatalogue();
  fClearWorld();
  fSeedRandom(2026);
  gMapWidth = gMapHeight = 64;
  gDeepDesert = 0;
  gStartUnits = 1;
  gStartCredits = 1500;
  gNetMode = 1;
  gDrawEveryFrame = watch.drawing;
  gZoomMin = watch.zoom;  // an observer opens zoomed out this far
  gZoom = gZoomTarget = watch.zoom;
  if (watch.cornerCamera) gCameraX = gCameraTargetX = gCameraY = gCameraTargetY = 1024;
  yPlayer::CreateIt(1, 1, watch.player ? kValorne : kNoHouse, 0, 0, 0, "Watcher");
  for (int id = 2; id <= 4; ++id) yPlayer::CreateIt(id, 0, id - 2, 0, 0, 0, "Comp");
  yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
  fMapGen(0);
  gGameOn = 1;
  for (int cycle = 0; cycle < 900; ++cycle) fGameFrame();
  // Each side: six starting units, a yard, a windtrap, a refinery rising.
  if (!watch.player) {
    EXPECT_EQ(UnitList.count(), 27);
  }
  const std::uint64_t hash = worldHash();
  gDrawEveryFrame = true;
  gZoomMin = 1;
  gZoom = gZoomTarget = 1;
  fClearWorld();
  fStopPictureScreen();
  return hash;
}

// The world after the run. It changes whenever the simulation does: last
// when the host began drawing the sandstorm's chance every idle frame.
constexpr std::uint64_t kGolden = 2067253639292735067ULL;

TEST(GoldenRun, ThreeHousesFor900Cycles) { EXPECT_EQ(goldenRun({}), kGolden); }

// Drawing nothing, on another screen, zoomed out or looking elsewhere
// changes nothing in the world.
TEST(GoldenRun, SameWithoutDrawingAndOnAnotherScreen) {
  EXPECT_EQ(goldenRun({.drawing = false}), kGolden);
  EXPECT_EQ(goldenRun({.width = 1024, .height = 768}), kGolden);
  EXPECT_EQ(goldenRun({.width = 1280, .height = 1024, .zoom = 0.5f, .cornerCamera = true}), kGolden);
}

// The same for a player's game, where the fog is drawn over what the
// player has not explored.
TEST(GoldenRun, APlayersGameIsTheSameHoweverItIsDrawn) {
  const std::uint64_t drawn = goldenRun({.player = true});
  EXPECT_EQ(goldenRun({.drawing = false, .player = true}), drawn);
  EXPECT_EQ(goldenRun({.width = 1280, .height = 1024, .player = true, .zoom = 0.5f, .cornerCamera = true}), drawn);
}

}  // namespace
