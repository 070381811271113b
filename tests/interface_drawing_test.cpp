// The top bar and sidebar as drawn: every click area is drawn where it
// acts, a closed panel's areas change nothing, text stands out from what
// it is drawn on and stays inside the window it is written in, and a
// chosen item's details show its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/asset_loading.h"
#include "app/game_frame.h"
#include "app/world_reset.h"
#include "interface/game_input.h"
#include "interface/interface_hooks.h"
#include "interface/interface_state.h"
#include "interface/main_menu.h"
#include "interface/selection.h"
#include "interface/sidebar_drawing.h"
#include "interface/status_display.h"
#include "interface/top_panels.h"
#include "platform/platform.h"
#include "players/build_menus.h"
#include "players/player.h"
#include "sidebar_cases.h"
#include "support.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/diagnostics.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

// The sidebar and top bar alone, as the frame draws them.
std::vector<std::uint32_t> drawnSidebar() {
  gPlatform.screen->clear();
  fViewTransform(0);
  fDrawSidebar();
  return gPlatform.screen->readPixels();
}

std::uint32_t at(const std::vector<std::uint32_t>& px, int x, int y) {
  return px[static_cast<std::size_t>(y * gScreenWidth + x)] & 0xFFFFFFu;
}

int gQuits = 0, gSaves = 0;

class InterfaceDrawingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fStartTestPlatform(800, 600);
    fLoadFonts();
    fLoadPictures();
  }
  static void TearDownTestSuite() {
    fUnloadScreenAssets();
    gPlatform.screen.reset();
  }
  void SetUp() override {
    fFillCatalogue();
    fSetScreenSize(800, 600);
    fClearWorld();
    fMakeFlatMap(64);
    gNetMode = 1;
    gGameState = 2;
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    gPlatform.input = InputState{};
    gInterfaceHooks = InterfaceHooks{};
    gInterfaceHooks.quit = [] { ++gQuits; };
    gInterfaceHooks.saveSettings = [] { ++gSaves; };
    gQuits = gSaves = 0;
    fResetGameInput();
  }
  void TearDown() override {
    fClearWorld();
    gInterfaceHooks = InterfaceHooks{};
    gPlatform.input = InputState{};
    gGameState = 0;
  }
  static void click(int x, int y) {
    gPlatform.input.moveMouse(x, y);
    gPlatform.input.pressMouse(kMouseLeft);
    fGameInput();
    gPlatform.input.releaseMouse(kMouseLeft);
    fGameInput();
  }
  static std::vector<std::uint32_t> draw() { return drawnSidebar(); }
  yPlayer* me = nullptr;
};

struct AreaCase {
  const char* name;
  PanelArea area;
  int options, info;  // the panel states under which it acts
  bool labelled;      // carries a text (boxes and sliders do not)
};

std::vector<AreaCase> clickAreas() {
  return {
      {"options tab", kOptionsTab, 0, 0, true},
      {"advisor tab", kInfoTab, 0, 0, true},
      {"leave game", kLeaveGameBox, 8, 0, false},
      {"sound volume", kSoundSlider, 8, 0, false},
      {"music volume", kMusicSlider, 8, 0, false},
      {"verbose", kVerboseBox, 8, 0, false},
      {"options close", kOptionsCloseButton, 8, 0, true},
      {"advisor close", kInfoCloseButton, 0, 8, true},
      {"advisor portrait", fAdvisorPortrait(), 0, 0, true},
  };
}

TEST_F(InterfaceDrawingTest, EveryClickAreaIsDrawnWhereItActs) {
  for (const AreaCase& c : clickAreas()) {
    gOptionsPanel = c.options;
    gInfoPanel = c.info;
    const std::vector<std::uint32_t> px = draw();
    const PanelArea& a = c.area;
    const int midX = (a.x0 + a.x1) / 2, midY = (a.y0 + a.y1) / 2;
    // Its outline: the edge pixels differ from those just inside.
    EXPECT_NE(at(px, a.x0, midY), at(px, a.x0 + 1, midY)) << c.name << ": no left edge";
    EXPECT_NE(at(px, midX, a.y0), at(px, midX, a.y0 + 1)) << c.name << ": no top edge";
    EXPECT_NE(at(px, a.x1, midY), at(px, a.x1 - 1, midY)) << c.name << ": no right edge";
  }
}

TEST_F(InterfaceDrawingTest, AreasOfAClosedPanelChangeNothing) {
  const float sound = gSoundVolume = 0.5f, music = gMusicVolume = 0.25f;
  const int verbose = gVerbose = 1;
  // Closed, opening but not yet shown, closing.
  for (int state : {0, 1, -8, -1})
    for (const AreaCase& c : clickAreas()) {
      if (c.options == 0 && c.info == 0) continue;  // the tabs and portrait have no panel to close
      gOptionsPanel = c.options ? state : 0;
      gInfoPanel = c.info ? state : 0;
      click((c.area.x0 + c.area.x1) / 2, (c.area.y0 + c.area.y1) / 2);
      const std::string what = std::string(c.name) + " at state " + std::to_string(state);
      EXPECT_EQ(gGameState, 2) << what;
      EXPECT_EQ(gNetMode, 1) << what;
      EXPECT_EQ(gSoundVolume, sound) << what;
      EXPECT_EQ(gMusicVolume, music) << what;
      EXPECT_EQ(gVerbose, verbose) << what;
      EXPECT_EQ(gOptionsPanel, c.options ? state : 0) << what;
      EXPECT_EQ(gInfoPanel, c.info ? state : 0) << what;
      EXPECT_EQ(gQuits + gSaves, 0) << what;
    }
}

// Only the panel itself takes clicks: the top bar beside it still works.
TEST_F(InterfaceDrawingTest, OpenOptionsPanelLeavesTheRestOfTheTopBarAlone) {
  yUnit* harvester = yUnit::CreateIt(kHarvester, me->ID, me->Faction, 400, 400, 400, 400, 0);
  harvester->Order = kOrderStop;
  me->IdleHarvies = 1;
  gOptionsPanel = 8;
  click(gScreenWidth - 173, 51);  // the idle-harvester button
  EXPECT_EQ(harvester->Selected, 1);
  EXPECT_EQ(gOptionsPanel, 8);
}

// An open panel's areas act on their own pixels: the leave-game box is a
// 7 x 7 square, and a volume slid to the last pixel is full, no more.
TEST_F(InterfaceDrawingTest, OpenOptionsPanelAreasEndAtTheirEdges) {
  struct Case {
    int x, y;
    bool leaves;
  };
  for (const Case& c : {Case{38, 35, true}, Case{44, 41, true}, Case{45, 38, false}, Case{41, 42, false},
                        Case{37, 38, false}, Case{41, 34, false}}) {
    gGameState = 2;
    gNetMode = 1;
    gOptionsPanel = 8;
    click(c.x, c.y);
    EXPECT_EQ(gGameState == 0, c.leaves) << c.x << "," << c.y;
  }
  const float sound = gSoundVolume, music = gMusicVolume;
  gGameState = 2;
  gOptionsPanel = 8;
  click(kSoundSlider.x1, 14);
  click(kMusicSlider.x1, 32);
  EXPECT_EQ(gSoundVolume, 1.0f);
  EXPECT_EQ(gMusicVolume, 1.0f);
  click(kSoundSlider.x0, 14);
  EXPECT_FLOAT_EQ(gSoundVolume, 0.01f);
  gSoundVolume = sound;
  gMusicVolume = music;
}

// ---- Text contrast ----

double luminance(std::uint32_t c) {
  auto channel = [](std::uint32_t v) {
    const double s = static_cast<double>(v & 255u) / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c >> 16) + 0.7152 * channel(c >> 8) + 0.0722 * channel(c);
}

double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text drawn in a rectangle: the contrast between its strongest pixel and
// the colour most of the rectangle shows (what the text is drawn on).
double textContrast(const std::vector<std::uint32_t>& px, int x0, int y0, int x1, int y1) {
  std::map<std::uint32_t, int> counts;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) ++counts[px[static_cast<std::size_t>(y * gScreenWidth + x)] & 0xFFFFFFu];
  std::uint32_t ground = 0;
  int most = 0;
  for (auto [colour, n] : counts)
    if (n > most) ground = colour, most = n;
  double best = 1;
  for (auto [colour, n] : counts) best = std::max(best, contrast(colour, ground));
  return best;
}

constexpr double kReadable = 4.5;

TEST_F(InterfaceDrawingTest, SpeedFigureStandsOutFromTheTopBar) {
  gBattleLog = 1;
  draw();
  fSpeedDisplayStep();
  gBattleLog = 0;
  fResetSpeedFigure();
  const std::vector<std::uint32_t> px = gPlatform.screen->readPixels();
  const int width = gPlatform.screen->textWidth(gVersionText);
  ASSERT_GT(width, 0);
  EXPECT_GE(textContrast(px, 400, 22, 400 + width, 22 + gFontSmall->lineHeight()), kReadable);
}

TEST_F(InterfaceDrawingTest, PanelLabelsStandOutFromTheirButtons) {
  for (const AreaCase& c : clickAreas()) {
    gOptionsPanel = c.options;
    gInfoPanel = c.info;
    if (!c.labelled) continue;
    const std::vector<std::uint32_t> px = draw();
    const PanelArea& a = c.area;
    EXPECT_GE(textContrast(px, a.x0 + 2, a.y0 + 2, a.x1 - 2, a.y1 - 2), kReadable) << c.name;
  }
}

// ---- Text inside its window ----

// The windows the game writes in, by their outer lip: each has a lip two
// pixels wide, dark at the top and left and light at the bottom and right.
// The light right lip is where the eye sees a window end, so text keeps
// clear well before it: a little in the top bar's windows, which their
// figures fill, more in the sidebar's wells, whose text starts far inside
// their left edge.
struct TextWindow {
  const char* name;
  int x0, y0, x1, y1;
  int clearRight;  // pixels of bare well between any text and the right lip
};
constexpr int kTopBarRoom = 2, kWellRoom = 5;
std::vector<TextWindow> textWindows() {
  const int w = gScreenWidth;
  return {
      {"clock", 244, 2, 320, 16, kTopBarRoom},
      {"notices", 4, 19, 358, 62, kTopBarRoom},
      {"credits", w - 64, 2, w - 3, 14, kTopBarRoom},
      {"pointer cell", w - 244, 31, w - 208, 61, kTopBarRoom},
      {"panel", w - 131, 66, w - 5, 150, kWellRoom},
      {"menu", w - 131, 152, w - 5, 350, kWellRoom},
      {"advisor tips", w - 128, 491, w - 6, 584, kWellRoom},
  };
}

class TextWindowTest : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    fStartPictureScreen(GetParam().first, GetParam().second);
    fLoadFonts();
    fFillCatalogue();
  }
  void TearDown() override {
    fClearWorld();
    fResetGameInput();
    fResetStatusDisplay();
    gGameState = 0;
    fStopPictureScreen();
  }
  // A new game's world with the local player, the credits standing still.
  yPlayer& freshWorld() {
    fClearWorld();
    fMakeFlatMap(64);
    gNetMode = 1;
    gGameState = 2;
    fResetGameInput();
    fResetStatusDisplay();
    yPlayer* me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    CurrentPlayer = me;
    LocalPlayerID = 1;
    return *me;
  }
  static std::vector<std::uint32_t> draw() {
    for (int k = 0; k < 10; ++k) fStepOdometer(CurrentPlayer->Spice);
    return drawnSidebar();
  }
  // The same page drawn without letters: all of it but its text.
  static std::vector<std::uint32_t> drawUnlettered() {
    gPlatform.screen->setFont(nullptr);
    const std::vector<std::uint32_t> px = draw();
    gPlatform.screen->setFont(gFontSmall);
    return px;
  }
};

// Each window's lip and the ring of pixels just inside it show exactly what
// the bare frame shows there, on every page of the sidebar: no text (or
// button) crosses a window's edge or touches it. Text also keeps its room
// before the right lip: the page's letters alone (the page drawn with and
// without them) leave that band of the window bare.
TEST_P(TextWindowTest, NoTextLeavesOrTouchesTheEdgeOfItsWindow) {
  // The bare frame: no page in the sidebar, no letters anywhere.
  freshWorld();
  gOrderMode = 1;
  const std::vector<std::uint32_t> bare = drawUnlettered();
  for (const TextWindow& b : textWindows()) {
    ASSERT_EQ(at(bare, (b.x0 + b.x1) / 2, b.y0), 0x1A140Eu) << b.name << ": the window's top lip is elsewhere";
    ASSERT_EQ(at(bare, b.x1, (b.y0 + b.y1) / 2), 0xAE8A5Du) << b.name << ": the window's right lip is elsewhere";
  }
  for (const SidebarCase& c : fSidebarCases()) {
    c.setUp(freshWorld());
    const std::vector<std::uint32_t> px = draw();
    const std::vector<std::uint32_t> unlettered = drawUnlettered();
    for (const TextWindow& b : textWindows()) {
      int crossed = 0;
      for (int ring = 0; ring < 3; ++ring) {
        const int x0 = b.x0 + ring, y0 = b.y0 + ring, x1 = b.x1 - ring, y1 = b.y1 - ring;
        for (int x = x0; x <= x1; ++x)
          for (int y : {y0, y1}) crossed += at(px, x, y) != at(bare, x, y);
        for (int y = y0; y <= y1; ++y)
          for (int x : {x0, x1}) crossed += at(px, x, y) != at(bare, x, y);
      }
      EXPECT_EQ(crossed, 0) << c.name << ": pixels changed at the edge of the " << b.name << " window";
      // The lip, its inner ring, then the room kept bare.
      int nearest = b.x1 - b.x0;
      for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x)
          if (at(px, x, y) != at(unlettered, x, y)) nearest = std::min(nearest, b.x1 - 2 - x);
      EXPECT_GE(nearest, b.clearRight) << c.name << ": text too near the right lip of the " << b.name << " window";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, TextWindowTest,
                         ::testing::Values(std::pair{800, 600}, std::pair{1280, 1024}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// A chosen item's details show its picture, whatever kind of item it is:
// the picture, drawn alone, is found whole inside the details' box.
TEST_F(InterfaceDrawingTest, ChosenItemsShowTheirPictureInTheirDetails) {
  struct Item {
    int building, slot, code;
  };
  me->Spice = 5000;
  const std::vector<Item> items{{kHouseOfQel, 18, 88}, {kPalace, 1, 202}, {kTradingPost, 2, 303},
                                {kHeavyFactory, 0, kTank}, {kStarport, 2, 124}};
  std::map<int, yUnit*> buildings;
  for (const Item& item : items)
    buildings[item.building] = fFinished(yUnit::CreateIt(item.building, me->ID, me->Faction,
                                                         160 + 64 * static_cast<int>(buildings.size()), 320, 0, 0, 0));
  fRebuildBuildMenus(*me);
  for (const Item& item : items) {
    fClearSelection();
    buildings[item.building]->SelectMe();
    gSelCount = 1;
    gMenuBuilding = item.building;
    gMenuMode = 2;
    gMenuItem = item.slot;
    gPlaceItem = item.code;
    gItemInfoTimer = 100;
    const std::vector<std::uint32_t> px = draw();
    // The picture alone, from its top-left corner.
    gPlatform.screen->clear();
    fDrawItemPicture(*gPlatform.screen, item.code, 16, 12);
    const std::vector<std::uint32_t> alone = gPlatform.screen->readPixels();
    // The details' box spans the menu's well from y 206 to 253.
    bool found = false;
    for (int left = gScreenWidth - 128; left + 32 <= gScreenWidth - 7 && !found; ++left)
      for (int top = 206; top + 24 <= 254 && !found; ++top) {
        found = true;
        for (int y = 0; y < 24 && found; ++y)
          for (int x = 0; x < 32 && found; ++x) found = at(px, left + x, top + y) == at(alone, x, y);
      }
    EXPECT_TRUE(found) << "item " << item.code;
  }
}

}  // namespace
