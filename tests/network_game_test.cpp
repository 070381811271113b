// Network games between real processes on this machine: a host and its
// clients started with --host and --join end with the same world.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "delaying_relay.h"
#include "support.h"
#include "unit_dump_reader.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Waits (up to the deadline) for a line starting with `prefix` in a running
// game's output; returns the rest of the line, or "" when none came.
std::string waitForLine(const fs::path& output, const std::string& prefix, std::chrono::milliseconds deadline) {
  const auto giveUpAt = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < giveUpAt) {
    if (fs::exists(output)) {
      std::istringstream lines(fReadText(output));
      for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    }
    std::this_thread::sleep_for(20ms);
  }
  return "";
}

// One process of a network game, in its own folder.
struct Peer {
  fs::path folder, output;
  std::unique_ptr<RunningGame> game;
  std::string text() const { return fReadText(output); }
};

Peer start(const fs::path& root, const std::string& name, const std::vector<std::string>& args) {
  Peer p;
  p.folder = root / name;
  fs::create_directories(p.folder);
  p.output = root / (name + ".txt");
  p.game = std::make_unique<RunningGame>(args, p.output.string(), p.folder.string());
  return p;
}

// Exit status, or -1 when the peer did not end normally in time.
int finish(Peer& p, std::chrono::milliseconds deadline) {
  const int raw = p.game->waitForEnd(deadline);
  return raw >= 0 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The units as a map from ID, with what both ends must agree on.
std::map<int, DumpedUnit> unitsByID(const UnitDump& d) {
  std::map<int, DumpedUnit> out;
  for (const DumpedUnit& u : d.units) out[u.id] = u;
  return out;
}

void expectSameWorld(const UnitDump& host, const UnitDump& client, const std::string& who) {
  EXPECT_EQ(client.cells, host.cells) << who << ": the ground differs";
  const auto hostUnits = unitsByID(host), clientUnits = unitsByID(client);
  EXPECT_EQ(clientUnits.size(), hostUnits.size()) << who;
  int differing = 0;
  for (const auto& [id, h] : hostUnits) {
    const auto found = clientUnits.find(id);
    if (found == clientUnits.end()) {
      ADD_FAILURE() << who << ": unit " << id << " (class " << h.code << ") is missing";
      continue;
    }
    const DumpedUnit& c = found->second;
    const bool same = c.owner == h.owner && c.code == h.code && c.cellX == h.cellX && c.cellY == h.cellY &&
                      c.order == h.order && c.buildTimer == h.buildTimer && c.strength == h.strength;
    if (!same && ++differing <= 10)
      ADD_FAILURE() << who << ": unit " << id << " class " << h.code << " host (" << h.cellX << "," << h.cellY
                    << ") order " << h.order << " timer " << h.buildTimer << " strength " << h.strength
                    << "; client (" << c.cellX << "," << c.cellY << ") order " << c.order << " timer "
                    << c.buildTimer << " strength " << c.strength;
  }
}

// Every peer ends with status 0, the host within five minutes and each
// client within a minute after it; otherwise every output is shown.
bool allEnd(std::initializer_list<Peer*> peers) {
  bool ok = true;
  std::chrono::milliseconds deadline = 300s;
  for (Peer* p : peers) {
    ok = finish(*p, deadline) == 0 && ok;
    deadline = 60s;
  }
  if (!ok)
    for (Peer* p : peers) ADD_FAILURE() << p->folder.filename() << ":\n" << p->text();
  return ok;
}

std::vector<std::string> hostArgs(int cycles, int clients = 2, const std::string& computerSides = "1") {
  return {"--headless", "--host", "--port", "0", "--clients", std::to_string(clients), "--sides", computerSides, "--map-size", "64",
          "--seed", "3", "--house", "0", "--cycles", std::to_string(cycles), "--dump-units", "--fast"};
}

std::vector<std::string> joinArgs(int port, int house, int cycles) {
  return {"--headless", "--join", "127.0.0.1", "--port", std::to_string(port), "--house", std::to_string(house),
          "--cycles", std::to_string(cycles), "--dump-units", "--fast"};
}

TEST(NetworkGame, AHostAndTwoClientsEndWithTheSameWorld) {
  ScratchFolder root;
  constexpr int kCycles = 3000;
  Peer host = start(root.path(), "host", hostArgs(kCycles));
  const std::string port = waitForLine(host.output, "orkwm: hosting on port ", 60s);
  ASSERT_FALSE(port.empty()) << host.text();
  Peer one = start(root.path(), "one", joinArgs(std::stoi(port), 2, kCycles));
  Peer two = start(root.path(), "two", joinArgs(std::stoi(port), 1, kCycles));
  ASSERT_TRUE(allEnd({&host, &one, &two}));

  const UnitDump h = fReadUnitDump(host.text());
  ASSERT_GT(h.units.size(), 10u) << host.text();
  expectSameWorld(h, fReadUnitDump(one.text()), "client one");
  expectSameWorld(h, fReadUnitDump(two.text()), "client two");
}

// The same game through a line that holds every byte 100 ms each way and
// cuts the stream into small pieces: the clients stay in step.
TEST(NetworkGame, ASlowChoppyLineKeepsTheClientsInStep) {
  ScratchFolder root;
  constexpr int kCycles = 1500;
  Peer host = start(root.path(), "host", hostArgs(kCycles));
  const std::string port = waitForLine(host.output, "orkwm: hosting on port ", 60s);
  ASSERT_FALSE(port.empty()) << host.text();
  DelayingRelay relay(std::stoi(port), 100ms, 7);
  ASSERT_NE(relay.port(), 0);
  Peer one = start(root.path(), "one", joinArgs(relay.port(), 2, kCycles));
  Peer two = start(root.path(), "two", joinArgs(relay.port(), 1, kCycles));
  ASSERT_TRUE(allEnd({&host, &one, &two}));
  const UnitDump h = fReadUnitDump(host.text());
  expectSameWorld(h, fReadUnitDump(one.text()), "client one");
  expectSameWorld(h, fReadUnitDump(two.text()), "client two");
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
  Peer host = start(root.path(), "host", hostArgs(2400, 2, "2"));
  const std::string port = waitForLine(host.output, "orkwm: hosting on port ", 60s);
  ASSERT_FALSE(port.empty()) << host.text();
  Peer stays = start(root.path(), "stays", joinArgs(std::stoi(port), 2, 2400));
  Peer leaves = start(root.path(), "leaves", joinArgs(std::stoi(port), 1, 600));
  ASSERT_TRUE(allEnd({&host, &stays, &leaves}));
  EXPECT_NE(host.text().find("has left the game."), std::string::npos) << host.text();
  EXPECT_NE(stays.text().find("has left the game."), std::string::npos) << stays.text();
  const UnitDump h = fReadUnitDump(host.text());
  const DumpedSide* left = sideOfHouse(h, 1);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->human, 0) << "the Draskar side is the computer's now";
  expectSameWorld(h, fReadUnitDump(stays.text()), "the client that stayed");
}

// A host that leaves ends the game for its clients: each reads the notice
// and a --join run leaves with its host.
TEST(NetworkGame, TheHostsDepartureEndsTheClientsGame) {
  ScratchFolder root;
  Peer host = start(root.path(), "host", hostArgs(600, 1));
  const std::string port = waitForLine(host.output, "orkwm: hosting on port ", 60s);
  ASSERT_FALSE(port.empty()) << host.text();
  Peer client = start(root.path(), "client", joinArgs(std::stoi(port), 2, 100000));
  ASSERT_TRUE(allEnd({&host, &client}));
  EXPECT_NE(client.text().find("(host) has left the game."), std::string::npos) << client.text();
  EXPECT_NE(client.text().find("orkwm: 600 cycles"), std::string::npos) << "the client saw the host's last cycle\n"
                                                                         << client.text();
}

}  // namespace
