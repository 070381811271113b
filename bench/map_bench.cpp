// Making and drawing the map: generation alone, generation with the
// minimap and the baked terrain blocks, and one frame of terrain and fog.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "app/asset_loading.h"
#include "app/world_reset.h"
#include "platform/platform.h"
#include "world/grid.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/terrain_drawing.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

void openScreen(int width, int height) {
  fOpenBenchScreen(width, height);
}

void GenerateTerrain(benchmark::State& state) {
  gMapWidth = gMapHeight = static_cast<int>(state.range(0));
  std::uint64_t seed = 1;
  for (auto _ : state) {
    fClearWorld();
    fSeedRandom(seed++);
    fGenerateTerrain();
  }
}
BENCHMARK(GenerateTerrain)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

void MapGenAndBake(benchmark::State& state) {
  openScreen(1280, 1024);
  gMapWidth = gMapHeight = 128;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    fClearWorld();
    fSeedRandom(seed++);
    fMapGen(0);
  }
}
BENCHMARK(MapGenAndBake)->Unit(benchmark::kMillisecond);

// The whole map explored, fog only at its edges: the usual mid-game frame.
void TerrainAndFogFrame(benchmark::State& state) {
  openScreen(1280, 1024);
  gMapWidth = gMapHeight = 128;
  fClearWorld();
  fSeedRandom(7);
  fMapGen(0);
  static ExploredCells explored;
  for (int x = 1; x <= 128; ++x)
    for (int y = 1; y <= 128; ++y) explored[x][y] = (x + y) % 7 != 0;  // scattered fog
  for (auto& column : rRevealed)
    for (auto& block : column) block = 1;
  gCameraX = gCameraY = 1000;
  gZoom = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) {
    gPlatform.screen->clear();
    fViewTransform(1);
    fDrawTerrain(explored);
    fDrawFog(explored);
  }
  gZoom = 1;
}
BENCHMARK(TerrainAndFogFrame)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
