// The frame of the screen and the top bar: credits odometer, game clock,
// pointer cell, worm sign and the retreat-flag and demolish buttons.
#include <algorithm>
#include <cmath>
#include <string>

#include "interface/interface_state.h"
#include "interface/sidebar_areas.h"
#include "interface/sidebar_drawing.h"
#include "interface/status_display.h"
#include "players/player.h"
#include "world/game_options.h"
#include "world/world_state.h"

namespace {

void digit(int value, int x, int y) { fPanelText(std::string(1, static_cast<char>('0' + value % 10)), x, y); }

// Frame pieces: the sidebar tiles down the right edge, the sidebar itself,
// the top-bar tiles and caps, and the owner-colour trims over them.
void drawFrame(Screen& s, const yPlayer& p) {
  const SidebarPictures& pic = fSidebarPictures();
  const float right = static_cast<float>(gScreenWidth);
  s.setBlend(BlendMode::Solid);
  for (int y = 582; y - 100 < gScreenHeight; y += 200) s.drawImage(pic.sideTile, right - 67, static_cast<float>(y));
  s.drawImage(pic.sidebar, right - 67, 272);
  for (int x = 420; x - 100 < gScreenWidth - 320; x += 200) s.drawImage(pic.barCentre, static_cast<float>(x), 32);
  s.drawImage(pic.barLeft, 180, 32);
  s.drawImage(pic.barRight, right - 160, 32);
  s.setBlend(BlendMode::Mask);
  s.setColor(std::clamp(p.Red, 0, 255), std::clamp(p.Green, 0, 255), std::clamp(p.Blue, 0, 255));
  s.drawImage(pic.barLeftTrim, 180, 32);
  s.drawImage(pic.barRightTrim, right - 160, 32);
  s.drawImage(pic.sidebarTrim, right - 67, 272);
  s.setColor(255, 255, 255);
  if (gLocalFaction >= 0 && gLocalFaction <= 3) {
    s.setScale(0.9f, 0.9f);
    s.drawImage(pic.emblems, right * 0.5f, 32, gLocalFaction);
    s.setScale(1, 1);
  }
}

void drawPointerCell() {
  const int x = gScreenWidth;
  for (int row = 0; row < 2; ++row) {
    const int value = std::clamp(row == 0 ? gPointerCellX : gPointerCellY, 0, 999);
    const int y = row == 0 ? 39 : 55;
    digit(value / 100, x - 236, y);
    digit(value / 10, x - 226, y);
    digit(value, x - 216, y);
  }
}

void drawClock() {
  const int t = static_cast<int>(static_cast<float>(gCycle) * gCycleStep);  // sixtieths of a second
  digit(t / 2160000, 251, 9);
  digit(t % 2160000 / 216000, 261, 9);
  digit(t % 216000 / 36000, 276, 9);
  digit(t % 36000 / 3600, 286, 9);
  digit(t % 3600 / 600, 301, 9);
  digit(t % 600 / 60, 311, 9);
}

// Each digit shows at its place, shifted by its roll, with the digit it
// turns from scrolling in above or below it; the window's well (inside its
// lip, x W - 62 to W - 5) clips them. The six digits stand centred in it,
// two clear pixels from either side.
void drawOdometer(Screen& s) {
  const int left = gScreenWidth - 61;
  s.setViewport(left - 1, 4, 58, 9);
  for (std::size_t place = 0; place < gSpiceDigits.size(); ++place) {
    const int x = left + 10 * static_cast<int>(place) + 1;
    const float roll = gSpiceRoll[place];
    const int y = 8 - static_cast<int>(std::lround(roll));
    digit(gSpiceDigits[place], x, y);
    if (roll > 0) digit(gSpiceDigits[place] + 9, x, y + 10);  // grew: the old value leaves below
    if (roll < 0) digit(gSpiceDigits[place] + 1, x, y - 10);  // fell: the old value leaves above
  }
  s.setViewport(0, 0, gScreenWidth, gScreenHeight);
}

void drawButtons(Screen& s, const yPlayer& p) {
  const SidebarPictures& pic = fSidebarPictures();
  s.setBlend(BlendMode::Solid);
  s.drawImage(pic.idleHarvesters, static_cast<float>(kIdleHarvesterButton.centreX()), kIdleHarvesterButton.y,
              p.IdleHarvies > 0 ? 1 : 0);
  const bool idle = gOrderMode < 2 && gMenuMode < 2;
  s.drawImage(pic.retreatFlag, static_cast<float>(kRetreatFlagButton.centreX()), kRetreatFlagButton.y,
              gFlagMode == 1 || (idle && gFlagCooldown == 0) ? 1 : 0);
  s.drawImage(pic.demolish, static_cast<float>(kDemolishButton.centreX()), kDemolishButton.y,
              gDemolishMode == 1 ? 1 : 0);
  if (gWormTimer > 0) {
    // The worm sign blinks in periods of 20 sixtieths.
    const bool dim = gCycle / fCycles(20) % 2 == 1;
    s.setBlend(BlendMode::Alpha);
    s.setAlpha(dim ? 0.5f : 1);
    s.drawImage(pic.wormSign, static_cast<float>(gScreenWidth - 100), 51);
    s.setAlpha(1);
  }
  s.setBlend(BlendMode::Mask);
}

}  // namespace

void fStepOdometer(float credits) {
  int shown = 0;
  for (int d : gSpiceDigits) shown = shown * 10 + d;
  int value = std::clamp(static_cast<int>(credits), 0, 999999);
  // Every turning digit rolls the way the credits went: 1000 to 999 rolls
  // four digits down at once.
  const float rollFrom = value > shown ? 9.0f : -9.0f;
  for (int place = static_cast<int>(gSpiceDigits.size()) - 1; place >= 0; --place) {
    const auto k = static_cast<std::size_t>(place);
    const int d = value % 10;
    value /= 10;
    if (d != gSpiceDigits[k]) {
      gSpiceRoll[k] = rollFrom;
      gSpiceDigits[k] = d;
    }
    float& roll = gSpiceRoll[k];
    if (roll > 0) roll = std::max(0.0f, roll - gCycleStep);
    else if (roll < 0) roll = std::min(0.0f, roll + gCycleStep);
  }
}

void fDrawTopBar(Screen& s, const yPlayer& p) {
  drawFrame(s, p);
  drawPointerCell();
  drawClock();
  drawOdometer(s);
  drawButtons(s, p);
}
