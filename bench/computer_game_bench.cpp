// Six computer sides playing twenty game minutes (36000 cycles) on a
// generated 128 map, nothing drawn: cycles per second and the slowest
// cycle. Besides their own carryalls and ornithopters, a mercenary group is
// hired against one of their buildings every five minutes and a sandstorm
// blows every seven. The goal: 100 times real time or better (36000 cycles
// in 12 seconds) and no cycle slower than 33 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench_support.h"

#include "app/game_frame.h"
#include "app/world_reset.h"
#include "players/player.h"
#include "units/path_regions.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr int kTwentyMinutes = 36000;
constexpr int kMercenaryEvery = 9000, kStormEvery = 12600;

// Hires the next of the three groups against a building picked by the cycle.
void hireMercenaries(int cycle) {
  const int count = BuildingList.count();
  if (count == 0) return;
  int pick = cycle % count;
  for (ListWalk<yUnit> walk(BuildingList); yUnit* b = walk.next();)
    if (pick-- == 0) {
      yMerc::CreateIt(301 + cycle / kMercenaryEvery % 3, b->XCell, b->YCell);
      return;
    }
}

void startSixSides(int seed) {
  fClearWorld();
  fSeedRandom(static_cast<std::uint64_t>(seed));
  gMapWidth = gMapHeight = 128;
  gStartUnits = 1;
  gNetMode = 1;
  LocalPlayerID = 0;  // the machine only watches
  for (int id = 1; id <= 6; ++id) yPlayer::CreateIt(id, 0, (id - 1) % 3, 0, 0, 0, "Comp");
  yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
  fMapGen(0);
  gGameOn = 1;
}

void SixComputerSidesTwentyMinutes(benchmark::State& state) {
  fOpenBenchScreen(1024, 768);
  fFillCatalogue();
  gPlatform.screen->setDrawing(false);
  gDrawEveryFrame = false;
  double slowestMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    startSixSides(static_cast<int>(state.range(0)));
    const long relabelsBefore = fPathRegionStats().relabels;
    state.ResumeTiming();
    for (int cycle = 0; cycle < kTwentyMinutes; ++cycle) {
      if (cycle > 0 && cycle % kMercenaryEvery == 0) hireMercenaries(cycle);
      if (cycle > 0 && cycle % kStormEvery == 0 && gSandstorm == kSandstormIdle) gSandstorm = kSandstormStart;
      const auto start = std::chrono::steady_clock::now();
      fGameFrame();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      slowestMs = std::max(slowestMs, took.count());
    }
    state.PauseTiming();
    state.counters["units at the end"] = UnitList.count();
    state.counters["relabels"] = static_cast<double>(fPathRegionStats().relabels - relabelsBefore);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kTwentyMinutes);
  state.counters["slowest cycle ms"] = slowestMs;
  state.counters["times real time"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kTwentyMinutes / 30.0, benchmark::Counter::kIsRate);
  gDrawEveryFrame = true;
  gPlatform.screen->setDrawing(true);
}
BENCHMARK(SixComputerSidesTwentyMinutes)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
