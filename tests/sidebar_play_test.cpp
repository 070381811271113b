// A base built through the sidebar by the real game, driven only by input
// scripts and read back through --dump-units and screenshots, as a player
// would see it: the construction vehicle deploys on rock it was driven to,
// the yard's menu builds a windtrap that rises and gives power, a place on
// sand is refused with a red preview, a refinery's harvester order is
// cancelled and refunded; and the base with its menu open is pictured at
// two window sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support.h"
#include "units/codes.h"

namespace {

struct Side {
  int id = 0, credits = 0, powerMade = 0, powerDrain = 0, orders = 0;
};
struct Unit {
  int id = 0, owner = 0, code = 0, cellX = 0, cellY = 0, selected = 0, order = 0, buildTimer = 0;
};
struct Dump {
  float cameraX = 0, cameraY = 0, zoom = 1, originX = 0, originY = 0;
  std::vector<Side> sides;
  std::vector<Unit> units;
  const Side& me() const { return sides.at(0); }
  std::optional<Unit> mine(int code) const {
    for (const Unit& u : units)
      if (u.owner == 1 && u.code == code) return u;
    return std::nullopt;
  }
  // The screen point whose pointer cell is (cx, cy).
  int screenX(int cx) const { return static_cast<int>(16.0f * cx - cameraX + originX); }
  int screenY(int cy) const { return static_cast<int>(16.0f * cy - cameraY + originY); }
};

Dump parseDump(const std::string& output) {
  Dump dump;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    float x = 0, y = 0;
    if (tag == "camera") {
      words >> dump.cameraX >> dump.cameraY >> dump.zoom >> dump.originX >> dump.originY;
    } else if (tag == "side") {
      Side s;
      words >> s.id >> s.credits >> s.powerMade >> s.powerDrain >> s.orders;
      dump.sides.push_back(s);
    } else if (tag == "unit") {
      Unit u;
      words >> u.id >> u.owner >> u.code >> x >> y >> u.cellX >> u.cellY >> u.selected >> u.order >> u.buildTimer;
      dump.units.push_back(u);
    }
  }
  return dump;
}

std::string at(int cycle, const std::string& event) { return std::to_string(cycle) + " " + event + "\n"; }
std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

struct Played {
  Dump dump;
  PngPixels shot;
};

// The game on the fixed test map in a window of w x h, played from the
// script to `cycles`; with a picture of cycle `shotAt` when it is given.
Played play(const std::string& script, int cycles, int w, int h, int shotAt = -1, const std::string& shotName = "") {
  fWriteText("play.txt", script);
  std::string args = "--headless --skirmish --fast --seed 7 --dump-units --script play.txt --window " +
                     std::to_string(w) + "x" + std::to_string(h) + " --cycles " + std::to_string(cycles);
  const std::filesystem::path shot = shotName.empty() ? std::filesystem::path("shot.png") : std::filesystem::path(shotName);
  if (shotAt >= 0) args += " --screenshot " + shot.string() + " --screenshot-at " + std::to_string(shotAt);
  const RunResult r = fRunGame(args);
  EXPECT_EQ(r.status, 0) << r.output;
  Played run;
  run.dump = parseDump(r.output);
  if (shotAt >= 0) run.shot = fReadPng(shot);
  return run;
}

// Ground as a player tells it apart on the screen: grey rock, orange sand.
bool rockPixel(std::uint32_t c) {
  const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  return r > 50 && r < 200 && std::abs(r - g) < 25 && std::abs(g - b) < 25;
}
bool sandPixel(std::uint32_t c) {
  const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  return r > 150 && r - b > 60 && g > 100;
}

// Whether the inner pixels of every cell of a columns x rows block from
// (cx, cy) look like the ground wanted (in the map view).
bool blockIs(const Played& run, int cx, int cy, int columns, int rows, bool (*ground)(std::uint32_t)) {
  const Dump& d = run.dump;
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      const int x0 = d.screenX(cx + i) - 6, y0 = d.screenY(cy + j) - 6;
      if (x0 < 0 || y0 < 66 || x0 + 12 >= run.shot.width - 133 || y0 + 12 >= run.shot.height) return false;
      int hits = 0;
      for (int x = x0; x < x0 + 12; ++x)
        for (int y = y0; y < y0 + 12; ++y) hits += ground(run.shot.at(x, y));
      if (hits < 140) return false;
    }
  return true;
}

bool clearOfUnits(const Dump& d, int cx, int cy, int columns, int rows, int margin) {
  for (const Unit& u : d.units)
    if (u.cellX >= cx - margin && u.cellX < cx + columns + margin && u.cellY >= cy - margin &&
        u.cellY < cy + rows + margin)
      return false;
  return true;
}

struct Cell {
  int x = 0, y = 0;
};
bool overlaps(Cell a, int aw, int ah, Cell b, int bw, int bh) {
  return a.x < b.x + bw && b.x < a.x + aw && a.y < b.y + bh && b.y < a.y + ah;
}

// The places of the base, found on the first picture of the game.
struct Plan {
  Cell mcv, yard, windtrap, refinery, sand;
};

std::optional<Plan> planBase(const Played& start) {
  const std::optional<Unit> mcv = start.dump.mine(kMCV);
  if (!mcv) return std::nullopt;
  Plan plan;
  plan.mcv = {mcv->cellX, mcv->cellY};
  int best = 1 << 30;
  std::optional<Plan> found;
  for (int cx = 2; cx < 62; ++cx)
    for (int cy = 2; cy < 62; ++cy) {
      if (!blockIs(start, cx, cy, 2, 2, rockPixel) || !clearOfUnits(start.dump, cx, cy, 2, 2, 2)) continue;
      const int distance = std::abs(cx - plan.mcv.x) + std::abs(cy - plan.mcv.y);
      if (distance >= best) continue;
      Plan p = plan;
      p.yard = {cx, cy};
      bool windtrap = false, refinery = false, sand = false;
      for (int dx = -5; dx <= 5; ++dx)
        for (int dy = -5; dy <= 5; ++dy) {
          const Cell c{cx + dx, cy + dy};
          if (!windtrap && !overlaps(c, 2, 2, p.yard, 2, 2) && std::abs(dx) <= 3 && std::abs(dy) <= 3 &&
              blockIs(start, c.x, c.y, 2, 2, rockPixel) && clearOfUnits(start.dump, c.x, c.y, 2, 2, 1)) {
            p.windtrap = c;
            windtrap = true;
          }
          if (!sand && blockIs(start, c.x, c.y, 2, 2, sandPixel) && clearOfUnits(start.dump, c.x, c.y, 2, 2, 1)) {
            p.sand = c;
            sand = true;
          }
        }
      for (int dx = -5; dx <= 5 && windtrap; ++dx)
        for (int dy = -5; dy <= 5; ++dy) {
          const Cell c{cx + dx, cy + dy};
          if (!refinery && !overlaps(c, 3, 2, p.yard, 2, 2) && !overlaps(c, 3, 2, p.windtrap, 2, 2) &&
              blockIs(start, c.x, c.y, 3, 2, rockPixel) && clearOfUnits(start.dump, c.x, c.y, 3, 2, 1)) {
            p.refinery = c;
            refinery = true;
          }
        }
      if (windtrap && refinery && sand) {
        best = distance;
        found = p;
      }
    }
  return found;
}

// Runs longer and longer until the test holds; the last run, or nothing.
template <typename Test>
std::optional<Played> playUntil(const std::string& script, int from, int to, int w, int h, Test holds) {
  for (int cycles = from; cycles <= to; cycles += 250) {
    Played run = play(script, cycles, w, h);
    if (holds(run.dump)) return run;
  }
  return std::nullopt;
}

class SidebarPlay : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  int w() const { return GetParam().first; }
  int h() const { return GetParam().second; }
  ScratchFolder folder;
};

// A construction yard icon's place in the sidebar: the yard's menu lays
// its offered items out from y 185, 28 pixels apart, at x W - 95.
int menuIconY(int position) { return 185 + 28 * position; }

TEST_P(SidebarPlay, BaseBuiltFromTheSidebar) {
  const Played start = play("# the first picture\n", 60, w(), h(), 59);
  ASSERT_FALSE(start.shot.pixels.empty());
  const std::optional<Plan> found = planBase(start);
  ASSERT_TRUE(found) << "no rock for a base near the construction vehicle on the test map";
  const Plan& plan = *found;
  const Dump& d = start.dump;
  auto point = [&](Cell c, int dx = 0, int dy = 0) { return xy(d.screenX(c.x) + dx, d.screenY(c.y) + dy); };

  // Drive the vehicle onto the rock and deploy it there.
  std::string script = at(60, "click left " + point(plan.mcv)) + at(62, "click right " + point(plan.yard)) +
                       at(800, "keydown d") + at(802, "keyup d");
  const std::optional<Played> yard = playUntil(script, 1000, 4000, w(), h(), [](const Dump& now) {
    const std::optional<Unit> u = now.mine(kConstructionYard);
    return u && u->buildTimer == 0;
  });
  ASSERT_TRUE(yard) << "the construction yard never stood finished";
  const int t = 4000;  // a safe time after every run above
  const int credits = yard->dump.me().credits;

  // Select the yard, choose the windtrap (the yard offers the slab, then
  // the windtrap), point at sand: the preview is red and the click refused.
  const int iconX = w() - 95;
  script += at(t, "click left " + point(plan.yard, 8, 8)) + at(t + 10, "click left " + xy(iconX, menuIconY(1))) +
            at(t + 20, "move " + point(plan.sand));
  const Played preview = play(script, t + 30, w(), h(), t + 25);
  ASSERT_FALSE(preview.shot.pixels.empty());
  int red = 0, all = 0;
  for (int x = d.screenX(plan.sand.x) - 6; x < d.screenX(plan.sand.x) + 22; ++x)
    for (int y = d.screenY(plan.sand.y) - 6; y < d.screenY(plan.sand.y) + 22; ++y, ++all) {
      const std::uint32_t c = preview.shot.at(x, y);
      red += ((c >> 16) & 255) > 120 && ((c >> 8) & 255) < 90 && (c & 255) < 90;
    }
  EXPECT_GT(red, all / 3) << "the refused place is not shown red";

  script += at(t + 30, "click left " + point(plan.sand)) + at(t + 40, "move " + point(plan.windtrap)) +
            at(t + 50, "click left " + point(plan.windtrap)) + at(t + 60, "key escape");
  const std::optional<Played> powered = playUntil(script, t + 300, t + 4000, w(), h(), [](const Dump& now) {
    const std::optional<Unit> u = now.mine(kWindtrap);
    return u && u->buildTimer == 0 && now.me().powerMade > 0;
  });
  ASSERT_TRUE(powered) << "the windtrap never rose or gave no power";
  for (const Unit& u : powered->dump.units)
    if (u.owner == 1 && u.code < kFirstUnitCode) {
      EXPECT_FALSE(u.cellX == plan.sand.x && u.cellY == plan.sand.y) << "a building was placed on sand";
      EXPECT_TRUE(u.code == kConstructionYard || u.code == kWindtrap) << "building " << u.code;
    }
  const std::optional<Unit> windtrap = powered->dump.mine(kWindtrap);
  EXPECT_EQ(windtrap->cellX, plan.windtrap.x);
  EXPECT_EQ(windtrap->cellY, plan.windtrap.y);
  EXPECT_LT(powered->dump.me().credits, credits) << "the windtrap was paid for";

  // The refinery: the third item once the windtrap stands. Its first
  // harvester is ordered when it is finished; Escape with the refinery
  // selected cancels the order and refunds what it had cost so far.
  const int t2 = t + 4500;
  script += at(t2, "click left " + point(plan.yard, 8, 8)) + at(t2 + 10, "click left " + xy(iconX, menuIconY(2))) +
            at(t2 + 20, "move " + point(plan.refinery)) + at(t2 + 30, "click left " + point(plan.refinery)) +
            at(t2 + 40, "key escape");
  const std::optional<Played> ordering = playUntil(script, t2 + 300, t2 + 6000, w(), h(), [](const Dump& now) {
    const std::optional<Unit> u = now.mine(kRefinery);
    return u && u->buildTimer == 0 && now.me().orders > 0;
  });
  ASSERT_TRUE(ordering) << "the refinery never stood with its harvester on order";
  // The cycle the order is seen (a multiple of 250 past t2 + 300).
  int seen = t2 + 300;
  while (play(script, seen, w(), h()).dump.me().orders == 0) seen += 250;
  const int t3 = seen + 60;
  const Dump before = play(script, t3, w(), h()).dump;
  script += at(t3, "click left " + point(plan.refinery, 16, 8)) + at(t3 + 5, "key escape");
  const Dump after = play(script, t3 + 10, w(), h()).dump;
  EXPECT_GT(before.me().orders, 0);
  EXPECT_EQ(after.me().orders, 0) << "the harvester order was not cancelled";
  EXPECT_GT(after.me().credits, before.me().credits) << "the cancelled order refunded nothing";

  // The running base with the yard's menu open, for the eye.
  script += at(t3 + 20, "click left " + point(plan.yard, 8, 8)) + at(t3 + 30, "move " + xy(iconX, menuIconY(2)));
  const std::string name = "base-" + std::to_string(w()) + "x" + std::to_string(h()) + ".png";
  const std::filesystem::path picture = std::filesystem::path(ORKWM_TEST_OUTPUT) / name;
  std::filesystem::create_directories(picture.parent_path());
  const Played shown = play(script, t3 + 45, w(), h(), t3 + 40, picture.string());
  ASSERT_FALSE(shown.shot.pixels.empty());
  // The menu's icons are drawn where they take clicks: the icon's centre
  // differs from the empty panel beside the column.
  EXPECT_NE(shown.shot.at(iconX, menuIconY(0)), shown.shot.at(iconX - 24, menuIconY(0)));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, SidebarPlay,
                         ::testing::Values(std::pair{800, 600}, std::pair{1280, 1024}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
