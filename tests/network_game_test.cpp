// Network games between real processes on this machine: a host and its
// clients started with --host and --join end with the same world.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "delaying_relay.h"
#include "game_processes.h"
#include "support.h"
#include "unit_dump_reader.h"
#include "units/codes.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

TEST(NetworkGame, AHostAndTwoClientsEndWithTheSameWorld) {
  ScratchFolder root;
  constexpr int kCycles = 3000;
  Peer host = fStartPeer(root.path(), "host", fHostArgs(kCycles));
  const std::string port = fWaitForLine(host.output, "orkwm: hosting on port ", 60s);
  ASSERT_FALSE(port.empty()) << host.text();
  Peer one = fStartPeer(root.path(), "one", fJoinArgs(std::stoi(port), 2, kCycles));
  Peer two = fStartPeer(root.path(), "two", fJoinArgs(std::stoi(port), 1, kCycles));
  ASSERT_TRUE(fAllEnd({&host, &one, &two}));

  const UnitDump h = fReadUnitDump(host.text());
  ASSERT_GT(h.units.size(), 10u) << host.text();
  fExpectSameWorld(h, fReadUnitDump(one.text()), "client one");
  fExpectSameWorld(h, fReadUnitDump(two.text()), "client two");
}

// The same game through a line that holds every byte 100 ms each way and
// cuts the stream into small pieces: the clients stay in step.
TEST(NetworkGame, ASlowChoppyLineKeepsTheClientsInStep) {
  ScratchFolder root;
  constexpr int kCycles = 1500;
  Peer host = fStartPeer(root.path(), "host", fHostArgs(kCycles));
  const std::string port = fWaitForLine(host.output, "orkwm: hosting on port ", 60s);
  ASSERT_FALSE(port.empty()) << host.text();
  DelayingRelay relay(std::stoi(port), 100ms, 7);
  ASSERT_NE(relay.port(), 0);
  Peer one = fStartPeer(root.path(), "one", fJoinArgs(relay.port(), 2, kCycles));
  Peer two = fStartPeer(root.path(), "two", fJoinArgs(relay.port(), 1, kCycles));
  ASSERT_TRUE(fAllEnd({&host, &one, &two}));
  const UnitDump h = fReadUnitDump(host.text());
  fExpectSameWorld(h, fReadUnitDump(one.text()), "client one");
  fExpectSameWorld(h, fReadUnitDump(two.text()), "client two");
}

const DumpedSide* sideOfHouse(const UnitDump& d, int house) {
  for (const DumpedSide& s : d.sides)
    if (s.house == house) return &s;
  return nullptr;
}

// A client that leaves mid-game: its side plays on under the host's
// computer, the host and the other client read the notice and stay in step.
TEST(NetworkGame, AClientThatLeavesHandsItsSideToTheComputer) {
  ScratchFolder root;
  Peer host = fStartPeer(root.path(), "host", fHostArgs(2400, 2, "2"));
  const std::string port = fWaitForLine(host.output, "orkwm: hosting on port ", 60s);
  ASSERT_FALSE(port.empty()) << host.text();
  Peer stays = fStartPeer(root.path(), "stays", fJoinArgs(std::stoi(port), 2, 2400));
  Peer leaves = fStartPeer(root.path(), "leaves", fJoinArgs(std::stoi(port), 1, 600));
  ASSERT_TRUE(fAllEnd({&host, &stays, &leaves}));
  EXPECT_NE(host.text().find("has left the game."), std::string::npos) << host.text();
  EXPECT_NE(stays.text().find("has left the game."), std::string::npos) << stays.text();
  const UnitDump h = fReadUnitDump(host.text());
  const DumpedSide* left = sideOfHouse(h, 1);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->human, 0) << "the Draskar side is the computer's now";
  fExpectSameWorld(h, fReadUnitDump(stays.text()), "the client that stayed");
}

// Client one's script (800 x 600, Qirell in the third seat of a --sides 1
// game on seed 3, where the camera settles with cell (cx, cy) drawn at
// screen (16 cx - 8, 16 cy + 56)): a base from the MCV up to a barracks,
// then a foot soldier ordered there. The times are the host's cycles, each
// step some thirty cycles after what it needs is finished on the host.
constexpr char kBarracksScript[] = R"(75 click left 40 184      # the MCV, at rest on cell (3, 8)
78 click right 220 156    # to the rock at cell (14, 6)
430 keydown d             # the yard unfolds over cells 14..15 x 6..7
433 keyup d
610 click left 228 164    # the finished yard: its menu
615 click left 712 220    # windtrap
620 click left 188 156    # ... on cell (12, 6)
900 click left 712 248    # refinery, offered once the windtrap stands
905 click left 252 204    # ... on cell (16, 9); finished, it orders a free harvester to cell (17, 8)
1335 click left 747 192   # barracks, offered once the refinery stands
1340 click left 204 236   # ... on cell (13, 11)
1350 keydown escape       # placing ends
1351 keyup escape
1360 keydown ctrl         # Ctrl+click on cell (17, 8) cancels the harvester's order
1361 click left 268 188
1362 keyup ctrl
1745 click left 212 244   # the finished barracks: its menu
1750 click left 712 192   # infantry
1755 click left 236 268   # ... ordered to cell (15, 13)
)";
constexpr int kSoldierX = 15 * 16, kSoldierY = 13 * 16;  // the ordered cell, in world pixels
constexpr int kWhileBuilt = 1820;  // the soldier's order runs from about 1757 to 1915
constexpr int kAfterBuilt = 1960;

std::vector<std::string> atRealPace(std::vector<std::string> args) {
  args.erase(std::remove(args.begin(), args.end(), "--fast"), args.end());
  return args;
}

struct ThreePeers {
  Peer host, one, two;
};

// A host and two clients at real pace (a script's clicks follow the world
// the host has made by then, and with --fast the host would run on without
// waiting for them). Client one joins first, so it always takes the third
// seat and its start.
void startScriptedGame(const fs::path& root, int cycles, const fs::path& script, ThreePeers& g) {
  g.host = fStartPeer(root, "host", atRealPace(fHostArgs(cycles)));
  const std::string port = fWaitForLine(g.host.output, "orkwm: hosting on port ", 60s);
  ASSERT_FALSE(port.empty()) << g.host.text();
  std::vector<std::string> oneArgs = atRealPace(fJoinArgs(std::stoi(port), 2, cycles));
  oneArgs.insert(oneArgs.end(), {"--script", script.string()});
  g.one = fStartPeer(root, "one", oneArgs);
  ASSERT_FALSE(fWaitForLine(g.one.output, "orkwm: joined ", 60s).empty()) << g.one.text();
  g.two = fStartPeer(root, "two", atRealPace(fJoinArgs(std::stoi(port), 1, cycles)));
}

struct PeerDump {
  const char* who;
  UnitDump dump;
};

std::vector<PeerDump> dumpsOf(const ThreePeers& g) {
  return {{"host", fReadUnitDump(g.host.text())},
          {"client one", fReadUnitDump(g.one.text())},
          {"client two", fReadUnitDump(g.two.text())}};
}

// A client builds up to a barracks and orders a soldier there: the host takes
// the request, and every peer shows the order while it is built (the host's
// reports of its queue entry and its timer) and the soldier once it is out.
// The two runs end at the two moments and play side by side.
TEST(NetworkGame, AClientsProductionOrderReachesEveryPeer) {
  ScratchFolder root;
  const fs::path script = fs::absolute(root.path() / "barracks.txt");
  fWriteText(script, kBarracksScript);
  ThreePeers building, built;
  ASSERT_NO_FATAL_FAILURE(startScriptedGame(root.path() / "building", kWhileBuilt, script, building));
  ASSERT_NO_FATAL_FAILURE(startScriptedGame(root.path() / "built", kAfterBuilt, script, built));
  ASSERT_TRUE(fAllEnd({&building.host, &building.one, &building.two}));
  ASSERT_TRUE(fAllEnd({&built.host, &built.one, &built.two}));

  const std::vector<PeerDump> whileBuilt = dumpsOf(building);
  const UnitDump& host = whileBuilt[0].dump;
  const DumpedSide* qirell = sideOfHouse(host, kQirell);
  ASSERT_NE(qirell, nullptr) << building.host.text();
  const int side = qirell->id;
  ASSERT_EQ(host.unitsOf(side, kBarracks).size(), 1u) << "the script built no barracks\n" << building.host.text();
  const std::vector<DumpedOrder> hostOrders = host.ordersOf(side);
  ASSERT_EQ(hostOrders.size(), 1u) << building.host.text();
  for (const auto& [who, dump] : whileBuilt) {
    const DumpedSide* s = sideOfHouse(dump, kQirell);
    ASSERT_NE(s, nullptr) << who;
    EXPECT_EQ(s->orders, 1) << who;
    const std::vector<DumpedOrder> orders = dump.ordersOf(side);
    ASSERT_EQ(orders.size(), 1u) << who << ": the soldier's order, and the harvester's no more";
    EXPECT_EQ(orders[0].code, kInfantry) << who;
    EXPECT_EQ(orders[0].x, kSoldierX) << who;
    EXPECT_EQ(orders[0].y, kSoldierY) << who;
    EXPECT_GT(orders[0].stepsLeft, 0) << who << ": not being built";
    EXPECT_EQ(orders[0].stepsLeft, hostOrders[0].stepsLeft) << who;
  }
  fExpectSameWorld(host, whileBuilt[1].dump, "client one");
  fExpectSameWorld(host, whileBuilt[2].dump, "client two");

  const std::vector<PeerDump> afterBuilt = dumpsOf(built);
  std::vector<DumpedUnit> newSoldiers;
  for (const DumpedUnit& u : afterBuilt[0].dump.unitsOf(side, kInfantry))
    if (std::abs(u.cellX - kSoldierX / 16) <= 2 && std::abs(u.cellY - kSoldierY / 16) <= 2) newSoldiers.push_back(u);
  ASSERT_EQ(newSoldiers.size(), 1u) << built.host.text();
  for (const auto& [who, dump] : afterBuilt) {
    const DumpedSide* s = sideOfHouse(dump, kQirell);
    ASSERT_NE(s, nullptr) << who;
    EXPECT_EQ(s->orders, 0) << who;
    EXPECT_TRUE(dump.ordersOf(side).empty()) << who;
    const std::vector<DumpedUnit> soldiers = dump.unitsOf(side, kInfantry);
    const bool out = std::any_of(soldiers.begin(), soldiers.end(),
                                 [&](const DumpedUnit& u) { return u.id == newSoldiers[0].id; });
    EXPECT_TRUE(out) << who << ": soldier " << newSoldiers[0].id << " is missing";
  }
  fExpectSameWorld(afterBuilt[0].dump, afterBuilt[1].dump, "client one");
  fExpectSameWorld(afterBuilt[0].dump, afterBuilt[2].dump, "client two");
}

// A host that leaves ends the game for its clients: each reads the notice
// and a --join run leaves with its host.
TEST(NetworkGame, TheHostsDepartureEndsTheClientsGame) {
  ScratchFolder root;
  Peer host = fStartPeer(root.path(), "host", fHostArgs(600, 1));
  const std::string port = fWaitForLine(host.output, "orkwm: hosting on port ", 60s);
  ASSERT_FALSE(port.empty()) << host.text();
  Peer client = fStartPeer(root.path(), "client", fJoinArgs(std::stoi(port), 2, 100000));
  ASSERT_TRUE(fAllEnd({&host, &client}));
  EXPECT_NE(client.text().find("(host) has left the game."), std::string::npos) << client.text();
  EXPECT_NE(client.text().find("orkwm: 600 cycles"), std::string::npos) << "the client saw the host's last cycle\n"
                                                                         << client.text();
}

}  // namespace
