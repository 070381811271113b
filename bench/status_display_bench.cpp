// The cost of one frame of the status display for a player whose
// construction yard is selected with every item of its menu offered and
// queue orders under way, on the 800 x 600 and 1280 x 1024 screens; and
// of the statistics page with nothing selected.
#include <benchmark/benchmark.h>

#include "app/world_reset.h"
#include "bench_support.h"
#include "interface/game_input.h"
#include "interface/interface_state.h"
#include "interface/status_display.h"
#include "players/build_menus.h"
#include "players/player.h"
#include "units/order.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/view.h"

namespace {

yUnit* finished(yPlayer& p, int code, int cx, int cy) {
  yUnit* b = yUnit::CreateIt(code, p.ID, p.Faction, 16 * cx, 16 * cy, 0, 0, 0);
  b->Buildtimer = 0;
  b->currentstrength = b->strength;
  --p.BIndex[code];
  ++p.Index[code];
  return b;
}

yUnit* startBase(int width, int height) {
  fOpenBenchScreen(width, height);
  fFillCatalogue();
  fClearWorld();
  fMakeFlatMap(64);
  fSeedRandom(5);
  gNetMode = 1;
  yPlayer* me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
  LocalPlayerID = 1;
  for (auto& column : me->rTileExplored)
    for (auto& cell : column) cell = 1;
  me->Radar = 1;
  me->Spice = 12345;
  me->SpiceMax = 20000;
  yUnit* yard = finished(*me, kConstructionYard, 10, 10);
  finished(*me, kWindtrap, 14, 10);
  for (int k = 0; k < 6; ++k) yUnit::CreateIt(kTank, me->ID, me->Faction, 16 * (20 + k), 320, 320, 320, 0);
  OrderList.clear();
  CurrentPlayer = me;
  fResetGameInput();
  fResetStatusDisplay();
  return yard;
}

void openFullMenu(yPlayer& p, yUnit& yard) {
  yard.SelectMe();
  gSelCount = 1;
  gMenuMode = 1;
  gMenuBuilding = kConstructionYard;
  p.MenuConyard.fill(1);
  p.MenuConyard[0] = 0;  // a yard never offers itself
}

void drawFrames(benchmark::State& state) {
  for (auto _ : state) {
    gPlatform.screen->clear();
    fViewTransform(0);
    fDrawSidebar();
    ++gCycle;
  }
  fClearWorld();
}

void StatusDisplayFullMenu(benchmark::State& state) {
  yUnit* yard = startBase(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  openFullMenu(*CurrentPlayer, *yard);
  drawFrames(state);
}
BENCHMARK(StatusDisplayFullMenu)->Args({800, 600})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);

void StatusDisplayStatistics(benchmark::State& state) {
  startBase(800, 600);
  drawFrames(state);
}
BENCHMARK(StatusDisplayStatistics)->Unit(benchmark::kMicrosecond);

}  // namespace
