// The options screen behind the main menu: the player's name, the two
// volumes and three switches, all kept in the settings.
#include <algorithm>
#include <string>

#include "interface/interface_hooks.h"
#include "interface/main_menu.h"
#include "platform/platform.h"
#include "world/asset_store.h"
#include "world/game_options.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

int centreX() { return static_cast<int>(gScreenWidth * 0.5); }
int centreY() { return static_cast<int>(gScreenHeight * 0.5); }

// Exclusive bounds, relative to the screen centre.
struct Area {
  // The bounds are exclusive. For example, kOkButton takes dx 53..86 and dy 53..71 from the
  // centre.
  int x0, y0, x1, y1;
  bool contains(int x, int y) const {
    const int dx = x - centreX(), dy = y - centreY();
    return dx > x0 && dx < x1 && dy > y0 && dy < y1;
  }
};
constexpr Area kOkButton{52, 52, 87, 72};
constexpr Area kSoundBar{-9, -33, 95, -17};
constexpr Area kMusicBar{-9, -8, 95, 8};
constexpr Area kVerboseBox{14, 11, 31, 29};
constexpr Area kShiftAddBox{-18, 34, 0, 52};
constexpr Area kAutoOrderBox{-23, 58, -5, 76};

// The volume at a pointer x over a bar: a hundredth per pixel, kept to 0..1.
float volumeAt(int x) { return fVolumeWithin(static_cast<float>(x - (centreX() - 6)) * 0.01f); }

void click() { fInterfaceSound(kSoundClick); }

// Drains every queued character until getChar gives 0. Characters outside 32..122, commas and
// anything past kMaxNameLength are dropped, but draining still goes on.
void typeName(InputState& input) {
  for (int c = input.getChar(); c != 0; c = input.getChar()) {
    // A comma would end the name early in the settings file.
    if (c < 32 || c > 122 || c == ',' || gLocalName.size() >= kMaxNameLength) continue;
    gLocalName += static_cast<char>(c);
    click();
  }
  // Removes at most one character per frame, however many Backspace hits are queued.
  if (input.keyHits(kKeyBackspace) > 0 && !gLocalName.empty()) {
    gLocalName.pop_back();
    click();
  }
}

// Any value other than 1 becomes 1, so an out-of-range setting turns on at the first click.
void flip(int& setting) {
  setting = setting == 1 ? 0 : 1;
  click();
}

}  // namespace

bool fOptionsInput(InputState& input) {
  typeName(input);
  // Enter closes the screen before the mouse is read, so nothing under the pointer changes on that
  // frame.
  if (input.keyHits(kKeyEnter) > 0) {
    click();
    return true;
  }
  const int x = input.mouseX(), y = input.mouseY();
  // Acts while the button is held, so dragging along a bar keeps setting the volume. The OK check
  // comes first and returns at once. With the centre at 400, x = 450 gives (450 - 394) * 0.01 =
  // 0.56.
  if (input.mouseDown(kMouseLeft)) {
    if (kOkButton.contains(x, y)) {
      click();
      return true;
    }
    if (kSoundBar.contains(x, y)) gSoundVolume = volumeAt(x);
    if (kMusicBar.contains(x, y)) {
      gMusicVolume = volumeAt(x);
      // Only the music volume is passed on at once through the hook; the sound volume is just
      // stored.
      if (gInterfaceHooks.setMusicVolume) gInterfaceHooks.setMusicVolume(gMusicVolume);
    }
  }
  // The switches act on queued presses, not the held state, so each click toggles a switch once
  // instead of every frame.
  if (input.mouseHits(kMouseLeft) > 0) {
    if (kVerboseBox.contains(x, y)) flip(gVerbose);
    if (kShiftAddBox.contains(x, y)) {
      flip(gShiftAdd);
      if (gShiftAdd == 0) gAutoOrder = 0;  // automatic orders need the adding click
    }
    // Together with the rule above, this screen keeps gAutoOrder 1 only while gShiftAdd is 1.
    if (kAutoOrderBox.contains(x, y)) {
      flip(gAutoOrder);
      if (gAutoOrder == 1) gShiftAdd = 1;
    }
  }
  return false;
}

void fDrawOptions(Screen& s, int pointerX, int pointerY) {
  const auto cx = static_cast<float>(centreX()), cy = static_cast<float>(centreY());
  fViewTransform(0);
  s.setBlend(BlendMode::Solid);
  s.setColor(255, 255, 255);
  s.drawImage(fPicture("system\\options.bmp"), cx, cy);
  s.setColor(140, 84, 12);
  // Full volume fills 102 pixels. The clamp keeps the fill inside the bar even if a stored volume
  // is out of range.
  s.drawRect(cx - 8, cy - 33, 102 * std::clamp(gSoundVolume, 0.0f, 1.0f), 14);
  s.drawRect(cx - 8, cy - 8, 102 * std::clamp(gMusicVolume, 0.0f, 1.0f), 14);
  s.setColor(255, 255, 255);
  // Mask blending is used for the ticks, the name and the pointer drawn over the panel.
  s.setBlend(BlendMode::Mask);
  const Image* tick = fPicture("pics\\buttonswitch.bmp");
  if (gVerbose == 1) s.drawImage(tick, cx + 23, cy + 20, 1);
  if (gShiftAdd == 1) s.drawImage(tick, cx - 9, cy + 43, 1);
  if (gAutoOrder == 1) s.drawImage(tick, cx - 14, cy + 67, 1);
  fText(gLocalName, cx - 86, cy - 51, 1);
  s.drawImage(fPicture("pics\\cursornormal.bmp"), static_cast<float>(pointerX), static_cast<float>(pointerY));
}
