// Network games between real processes on this machine: a host and its
// clients started with --host and --join end with the same world.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "delaying_relay.h"
#include "game_processes.h"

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
