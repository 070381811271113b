// The configurator: which modes are offered, what can be chosen in a
// window, what the choice sets, and the real GTK window under a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/configurator.h"
#include "platform/gtk_dialogs.h"
#include "world/game_options.h"
#include "world/world_state.h"

namespace {

std::vector<std::string> labels(const std::vector<KeptMode>& kept) {
  std::vector<std::string> out;
  for (const KeptMode& k : kept) out.push_back(k.label);
  return out;
}

// The expected list shows what fKeepModes keeps: only 60 Hz modes, one entry per width and height
// with the first depth listed winning (1920x1080 at 16 bpp is dropped after 32 bpp), 640x480
// dropped, and the survivors left in their given order.
TEST(Configurator, KeepsTallSixtyHertzModesOncePerSize) {
  const std::vector<DisplayMode> modes = {
      {1920, 1080, 32, 60}, {1920, 1080, 16, 60},  // second depth collapses into the first
      {1280, 1024, 32, 75},                         // wrong refresh
      {1024, 768, 32, 60},  {800, 600, 32, 60},
      {640, 480, 32, 60},                           // too low
  };
  EXPECT_EQ(labels(fKeepModes(modes)),
            (std::vector<std::string>{"1920 x 1080@ 32bpp", "1024 x 768@ 32bpp", "800 x 600@ 32bpp"}));
}

// A near miss such as 59 Hz counts as not 60 Hz, so a list with no exact 60 Hz mode yields an
// empty result.
TEST(Configurator, DisplaysWithoutSixtyHertzOfferNothing) {
  EXPECT_TRUE(fKeepModes({{1024, 768, 32, 59}, {1280, 1024, 32, 75}}).empty());
}

// All 150 widths qualify on their own, so the cut to 100 comes from the cap alone.
TEST(Configurator, KeepsAtMostOneHundredModes) {
  std::vector<DisplayMode> modes;
  for (int i = 0; i < 150; ++i) modes.push_back({800 + i, 600, 32, 60});
  EXPECT_EQ(fKeepModes(modes).size(), 100u);
}

// fEnabledModes gives one flag per kept mode. Windowed, the shown cases turn a mode off once its
// width or height reaches the desktop's: 1600x900 is allowed against 1920x1080 but refused against
// 1920x900. Fullscreen allows every mode.
TEST(Configurator, WindowedModeRulesOutDesktopSizedModes) {
  auto kept = fKeepModes({{1920, 1080, 32, 60}, {1600, 900, 32, 60}, {1024, 768, 32, 60}});
  DisplayMode desktop{1920, 1080, 32, 60};
  EXPECT_EQ(fEnabledModes(kept, desktop, false), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(fEnabledModes(kept, desktop, true), (std::vector<bool>{true, true, true}));
  desktop.height = 900;  // as high as the desktop is too big for a window
  EXPECT_EQ(fEnabledModes(kept, desktop, false), (std::vector<bool>{false, false, true}));
}

// Ten distinct 60 Hz widths are all kept. The height is 300 with ten modes and 250 with none, so
// it depends on the mode list.
TEST(Configurator, FormGeometryAndLabels) {
  std::vector<DisplayMode> modes;
  for (int i = 0; i < 10; ++i) modes.push_back({800 + 8 * i, 600, 32, 60});
  auto kept = fKeepModes(modes);
  ConfiguratorForm form = fConfiguratorForm(kept, {1600, 1200, 32, 60});
  EXPECT_EQ(form.title, "Orrun 2: Tessalind configurator");
  EXPECT_EQ(form.x, 650);
  EXPECT_EQ(form.y, 200);
  EXPECT_EQ(form.width, 500);
  EXPECT_EQ(form.height, 300);
  EXPECT_EQ(fConfiguratorForm({}, {1600, 1200, 32, 60}).height, 250);
  EXPECT_EQ(form.startLabel, "Start ORKWM");
  EXPECT_EQ(form.donateLabel, "Donate please!");
  EXPECT_EQ(form.modeLabels.size(), 10u);
}

// The result braces read as started, fullscreen, chosen mode. The view origin moves by half the
// change in screen size: going from 800x600 to 1024x768 adds 112 to x (333.5 to 445.5) and 84 to y
// (332 to 416).
TEST(Configurator, StartSetsScreenAndViewCentre) {
  auto kept = fKeepModes({{1024, 768, 32, 60}});
  fSetScreenSize(800, 600);
  EXPECT_FALSE(fApplyConfiguratorResult({false, true, 0}, kept));  // closed
  EXPECT_EQ(gScreenWidth, 800);

  // A chosen mode of -1 starts the game but keeps the current 800x600 screen.
  EXPECT_TRUE(fApplyConfiguratorResult({true, false, -1}, kept));  // nothing checked: defaults
  EXPECT_EQ(gScreenWidth, 800);
  EXPECT_FLOAT_EQ(gViewOriginX, 333.5f);
  EXPECT_FLOAT_EQ(gViewOriginY, 332.0f);

  EXPECT_TRUE(fApplyConfiguratorResult({true, true, 0}, kept));
  EXPECT_EQ(gScreenWidth, 1024);
  EXPECT_EQ(gScreenHeight, 768);
  EXPECT_FLOAT_EQ(gViewOriginX, 445.5f);
  EXPECT_FLOAT_EQ(gViewOriginY, 416.0f);
  EXPECT_EQ(gFullscreen, 1);
  // The globals are put back so later tests start from an 800x600 window.
  fSetScreenSize(800, 600);
  gFullscreen = 0;
}

// The real window; needs a display (CI runs the suite under Xvfb).
TEST(ConfiguratorWindow, CheckBoxEnablesLargeModesAndStartReportsTheChoice) {
  // The window needs both a DISPLAY variable and a GTK that starts. Without them the test is
  // skipped rather than failed.
  if (!std::getenv("DISPLAY") || !fGtkAvailable()) GTEST_SKIP() << "no display";
  auto kept = fKeepModes({{1920, 1080, 32, 60}, {1024, 768, 32, 60}});
  ConfiguratorForm form = fConfiguratorForm(kept, {1920, 1080, 32, 60});
  form.fullscreen = false;
  form.onDonate = nullptr;
  bool checked = false;
  // The callback drives the live window before it returns. `checked` shows it ran to the end.
  ConfiguratorResult result = fRunGtkConfigurator(form, [&](ConfiguratorDriver& window) {
    EXPECT_FALSE(window.modeEnabled(0));
    EXPECT_TRUE(window.modeEnabled(1));
    window.setFullscreen(true);
    EXPECT_TRUE(window.modeEnabled(0));
    window.chooseMode(0);
    EXPECT_TRUE(window.modeChosen(0));
    // Leaving fullscreen disables mode 0 again, and the window also drops the choice that was
    // resting on it.
    window.setFullscreen(false);  // the chosen mode is too big for a window now
    EXPECT_FALSE(window.modeChosen(0));
    window.chooseMode(1);
    checked = true;
    window.pressStart();
  });
  EXPECT_TRUE(checked);
  EXPECT_TRUE(result.started);
  EXPECT_FALSE(result.fullscreen);
  EXPECT_EQ(result.chosenMode, 1);
}

TEST(ConfiguratorWindow, ClosingReportsNoStart) {
  if (!std::getenv("DISPLAY") || !fGtkAvailable()) GTEST_SKIP() << "no display";
  ConfiguratorForm form = fConfiguratorForm({}, {1920, 1080, 32, 60});
  form.onDonate = nullptr;
  // Closing without pressing start must report started as false.
  ConfiguratorResult result = fRunGtkConfigurator(form, [](ConfiguratorDriver& window) { window.close(); });
  EXPECT_FALSE(result.started);
}

}  // namespace
