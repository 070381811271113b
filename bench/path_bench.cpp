// Path finding on generated maps: the game's search on a fixed set of
// start/goal pairs, a textbook A* (std::priority_queue, same costs and
// blocking) on the same pairs as the reference, a whole cycle with 300
// units on the move, and the slowest cycle after 200 tanks are ordered at
// once into a pocket they cannot reach or across the map, with the region
// labels and the detour ring's dedupe off (0, the search as it was) and on (1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdlib>
#include <queue>
#include <vector>

#include "app/world_reset.h"
#include "players/player.h"
#include "units/path_cells.h"
#include "units/path_finder.h"
#include "units/path_regions.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/grid.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

std::vector<PathQuery> gQueries;

// A map of the size, every cell explored, and 200 start/goal pairs on open
// ground 10 to 40 cells apart.
void prepareMap(int size) {
  fFillCatalogue();
  fClearWorld();
  gMapWidth = gMapHeight = size;
  fSeedRandom(77);
  fGenerateTerrain();
  fSetPathCosts();
  gNetMode = 1;
  yPlayer* p = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 0, "Bench");
  for (auto& column : p->rTileExplored)
    for (auto& cell : column) cell = 1;
  CurrentPlayer = p;
  gQueries.clear();
  fSeedRandom(5);
  while (gQueries.size() < 200) {
    int sx = Rand(1, size), sy = Rand(1, size), tx = Rand(1, size), ty = Rand(1, size);
    float d = fDistance(sx, sy, tx, ty);
    if (d < 10 || d > 40 || rPathCost[sx][sy] > 1 || rPathCost[tx][ty] > 1) continue;
    gQueries.push_back({sx, sy, tx, ty, kHeavyVehicle, 0, 0, 0, d});
  }
}

// Reference: plain A* with a priority queue, 8 neighbours, costs 10/14,
// Manhattan heuristic x 10, the same blocking test, no item budget.
int textbookAStar(const PathQuery& q, int& expanded) {
  static int g[kGridSize][kGridSize], stamp[kGridSize][kGridSize], parent[kGridSize][kGridSize];
  static int generation = 0;
  ++generation;
  using Node = std::pair<int, int>;  // (f, cell)
  std::priority_queue<Node, std::vector<Node>, std::greater<>> open;
  auto cell = [](int x, int y) { return x * kGridSize + y; };
  const int start = cell(q.startX, q.startY), goal = cell(q.targetX, q.targetY);
  g[q.startX][q.startY] = 0;
  stamp[q.startX][q.startY] = generation;
  open.push({0, start});
  expanded = 0;
  while (!open.empty()) {
    const int current = open.top().second;
    open.pop();
    ++expanded;
    if (current == goal) break;
    const int px = current / kGridSize, py = current % kGridSize;
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j) {
        const int nx = px + i, ny = py + j;
        if ((!i && !j) || nx < 1 || ny < 1 || nx > gMapWidth || ny > gMapHeight) continue;
        if (fBlocked(nx, ny, q.category, q.faction, 0, fDistance(q.startX, q.startY, nx, ny), 0)) continue;
        const int cost = g[px][py] + ((i && j) ? 14 : 10);
        if (stamp[nx][ny] == generation && g[nx][ny] <= cost) continue;
        stamp[nx][ny] = generation;
        g[nx][ny] = cost;
        parent[nx][ny] = current;
        open.push({cost + 10 * (std::abs(nx - q.targetX) + std::abs(ny - q.targetY)), cell(nx, ny)});
      }
  }
  return parent[q.targetX][q.targetY];
}

void GamePathFinder(benchmark::State& state) {
  prepareMap(static_cast<int>(state.range(0)));
  long items = 0, searches = 0, gaveUp = 0;
  for (auto _ : state)
    for (const PathQuery& q : gQueries) {
      int d = fFindPath(q);
      benchmark::DoNotOptimize(d);
      items += fLastPathItems();
      gaveUp += d == -2;
      ++searches;
    }
  state.counters["us_per_search"] = benchmark::Counter(static_cast<double>(searches),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["items_per_search"] = static_cast<double>(items) / static_cast<double>(searches);
  state.counters["gave_up_share"] = static_cast<double>(gaveUp) / static_cast<double>(searches);
}
BENCHMARK(GamePathFinder)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

void TextbookAStar(benchmark::State& state) {
  prepareMap(static_cast<int>(state.range(0)));
  long expandedTotal = 0, searches = 0;
  for (auto _ : state)
    for (const PathQuery& q : gQueries) {
      int expanded = 0;
      benchmark::DoNotOptimize(textbookAStar(q, expanded));
      expandedTotal += expanded;
      ++searches;
    }
  state.counters["us_per_search"] = benchmark::Counter(static_cast<double>(searches),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["expanded_per_search"] = static_cast<double>(expandedTotal) / static_cast<double>(searches);
}
BENCHMARK(TextbookAStar)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

// 300 tanks sent across a 128 map: one simulated cycle of their owner's pass.
void CycleWith300MovingUnits(benchmark::State& state) {
  prepareMap(128);
  yPlayer* p = CurrentPlayer;
  int made = 0;
  for (int x = 2; x <= 127 && made < 300; x += 2)
    for (int y = 2; y <= 40 && made < 300; y += 3)
      if (rPathCost[x][y] <= 1 && yUnit::CreateIt(kTank, p->ID, kValorne, 16 * x, 16 * y, 16 * x, 16 * (y + 80), 0))
        ++made;
  for (auto _ : state) {
    CurrentPlayer = p;
    p->Units();
    ++gCycle;
    fCollectGarbage();
  }
  state.SetLabel(std::to_string(made) + " units moving");
}
BENCHMARK(CycleWith300MovingUnits)->Unit(benchmark::kMicrosecond)->Iterations(600);

// 200 tanks in rows along the top of a 128 map, all ordered in one cycle to
// (tx, ty); the cycles that follow are timed one by one. With pocket, the
// target is the middle of a 9 x 9 rock pocket walled off by a ring of crag,
// which vehicles cannot cross: no tank can reach any cell of it.
void slowestCycleAfterOrders(benchmark::State& state, bool pocket) {
  const bool labels = state.range(0) == 1;
  gPathRegionsOn = gAltGenDedupe = labels;
  double slowest = 0, slowestCpu = 0, total = 0;
  // The thread's own processor time too: wall time counts whatever else the machine runs.
  auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  long searches = 0, provedNone = 0, relabels = 0, cycles = 0;
  int made = 0;
  for (auto _ : state) {
    prepareMap(128);
    yPlayer* p = CurrentPlayer;
    const int tx = 64, ty = 100;
    if (pocket) {
      for (int x = tx - 5; x <= tx + 5; ++x)
        for (int y = ty - 5; y <= ty + 5; ++y) {
          const int ring = std::max(std::abs(x - tx), std::abs(y - ty));
          rTerrain[x][y] = ring == 5 ? kTerrainCrag : kTerrainRock;
          fCellCost(x, y);
        }
    }
    made = 0;
    std::vector<yUnit*> tanks;
    for (int y = 4; y <= 40 && made < 200; y += 3)
      for (int x = 4; x <= 124 && made < 200; x += 3)
        if (rPathCost[x][y] <= 1)
          if (yUnit* u = yUnit::CreateIt(kTank, p->ID, kValorne, 16 * x, 16 * y, 16 * x, 16 * y, 0)) {
            tanks.push_back(u);
            ++made;
          }
    for (int i = 0; i < 10; ++i) {  // the orders they were made with are carried out first
      CurrentPlayer = p;
      p->Units();
      ++gCycle;
      fCollectGarbage();
    }
    for (yUnit* u : tanks) u->TakeOrder(kOrderMove, 16 * (pocket ? tx : 128 - u->XCell / 16), 16 * ty, 0);
    const long searchesBefore = fPathSearches(), provedBefore = fPathRegionStats().provedNone,
               relabelsBefore = fPathRegionStats().relabels;
    for (int i = 0; i < 150; ++i) {
      const auto begin = std::chrono::steady_clock::now();
      const double cpuBegin = cpuMs();
      CurrentPlayer = p;
      p->Units();
      ++gCycle;
      fCollectGarbage();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
      slowest = std::max(slowest, ms);
      slowestCpu = std::max(slowestCpu, cpuMs() - cpuBegin);
      total += ms;
      ++cycles;
    }
    searches += fPathSearches() - searchesBefore;
    provedNone += fPathRegionStats().provedNone - provedBefore;
    relabels += fPathRegionStats().relabels - relabelsBefore;
  }
  gPathRegionsOn = gAltGenDedupe = true;
  state.counters["slowest_cycle_ms"] = slowest;
  state.counters["slowest_cycle_cpu_ms"] = slowestCpu;
  state.counters["mean_cycle_ms"] = total / static_cast<double>(std::max(cycles, 1L));
  state.counters["searches_per_run"] = static_cast<double>(searches) / static_cast<double>(state.iterations());
  state.counters["proved_none_per_run"] = static_cast<double>(provedNone) / static_cast<double>(state.iterations());
  state.counters["relabels_per_run"] = static_cast<double>(relabels) / static_cast<double>(state.iterations());
  state.SetLabel(std::to_string(made) + (labels ? " tanks, labels and dedupe on" : " tanks, as before"));
}

void OrdersIntoAPocket(benchmark::State& state) { slowestCycleAfterOrders(state, true); }
BENCHMARK(OrdersIntoAPocket)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void OrdersAcrossTheMap(benchmark::State& state) { slowestCycleAfterOrders(state, false); }
BENCHMARK(OrdersAcrossTheMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
