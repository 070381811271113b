// The small window before the game: screen modes, full screen, start.
#pragma once
#include <string>
#include <vector>

#include "platform/system_ui.h"

struct KeptMode {
  DisplayMode mode;
  std::string label;  // "1024 x 768@ 32bpp"
};

inline constexpr int kMaxConfiguratorModes = 100;

// Modes at least 600 high at exactly 60 Hz, one per size (the first depth
// the system lists), at most 100.
std::vector<KeptMode> fKeepModes(const std::vector<DisplayMode>& modes);
// In a window, modes as wide or as high as the desktop cannot be chosen.
std::vector<bool> fEnabledModes(const std::vector<KeptMode>& modes, const DisplayMode& desktop, bool fullscreen);
ConfiguratorForm fConfiguratorForm(const std::vector<KeptMode>& modes, const DisplayMode& desktop);
// Applies the window's answer to the settings and screen size; false when
// the window was closed (the caller quits).
bool fApplyConfiguratorResult(const ConfiguratorResult& result, const std::vector<KeptMode>& modes);
// Shows the window and applies the choice; closing it quits the game.
void fRunConfigurator(void (*quit)());
