// The cost of a cycle of six computer bases of 30 buildings and 60 units
// each, with power balanced every 30 cycles, menus rebuilt, factories
// deciding what to queue and production orders paying step by step.
#include <benchmark/benchmark.h>

#include "app/asset_loading.h"
#include "app/game_frame.h"
#include "app/world_reset.h"
#include "platform/platform.h"
#include "players/player.h"
#include "units/order.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr int kBuildingsPerBase = 30, kUnitsPerBase = 60;

// 30 buildings on a grid of 4-cell slots, 60 tanks and troops below them,
// and production orders that keep every factory busy without finishing.
void base(yPlayer& p, int x0, int y0) {
  const int codes[] = {kConstructionYard, kWindtrap, kWindtrap, kWindtrap, kWindtrap, kWindtrap,
                       kWindtrap,         kWindtrap, kWindtrap, kRefinery, kRefinery, kSilo,
                       kOutpost,          kLightFactory, kLightFactory, kBarracks, kBarracks, kWOR,
                       kHeavyFactory,     kHeavyFactory, kHiTechFactory, kRepairFacility, kHouseOfQel, kStarport,
                       kPalace,           kGuardTurret, kGunTurret, kRocketTurret, kWall, kTradingPost};
  static_assert(std::size(codes) == kBuildingsPerBase);
  for (int i = 0; i < kBuildingsPerBase; ++i) {
    yUnit* b = yUnit::CreateIt(codes[i], p.ID, p.Faction, 16 * (x0 + 4 * (i % 6)), 16 * (y0 + 4 * (i / 6)), 0, 0, 0);
    b->Buildtimer = 0;
    b->currentstrength = b->strength;
    --p.BIndex[b->Index];
    ++p.Index[b->Index];
  }
  const int units[] = {kTank, kSiegeTank, kSonicTank, kQuad, kTrike, kInfantry};
  for (int i = 0; i < kUnitsPerBase; ++i) {
    const int x = 16 * (x0 + i % 20), y = 16 * (y0 + 21 + i / 20);
    yUnit::CreateIt(units[i % 6], p.ID, p.Faction, x, y, x, y, 0);
  }
  OrderList.clear();
  for (ListWalk<yUnit> walk(p.ListUnitGround); yUnit* u = walk.next();) {
    u->Order = kOrderStop;  // standing guard where they were made
    u->MoveTargetX = u->XCell;
    u->MoveTargetY = u->YCell;
  }
  const int orders[] = {kTank, kTank, kTrike, kTrike, kInfantry, kInfantry, kTrooper, kCarryall, 129};
  int cell = 0;
  for (int code : orders)
    if (yQueue* q = yQueue::CreateIt(p.ID, code, x0 + cell++, y0 + 25)) q->Time = q->Timer = 1 << 30;
}

void startBases() {
  fClearWorld();
  fMakeFlatMap(128);
  fSeedRandom(11);
  gNetMode = 1;
  gGameOn = 1;
  gTechLevel = 8;
  gWormTimer = -1000;
  yPlayer::CreateIt(1, 1, kNoHouse, 0, 0, 0, "Watcher")->Init();
  for (int i = 0; i < 6; ++i) {
    yPlayer* p = yPlayer::CreateIt(2 + i, 0, i % 3, 0, 0, 0, "Base");
    for (auto& column : p->rTileExplored)
      for (auto& cell : column) cell = 1;
    for (int& entry : p->Upgrades) entry = 1;
    p->Alliance = {1, 1, 1};
    p->Spice = 1e9f;
    p->Initialized = 1;
    base(*p, 2 + 42 * (i % 3), 2 + 64 * (i / 3));
  }
  // Factories decide every cycle but queue nothing more: the count stays put.
  gUnitCap = kBuildingsPerBase + kUnitsPerBase;
}

void EconomyCycle(benchmark::State& state) {
  if (!gPlatform.ui) fStartHeadlessPlatform();
  gPlatform.screen = gPlatform.ui->openScreen("bench", 800, 600, false);
  fSetScreenSize(800, 600);
  fFillCatalogue();
  gDrawEveryFrame = false;
  startBases();
  for (auto _ : state) fGameFrame();
  gDrawEveryFrame = true;
  state.SetLabel("six bases of 30 buildings and 60 units, nothing drawn");
}
BENCHMARK(EconomyCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
