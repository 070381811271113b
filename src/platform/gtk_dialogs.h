// Native GTK windows shown outside the game screen: the configurator and the
// save-file dialog. Both return at once, as if cancelled, without a display.
#pragma once
#include <functional>
#include <string>

#include "platform/system_ui.h"

// onShown runs once the window is on screen (tests press buttons with it).
ConfiguratorResult fRunGtkConfigurator(const ConfiguratorForm& form,
                                       const std::function<void(ConfiguratorDriver&)>& onShown = {});
std::string fGtkChooseSaveFile(const std::string& title);
bool fGtkAvailable();
