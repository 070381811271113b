// Top-bar panels.
#include "interface/top_panels.h"

#include <algorithm>
#include <cstdlib>

#include "interface/interface_hooks.h"
#include "interface/interface_state.h"
#include "interface/selection.h"
#include "world/game_options.h"
#include "world/world_state.h"

namespace {

constexpr int kPanelOpen = 8;

bool within(int v, int low, int high) { return v >= low && v <= high; }
bool near(int v, int centre, int reach) { return std::abs(v - centre) <= reach; }
bool isOpen(int state) { return state >= 2; }

void openPanel(int& state) {
  state = 1;
  fCancelSelection();
}

void closePanel(int& state) {
  state = -kPanelOpen;
  fInterfaceSound(kSoundClick);
}

void optionsClick(int x, int y) {
  if (within(x, 38, 44) && within(y, 35, 41)) {
    // Leave the game: back to the title.
    gGameState = 0;
    gNetMode = 0;
    gOptionsPanel = 0;
  } else if (within(x, 214, 253) && within(y, 41, 58)) {
    closePanel(gOptionsPanel);
    if (gInterfaceHooks.saveSettings) gInterfaceHooks.saveSettings();
  } else if (within(x, 153, 253) && within(y, 7, 21)) {
    gSoundVolume = (x - 152) * 0.01f;
    fInterfaceSound(kSoundClick);
  } else if (within(x, 153, 253) && within(y, 25, 39)) {
    gMusicVolume = (x - 152) * 0.01f;
    if (gMusicOn && gInterfaceHooks.setMusicVolume) gInterfaceHooks.setMusicVolume(gMusicVolume);
  } else if (within(x, 173, 188) && within(y, 41, 58)) {
    gVerbose = gVerbose ? 0 : 1;
    fInterfaceSound(kSoundClick);
  }
}

void stepPanel(int& state) {
  const int step = static_cast<int>(gCycleStep);
  if (state > 0 && state < kPanelOpen) state = std::min(state + step, kPanelOpen);
  else if (state < 0) state = std::min(state + step, 0);
}

}  // namespace

void fPanelClicks(FrameInput& in) {
  if (!in.leftClick || in.clickTaken) return;
  const int x = in.x, y = in.y;
  const bool bothClosed = gOptionsPanel == 0 && gInfoPanel == 0;
  if (bothClosed && near(x, 143, 35) && near(y, 8, 8)) {
    in.clickTaken = true;
    openPanel(gOptionsPanel);
  } else if (bothClosed && near(x, 56, 35) && near(y, 8, 8)) {
    in.clickTaken = true;
    openPanel(gInfoPanel);
  } else if (isOpen(gOptionsPanel) && y < kTopBarHeight) {
    in.clickTaken = true;
    optionsClick(x, y);
  } else if (isOpen(gInfoPanel) && near(x, 321, 23) && near(y, 45, 9)) {
    in.clickTaken = true;
    closePanel(gInfoPanel);
  } else if (std::abs(gScreenWidth - x - 67) <= 65 && std::abs(540 - y) <= 56) {
    in.clickTaken = true;
    if (gInterfaceHooks.showAdvisorTip) gInterfaceHooks.showAdvisorTip(gMapMaker);
  }
}

void fStepPanels() {
  stepPanel(gOptionsPanel);
  stepPanel(gInfoPanel);
}
