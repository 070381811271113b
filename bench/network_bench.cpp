// A network game's cost on its host: six computer sides battle on a 128
// map in this process, the world simulated as a network host's (gNetHost 1,
// gNetMode 1), and five sessions joined over 127.0.0.1 read everything it
// sends each frame. Sides 2..6 belong to the five clients (Client 2..6) but
// stay with the computer, so the battle is a real one: idle humans would
// not fight. The processing pass sees them as the remote humans they stand
// for, so their statistics (14) and spending (17) go out as in a game of
// six players; the production queues' mirrors (15, 16) follow who holds the
// side during the frame and stay out: some tens of bytes a second a side.
//
// Each case plays to its first cycle with the network running (the clients
// reading all along), then measures its cycles. The time is the host's
// processor time per frame in the network steps: the pump (the session's
// update and the sends to the five clients) and the processing pass.
// Counters: kbit/s per client at 30 cycles a second (the session's frames,
// headers included, not TCP/IP's), its busiest minute, and where the bytes
// go: each kind's bodies as kbit/s per client ("kbit NN ..."), the session's
// frame headers the rest; and the messages per frame, which leave together,
// one TCP segment per client a frame where they fit. The goals: a client's stream fits 256 kbit/s in a
// large battle; a host with five clients spends under 2 ms of its 33 ms
// frame on the network.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_frame.h"
#include "app/world_reset.h"
#include "bench_support.h"
#include "net/game_message_codes.h"
#include "net/network.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "players/player.h"
#include "sync/net_pump.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr int kClients = 5;
constexpr int kSeed = 2;
constexpr double kCyclesPerSecond = 30;
constexpr int kCyclesPerMinute = 1800;

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The kinds a host sends in a running game, by counter name.
struct Kind {
  int index;
  const char* counter;
};
constexpr Kind kKinds[] = {
    {kMsgCells, "kbit 02 cells"},
    {kMsgUnitStates, "kbit 03 unit changes"},
    {kMsgUnitCreations, "kbit 04 creations"},
    {kMsgNewMasses, "kbit 06 masses made"},
    {kMsgBlownMasses, "kbit 07 masses blown"},
    {kMsgShots, "kbit 08 shots"},
    {kMsgWormTimer, "kbit 09 worm timer"},
    {kMsgSandstorm, "kbit 10 sandstorm"},
    {kMsgExplosions, "kbit 11 explosions"},
    {kMsgPlayerStatistics, "kbit 14 statistics"},
    {kMsgQueueEntries, "kbit 15 queue entries"},
    {kMsgQueueTimers, "kbit 16 queue timers"},
    {kMsgSpending, "kbit 17 spending"},
    {kMsgConversions, "kbit 18 conversions"},
    {kMsgMercenaryEntry, "kbit 19 mercenaries"},
    {kMsgHostCycle, "kbit 20 cycle mark"},
};

// The host (the global session and world) and its five listening clients.
class NetworkBattle {
 public:
  NetworkBattle() {
    fOpenBenchScreen(1024, 768);
    fFillCatalogue();
    gPlatform.screen->setDrawing(false);
    gDrawEveryFrame = false;
    fClearWorld();
    fNetPumpReset();
    fSeedRandom(kSeed);
    gMapWidth = gMapHeight = 128;
    gStartUnits = 1;
    gNetMode = 1;
    gNetHost = 1;
    gNetClient = 0;
    LocalPlayerID = 0;  // the host's machine only watches
    for (int id = 1; id <= 6; ++id) {
      yPlayer* p = yPlayer::CreateIt(id, 0, (id - 1) % 3, 0, 0, 0, "Comp");
      if (id > 1) p->Client = id;
    }
    yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
    fMapGen(0);
    mJoined = joinClients();
    gGameOn = 1;
  }
  ~NetworkBattle() {
    for (auto& c : mClients) c->TerminateSession();
    fTerminateSession();
    gGameOn = 0;
    fClearWorld();
    gDrawEveryFrame = true;
    gPlatform.screen->setDrawing(true);
  }
  NetworkBattle(const NetworkBattle&) = delete;
  NetworkBattle& operator=(const NetworkBattle&) = delete;

  bool ready() const { return mJoined; }

  struct Spent {
    double processor = 0, wall = 0;  // seconds
  };
  // One frame as the host's main loop plays it, then the clients read what
  // came; returns the host's time in the network steps.
  Spent frame() {
    const double processor = threadSeconds();
    const auto wall = std::chrono::steady_clock::now();
    fNetPump();
    asRemoteHumans(-1);
    fNetProcess();
    asRemoteHumans(0);
    const Spent spent{threadSeconds() - processor,
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count()};
    fGameFrame();
    for (auto& c : mClients) {
      c->Update();
      c->TakeAll();
    }
    return spent;
  }

  // Bytes of frames the host has queued for its clients, summed.
  static std::int64_t bytesToClients() {
    std::int64_t sum = 0;
    for (const TNetClient* c : TNet.Clients())
      if (c->Net_ID != TNet.MyID()) sum += c->BytesSentTo;
    return sum;
  }
  // Bytes the clients have read, summed.
  std::int64_t bytesRead() const {
    std::int64_t sum = 0;
    for (auto& c : mClients) sum += c->Traffic().BytesReceived;
    return sum;
  }
  int clientsOnline() const {
    return static_cast<int>(std::count_if(mClients.begin(), mClients.end(), [](auto& c) { return c->Online(); }));
  }

 private:
  bool joinClients() {
    if (fNetHostTCP(0) != 1) return false;
    TNet.RelayFilter = [](int) { return false; };
    for (int id = 2; id < 2 + kClients; ++id) {
      mClients.push_back(std::make_unique<TruploNet>(*gPlatform.clock));
      TruploNet& joiner = *mClients.back();
      joiner.Name = "Listener";
      // One at a time, so the session's client IDs are the slots' Client numbers.
      if (!joiner.JoinStartTCP("127.0.0.1", TNet.ListenPort(), 0)) return false;
      const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (joiner.Joining() && std::chrono::steady_clock::now() < giveUpAt) {
        fNetUpdate();
        for (auto& c : mClients) c->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (!joiner.Online() || joiner.MyID() != id) return false;
    }
    fNetTakeAll();  // the arrivals' notices are the launch's business
    for (auto& c : mClients) c->TakeAll();
    return true;
  }

  // The clients' sides as the processing pass should see them: -1 remote
  // humans, 0 the computer that plays them here.
  static void asRemoteHumans(int human) {
    for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
      if (p->Client > 0) p->Human = human;
  }

  std::vector<std::unique_ptr<TruploNet>> mClients;
  bool mJoined = false;
};

// Argument: the first cycle measured; the iterations are the cycles measured.
void NetworkHostFiveClients(benchmark::State& state) {
  NetworkBattle battle;
  if (!battle.ready()) {
    state.SkipWithError("the five clients could not join the host");
    return;
  }
  while (gCycle < state.range(0)) battle.frame();

  std::vector<QueuedKind> kindsBefore;
  for (const Kind& k : kKinds) kindsBefore.push_back(fQueuedKind(k.index));
  const std::int64_t sentBefore = NetworkBattle::bytesToClients(), readBefore = battle.bytesRead();
  std::int64_t minuteStart = sentBefore, busiestMinute = 0;
  double wallSeconds = 0, slowestFrame = 0, unitsSeen = 0;
  int cycle = 0;
  for (auto _ : state) {
    const NetworkBattle::Spent spent = battle.frame();
    state.SetIterationTime(spent.processor);
    wallSeconds += spent.wall;
    slowestFrame = std::max(slowestFrame, spent.processor);
    unitsSeen += UnitList.count();
    if (++cycle % kCyclesPerMinute == 0) {
      const std::int64_t now = NetworkBattle::bytesToClients();
      busiestMinute = std::max(busiestMinute, now - minuteStart);
      minuteStart = now;
    }
  }

  const double cycles = static_cast<double>(state.iterations());
  auto kbitPerSecond = [](double bytes, double cycles) { return bytes * 8 / 1000 / (cycles / kCyclesPerSecond); };
  const double perClient = static_cast<double>(NetworkBattle::bytesToClients() - sentBefore) / kClients;
  state.counters["kbit/s per client"] = kbitPerSecond(perClient, cycles);
  state.counters["busiest minute kbit/s"] =
      kbitPerSecond(static_cast<double>(busiestMinute) / kClients, kCyclesPerMinute);
  state.counters["client read kbit/s"] =
      kbitPerSecond(static_cast<double>(battle.bytesRead() - readBefore) / kClients, cycles);
  double bodies = 0, messages = 0;
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    const QueuedKind now = fQueuedKind(kKinds[i].index);
    const double bytes = static_cast<double>(now.bodyBytes - kindsBefore[i].bodyBytes);
    state.counters[kKinds[i].counter] = kbitPerSecond(bytes, cycles);
    bodies += bytes;
    messages += static_cast<double>(now.messages - kindsBefore[i].messages);
  }
  state.counters["messages per frame"] = messages / cycles;
  state.counters["kbit frame headers"] = kbitPerSecond(perClient - bodies, cycles);
  state.counters["host wall ms"] = wallSeconds * 1000 / cycles;
  state.counters["slowest frame ms"] = slowestFrame * 1000;
  state.counters["units"] = unitsSeen / cycles;
  state.counters["clients online"] = battle.clientsOnline();
}
// The first three minutes; then the biggest battle of this game, its 28th
// to 32nd minutes (some 550 units).
BENCHMARK(NetworkHostFiveClients)->Arg(0)->Iterations(5400)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(NetworkHostFiveClients)->Arg(50400)->Iterations(7200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
