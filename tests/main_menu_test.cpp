// The main menu and the options screen driven frame by frame as a hand
// would: the intro skipped, entries chosen by a held button (and not by one
// still held from the screen before), the switches that pull each other,
// the volumes kept to 0..1, the name's limits; and both screens pictured.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/asset_loading.h"
#include "interface/interface_hooks.h"
#include "interface/main_menu.h"
#include "interface/screen_frames.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "support.h"
#include "world/game_options.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

std::vector<int> gSounds;

class MainMenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fStartPictureScreen(800, 600);
    fLoadFonts();
  }
  static void TearDownTestSuite() { fStopPictureScreen(); }
  void SetUp() override {
    gPlatform.input = InputState{};
    gInterfaceHooks = InterfaceHooks{};
    gInterfaceHooks.playSound = [](int sound, int, int) { gSounds.push_back(sound); };
    gSounds.clear();
    gLocalName = "Ann";
    gSoundVolume = gMusicVolume = 0.5f;
    gVerbose = gShiftAdd = gAutoOrder = 0;
  }
  void TearDown() override {
    gPlatform.input = InputState{};
    gInterfaceHooks = InterfaceHooks{};
  }
  static InputState& input() { return gPlatform.input; }
  // The options screen's areas, from the screen centre (400, 300).
  static void optionsClick(int x, int y) {
    input().moveMouse(x, y);
    input().pressMouse(kMouseLeft);
    fOptionsInput(input());
    input().releaseMouse(kMouseLeft);
    fOptionsInput(input());
  }
  static void write(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(ORKWM_TEST_OUTPUT) / name;
    std::filesystem::create_directories(file.parent_path());
    Screen* s = gPlatform.screen.get();
    EXPECT_TRUE(fWritePng(file.string(), s->readPixels(), s->width(), s->height()));
  }
};

TEST_F(MainMenuTest, SpaceEndsTheIntroAndAHeldButtonChoosesAnEntry) {
  MainMenu menu;
  fMainMenuInput(menu, input());
  EXPECT_EQ(menu.intro, 199) << "the title slides in by itself";
  input().pressKey(kKeySpace);
  fMainMenuInput(menu, input());
  EXPECT_EQ(menu.intro, 0);
  input().releaseKey(kKeySpace);
  // A press beside the entries chooses nothing; held over one it chooses.
  input().moveMouse(400 + 70, 300 + 55);
  input().pressMouse(kMouseLeft);
  fMainMenuInput(menu, input());
  EXPECT_EQ(menu.choice, kMenuStay);
  input().moveMouse(400 + 63, 300 + 55 + 10);
  fMainMenuInput(menu, input());
  EXPECT_EQ(menu.choice, kMenuSkirmish);
  const std::vector<std::pair<int, int>> entries = {
      {80, kMenuNetwork}, {130, kMenuOptions}, {155, kMenuExit}, {105, kMenuStay}};
  for (const auto& [dy, result] : entries) EXPECT_EQ(fMenuEntryAt(400, 300 + dy), result) << dy;
}

TEST_F(MainMenuTest, AButtonHeldFromTheOptionsScreenStartsNothing) {
  // OK on the options screen lies over the skirmish entry: the hold that
  // closes the screen must be let go before the menu takes a choice.
  input().moveMouse(400 + 60, 300 + 60);
  input().pressMouse(kMouseLeft);
  EXPECT_TRUE(fOptionsInput(input()));
  MainMenu menu;
  menu.intro = 0;
  menu.armed = false;
  for (int frame = 0; frame < 5; ++frame) fMainMenuInput(menu, input());
  EXPECT_EQ(menu.choice, kMenuStay);
  input().releaseMouse(kMouseLeft);
  fMainMenuInput(menu, input());
  input().pressMouse(kMouseLeft);
  fMainMenuInput(menu, input());
  EXPECT_EQ(menu.choice, kMenuSkirmish) << "a fresh press does choose";
}

// The title slides in over 200 frames, which are paced by the clock at 60
// a second whatever the display does: 3 1/3 seconds of sliding.
TEST_F(MainMenuTest, TheMenuRunsSixtyFramesASecondByTheClock) {
  // The hand waits for the title and holds the button over the skirmish entry.
  struct Hand final : EventSource {
    int frames = 0;
    void pump(InputState& in) override {
      if (++frames == 201) {
        in.moveMouse(400, 300 + 55);
        in.pressMouse(kMouseLeft);
      }
    }
  };
  auto hand = std::make_unique<Hand>();
  const Hand& counted = *hand;
  PlatformStandIns standIns(std::move(hand));
  const FakeClock& fake = standIns.clock();
  const std::int64_t start = fake.now;
  EXPECT_EQ(fMainMenu(0, [] { FAIL() << "nothing quits"; }), kMenuSkirmish);
  EXPECT_EQ(counted.frames, 201) << "the title came to rest by itself after 200 frames";
  EXPECT_NEAR(static_cast<double>(fake.now - start), counted.frames * 1000.0 / kScreenFramesPerSecond, 1.0);
}

TEST_F(MainMenuTest, ShiftAddAndAutoOrderPullEachOther) {
  optionsClick(400 - 14, 300 + 67);  // Auto-Order on
  EXPECT_EQ(gAutoOrder, 1);
  EXPECT_EQ(gShiftAdd, 1) << "automatic orders need Shift-Add";
  optionsClick(400 - 9, 300 + 43);  // Shift-Add off
  EXPECT_EQ(gShiftAdd, 0);
  EXPECT_EQ(gAutoOrder, 0);
  optionsClick(400 + 23, 300 + 20);  // Verbose
  EXPECT_EQ(gVerbose, 1);
  EXPECT_EQ(static_cast<int>(gSounds.size()), 3);
}

TEST_F(MainMenuTest, VolumesFollowTheHeldButtonWithinZeroAndOne) {
  auto hold = [](int x, int y) {
    input().moveMouse(x, y);
    input().pressMouse(kMouseLeft);
    fOptionsInput(input());
    input().releaseMouse(kMouseLeft);
  };
  hold(400 - 8, 300 - 25);  // the sound bar's first pixel would be -0.02
  EXPECT_FLOAT_EQ(gSoundVolume, 0.0f);
  hold(400 + 94, 300 - 25);  // its last pixel
  EXPECT_FLOAT_EQ(gSoundVolume, 1.0f);
  hold(400 + 24, 300);  // the music bar
  EXPECT_FLOAT_EQ(gMusicVolume, 0.3f);
  EXPECT_FLOAT_EQ(gSoundVolume, 1.0f);
  hold(400 + 44, 300 - 33);  // the bar's edge row is outside it
  EXPECT_FLOAT_EQ(gSoundVolume, 1.0f);
}

TEST_F(MainMenuTest, TheNameTakesPrintableCharactersUpToItsLimit) {
  gLocalName.clear();
  input().pressKey(kKeyBackspace);
  fOptionsInput(input());
  EXPECT_EQ(gLocalName, "") << "backspace on an empty name does nothing";
  EXPECT_TRUE(gSounds.empty());
  for (int c : {'Z', 'e', '\t', '~', ',', ' ', 'd'}) input().typeChar(c);  // a comma would cut the saved name
  fOptionsInput(input());
  EXPECT_EQ(gLocalName, "Ze d");
  for (int k = 0; k < 40; ++k) input().typeChar('x');
  fOptionsInput(input());
  EXPECT_EQ(gLocalName.size(), kMaxNameLength);
  input().pressKey(kKeyBackspace);
  fOptionsInput(input());
  EXPECT_EQ(gLocalName.size(), kMaxNameLength - 1);
  input().pressKey(kKeyEnter);
  EXPECT_TRUE(fOptionsInput(input())) << "return closes the screen";
}

TEST_F(MainMenuTest, BothScreensArePicturedWithTheEntryUnderThePointerLit) {
  Screen& s = *gPlatform.screen;
  MainMenu menu;
  menu.intro = 0;
  s.clear();
  fDrawMainMenu(menu, s, 10, 10);
  const std::vector<std::uint32_t> plain = s.readPixels();
  s.clear();
  fDrawMainMenu(menu, s, 400, 300 + 55);
  write("main-menu.png");
  const std::vector<std::uint32_t> lit = s.readPixels();
  int changed = 0;
  for (int x = 340; x < 460; ++x)
    for (int y = 345; y < 365; ++y) changed += plain[static_cast<std::size_t>(y * 800 + x)] != lit[static_cast<std::size_t>(y * 800 + x)];
  EXPECT_GT(changed, 100) << "the skirmish entry is lit under the pointer";
  gLocalName = "Ann";
  gVerbose = 1;
  s.clear();
  fDrawOptions(s, 600, 500);
  write("options.png");
}

}  // namespace
