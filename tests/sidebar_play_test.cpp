// A base built through the sidebar by the real game, driven only by input
// scripts and read back through --dump-units and screenshots, as a player
// would see it: the construction vehicle deploys on rock it was driven to,
// the yard's menu builds a windtrap that rises and gives power, a place on
// sand is refused with a red preview, the right button ends the placing and
// Escape lets the yard go, a refinery's harvester order is
// cancelled and refunded; and the base with its menu open is pictured at
// two window sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ground_sites.h"
#include "support.h"
#include "unit_dump_reader.h"
#include "units/codes.h"

namespace {

std::optional<DumpedUnit> mine(const UnitDump& d, int code) {
  const std::vector<DumpedUnit> units = d.unitsOf(1, code);
  if (units.empty()) return std::nullopt;
  return units.front();
}

std::string at(int cycle, const std::string& event) { return std::to_string(cycle) + " " + event + "\n"; }
std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// The game on the fixed test map (seed 4 leaves rock beside the vehicle with
// the skirmish's two computer sides in the game) in a window of w x h, played from the
// script to `cycles`; with a picture of cycle `shotAt` when it is given.
Played play(const std::string& script, int cycles, int w, int h, int shotAt = -1, const std::string& shotName = "") {
  fWriteText("play.txt", script);
  std::string args = "--headless --skirmish --fast --seed 4 --dump-units --script play.txt --window " +
                     std::to_string(w) + "x" + std::to_string(h) + " --cycles " + std::to_string(cycles);
  const std::filesystem::path shot = shotName.empty() ? std::filesystem::path("shot.png") : std::filesystem::path(shotName);
  if (shotAt >= 0) args += " --screenshot " + shot.string() + " --screenshot-at " + std::to_string(shotAt);
  const RunResult r = fRunGame(args);
  EXPECT_EQ(r.status, 0) << r.output;
  Played run;
  run.dump = fReadUnitDump(r.output);
  if (shotAt >= 0) run.shot = fReadPng(shot);
  return run;
}

// The places of the base, found on the first picture of the game: rock
// for the yard near the vehicle, rock beside it for a windtrap, a refinery
// and a barracks, and sand for a refused try.
struct Plan {
  Cell mcv, yard, windtrap, refinery, barracks, sand;
};

std::optional<Plan> planBase(const Played& start) {
  const std::optional<DumpedUnit> mcv = mine(start.dump, kMCV);
  if (!mcv) return std::nullopt;
  const Cell from{mcv->cellX, mcv->cellY};
  for (int reach = 2; reach <= 16; ++reach) {
    const std::optional<Cell> yard = fGroundSiteNear(start, from, reach, 2, 2, fRockPixel, {});
    if (!yard) continue;
    // Keep a ring of one cell around the yard free: the vehicle drives there.
    std::vector<Block> taken{{{yard->x - 1, yard->y - 1}, 4, 4}};
    const std::optional<Cell> windtrap = fGroundSiteNear(start, *yard, 4, 2, 2, fRockPixel, taken);
    if (!windtrap) continue;
    taken.push_back({*windtrap, 2, 2});
    const std::optional<Cell> refinery = fGroundSiteNear(start, *yard, 5, 3, 2, fRockPixel, taken);
    if (!refinery) continue;
    taken.push_back({*refinery, 3, 2});
    const std::optional<Cell> barracks = fGroundSiteNear(start, *yard, 5, 2, 2, fRockPixel, taken);
    if (!barracks) continue;
    taken.push_back({*barracks, 2, 2});
    const std::optional<Cell> sand = fGroundSiteNear(start, *yard, 6, 2, 2, fSandPixel, taken);
    if (!sand) continue;
    return Plan{from, *yard, *windtrap, *refinery, *barracks, *sand};
  }
  return std::nullopt;
}

bool standsFinished(const UnitDump& d, int code) {
  const std::optional<DumpedUnit> u = mine(d, code);
  return u && u->buildTimer == 0;
}

class SidebarPlay : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  int w() const { return GetParam().first; }
  int h() const { return GetParam().second; }
  ScratchFolder folder;
};

std::string iconPoint(const UnitDump& d, int code) {
  const std::optional<DumpedIcon> icon = d.icon(code);
  EXPECT_TRUE(icon) << "the open menu shows no icon for " << code;
  return icon ? xy(icon->x, icon->y) : xy(0, 0);
}

// Each step of the script waits long enough for what it builds, and each
// run of the game checks the last step and finds the next icon to click.
TEST_P(SidebarPlay, BaseBuiltFromTheSidebar) {
  const Played start = play("# the first picture\n", 60, w(), h(), 59);
  ASSERT_FALSE(start.shot.pixels.empty());
  const std::optional<Plan> found = planBase(start);
  ASSERT_TRUE(found) << "no rock for a base near the construction vehicle on the test map";
  const Plan& plan = *found;
  const UnitDump& d = start.dump;
  auto point = [&](Cell c, int dx = 0, int dy = 0) { return xy(d.cellScreenX(c.x) + dx, d.cellScreenY(c.y) + dy); };

  // Drive the vehicle onto the rock and deploy it there; once the yard
  // stands, select it.
  int t = 4000;
  std::string script = at(60, "click left " + point(plan.mcv)) + at(62, "click right " + point(plan.yard)) +
                       at(800, "keydown d") + at(802, "keyup d") + at(t, "click left " + point(plan.yard, 8, 8));
  const UnitDump yard = play(script, t + 5, w(), h()).dump;
  ASSERT_TRUE(standsFinished(yard, kConstructionYard)) << "the construction yard never stood finished";

  // Choose the windtrap and point at sand: the preview is red and the
  // click refused; then the windtrap is placed on rock.
  script += at(t + 10, "click left " + iconPoint(yard, kWindtrap)) + at(t + 20, "move " + point(plan.sand));
  const Played preview = play(script, t + 30, w(), h(), t + 25);
  ASSERT_FALSE(preview.shot.pixels.empty());
  int red = 0, all = 0;
  for (int x = d.cellScreenX(plan.sand.x) - 6; x < d.cellScreenX(plan.sand.x) + 22; ++x)
    for (int y = d.cellScreenY(plan.sand.y) - 6; y < d.cellScreenY(plan.sand.y) + 22; ++y, ++all) {
      const std::uint32_t c = preview.shot.at(x, y);
      red += ((c >> 16) & 255) > 120 && ((c >> 8) & 255) < 90 && (c & 255) < 90;
    }
  EXPECT_GT(red, all / 3) << "the refused place is not shown red";
  script += at(t + 30, "click left " + point(plan.sand)) + at(t + 40, "move " + point(plan.windtrap)) +
            at(t + 50, "click left " + point(plan.windtrap));

  // The right button ends the placing and leaves the yard chosen with its
  // menu: a click on free rock places nothing more. Escape then lets it go.
  script += at(t + 52, "click right " + point(plan.sand)) + at(t + 54, "click left " + point(plan.refinery));
  const UnitDump placingEnded = play(script, t + 58, w(), h()).dump;
  EXPECT_EQ(placingEnded.unitsOf(1, kWindtrap).size(), 1u) << "the right button did not end the placing";
  EXPECT_EQ(mine(placingEnded, kConstructionYard)->selected, 1);
  EXPECT_TRUE(placingEnded.icon(kWindtrap)) << "the yard's menu is not shown";
  script += at(t + 60, "key escape");
  const UnitDump dropped = play(script, t + 64, w(), h()).dump;
  EXPECT_EQ(mine(dropped, kConstructionYard)->selected, 0);
  EXPECT_FALSE(dropped.icon(kWindtrap)) << "the menu stays open";

  // A refinery, then a barracks, each chosen from the yard's menu once
  // the building before it stands.
  int last = kWindtrap;
  for (const auto& [code, site] : {std::pair{kRefinery, plan.refinery}, std::pair{kBarracks, plan.barracks}}) {
    t += 5000;
    script += at(t, "click left " + point(plan.yard, 8, 8));
    const UnitDump now = play(script, t + 5, w(), h()).dump;
    ASSERT_TRUE(standsFinished(now, last)) << "building " << last << " never stood finished";
    if (last == kWindtrap) {
      EXPECT_GT(now.me().powerMade, 0) << "the windtrap gives no power";
      for (const DumpedUnit& u : now.units) {
        if (u.owner != 1 || u.code >= kFirstUnitCode) continue;
        EXPECT_TRUE(u.code == kConstructionYard || u.code == kWindtrap) << "building " << u.code << " at " << u.cellX
                                                                         << "," << u.cellY;
      }
      EXPECT_EQ(mine(now, kWindtrap)->cellX, plan.windtrap.x);
      EXPECT_EQ(mine(now, kWindtrap)->cellY, plan.windtrap.y);
      EXPECT_LT(now.me().credits, preview.dump.me().credits) << "the windtrap was paid for";
    }
    script += at(t + 10, "click left " + iconPoint(now, code)) + at(t + 20, "move " + point(site)) +
              at(t + 30, "click left " + point(site)) + at(t + 40, "key escape");
    last = code;
  }

  // Light infantry ordered from the barracks onto three sand cells; while
  // they are being paid for, Escape with the barracks selected cancels
  // them and refunds part of what they cost.
  t += 8000;
  script += at(t, "click left " + point(plan.barracks, 8, 8));
  const UnitDump barracks = play(script, t + 5, w(), h()).dump;
  ASSERT_TRUE(standsFinished(barracks, kBarracks)) << "the barracks never stood finished";
  script += at(t + 10, "click left " + iconPoint(barracks, kInfantry)) + at(t + 20, "move " + point(plan.sand)) +
            at(t + 21, "press left") + at(t + 23, "move " + point(plan.sand, 16)) +
            at(t + 25, "move " + point(plan.sand, 16, 16)) + at(t + 27, "release left") + at(t + 30, "key escape");
  const UnitDump before = play(script, t + 40, w(), h()).dump;
  EXPECT_EQ(before.me().orders, 3) << "one order per cell swept";
  script += at(t + 40, "click left " + point(plan.barracks, 8, 8)) + at(t + 45, "key escape");
  const UnitDump after = play(script, t + 50, w(), h()).dump;
  EXPECT_EQ(after.me().orders, 0) << "the orders were not cancelled";
  EXPECT_GT(after.me().credits, before.me().credits) << "the cancelled orders refunded nothing";

  // The running base with the yard's menu open, for the eye.
  script += at(t + 60, "click left " + point(plan.yard, 8, 8)) + at(t + 70, "move " + point(plan.yard, 8, 8));
  const std::string name = "base-" + std::to_string(w()) + "x" + std::to_string(h()) + ".png";
  const std::filesystem::path picture = std::filesystem::path(ORKWM_TEST_OUTPUT) / name;
  std::filesystem::create_directories(picture.parent_path());
  const Played shown = play(script, t + 85, w(), h(), t + 80, picture.string());
  ASSERT_FALSE(shown.shot.pixels.empty());
  // The menu's icons are drawn where they take clicks: the icon's centre
  // differs from the empty panel beside its column. (The windtrap: the yard
  // always offers it, whatever the computer sides have destroyed by now.)
  const std::optional<DumpedIcon> icon = shown.dump.icon(kWindtrap);
  ASSERT_TRUE(icon);
  EXPECT_NE(shown.shot.at(icon->x, icon->y), shown.shot.at(w() - 120, icon->y));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, SidebarPlay,
                         ::testing::Values(std::pair{800, 600}, std::pair{1280, 1024}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
