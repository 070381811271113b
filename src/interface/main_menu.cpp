// The main menu: title, entries, version lines, and its frame loop.
#include "interface/main_menu.h"

#include <array>
#include <cstdlib>

#include "interface/interface_hooks.h"
#include "interface/screen_frames.h"
#include "platform/platform.h"
#include "players/music.h"
#include "world/game_options.h"
#include "platform/audio.h"
#include "world/asset_store.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

// One menu entry: its picture, its offset below the screen centre, and the MenuChoice that
// fMenuEntryAt returns for it.
struct Entry {
  const char* picture;
  int dy;  // below the screen centre
  int result;
};
constexpr std::array<Entry, 4> kEntries{{
    {"system\\menuskirmish.bmp", 55, kMenuSkirmish},
    {"system\\menunetwork.bmp", 80, kMenuNetwork},
    {"system\\menuoptions.bmp", 130, kMenuOptions},
    {"system\\menuexit.bmp", 155, kMenuExit},
}};

// Truncates half the width, so an 801-pixel screen gives 400.
int centreX() { return static_cast<int>(gScreenWidth * 0.5); }
int centreY() { return static_cast<int>(gScreenHeight * 0.5); }

}  // namespace

// Each entry's hit box is 127 pixels wide (|dx| < 64) and 21 tall (|dy| <= 10). The closest
// entries are 25 apart, so the boxes never overlap. For example, y = centre + 66 misses 55 (off by
// 11) and 80 (off by 14), so kMenuStay is returned.
int fMenuEntryAt(int x, int y) {
  for (const Entry& e : kEntries)
    if (std::abs(x - centreX()) < 64 && std::abs(y - (centreY() + e.dy)) <= 10) return e.result;
  return kMenuStay;
}

void fMainMenuInput(MainMenu& menu, InputState& input) {
  if (menu.intro > 0) {
    const bool skip = input.keyHits(kKeyEscape) > 0 || input.keyHits(kKeySpace) > 0 || input.mouseHits(kMouseLeft) > 0;
    // The intro counts down by one each frame from 200; a skip sets it straight to 0.
    menu.intro = skip ? 0 : menu.intro - 1;
    return;
  }
  input.mouseHits(kMouseLeft);  // a held button chooses; presses are not queued up
  // A button still held from the screen before (the options screen's OK
  // lies over the skirmish entry) chooses nothing until it is let go.
  if (!input.mouseDown(kMouseLeft)) menu.armed = true;
  else if (menu.armed) menu.choice = fMenuEntryAt(input.mouseX(), input.mouseY());
}

void fDrawMainMenu(const MainMenu& menu, Screen& s, int pointerX, int pointerY) {
  const auto cx = static_cast<float>(centreX()), cy = static_cast<float>(centreY());
  fViewTransform(0);
  s.setBlend(BlendMode::Mask);
  s.setColor(255, 255, 255);
  // The planet and the lettering slide in and grow from scale 1 to 2.
  const float scale = static_cast<float>(400 - menu.intro) / 200.0f;
  // The planet starts this many pixels to the right and the title this many pixels higher; both
  // reach their places when the intro reaches 0.
  const auto slide = static_cast<float>(menu.intro);
  s.setScale(scale, scale);
  s.drawImage(fPicture("system\\bigplan.bmp"), cx + slide, cy - 40);
  s.drawImage(fPicture("system\\titlekwm.bmp"), cx, cy - slide - 40);
  s.setScale(1, 1);
  // Entries and version lines show only after the intro, matching fMainMenuInput, which chooses
  // nothing while the intro runs.
  if (menu.intro == 0) {
    const int under = fMenuEntryAt(pointerX, pointerY);
    for (const Entry& e : kEntries)
      s.drawImage(fPicture(e.picture), cx, cy + static_cast<float>(e.dy), e.result == under ? 1 : 0);
    const float y = cy + 210;
    fText("Version " + gVersionText, 20, y, 1);
    fText(fAudioLibraryLine(), 20, y + 10, 1);
    fText("Network: TCP sockets of the system", 20, y + 20, 1);
  }
  s.drawImage(fPicture("pics\\cursornormal.bmp"), static_cast<float>(pointerX), static_cast<float>(pointerY));
}

int fMainMenu(int currentNetMode, void (*quit)()) {
  Screen* s = gPlatform.screen.get();
  InputState& input = gPlatform.input;
  FrameTimer pace(*gPlatform.clock, kScreenFramesPerSecond);
  input.flushKeys();
  input.flushMouse();
  if (s) {
    s->setColor(255, 255, 255);
    s->setRotation(0);
    s->setScale(1, 1);
  }
  fPlayTheme(gLocalFaction);
  gPlatform.ui->showSystemPointer(false);
  MainMenu menu;
  // A left button still held on entry leaves the menu unarmed until it is released.
  menu.armed = !input.mouseDown(kMouseLeft);
  // Passing kMenuOptions opens the options screen at once instead of the menu.
  menu.choice = currentNetMode == kMenuOptions ? kMenuOptions : kMenuStay;
  for (;;) {
    if (!fNextScreenFrame(pace)) quit();
    fPollEvents();
    if (input.closeRequested() || (input.keyDown(kKeyControl) && input.keyDown(kKeyX))) quit();
    if (menu.choice == kMenuOptions) {
      // While the options screen is open it takes every frame. On close, armed is set false so the
      // OK press, which lies over the skirmish entry, chooses nothing.
      if (fOptionsInput(input)) {
        menu.choice = kMenuStay;
        menu.armed = false;
        if (gInterfaceHooks.saveSettings) gInterfaceHooks.saveSettings();
      }
      if (s) {
        s->clear();
        fDrawOptions(*s, input.mouseX(), input.mouseY());
        s->flip();
      }
      continue;
    }
    fMainMenuInput(menu, input);
    if (menu.choice == kMenuExit) quit();
    if (menu.choice == kMenuSkirmish || menu.choice == kMenuNetwork) {
      // The system pointer is shown again only on this return path; the exit entry leaves through
      // quit.
      gPlatform.ui->showSystemPointer(true);
      return menu.choice;
    }
    if (s) {
      s->clear();
      fDrawMainMenu(menu, *s, input.mouseX(), input.mouseY());
      s->flip();
    }
  }
}
