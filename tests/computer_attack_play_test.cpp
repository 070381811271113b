// A player who does nothing is attacked: after the lobby (one computer side
// of Draskar at the hardest level) the player only deploys the construction
// vehicle on rock; the computer side's wave comes for the yard and beats
// the player. The wave picks each enemy building with a small chance, so a
// lone yard waits for many waves: the seed is one where it is picked within
// 40000 cycles.
#include <gtest/gtest.h>

#include <optional>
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

constexpr int kSeed = 13;
constexpr int kCycles = 42000;

std::string at(int cycle, const std::string& event) { return std::to_string(cycle) + " " + event + "\n"; }
std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

RunResult play(const std::string& script, const std::string& more) {
  fWriteText("play.txt", kLobby + script);
  return fRunGame("--headless --fast --seed " + std::to_string(kSeed) + " --script play.txt --dump-units " + more);
}

// The line of the sides' table that begins with this side's ID.
std::string tableRow(const std::string& output, int id) {
  const std::size_t table = output.find("  ID  house");
  if (table == std::string::npos) return "";
  const std::size_t row = output.find("\n   " + std::to_string(id) + "  ", table);
  if (row == std::string::npos) return "";
  return output.substr(row + 1, output.find('\n', row + 1) - row - 1);
}

TEST(ComputerAttackPlay, AnIdlePlayersYardIsAttackedAndThePlayerBeaten) {
  ScratchFolder folder;
  RunResult r = play("", "--cycles 60 --screenshot shot.png --screenshot-at 59");
  ASSERT_EQ(r.status, 0) << r.output;
  const Played start{fReadUnitDump(r.output), fReadPng("shot.png")};
  ASSERT_EQ(start.dump.sides.at(1).house, 1) << "slot 2 plays Draskar";
  const std::vector<DumpedUnit> mcv = start.dump.unitsOf(1, kMCV);
  ASSERT_EQ(mcv.size(), 1u);
  std::optional<Cell> yard;
  for (int reach = 2; reach <= 16 && !yard; ++reach)
    yard = fGroundSiteNear(start, {mcv[0].cellX, mcv[0].cellY}, reach, 2, 2, fRockPixel, {});
  ASSERT_TRUE(yard) << "no rock near the construction vehicle";

  // The only thing the player does: drive the vehicle onto the rock and
  // deploy it.
  const UnitDump& d = start.dump;
  const std::string deploy = at(60, "click left " + xy(d.screenX(mcv[0]), d.screenY(mcv[0]))) +
                             at(62, "click right " + xy(d.cellScreenX(yard->x), d.cellScreenY(yard->y))) +
                             at(800, "keydown d") + at(802, "keyup d");
  r = play(deploy, "--cycles 1500");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<DumpedUnit> yards = fReadUnitDump(r.output).unitsOf(1, kConstructionYard);
  ASSERT_EQ(yards.size(), 1u) << "the vehicle deployed";
  const int yardID = yards[0].id;

  r = play(deploy, "--cycles " + std::to_string(kCycles) + " --battle-log");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string log = fReadText("ORKWM1.log");
  EXPECT_NE(log.find("Wave Attack; Total1: "), std::string::npos) << "the computer side sent no wave";
  const std::string waveAtYard = ", player 2, target " + std::to_string(yardID);
  EXPECT_TRUE(log.find(waveAtYard + "\r\n") != std::string::npos || log.find(waveAtYard + "\n") != std::string::npos)
      << "no wave came for the yard " << yardID;
  EXPECT_NE(tableRow(r.output, 1).find("beaten at"), std::string::npos) << r.output;
  EXPECT_NE(tableRow(r.output, 2).find("won at"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("winner: side 2 (Draskar)"), std::string::npos) << r.output;
}

}  // namespace
