// Units at scale: every record's end-of-cycle book-keeping, and one frame
// of the owners' passes drawing 500 units in view.
#include <benchmark/benchmark.h>

#include "app/asset_loading.h"
#include "app/world_reset.h"
#include "platform/platform.h"
#include "players/player.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/grid.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

// Five hundred units of every ground class on open sand, all in view.
void fillArmy() {
  // Rebuilds the world from nothing on every call, with the same map size and seed, so each
  // benchmark starts from the same army whatever ran before it.
  fFillCatalogue();
  fClearWorld();
  fMakeFlatMap(64);
  fSeedRandom(1);
  gNetMode = 1;
  yPlayer* me = yPlayer::CreateIt(1, 1, kNoHouse, 0, 0, 0, "Watcher");
  me->Init();
  yPlayer* army = yPlayer::CreateIt(2, 0, kValorne, 0, 0, 200, "Army");
  // Sixteen codes: unit n takes codes[n % 16], so the classes repeat in this order and each
  // appears 31 or 32 times among the 500.
  const int codes[] = {kInfantry, kTrooper, kTrike, kRaider, kQuad, kFlakTrike, kMTP, kTank,
                       kSiegeTank, kRocketLauncher, kHarvester, kMCV, kDevastator, kDeviator, kSonicTank, kDeathHand};
  int n = 0;
  // Columns x = 4, 6, …, 60 hold 37 rows each (y = 4 to 40), far more than 500 places, so n stops
  // the fill: 13 full columns make 481 units and the 14th column (x = 30) takes 19 more, y = 4 to
  // 22. In pixels that spans x 64 to 480 and y 64 to 640.
  for (int x = 4; x <= 60 && n < 500; x += 2)
    for (int y = 4; y <= 40 && n < 500; ++y, ++n)
      yUnit::CreateIt(codes[n % 16], army->ID, kValorne, 16 * x, 16 * y, 16 * x, 16 * y, 0);
  // Marks every block of rRevealed as revealed.
  for (auto& column : rRevealed)
    for (auto& block : column) block = 1;
}

void UnitTabulate(benchmark::State& state) {
  fillArmy();
  for (auto _ : state) {
    // Each iteration tabulates every record in UnitList once.
    for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();) u->Tabulate();
    ++gCycle;
  }
  // Items are unit records, so the reported rate is per record rather than per cycle.
  state.SetItemsProcessed(state.iterations() * UnitList.count());
}
BENCHMARK(UnitTabulate)->Unit(benchmark::kMicrosecond);

void DrawFiveHundredUnits(benchmark::State& state) {
  // The headless platform is started only once; later runs reuse it.
  if (!gPlatform.ui) fStartHeadlessPlatform();
  // The screen assets are unloaded, a 1280 x 1024 screen is opened and sized, and only then are
  // the pictures loaded onto it.
  fUnloadScreenAssets();
  gPlatform.screen = gPlatform.ui->openScreen("bench", 1280, 1024, false);
  fSetScreenSize(1280, 1024);
  fLoadPictures();
  fillArmy();
  gCameraX = 520;
  gCameraY = 360;
  gZoom = 1;
  for (auto _ : state) {
    fViewTransform(1);
    for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
      // CurrentPlayer is switched before each owner's pass, so Units() runs as that player.
      CurrentPlayer = p;
      p->Units();
    }
    ++gCycle;
  }
  // The label counts GroundList at the end, not the 500 that were asked for.
  state.SetLabel(std::to_string(GroundList.count()) + " units");
}
BENCHMARK(DrawFiveHundredUnits)->Unit(benchmark::kMillisecond);

}  // namespace
