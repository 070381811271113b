// The real game played headless from input scripts, read back through
// --dump-units: a box and a right click send the starting army across the
// map, clicks select one unit and a second click its whole type nearby,
// Ctrl+X leaves, and a faulty script is refused with its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support.h"
#include "unit_dump_reader.h"
#include "units/codes.h"

namespace {

// The local player's units (of one class, or all) and the selected units' IDs.
std::vector<DumpedUnit> mine(const UnitDump& d, int code = -1) { return d.unitsOf(1, code); }
std::vector<int> selectedIDs(const UnitDump& d) {
  std::vector<int> out;
  for (const DumpedUnit& u : d.units)
    if (u.selected) out.push_back(u.id);
  return out;
}

// Plays a script on the fixed test map (seed 4: the army starts in view with
// the skirmish's two computer sides in the game) until `cycles` and reads the dump.
UnitDump play(const std::string& script, int cycles) {
  fWriteText("play.txt", script);
  RunResult r = fRunGame("--headless --skirmish --fast --seed 4 --dump-units --script play.txt --cycles " +
                         std::to_string(cycles));
  EXPECT_EQ(r.status, 0) << r.output;
  UnitDump dump = fReadUnitDump(r.output);
  EXPECT_FALSE(dump.units.empty()) << r.output;
  return dump;
}

std::string at(int cycle, const std::string& event) { return std::to_string(cycle) + " " + event + "\n"; }
std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

constexpr int kStart = 60;  // the starting units are out and the camera has settled

TEST(ScriptedPlay, BoxAndRightClickSendTheArmyToAFarCell) {
  ScratchFolder folder;
  const UnitDump before = play("# nothing yet\n", kStart);
  const std::vector<DumpedUnit> army = mine(before);
  ASSERT_GE(army.size(), 5u);
  int x0 = 10000, y0 = 10000, x1 = 0, y1 = 0, cellX = 0, cellY = 0;
  for (const DumpedUnit& u : army) {
    x0 = std::min(x0, before.screenX(u) - 24), x1 = std::max(x1, before.screenX(u) + 24);
    y0 = std::min(y0, before.screenY(u) - 24), y1 = std::max(y1, before.screenY(u) + 24);
    cellX += u.cellX, cellY += u.cellY;
  }
  ASSERT_TRUE(x0 >= 1 && x1 < 800 - 133 && y0 > 64 && y1 < 600) << "the starting army is not in view";
  // About seventeen cells from the army, pointed at in the map view (there
  // is no minimap without radar).
  const int targetX = std::max(2, cellX / static_cast<int>(army.size()) - 12);
  const int targetY = std::max(2, cellY / static_cast<int>(army.size()) - 12);
  const int pointX = static_cast<int>(16 * targetX - before.cameraX + before.originX);
  const int pointY = static_cast<int>(16 * targetY - before.cameraY + before.originY);
  ASSERT_TRUE(pointX >= 1 && pointX < 800 - 133 && pointY > 64 && pointY < 600) << "the target is not in view";
  const std::string script = at(kStart, "move " + xy(x0, y0)) + at(kStart + 1, "press left") +
                             at(kStart + 2, "move " + xy(x1, y1)) + at(kStart + 3, "release left") +
                             at(kStart + 4, "click right " + xy(pointX, pointY));

  const UnitDump after = play(script, 1300);
  int sent = 0, onTarget = 0;
  for (const DumpedUnit& u : mine(after)) {
    if (u.code == kMCV) {
      EXPECT_EQ(u.selected, 0) << "an unarmed vehicle is not taken with fighting units";
      continue;
    }
    EXPECT_EQ(u.selected, 1) << "unit " << u.id;
    ++sent;
    onTarget += u.cellX == targetX && u.cellY == targetY;
    EXPECT_LE(std::abs(u.cellX - targetX), 2) << "unit " << u.id << " at " << u.cellX << "," << u.cellY;
    EXPECT_LE(std::abs(u.cellY - targetY), 2) << "unit " << u.id << " at " << u.cellX << "," << u.cellY;
  }
  EXPECT_GE(sent, 4);
  EXPECT_GE(onTarget, 1);
  const DumpedUnit mcvBefore = mine(before, kMCV).at(0), mcvAfter = mine(after, kMCV).at(0);
  EXPECT_EQ(mcvAfter.cellX, mcvBefore.cellX);
  EXPECT_EQ(mcvAfter.cellY, mcvBefore.cellY);
}

TEST(ScriptedPlay, ClickSelectsOneUnitAndASecondClickItsTypeNearby) {
  ScratchFolder folder;
  // The three starting soldiers share a cell: a click takes them, and Z
  // scatters them over the cells around.
  const UnitDump start = play("# nothing yet\n", kStart);
  const std::vector<DumpedUnit> soldiers = mine(start, kInfantry);
  ASSERT_EQ(soldiers.size(), 3u);
  const std::string scatter = at(kStart, "click left " + xy(start.screenX(soldiers[0]), start.screenY(soldiers[0]))) +
                              at(kStart + 2, "keydown z") + at(kStart + 3, "keyup z");
  constexpr int kSettled = 400;
  const UnitDump spread = play(scatter, kSettled);
  std::vector<int> soldierIDs;
  for (const DumpedUnit& s : mine(spread, kInfantry)) {
    soldierIDs.push_back(s.id);
    ASSERT_EQ(s.order, 0) << "soldier " << s.id << " still walking";
  }
  EXPECT_EQ(selectedIDs(spread), soldierIDs);

  // A soldier alone on its cell.
  const std::vector<DumpedUnit> spreadSoldiers = mine(spread, kInfantry);
  const DumpedUnit* alone = nullptr;
  for (const DumpedUnit& s : spreadSoldiers)
    if (std::count_if(spreadSoldiers.begin(), spreadSoldiers.end(), [&](const DumpedUnit& o) {
          return o.cellX == s.cellX && o.cellY == s.cellY;
        }) == 1)
      alone = &s;
  ASSERT_NE(alone, nullptr) << "the scatter left no soldier alone on a cell";
  // Escape (held for a frame) empties the selection first.
  const std::string onIt = "click left " + xy(spread.screenX(*alone), spread.screenY(*alone));
  const std::string scatterAndCancel = scatter + at(kSettled - 2, "keydown escape") + at(kSettled - 1, "keyup escape");

  const UnitDump one = play(scatterAndCancel + at(kSettled, onIt), kSettled + 3);
  EXPECT_EQ(selectedIDs(one), std::vector<int>{alone->id});

  const UnitDump type = play(scatterAndCancel + at(kSettled, onIt) + at(kSettled + 4, onIt), kSettled + 7);
  std::vector<int> expected;
  for (const DumpedUnit& s : spreadSoldiers)
    if (std::hypot(spread.screenX(s) - spread.screenX(*alone), spread.screenY(s) - spread.screenY(*alone)) < 100)
      expected.push_back(s.id);
  EXPECT_GE(expected.size(), 2u);
  EXPECT_EQ(selectedIDs(type), expected);
}

TEST(ScriptedPlay, CtrlXLeavesTheGame) {
  ScratchFolder folder;
  fWriteText("play.txt", "5 keydown ctrl\n5 key x\n");
  RunResult r = fRunGame("--headless --skirmish --fast --seed 7 --script play.txt --cycles 300");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Files closed"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("300 cycles"), std::string::npos) << "left before the last cycle: " << r.output;
}

TEST(ScriptedPlay, FaultyScriptIsRefusedWithItsLine) {
  ScratchFolder folder;
  fWriteText("play.txt", "5 move 10 10\n6 klick left 3 4\n");
  RunResult r = fRunGame("--headless --skirmish --fast --script play.txt --cycles 10");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("play.txt:2: unknown event \"klick\""), std::string::npos) << r.output;
  r = fRunGame("--headless --skirmish --fast --script absent.txt --cycles 10");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("absent.txt: cannot read"), std::string::npos) << r.output;
}

}  // namespace
