// A player who does nothing is attacked: after the lobby (one computer side
// of Draskar at the hardest level) the player only deploys the construction
// vehicle on rock; the computer side's wave comes for the yard and beats
// the player. The wave picks each enemy building with a small chance, so a
// lone yard waits for many waves: the seed is one where it is picked within
// 40000 cycles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ground_sites.h"
#include "support.h"
#include "unit_dump_reader.h"
#include "units/codes.h"

namespace {

const std::string kLobby =
    "m1 key space\n"
    "m3 move 400 355\n"
    "m3 press left\n"
    "m5 release left\n"
    "m10 click left 274 122\n"  // slot 2, six steps: Valorne 1..3, Draskar 1..3
    "m12 click left 274 122\n"
    "m14 click left 274 122\n"
    "m16 click left 274 122\n"
    "m18 click left 274 122\n"
    "m20 click left 274 122\n"
    "m50 click left 662 514\n";  // start

constexpr int kCycles = 50000;
constexpr int kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8};

std::string at(int cycle, const std::string& event) { return std::to_string(cycle) + " " + event + "\n"; }
std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

RunResult play(int seed, const std::string& script, const std::string& more) {
  fWriteText("play.txt", kLobby + script);
  return fRunGame("--headless --fast --seed " + std::to_string(seed) + " --script play.txt --dump-units " + more);
}

// The ID of the target of each wave the computer side (player 2) sent, from
// the battle log's "Wave Attack; ..., player 2, target ID" lines.
std::vector<int> waveTargets(const std::string& log) {
  std::vector<int> targets;
  std::istringstream lines(log);
  const std::string mark = ", player 2, target ";
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find(mark);
    if (line.find("Wave Attack; Total1: ") != std::string::npos && at != std::string::npos)
      targets.push_back(std::atoi(line.c_str() + at + mark.size()));
  }
  return targets;
}

// One game from the seed: whether rock for the yard lay near the vehicle,
// and whether a wave came for a building of the player (side 1: IDs from
// 100000).
struct Game {
  bool rock = false, attacked = false;
};

Game playSeed(int seed) {
  Game game;
  RunResult r = play(seed, "", "--cycles 60 --screenshot shot.png --screenshot-at 59");
  EXPECT_EQ(r.status, 0) << r.output;
  const Played start{fReadUnitDump(r.output), fReadPng("shot.png")};
  EXPECT_EQ(start.dump.sides.size(), 7u);
  if (start.dump.sides.size() > 1) {
    EXPECT_EQ(start.dump.sides[1].house, 1) << "slot 2 plays Draskar";
  }
  const std::vector<DumpedUnit> mcv = start.dump.unitsOf(1, kMCV);
  if (mcv.size() != 1) return game;
  std::optional<Cell> yard;
  for (int reach = 2; reach <= 16 && !yard; ++reach)
    yard = fGroundSiteNear(start, {mcv[0].cellX, mcv[0].cellY}, reach, 2, 2, fRockPixel, {});
  if (!yard) return game;
  game.rock = true;
  // The only thing the player does: drive the vehicle onto the rock and deploy it.
  const UnitDump& d = start.dump;
  const std::string deploy = at(60, "click left " + xy(d.screenX(mcv[0]), d.screenY(mcv[0]))) +
                             at(62, "click right " + xy(d.cellScreenX(yard->x), d.cellScreenY(yard->y))) +
                             at(800, "keydown d") + at(802, "keyup d");
  r = play(seed, deploy, "--cycles " + std::to_string(kCycles) + " --battle-log");
  EXPECT_EQ(r.status, 0) << r.output;
  for (int target : waveTargets(fReadText("ORKWM1.log"))) game.attacked |= target / 100000 == 1;
  return game;
}

TEST(ComputerAttackPlay, AnIdlePlayersYardIsFoundByAWave) {
#ifdef ORKWM_SANITIZED
  GTEST_SKIP() << "games of tens of thousands of cycles take too long under the sanitizers; the Release suite plays them";
#endif
  std::string tried;
  for (int seed : kSeeds) {
    ScratchFolder folder;
    const Game game = playSeed(seed);
    tried += ' ';
    tried += std::to_string(seed);
    tried += game.rock ? ": no wave at it" : ": no rock";
    if (game.attacked) return;
  }
  ADD_FAILURE() << "no wave came for the idle player's yard within " << kCycles << " cycles; seeds" << tried;
}

}  // namespace
