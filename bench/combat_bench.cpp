// Whole cycles of play: two armies of 200 units each fighting on a 128 map,
// and a headless game of five computer sides with and without drawing (the
// goal: 100 times real time or better without drawing, that is 3000 cycles
// a second, a third of a millisecond each).
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "app/asset_loading.h"
#include "app/game_frame.h"
#include "app/world_reset.h"
#include "platform/platform.h"
#include "players/player.h"
#include "units/order.h"
#include "units/projectile.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

void openScreen(int width, int height) {
  fOpenBenchScreen(width, height);
  fFillCatalogue();
}

// One army of 200: rows of tanks, rocket launchers, quads, trikes and infantry
// in a block 20 cells wide, sent to attack the point (tx, ty).
void army(yPlayer& p, int x0, int tx, int ty) {
  const int codes[] = {kTank, kTank, kRocketLauncher, kQuad, kTrike, kInfantry, kTrooper, kSiegeTank, kTank, kQuad};
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 20; ++column) {
      const int x = 16 * (x0 + column), y = 16 * (30 + row);
      yUnit::CreateIt(codes[row], p.ID, p.Faction, x, y, x, y, 0);
    }
  OrderList.clear();
  for (ListWalk<yUnit> walk(p.ListUnitGround); yUnit* u = walk.next();) u->TakeOrder(kOrderAttack, tx, ty, 0);
}

void startArmies() {
  fClearWorld();
  fMakeFlatMap(128);
  fSeedRandom(3);
  gNetMode = 1;
  gGameOn = 1;
  yPlayer::CreateIt(1, 1, kNoHouse, 0, 0, 0, "Watcher")->Init();
  yPlayer* west = yPlayer::CreateIt(2, 0, kValorne, 0, 0, 0, "West");
  yPlayer* east = yPlayer::CreateIt(3, 0, kDraskar, 0, 0, 0, "East");
  yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
  west->Initialized = east->Initialized = 1;
  army(*west, 40, 16 * 76, 16 * 35);
  army(*east, 66, 16 * 50, 16 * 35);
}

// Cycles of the battle once the two fronts are in contact, nothing drawn.
void BattleOf400Units(benchmark::State& state) {
  openScreen(800, 600);
  gPlatform.screen->setDrawing(false);
  for (auto _ : state) {
    state.PauseTiming();
    startArmies();
    for (int cycle = 0; cycle < 150; ++cycle) fGameFrame();  // close in and open fire
    state.ResumeTiming();
    for (int cycle = 0; cycle < 100; ++cycle) fGameFrame();
    state.PauseTiming();
    state.counters["units"] = UnitList.count();
    state.counters["shots in flight"] = BulletList.count();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 100);
  gPlatform.screen->setDrawing(true);
}
BENCHMARK(BattleOf400Units)->Unit(benchmark::kMillisecond)->Iterations(5);

// A skirmish of five computer sides on a generated 128 map: cycles per
// second with every frame drawn (range 1) and with none (range 0).
void HeadlessGame(benchmark::State& state) {
  const bool drawing = state.range(0) == 1;
  openScreen(1024, 768);
  fClearWorld();
  fSeedRandom(11);
  gMapWidth = gMapHeight = 128;
  gStartUnits = 1;
  gNetMode = 1;
  yPlayer::CreateIt(1, 1, kNoHouse, 0, 0, 0, "Watcher");
  for (int id = 2; id <= 6; ++id) yPlayer::CreateIt(id, 0, id % 3, 0, 0, 0, "Comp");
  yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
  fMapGen(0);
  gGameOn = 1;
  gPlatform.screen->setDrawing(drawing);
  gDrawEveryFrame = drawing;
  for (auto _ : state) fGameFrame();
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(drawing ? "every frame drawn" : "nothing drawn");
  gDrawEveryFrame = true;
  gPlatform.screen->setDrawing(true);
}
BENCHMARK(HeadlessGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
