// The desktop around the game: screen modes, the native configurator
// window, question boxes, the browser and the save-file dialog.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Screen;

struct DisplayMode {
  int width = 0, height = 0, depth = 0, refresh = 0;
};

// What the configurator window shows; built by the game, shown by the
// platform's toolkit. Positions are in window pixels.
struct ConfiguratorForm {
  std::string title;
  int x = 0, y = 0, width = 500, height = 250;
  std::vector<std::string> modeLabels;   // radio button i at (20, 30 + 20 (i + 1))
  bool fullscreen = false;
  std::string startLabel, donateLabel, fullscreenLabel;
  std::string notice1, notice2;
  // Which modes may be chosen with the full-screen box in the given state.
  std::function<std::vector<bool>(bool fullscreen)> enabledModes;
  std::function<void()> onDonate;
};

struct ConfiguratorResult {
  bool started = false;  // false: the window was closed
  bool fullscreen = false;
  int chosenMode = -1;  // index into modeLabels, -1 = none checked
};

// Lets a test press the configurator's controls once the window shows.
class ConfiguratorDriver {
 public:
  virtual ~ConfiguratorDriver() = default;
  virtual void setFullscreen(bool on) = 0;
  virtual void chooseMode(int index) = 0;
  virtual bool modeEnabled(int index) const = 0;
  virtual bool modeChosen(int index) const = 0;
  virtual void pressStart() = 0;
  virtual void pressDonate() = 0;
  virtual void close() = 0;
};

class SystemUi {
 public:
  virtual ~SystemUi() = default;
  virtual std::vector<DisplayMode> displayModes() = 0;  // sorted as the system gives them
  virtual DisplayMode desktopMode() = 0;
  virtual ConfiguratorResult runConfigurator(const ConfiguratorForm& form) = 0;
  virtual bool askYesNo(const std::string& title, const std::string& text) = 0;
  virtual void openWebPage(const std::string& url) = 0;
  // A file name chosen for saving, or empty when cancelled.
  virtual std::string chooseSaveFile(const std::string& title) = 0;
  // The system's mouse pointer over the game window (menus draw their own).
  virtual void showSystemPointer(bool) {}
  // The graphics screen; null when it cannot be opened with these settings.
  virtual std::unique_ptr<Screen> openScreen(const std::string& title, int width, int height,
                                             bool fullscreen) = 0;
};
