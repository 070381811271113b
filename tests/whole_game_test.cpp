// Whole games played by the executable to their end: six computer sides on
// a 128 map fight until one house is left. Each game takes minutes, so the
// sanitizer build leaves them to the Release suite.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support.h"

namespace {

constexpr int kCycleBound = 1000000;  // about nine game hours

struct Side {
  int id = 0;
  std::string house, outcome;  // "won", "beaten" or "alive"
};

// The rows of the table of sides printed at the exit.
std::vector<Side> sides(const std::string& output) {
  std::vector<Side> rows;
  std::istringstream lines(output);
  std::string line;
  bool inTable = false;
  while (std::getline(lines, line)) {
    if (line.find("  ID  house") == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    std::istringstream words(line);
    Side s;
    int credits, built, lost, buildings, aircraft, destroyed;
    if (!(words >> s.id >> s.house >> credits >> built >> lost >> buildings >> aircraft >> destroyed >> s.outcome))
      break;
    rows.push_back(s);
  }
  return rows;
}

// A six-sided game lasts hours of game time, and how long depends on the
// seed and on any change to the simulation: seeds are tried in turn until
// one game has ended.
TEST(WholeGame, SixComputerSidesFightToTheLastHouse) {
#ifdef ORKWM_SANITIZED
  GTEST_SKIP() << "whole games take too long under the sanitizers; the Release suite plays them";
#endif
  std::string report;
  for (int seed = 1; seed <= 3; ++seed) {
    ScratchFolder folder;
    const RunResult r = fRunGame("--headless --skirmish --sides 0,1,2,0,1,2 --level 3 --map-size 128 --fast --seed " +
                                 std::to_string(seed) + " --until-winner --cycles " + std::to_string(kCycleBound));
    ASSERT_EQ(r.status, 0) << r.output;
    const std::size_t at = r.output.find("orkwm: winner: side ");
    if (at == std::string::npos) {
      report += "seed " + std::to_string(seed) + ": no winner\n";
      continue;
    }
    std::printf("%s%s (seed %d)\n", report.c_str(), r.output.substr(at, r.output.find('\n', at) - at).c_str(), seed);
    const std::vector<Side> rows = sides(r.output);
    ASSERT_EQ(rows.size(), 6u) << r.output;
    std::string winningHouse;
    for (const Side& s : rows)
      if (s.outcome == "won") winningHouse = s.house;
    ASSERT_FALSE(winningHouse.empty()) << r.output;
    // A conquest: every side is decided, and whoever won is of one house.
    for (const Side& s : rows)
      EXPECT_TRUE(s.outcome == "beaten" || (s.outcome == "won" && s.house == winningHouse)) << r.output;
    return;
  }
  ADD_FAILURE() << "no game ended within " << kCycleBound << " cycles:\n" << report;
}

}  // namespace
