// Start-up asset loading, and the cost of an in-game cycle with nothing on the map (the frame's fixed
// overhead: seven players' passes, the sidebar, the flip) and of the world
// reset between games.
#include <benchmark/benchmark.h>

#include "app/asset_loading.h"
#include "app/game_frame.h"
#include "app/world_reset.h"
#include "platform/platform.h"
#include "players/player.h"
#include "world/world_state.h"

namespace {

void startGame(int width, int height) {
  if (!gPlatform.ui) fStartHeadlessPlatform();
  gPlatform.screen = gPlatform.ui->openScreen("bench", width, height, false);
  fSetScreenSize(width, height);
  fClearWorld();
  yPlayer::CreateIt(1, 1, kValorne, 0, 0, 0, "Me");
  for (int id = 2; id <= 6; ++id) yPlayer::CreateIt(id, 0, id % 3, 255, 255, 255, "Comp");
  yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
  gNetMode = 1;
  gGameOn = 1;
}

void EmptyCycle(benchmark::State& state) {
  startGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) fGameFrame();
  state.SetLabel("seven players, nothing on the map");
}
BENCHMARK(EmptyCycle)->Args({800, 600})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);

void WorldReset(benchmark::State& state) {
  startGame(800, 600);
  for (auto _ : state) {
    fClearWorld();
    benchmark::DoNotOptimize(gCycle);
  }
}
BENCHMARK(WorldReset)->Unit(benchmark::kMicrosecond);

// Everything start-up loads from the executable: sounds and voices decoded,
// the font in two sizes, every picture cut into frames.
void LoadAllAssets(benchmark::State& state) {
  startGame(1024, 768);
  for (auto _ : state) {
    fLoadSoundsAndVoices();
    fLoadFonts();
    fLoadPictures();
    state.PauseTiming();
    fUnloadScreenAssets();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadAllAssets)->Unit(benchmark::kMillisecond);

}  // namespace
