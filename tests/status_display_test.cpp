// The status display read back as the texts it draws and where: the
// statistics block and its blinking lines, the spending page, the building
// panels' shares that must not divide by zero, the odometer, the build
// menu's icon layout, the chosen item's details, and texts that keep clear
// of one another and of the buttons on every page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/world_reset.h"
#include "interface/build_menu_layout.h"
#include "interface/game_input.h"
#include "interface/interface_state.h"
#include "interface/selection.h"
#include "interface/status_display.h"
#include "platform/platform.h"
#include "players/build_menus.h"
#include "players/player.h"
#include "sidebar_cases.h"
#include "support.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "units/unit_drawing.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/notices.h"
#include "world/world_state.h"

namespace {

// The game's font sets every letter in an 8-pixel cell, 7 pixels high.
class CellFont final : public Font {
 public:
  static constexpr int kCell = 8, kHeight = 7;
  int textWidth(std::string_view text) const override { return kCell * static_cast<int>(text.size()); }
  int lineHeight() const override { return kHeight; }
};

// A rectangle of the screen, right and bottom edges excluded.
struct Box {
  float x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  // Overlapping or side by side with no clear pixel between.
  bool touches(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

// A screen that draws nothing and remembers every text with its place, how
// wide it was drawn and the clip it was drawn in.
class TextScreen final : public Screen {
 public:
  struct Text {
    std::string text;
    float x, y, width;
    Box clip;
    // The letters' cells as far as the clip shows them.
    Box shown() const {
      return {std::max(x, clip.x0), std::max(y, clip.y0), std::min(x + width, clip.x1),
              std::min(y + CellFont::kHeight, clip.y1)};
    }
  };
  TextScreen(int w, int h) {
    mWidth = w;
    mHeight = h;
    setViewport(0, 0, w, h);
  }
  void clear() override { texts.clear(); }
  void flip() override {}
  void setViewport(int x, int y, int w, int h) override {
    mClip = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w), static_cast<float>(y + h)};
  }
  void setVirtualResolution(int, int) override {}
  std::unique_ptr<Image> loadImage(std::span<const std::uint8_t>, int, int, int, unsigned) override { return {}; }
  std::unique_ptr<Image> createImage(int, int, int, unsigned) override { return {}; }
  void drawImage(const Image*, float, float, int) override {}
  void drawRect(float, float, float, float) override {}
  void drawOval(float, float, float, float) override {}
  void drawLine(float, float, float, float) override {}
  void grabImage(Image*, int, int, int) override {}
  std::unique_ptr<Font> loadFont(std::span<const std::uint8_t>, int) override { return {}; }
  void drawText(std::string_view text, float x, float y) override {
    texts.push_back({std::string(text), x, y, static_cast<float>(textWidth(text)) * state().scaleX, mClip});
  }
  std::vector<std::uint32_t> readPixels() override { return {}; }
  std::vector<Text> texts;

 private:
  Box mClip{};
};

class StatusDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(64);
    useScreen(800, 600);
    gNetMode = 1;
    gPlatform.input = InputState{};
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    CurrentPlayer = me;
    LocalPlayerID = 1;
    fResetGameInput();
    fResetStatusDisplay();
  }
  void TearDown() override {
    fClearWorld();
    gPlatform.screen.reset();
    fSetScreenSize(800, 600);
    gPlatform.input = InputState{};
  }
  void useScreen(int w, int h) {
    fSetScreenSize(w, h);
    auto screen = std::make_unique<TextScreen>(w, h);
    screen->setFont(&font);
    texts = screen.get();
    gPlatform.screen = std::move(screen);
  }
  // One frame of the display; the texts as drawn (upper case).
  std::vector<TextScreen::Text> draw() {
    texts->clear();
    fDrawSidebar();
    return texts->texts;
  }
  // The text drawn starting at (x, y) of the sidebar, "" when none; the
  // drawing puts text 3 pixels above the y it is given.
  std::string textAt(int fromRight, int y) {
    for (const TextScreen::Text& t : draw())
      if (static_cast<int>(t.x) == gScreenWidth - fromRight && static_cast<int>(t.y) == y - 3) return t.text;
    return "";
  }
  // The last text drawn on the line at y (a value after its label).
  std::string lastOnLine(int y) {
    std::string last;
    for (const TextScreen::Text& t : draw())
      if (static_cast<int>(t.y) == y - 3) last = t.text;
    return last;
  }
  yUnit* building(int code, int cx, int cy, bool complete = true) {
    yUnit* u = yUnit::CreateIt(code, me->ID, me->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    if (complete) u->Buildtimer = 0;
    return u;
  }
  void select(yUnit* u) {
    u->SelectMe();
    gSelCount = 1;
    gMenuMode = 1;
    gMenuBuilding = u->Index;
  }
  CellFont font;
  TextScreen* texts = nullptr;
  yPlayer* me = nullptr;
};

TEST_F(StatusDisplayTest, PowerStateNeedsWindtrapsAndItsThresholdsAreStrict) {
  struct Case {
    int windtraps, made, drain, cycle;
    const char* shown;
  };
  const Case cases[] = {
      {0, 500, 100, 40, "---"},
      {1, 151, 100, 40, "POWER SURPLUS"},
      {1, 150, 100, 40, "POWER ADEQUATE"},  // not more than 1.5 times
      {1, 110, 100, 40, "POWER CRITICAL"},  // exactly 1.1 times is not adequate
      {1, 110, 100, 3, ""},                 // critical blinks: off for a few cycles of every 60
      {1, 99, 100, 40, "POWER SHORTAGE"},
      {1, 99, 100, 20, ""},  // shortage blinks for half of every 60
  };
  for (const Case& c : cases) {
    me->Index[kWindtrap] = c.windtraps;
    me->PowerMade = c.made;
    me->PowerDrain = c.drain;
    gCycle = c.cycle;
    EXPECT_EQ(textAt(112, 130), c.shown) << c.made << " made for " << c.drain << " at cycle " << c.cycle;
  }
}

TEST_F(StatusDisplayTest, SpiceLineShowsStorageAndBlinksWhenFull) {
  EXPECT_EQ(textAt(112, 115), "SPICE: ---") << "no storage";
  me->SpiceMax = 1000;
  me->Spice = 400.7f;
  EXPECT_EQ(textAt(112, 115), "SPICE: 400 /1000");
  me->Spice = 999.5f;  // less than a credit of room: full
  int shown = 0;
  for (gCycle = 0; gCycle < 60; ++gCycle) shown += textAt(112, 115) == "SPICE: 999 /1000";
  EXPECT_EQ(shown, 45);
}

TEST_F(StatusDisplayTest, UnitLineCountsOwnUnitsAndOrdersOrEverythingForAnObserver) {
  yPlayer* them = yPlayer::CreateIt(2, 0, kDraskar, 0, 0, 0, "Them");
  CurrentPlayer = me;
  for (int k = 0; k < 3; ++k) yUnit::CreateIt(kTank, me->ID, me->Faction, 160 + 16 * k, 160, 160, 160, 0);
  for (int k = 0; k < 2; ++k) yUnit::CreateIt(kTank, them->ID, them->Faction, 320 + 16 * k, 320, 320, 320, 0);
  EXPECT_EQ(textAt(112, 80), "UNITS: 3 (3) /" + std::to_string(gUnitCap));
  yPlayer* observer = yPlayer::CreateIt(3, 1, kNoHouse, 0, 0, 0, "Watcher");
  CurrentPlayer = observer;
  EXPECT_EQ(textAt(112, 80), "UNITS: 5 (5)");
}

TEST_F(StatusDisplayTest, SpendingPageSumsEachKindByItsOwnCodes) {
  me->SpentOn[kTank] = 300;
  me->SpentOn[kOrnithopter] = 200;  // a flyer, not a unit line
  me->SpentOn[kWindtrap] = 100;
  me->SpentOn[72] = 50;   // research: the first topics count too
  me->SpentOn[95] = 25;
  me->SpentOn[202] = 1000;  // an alliance
  me->SpentOn[301] = 700;   // a mercenary group is no alliance
  me->SpentOn[kSpentOnUnitRepairs] = 7;
  me->SpentOn[kSpiceHarvestedEntry] = 900;  // brought home, not spent
  gShowHealth = 1;
  const std::vector<std::pair<int, std::string>> lines = {
      {180, "UNITS: 300"},    {190, "REPAIRS: 7"},    {200, "BUILDINGS: 100"},  {220, "FLYERS: 200"},
      {230, "RESEARCH: 75"},  {240, "ALLIES: 1000"},  {260, "HARVESTED: 900"},  {270, "TOTAL USED: 2382"},
  };
  for (const auto& [y, text] : lines) EXPECT_EQ(textAt(112, y), text) << "line at " << y;
  gShowHealth = 0;
  EXPECT_EQ(textAt(112, 180), "---") << "the hot-key page without a barracks";
}

TEST_F(StatusDisplayTest, PanelSharesShowDashesRatherThanDivideByZero) {
  // A windtrap still being built is not counted among the complete ones.
  select(building(kWindtrap, 10, 10, false));
  me->PowerNeeds = 80;
  EXPECT_EQ(textAt(115, 119), "REQUESTED: ---");
  fClearSelection();
  me->Index[kWindtrap] = 2;
  select(building(kWindtrap, 20, 10));
  EXPECT_EQ(textAt(115, 119), "REQUESTED: 40%");

  fClearSelection();
  me->Index.fill(0);
  me->Spice = 500;
  select(building(kSilo, 30, 10, false));
  EXPECT_EQ(lastOnLine(109), "---/2000");
  me->Index[kRefinery] = 1;
  me->Index[kSilo] = 2;
  EXPECT_EQ(lastOnLine(109), "100/2000");
}

TEST_F(StatusDisplayTest, CreditsFallingFrom1000To999RollFourDigitsDownAtOnce) {
  fStepOdometer(1000);
  for (int frame = 0; frame < 10; ++frame) fStepOdometer(1000);
  fStepOdometer(999);
  EXPECT_EQ(gSpiceDigits, (std::array<int, 6>{0, 0, 0, 9, 9, 9}));
  for (std::size_t place = 2; place < 6; ++place) EXPECT_LT(gSpiceRoll[place], 0) << "place " << place;
  EXPECT_EQ(gSpiceRoll[0], 0);
  EXPECT_EQ(gSpiceRoll[1], 0);
  for (int frame = 0; frame < 5; ++frame) fStepOdometer(999);
  for (float roll : gSpiceRoll) EXPECT_EQ(roll, 0) << "the digits settle";
  fStepOdometer(1000);
  for (std::size_t place = 2; place < 6; ++place) EXPECT_GT(gSpiceRoll[place], 0) << "rising rolls up";
}

TEST_F(StatusDisplayTest, MenuIconsCloseUpAndFillColumnsOfSix) {
  BuildMenu menu = fBuildMenuOf(*me, kConstructionYard);
  for (int slot : {1, 4, 5, 6, 7, 9, 10, 12}) menu.slots[static_cast<std::size_t>(slot)] = 1;
  fLayOutBuildMenu(menu);
  const int w = gScreenWidth;
  const std::vector<std::pair<int, std::pair<int, int>>> expected = {
      {1, {w - 95, 185}}, {4, {w - 95, 213}},  {5, {w - 95, 241}}, {6, {w - 95, 269}},
      {7, {w - 95, 297}}, {9, {w - 95, 325}},  {10, {w - 60, 185}}, {12, {w - 60, 213}},
  };
  for (const auto& [slot, place] : expected) {
    EXPECT_EQ(menu.x[static_cast<std::size_t>(slot)], place.first) << "slot " << slot;
    EXPECT_EQ(menu.y[static_cast<std::size_t>(slot)], place.second) << "slot " << slot;
    EXPECT_EQ(fMenuSlotAt(menu, place.first + 16, place.second - 12), slot) << "its corner hits";
  }
  EXPECT_EQ(menu.x[2], 0) << "an item not offered takes no place";
  EXPECT_EQ(fMenuSlotAt(menu, w - 95, 185 + 13), -1) << "between icons nothing is hit";
  // The hi-tech factory's icons stand clear of its switches.
  BuildMenu flyers = fBuildMenuOf(*me, kHiTechFactory);
  flyers.slots[0] = 1;
  fLayOutBuildMenu(flyers);
  EXPECT_EQ(flyers.x[0], w - 25);
}

// A chosen item's details name it, price it and give its time, whatever
// the item: research, alliances and mercenaries take none.
TEST_F(StatusDisplayTest, ChosenItemsGiveTheirCostAndTime) {
  struct Item {
    int building, slot, code;
    const char* name;
    int cost, time;
  };
  me->AllyChosen = 1;  // the next alliance costs a thousand
  const Item items[] = {
      {kHeavyFactory, 0, kTank, "TANK", 300, 10},            // 5 a step for 60 steps, 6 steps a second
      {kStarport, 2, 124, "TRIKE", 150, 10},                 // paid at once
      {kHouseOfQel, 18, 88, "HARVESTER DEFENSES", 400, 0},
      {kPalace, 1, 202, "ALLY THE SANDBORN", 1000, 0},
      {kTradingPost, 2, 303, "HEAVY MERC GROUP", 2500, 0},
  };
  for (const Item& item : items) {
    fClearSelection();
    select(building(item.building, 20, 20));
    gMenuMode = 2;
    gMenuItem = item.slot;
    gPlaceItem = item.code;
    gItemInfoTimer = 100;
    EXPECT_EQ(textAt(115, 221), item.name);
    EXPECT_EQ(textAt(115, 233), "COST: " + std::to_string(item.cost)) << item.name;
    EXPECT_EQ(textAt(115, 245), "TIME: " + std::to_string(item.time)) << item.name;
  }
}

// On every page, at both window sizes, each text keeps a clear pixel from
// every other text and from the buttons, switches and menu icons shown
// with it: no label runs into its value or its switch. Nor is any text cut
// at the side of the window it is clipped to (a window may clip a line
// sliding or rolling through it from above or below).
TEST_F(StatusDisplayTest, TextsKeepClearOfOneAnotherAndOfTheButtons) {
  for (auto [w, h] : {std::pair{800, 600}, std::pair{1280, 1024}}) {
    useScreen(w, h);
    for (const SidebarCase& c : fSidebarCases()) {
      fClearWorld();
      fMakeFlatMap(64);
      fResetGameInput();
      fResetStatusDisplay();
      me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
      CurrentPlayer = me;
      c.setUp(*me);
      std::vector<std::pair<std::string, Box>> areas;
      for (const SidebarButton& b : c.controls)
        areas.push_back({"a button", {static_cast<float>(b.centreX() - b.halfWidth), static_cast<float>(b.y - b.halfHeight),
                                     static_cast<float>(b.centreX() + b.halfWidth + 1),
                                     static_cast<float>(b.y + b.halfHeight + 1)}});
      if (gMenuMode == 1) {
        const BuildMenu menu = fShownBuildMenu(*me);
        for (int slot = 0; slot < menu.size(); ++slot) {
          const auto k = static_cast<std::size_t>(slot);
          if (menu.x[k] == 0) continue;
          const auto x = static_cast<float>(menu.x[k]), y = static_cast<float>(menu.y[k]);
          areas.push_back({"an icon", {x - kMenuIconHalfWidth, y - kMenuIconHalfHeight, x + kMenuIconHalfWidth,
                                       y + kMenuIconHalfHeight}});
        }
      }
      const std::vector<TextScreen::Text> drawn = draw();
      const std::string where = c.name + " at " + std::to_string(w) + "x" + std::to_string(h);
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        const TextScreen::Text& t = drawn[i];
        EXPECT_TRUE(t.x >= t.clip.x0 && t.x + t.width <= t.clip.x1)
            << where << ": \"" << t.text << "\" from x " << t.x << " to " << t.x + t.width << " is cut by its clip from "
            << t.clip.x0 << " to " << t.clip.x1;
        const Box a = t.shown();
        if (a.empty()) continue;
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
          EXPECT_FALSE(!drawn[j].shown().empty() && a.touches(drawn[j].shown()))
              << where << ": \"" << drawn[i].text << "\" and \"" << drawn[j].text << "\"";
        for (const auto& [what, area] : areas)
          EXPECT_FALSE(a.touches(area)) << where << ": \"" << drawn[i].text << "\" and " << what;
      }
    }
  }
}

}  // namespace

namespace {

// The message log keeps the newest five lines under one another, oldest on
// top; each scroll drops the oldest; a line for one side only reaches it.
TEST_F(StatusDisplayTest, TheMessageLogShowsTheNewestFiveOldestOnTop) {
  gLocalFaction = kValorne;
  auto logLines = [&] {
    std::vector<std::string> lines;
    for (const TextScreen::Text& t : draw())
      if (static_cast<int>(t.x) == 8) lines.push_back(t.text);  // the light letters; the shadow is at x 9
    return lines;
  };
  for (int i = 1; i <= 6; ++i) fPostMessage("line " + std::to_string(i), kValorne, 0);
  fPostMessage("for Draskar only", kDraskar, 1);
  fPostMessage("", kValorne, 0);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"LINE 2", "LINE 3", "LINE 4", "LINE 5", "LINE 6"}));
  fScrollMessages();
  fScrollMessages();
  EXPECT_EQ(logLines(), (std::vector<std::string>{"LINE 4", "LINE 5", "LINE 6"}));
  fPostMessage("line 7", kValorne, 1);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"LINE 4", "LINE 5", "LINE 6", "LINE 7"}));
}

}  // namespace

namespace {

// Once the side has won or lost the outcome stays over the map with the way
// back to the menu; an observer and a side still playing see nothing.
TEST_F(StatusDisplayTest, TheOutcomeIsWrittenOverTheMapOnceDecided) {
  auto shown = [&](const std::string& text) {
    int n = 0;
    for (const TextScreen::Text& t : draw()) n += t.text == text;
    return n;
  };
  const std::string won = "YOU HAVE COMPLETED YOUR MISSION.", lost = "YOU HAVE FAILED YOUR MISSION.";
  const std::string way = "LEAVE THE GAME FROM THE OPTIONS PANEL TO RETURN TO THE MENU.";
  EXPECT_EQ(shown(won) + shown(lost) + shown(way), 0) << "still playing";
  me->Lost = 2;
  EXPECT_EQ(shown(won), 2) << "letters and their shadow";
  EXPECT_EQ(shown(way), 2);
  me->Lost = 1;
  EXPECT_EQ(shown(lost), 2);
  me->Faction = kNoHouse;
  EXPECT_EQ(shown(lost), 0) << "an observer has no outcome of its own";
}

}  // namespace
