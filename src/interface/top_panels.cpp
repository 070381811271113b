// Top-bar panels.
#include "interface/top_panels.h"

#include <algorithm>

#include "interface/interface_hooks.h"
#include "interface/interface_state.h"
#include "interface/selection.h"
#include "world/game_options.h"
#include "world/world_state.h"

namespace {

// Slide states: 0 is closed, 1 up to 8 opens the panel downward, and -8 up to 0 slides it back up,
// as the sidebar's slideOffset draws them (8 and -8 both rest at offset 0).
constexpr int kPanelOpen = 8;

// Starting at 1 rather than 2 means fPanelShown stays false until the first stepPanel, so the
// opening click can't also land inside the panel.
void openPanel(int& state) {
  state = 1;
  fCancelSelection();
}

// Closing from -8 redraws the panel fully down, then stepPanel counts it up to 0, when the tabs
// take clicks again.
void closePanel(int& state) {
  state = -kPanelOpen;
  fInterfaceSound(kSoundClick);
}

void optionsClick(int x, int y) {
  if (kLeaveGameBox.contains(x, y)) {
    // Leave the game: back to the title.
    gGameState = 0;
    gNetMode = 0;
    gOptionsPanel = 0;
  } else if (kOptionsCloseButton.contains(x, y)) {
    closePanel(gOptionsPanel);
    if (gInterfaceHooks.saveSettings) gInterfaceHooks.saveSettings();
  } else if (kSoundSlider.contains(x, y)) {
    // One pixel per hundredth: x0 gives 0.01 and x1 (x0 + 100) gives 1.01 before fVolumeWithin.
    gSoundVolume = fVolumeWithin((x - kSoundSlider.x0 + 1) * 0.01f);
    fInterfaceSound(kSoundClick);
  } else if (kMusicSlider.contains(x, y)) {
    gMusicVolume = fVolumeWithin((x - kMusicSlider.x0 + 1) * 0.01f);
    if (gMusicOn && gInterfaceHooks.setMusicVolume) gInterfaceHooks.setMusicVolume(gMusicVolume);
  } else if (kVerboseBox.contains(x, y)) {
    gVerbose = gVerbose ? 0 : 1;
    fInterfaceSound(kSoundClick);
  }
}

// An open panel (8) and a closed one (0) are left unchanged; other states advance by gCycleStep
// truncated to an int.
void stepPanel(int& state) {
  const int step = static_cast<int>(gCycleStep);
  if (state > 0 && state < kPanelOpen) state = std::min(state + step, kPanelOpen);
  else if (state < 0) state = std::min(state + step, 0);
}

}  // namespace

PanelArea fAdvisorPortrait() { return {gScreenWidth - 132, 484, gScreenWidth - 2, 596}; }

bool fPanelShown(int state) { return state >= 2; }

void fPanelClicks(FrameInput& in) {
  if (!in.leftClick || in.clickTaken) return;
  const int x = in.x, y = in.y;
  // The tabs open a panel only while neither is open, so at most one panel shows at a time.
  const bool bothClosed = gOptionsPanel == 0 && gInfoPanel == 0;
  if (bothClosed && kOptionsTab.contains(x, y)) {
    in.clickTaken = true;
    openPanel(gOptionsPanel);
  } else if (bothClosed && kInfoTab.contains(x, y)) {
    in.clickTaken = true;
    openPanel(gInfoPanel);
  } else if (fPanelShown(gOptionsPanel) && kOptionsPanel.contains(x, y)) {
    in.clickTaken = true;
    optionsClick(x, y);
  } else if (fPanelShown(gInfoPanel) && kInfoCloseButton.contains(x, y)) {
    in.clickTaken = true;
    closePanel(gInfoPanel);
  } else if (fAdvisorPortrait().contains(x, y)) {
    in.clickTaken = true;
    if (gInterfaceHooks.showAdvisorTip) gInterfaceHooks.showAdvisorTip(gMapMaker);
  }
}

void fStepPanels() {
  stepPanel(gOptionsPanel);
  stepPanel(gInfoPanel);
}
