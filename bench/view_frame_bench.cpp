// A late-game frame of the map view: an observer watching five computer
// sides after ten game minutes (18000 cycles played with nothing drawn),
// then frames drawn into memory. Reported per frame: the drawing calls (a
// batch counts once, though the memory screen draws a batch picture by
// picture), the pictures placed, how many of them landed wholly off screen,
// and the time (the benchmark's own figure). Views:
//  0 the observer's opening view (zoomed out over the map), as the lobby
//    sets an observer up;
//  1 a player's view: zoom 1, over a construction yard;
//  2 the observer of a command-line skirmish (--sides), whose house setting
//    stays a real house, so a sandstorm's peak wipes what it has seen and
//    its view is fog from then on.
// The goal: the late frame at 1280 x 1024 with under 60 % of the drawing
// calls it made before the view was culled. A last case times the same
// game's cycles with nothing drawn, as a headless run plays them.
#include <benchmark/benchmark.h>

#include "app/game_frame.h"
#include "app/world_reset.h"
#include "bench_support.h"
#include "interface/game_input.h"
#include "interface/view_control.h"
#include "players/player.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/terrain_drawing.h"
#include "world/world_state.h"

namespace {

constexpr int kTenMinutes = 18000;
constexpr int kSeed = 3;

// Sets the game up as a command-line skirmish with --sides 0,1,2,0,1 does
// and plays it undrawn to the tenth minute.
void lateGame(int mapSize, int width, int height, int localFaction) {
  fOpenBenchScreen(width, height);
  fFillCatalogue();
  fClearWorld();
  gLocalFaction = localFaction;  // after the reset, which keeps it a house
  fSeedRandom(kSeed);
  gMapWidth = gMapHeight = mapSize;
  gStartUnits = 1;
  gNetMode = 1;
  LocalPlayerID = 1;
  yPlayer::CreateIt(1, 1, kNoHouse, 0, 0, 0, "Watcher");
  const int colours[5][3] = {{220, 40, 40}, {40, 80, 220}, {40, 200, 60}, {220, 200, 40}, {200, 60, 200}};
  for (int id = 2; id <= 6; ++id) {
    const int* c = colours[id - 2];
    yPlayer::CreateIt(id, 0, (id - 2) % 3, c[0], c[1], c[2], "Comp");
  }
  yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
  fMapGen(0);
  gCameraX = gCameraTargetX = 8.0f * gMapWidth + 8;
  gCameraY = gCameraTargetY = 8.0f * gMapHeight + 8;
  fResetGameInput();
  fClampCamera();
  gZoomMin = (gScreenHeight - 64.0f) / (16.0f * gMapHeight);
  gDrawMinX = gDrawMinY = 1;
  gDrawMaxX = gMapWidth;
  gDrawMaxY = gMapHeight;
  gGameOn = 1;
  gDrawEveryFrame = false;
  for (int cycle = 0; cycle < kTenMinutes; ++cycle) fGameFrame();
  gDrawEveryFrame = true;
}

enum View { kObserver = 0, kPlayer = 1, kBlindedObserver = 2 };

// A player's view: zoom 1, the camera on the first construction yard found.
void lookAtABase() {
  gZoom = gZoomTarget = 1;
  for (ListWalk<yUnit> walk(BuildingList); yUnit* b = walk.next();)
    if (b->Index == kConstructionYard) {
      fCentreView(b->XLoc, b->YLoc);
      gCameraX = gCameraTargetX;
      gCameraY = gCameraTargetY;
      return;
    }
}

void drawFrames(benchmark::State& state) {
  Screen& screen = *gPlatform.screen;
  screen.resetDrawCounts();
  for (auto _ : state) fGameFrame();
  const double frames = static_cast<double>(state.iterations());
  state.counters["draw calls"] = static_cast<double>(screen.drawCounts().calls) / frames;
  state.counters["pictures"] = static_cast<double>(screen.drawCounts().pictures) / frames;
  state.counters["off screen"] = static_cast<double>(screen.drawCounts().offScreen) / frames;
  state.counters["units"] = UnitList.count();
  state.counters["zoom"] = gZoom;
  fClearWorld();
  gLocalFaction = kValorne;
}

// Arguments: map size, screen width and height, the view (above).
void LateGameFrame(benchmark::State& state) {
  const auto view = static_cast<View>(state.range(3));
  lateGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
           view == kBlindedObserver ? kValorne : kNoHouse);
  if (view == kPlayer) lookAtABase();
  drawFrames(state);
}
BENCHMARK(LateGameFrame)
    ->Args({64, 800, 600, kObserver})
    ->Args({64, 1280, 1024, kObserver})
    ->Args({64, 1280, 1024, kBlindedObserver})
    ->Args({128, 1280, 1024, kObserver})
    ->Args({128, 1280, 1024, kPlayer})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The same late game's cycles as a headless run plays them: nothing drawn.
void LateGameCycleUndrawn(benchmark::State& state) {
  lateGame(64, 1280, 1024, kNoHouse);
  gDrawEveryFrame = false;
  for (auto _ : state) fGameFrame();
  state.counters["cycles per second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
  gDrawEveryFrame = true;
  fClearWorld();
  gLocalFaction = kValorne;
}
BENCHMARK(LateGameCycleUndrawn)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
