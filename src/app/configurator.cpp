// Configurator: which modes are offered and what the choice sets.
#include "app/configurator.h"

#include <algorithm>

#include "platform/platform.h"
#include "world/game_options.h"
#include "world/world_state.h"

namespace {
// The page the configurator's donate button opens.
constexpr const char* kDonationPage = "https://www.debian.org/donations";
}

// Stops after kMaxConfiguratorModes entries are kept. Modes lower than 600 pixels or not at 60 Hz
// are dropped. A size is skipped only when it repeats the last kept entry, so duplicates are
// removed only where the list gives them side by side. The label looks like "1024 x 768@ 32bpp".
std::vector<KeptMode> fKeepModes(const std::vector<DisplayMode>& modes) {
  std::vector<KeptMode> kept;
  for (const DisplayMode& m : modes) {
    if (static_cast<int>(kept.size()) >= kMaxConfiguratorModes) break;
    if (m.height < 600 || m.refresh != 60) continue;
    if (!kept.empty() && kept.back().mode.width == m.width && kept.back().mode.height == m.height) continue;
    kept.push_back({m, std::to_string(m.width) + " x " + std::to_string(m.height) + "@ " + std::to_string(m.depth) + "bpp"});
  }
  return kept;
}

// Gives one flag per kept mode, in the same order. Full screen enables them all. In a window a
// mode must be strictly smaller than the desktop both ways, so a 1920x1080 desktop disables
// 1920x1080.
std::vector<bool> fEnabledModes(const std::vector<KeptMode>& modes, const DisplayMode& desktop, bool fullscreen) {
  std::vector<bool> enabled;
  for (const KeptMode& k : modes)
    enabled.push_back(fullscreen || (k.mode.width < desktop.width && k.mode.height < desktop.height));
  return enabled;
}

// The height grows by 20 per mode plus 100, but never below 250: 8 modes give 260, 5 modes give
// 250. The lambda captures copies of modes and desktop, so it stays valid after this returns.
ConfiguratorForm fConfiguratorForm(const std::vector<KeptMode>& modes, const DisplayMode& desktop) {
  ConfiguratorForm form;
  form.title = "Orrun 2: Tessalind configurator";
  form.x = desktop.width / 2 - 150;
  form.y = 200;
  form.width = 500;
  form.height = std::max(250, 20 * static_cast<int>(modes.size()) + 100);
  for (const KeptMode& k : modes) form.modeLabels.push_back(k.label);
  form.fullscreen = gFullscreen != 0;
  form.startLabel = "Start ORKWM";
  form.donateLabel = "Donate please!";
  form.fullscreenLabel = "Fullscreen mode ";
  form.notice1 = "ORKWM is free software: play it, copy it and share it with your friends.";
  form.notice2 = "Every picture and sound is made by the game itself. Put your own music in the "
                 "\"music\" folders beside the game to hear it while you play.";
  form.enabledModes = [modes, desktop](bool fullscreen) { return fEnabledModes(modes, desktop, fullscreen); };
  form.onDonate = [] { gPlatform.ui->openWebPage(kDonationPage); };
  return form;
}

// Returns false only when the player did not start. An index outside the list, such as -1, keeps
// the current screen size, though the full-screen choice is still stored.
bool fApplyConfiguratorResult(const ConfiguratorResult& result, const std::vector<KeptMode>& modes) {
  if (!result.started) return false;
  gFullscreen = result.fullscreen ? 1 : 0;
  if (result.chosenMode >= 0 && result.chosenMode < static_cast<int>(modes.size()))
    fSetScreenSize(modes[result.chosenMode].mode.width, modes[result.chosenMode].mode.height);
  return true;
}

// Closing the configurator without starting ends the program through quit.
void fRunConfigurator(void (*quit)()) {
  std::vector<KeptMode> modes = fKeepModes(gPlatform.ui->displayModes());
  DisplayMode desktop = gPlatform.ui->desktopMode();
  ConfiguratorResult result = gPlatform.ui->runConfigurator(fConfiguratorForm(modes, desktop));
  if (!fApplyConfiguratorResult(result, modes)) quit();
}
