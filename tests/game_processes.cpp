// Running the game's peers as processes.
#include "game_processes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <map>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The folder is created before the game starts in it, and the output file sits beside that folder,
// not inside it.
Peer fStartPeer(const fs::path& root, const std::string& name, const std::vector<std::string>& args) {
  Peer p;
  p.folder = root / name;
  fs::create_directories(p.folder);
  p.output = root / (name + ".txt");
  p.game = std::make_unique<RunningGame>(args, p.output.string(), p.folder.string());
  return p;
}

// Polls every 20 ms and rereads the whole output file each time, so a line written between polls
// is still found; a matching line with nothing after the prefix also gives "".
std::string fWaitForLine(const fs::path& output, const std::string& prefix, std::chrono::milliseconds deadline) {
  const auto giveUpAt = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < giveUpAt) {
    // The game may not have created its output file yet.
    if (fs::exists(output)) {
      std::istringstream lines(fReadText(output));
      for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    }
    std::this_thread::sleep_for(20ms);
  }
  return "";
}

int fFinish(Peer& p, std::chrono::milliseconds deadline) {
  // A negative result means the wait ran out; a process ended by a signal fails WIFEXITED, so both
  // give -1, while an exit with code 3 gives 3.
  const int raw = p.game->waitForEnd(deadline);
  return raw >= 0 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

bool fAllEnd(std::initializer_list<Peer*> peers) {
  bool ok = true;
  // The waits run one after another: the first peer gets 300 s and each later one 60 s more,
  // counted from when the previous wait returned.
  std::chrono::milliseconds deadline = 300s;
  for (Peer* p : peers) {
    // fFinish is called before `&& ok`, so every peer is still waited for after an earlier one has
    // failed.
    ok = fFinish(*p, deadline) == 0 && ok;
    deadline = 60s;
  }
  if (!ok)
    for (Peer* p : peers) ADD_FAILURE() << p->folder.filename() << ":\n" << p->text();
  return ok;
}

std::vector<std::string> fHostArgs(int cycles, int clients, const std::string& computerSides) {
  return {"--headless", "--host", "--port", "0", "--clients", std::to_string(clients), "--sides", computerSides,
          "--map-size", "64", "--seed", "3", "--house", "0", "--cycles", std::to_string(cycles), "--dump-units",
          "--fast"};
}

std::vector<std::string> fJoinArgs(int port, int house, int cycles) {
  return {"--headless", "--join", "127.0.0.1", "--port", std::to_string(port), "--house", std::to_string(house),
          "--cycles", std::to_string(cycles), "--dump-units", "--fast"};
}

namespace {

// If two units share an ID, the later one replaces the earlier.
std::map<int, DumpedUnit> unitsByID(const UnitDump& d) {
  std::map<int, DumpedUnit> out;
  for (const DumpedUnit& u : d.units) out[u.id] = u;
  return out;
}

}  // namespace

void fExpectSameWorld(const UnitDump& host, const UnitDump& client, const std::string& who) {
  EXPECT_EQ(client.cells, host.cells) << who << ": the ground differs";
  const auto hostUnits = unitsByID(host), clientUnits = unitsByID(client);
  // Only the host's units are walked below, so units only the client has show up just in this
  // count.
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
    // `++differing` runs only for a differing unit, and only the first ten are reported.
    if (!same && ++differing <= 10)
      ADD_FAILURE() << who << ": unit " << id << " class " << h.code << " host (" << h.cellX << "," << h.cellY
                    << ") order " << h.order << " timer " << h.buildTimer << " strength " << h.strength
                    << "; client (" << c.cellX << "," << c.cellY << ") order " << c.order << " timer "
                    << c.buildTimer << " strength " << c.strength;
  }
}
