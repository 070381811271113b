// The status display in drawing order, its pictures and shared drawing
// kit, the minimap, the advisor's tip box, the notice lines, the message
// log and the top-bar panels.
#include "interface/status_display.h"

#include <algorithm>
#include <cmath>

#include "interface/interface_state.h"
#include "interface/sidebar_drawing.h"
#include "interface/top_panels.h"
#include "platform/platform.h"
#include "players/player.h"
#include "units/unit_catalogue.h"
#include "world/asset_store.h"
#include "world/game_options.h"
#include "world/notices.h"
#include "world/terrain_drawing.h"
#include "world/view.h"
#include "world/world_state.h"

std::array<int, 6> gSpiceDigits{};
std::array<float, 6> gSpiceRoll{};
std::array<std::string, 9> gTipLines;
int gTipTimer = 0;

namespace {

constexpr float kMessageScrollSixtieths = 300;
// The build pictures hold one per class code, then the mercenary groups'.
constexpr int kFirstMercenaryPicture = kArmedHarvester + 1;

SidebarPictures findPictures() {
  SidebarPictures p;
  p.barLeft = fPicture("pics\\menubarleft.bmp");
  p.barCentre = fPicture("pics\\menubarcenter.bmp");
  p.barRight = fPicture("pics\\menubarright.bmp");
  p.barLeftTrim = fPicture("pics\\menubarleft-m.bmp");
  p.barRightTrim = fPicture("pics\\menubarright-m.bmp");
  p.sidebar = fPicture("pics\\sidebar-old.bmp");
  p.sidebarTrim = fPicture("pics\\sidebar-m-old.bmp");
  p.sideTile = fPicture("pics\\sidebarbg.bmp");
  p.tipBox = fPicture("pics\\tipbox.bmp");
  p.emblems = fPicture("pics\\emblems.bmp");
  p.buildPictures = fPicture("pics\\pics.bmp");
  p.researchPictures = fPicture("pics\\upgrades.bmp");
  p.allies[0] = fPicture("pics\\allytavaris.bmp");
  p.allies[1] = fPicture("pics\\allysandborn.bmp");
  p.allies[2] = fPicture("pics\\allyguild.bmp");
  p.healthBar = fPicture("pics\\healthbar.bmp");
  p.switchBox = fPicture("pics\\buttonswitch.bmp");
  p.retreatStates = fPicture("pics\\unitretreat.bmp");
  p.formation = fPicture("pics\\formation.bmp");
  p.retreatFlag = fPicture("pics\\retreatflag.bmp");
  p.demolish = fPicture("pics\\demolish.bmp");
  p.idleHarvesters = fPicture("pics\\harvies.bmp");
  p.wormSign = fPicture("pics\\blip.bmp");
  p.cancelButton = fPicture("pics\\buttoncancelqueue.bmp");
  p.repairButton = fPicture("pics\\buttonrepair.bmp");
  p.researchButton = fPicture("pics\\buttonupgrade.bmp");
  p.allyButton = fPicture("pics\\buttonally.bmp");
  p.flyerButton = fPicture("pics\\buttonbuildandlaunch.bmp");
  p.textBuildIt = fPicture("pics\\textbuildit.bmp");
  p.textPlaceIt = fPicture("pics\\textplaceit.bmp");
  p.optionsPanel = fPicture("pics\\options.bmp");
  p.advisorPanel = fPicture("pics\\ventai.bmp");
  return p;
}

// Found again whenever the pictures are loaded or dropped; until then
// (a test with no screen) every entry is null and draws nothing.
SidebarPictures gPictures;

// Every unit the local player may see, in its owner's colour (white while
// blinking under attack), covering a building's whole footprint.
void plotUnits(PixelLock& overlay) {
  const yPlayer* viewer = CurrentPlayer;
  if (!viewer) return;
  for (ListWalk<yPlayer> players(PlayerList); yPlayer* p = players.next();)
    for (ListWalk<yUnit> units(p->ListUnit); yUnit* u = units.next();) {
      if (u->XCell < 0 || u->XCell >= 2064 || u->YCell < 0 || u->YCell >= 2064) continue;
      if (u->Flying >= 2 && u->category != kAircraft) continue;
      const int u0 = u->XCell / 16, v0 = u->YCell / 16;
      if (u0 < 1 || v0 < 1 || u0 > gMapWidth || v0 > gMapHeight) continue;
      if (viewer->rTileExplored[u0][v0] != 1) continue;
      if (viewer->Faction != kNoHouse && u->Invisible != 0 && u->faction != viewer->Faction) continue;
      const bool blink = u->UnderAttack % 60 >= 31;
      const std::uint32_t colour = blink ? 0xFFFFFFFFu
                                         : 0xFF000000u | (std::clamp(p->Red, 0, 255) << 16) |
                                               (std::clamp(p->Green, 0, 255) << 8) | std::clamp(p->Blue, 0, 255);
      overlay.write(u0 - 1, v0 - 1, colour);
      if (u->CellSize >= 2) {
        overlay.write(u0, v0 - 1, colour);
        overlay.write(u0 - 1, v0, colour);
        overlay.write(u0, v0, colour);
      }
      if (u->CellSize > 4) {
        overlay.write(u0 + 1, v0 - 1, colour);
        overlay.write(u0 + 1, v0, colour);
      }
      if (u->CellSize > 6) {
        overlay.write(u0 - 1, v0 + 1, colour);
        overlay.write(u0, v0 + 1, colour);
        overlay.write(u0 + 1, v0 + 1, colour);
      }
    }
}

void drawMinimap(Screen& s, const yPlayer& p) {
  const SidebarPictures& pic = fSidebarPictures();
  const float left = static_cast<float>(gScreenWidth - 131);
  if (p.Radar != 1) {
    // Without radar a house shows its large emblem instead.
    if (p.Faction >= kValorne && p.Faction <= kQirell) {
      s.setBlend(BlendMode::Mask);
      s.drawImage(pic.emblems, static_cast<float>(gScreenWidth - 66), 415, p.Faction);
    }
    return;
  }
  // The minimap: terrain with the overlay of spice, fog and units, scaled
  // to 128 x 128 whatever the map size, refreshed twice a second.
  if (gCycle % fCycles(30) == 1) fDrawMinimapOverlay(p.rTileExplored, p.Radar, plotUnits);
  const float scale = 128.0f / static_cast<float>(std::max(gMapWidth, 1));
  s.setScale(scale, scale);
  s.setBlend(BlendMode::Solid);
  s.drawImage(fTerrainMinimap(), left, 353);
  s.setBlend(BlendMode::Alpha);
  s.setAlpha(1);
  s.drawImage(fMinimapOverlay(), left, 353);
  s.setScale(1, 1);
  // The view box: the part of the map the view shows.
  const float cellW = 128.0f / static_cast<float>(std::max(gMapWidth, 1));
  const float cellH = 128.0f / static_cast<float>(std::max(gMapHeight, 1));
  const float zoom = gZoom > 0 ? gZoom : 1.0f;
  const float viewW = static_cast<float>(gScreenWidth - kSidebarWidth) / zoom / 16.0f * cellW;
  const float viewH = static_cast<float>(gScreenHeight - kTopBarHeight) / zoom / 16.0f * cellH;
  const float x0 = left + cellW * gCameraX / 16.0f - viewW / 2, y0 = 353 + cellH * gCameraY / 16.0f - viewH / 2;
  s.setViewport(gScreenWidth - 131, 353, 128, 128);
  s.setBlend(BlendMode::Solid);
  s.setColor(255, 255, 255);
  s.drawLine(x0, y0, x0 + viewW, y0);
  s.drawLine(x0 + viewW, y0, x0 + viewW, y0 + viewH);
  s.drawLine(x0 + viewW, y0 + viewH, x0, y0 + viewH);
  s.drawLine(x0, y0 + viewH, x0, y0);
  s.setViewport(0, 0, gScreenWidth, gScreenHeight);
  s.setBlend(BlendMode::Mask);
}

void drawTipBox(Screen& s) {
  s.setBlend(BlendMode::Solid);
  s.drawImage(fSidebarPictures().tipBox, static_cast<float>(gScreenWidth - 66), 540);
  for (std::size_t line = 0; line < gTipLines.size(); ++line)
    fPanelText(gTipLines[line], gScreenWidth - 122, 497 + 10 * static_cast<int>(line));
}

// Notices slide up into place in their window under the top bar; a long
// one is squeezed to end two pixels inside the window's right lip, never
// cut by it.
void drawNotices(Screen& s) {
  constexpr int kLeft = 7, kWidth = 349;
  s.setViewport(kLeft, 22, kWidth, 38);
  for (std::size_t line = 0; line < gNoticeLines.size(); ++line)
    fPanelText(gNoticeLines[line], kLeft, gNoticeScroll - 10 * static_cast<int>(line) + 56, kLeft + kWidth - 1);
  s.setViewport(0, 0, gScreenWidth, gScreenHeight);
}

// The message log in the map view's top-left corner, oldest first: light
// letters with a dark shadow, legible over sand, rock and fog alike.
void drawMessages(Screen& s) {
  s.setBlend(BlendMode::Mask);  // the fog leaves its own blending behind
  const float room = static_cast<float>(gScreenWidth - kSidebarWidth - 12);
  int y = kTopBarHeight + 12;
  for (const std::string& line : gMessageLines) {
    if (!line.empty()) {
      const float width = static_cast<float>(s.textWidth(line));
      s.setScale(width > 0 ? std::min(0.75f, room / width) : 0.75f, 1);
      fText(line, 9, static_cast<float>(y + 1), 0);
      fText(line, 8, static_cast<float>(y), 1);
      s.setScale(1, 1);
    }
    y += 10;
  }
}

// Light letters with a dark shadow, centred on x, at the given scale.
void shadowedCentredText(Screen& s, const std::string& text, float x, float y, float scale) {
  const float width = static_cast<float>(s.textWidth(text)) * scale;
  s.setScale(scale, scale);
  fText(text, x - width / 2 + scale, y + scale, 0);
  fText(text, x - width / 2, y, 1);
  s.setScale(1, 1);
}

// Once the side has won or lost, the outcome stays written over the map
// with the way back to the menu.
void drawOutcome(Screen& s, const yPlayer& p) {
  if (p.Lost == 0 || p.Faction >= kNoHouse) return;
  s.setBlend(BlendMode::Mask);
  const std::string outcome = p.Lost == 2 ? "You have completed your mission." : "You have failed your mission.";
  shadowedCentredText(s, outcome, gViewOriginX, gViewOriginY - 24, 2);
  shadowedCentredText(s, "Leave the game from the Options panel to return to the menu.", gViewOriginX, gViewOriginY + 4,
                      1);
}

// The selection box as the player drags it: a thin green outline.
void drawSelectionBox(Screen& s) {
  if (gBoxDrag == 0) return;
  const auto x0 = static_cast<float>(gBoxStartX), y0 = static_cast<float>(gBoxStartY);
  const auto x1 = static_cast<float>(gBoxEndX), y1 = static_cast<float>(gBoxEndY);
  s.setBlend(BlendMode::Solid);
  s.setColor(0, 255, 0);
  s.drawLine(x0, y0, x1, y0);
  s.drawLine(x1, y0, x1, y1);
  s.drawLine(x1, y1, x0, y1);
  s.drawLine(x0, y1, x0, y0);
  s.setColor(255, 255, 255);
  s.setBlend(BlendMode::Mask);
}

// A slider's fill from the left as far as the value (0..1) reaches.
void sliderFill(Screen& s, const PanelArea& a, float value, float y) {
  const float width = static_cast<float>(a.x1 - a.x0 - 3) * std::clamp(value, 0.0f, 1.0f);
  fPanelRect(s, static_cast<float>(a.x0 + 2), y + static_cast<float>(a.y0 + 3), width,
             static_cast<float>(a.y1 - a.y0 - 5), 214, 150, 60);
}

// The panels slide down from above the top bar as they open.
float slideOffset(int state) { return state > 0 ? -64.0f + 8.0f * static_cast<float>(state) : -64.0f - 8.0f * state; }

void drawTopPanels(Screen& s) {
  const SidebarPictures& pic = fSidebarPictures();
  if (gOptionsPanel != 0) {
    const float y = slideOffset(gOptionsPanel);
    s.setBlend(BlendMode::Solid);
    s.drawImage(pic.optionsPanel, static_cast<float>(kOptionsPanel.x0) + 121.5f, y + 32);
    sliderFill(s, kSoundSlider, gSoundVolume, y);
    sliderFill(s, kMusicSlider, gMusicVolume, y);
    if (gVerbose)
      s.drawImage(pic.switchBox, static_cast<float>(kVerboseBox.x0 + kVerboseBox.x1) / 2 + 0.5f,
                  y + static_cast<float>(kVerboseBox.y0 + kVerboseBox.y1) / 2 + 0.5f, 1);
  }
  if (gInfoPanel != 0) {
    const float y = slideOffset(gInfoPanel);
    s.setBlend(BlendMode::Solid);
    s.drawImage(pic.advisorPanel, static_cast<float>(kInfoPanel.x0) + 178, y + 32);
    constexpr int kInfoTextEnd = 288;  // inside the lips of the panel's window
    for (std::size_t line = 0; line < gInfoLines.size(); ++line)
      fPanelText(gInfoLines[line], 20, static_cast<int>(y) + 12 + 10 * static_cast<int>(line), kInfoTextEnd);
  }
  s.setBlend(BlendMode::Mask);
}

}  // namespace

const SidebarPictures& fSidebarPictures() { return gPictures; }

void fBindSidebarPictures() { gPictures = findPictures(); }

namespace {

// The sidebar's lines are long for its width: its text is drawn narrower.
constexpr float kNarrowText = 0.75f;

float narrowing(float width, float room) {
  return width > 0 && room > 0 ? std::min(kNarrowText, room / width) : kNarrowText;
}

}  // namespace

int fPanelText(std::string_view text, int x, int y, int end) {
  Screen* s = gPlatform.screen.get();
  if (!s || text.empty()) return x;
  const float width = static_cast<float>(s->textWidth(text));
  const float narrow = narrowing(width, static_cast<float>(end - x));
  s->setScale(narrow, 1);
  fText(text, static_cast<float>(x), static_cast<float>(y), 1);
  s->setScale(1, 1);
  return x + static_cast<int>(std::ceil(width * narrow));
}

int fPanelText(std::string_view text, int x, int y) {
  const bool inSidebar = x >= gScreenWidth - kSidebarWidth && y >= kTopBarHeight;
  return fPanelText(text, x, y, gScreenWidth - (inSidebar ? kSidebarTextMargin : 3));
}

void fPanelValue(std::string_view text, int from, int y) {
  Screen* s = gPlatform.screen.get();
  if (!s || text.empty()) return;
  const int end = gScreenWidth - kSidebarTextMargin;
  const float width = static_cast<float>(s->textWidth(text));
  const float shown = width * narrowing(width, static_cast<float>(end - from));
  fPanelText(text, end - static_cast<int>(std::ceil(shown)), y, end);
}

void fPanelRect(Screen& s, float x, float y, float w, float h, int r, int g, int b, float alpha) {
  if (w <= 0 || h <= 0) return;
  s.setBlend(alpha < 1 ? BlendMode::Alpha : BlendMode::Solid);
  s.setAlpha(alpha);
  s.setColor(r, g, b);
  s.drawRect(x, y, w, h);
  s.setColor(255, 255, 255);
  s.setAlpha(1);
  s.setBlend(BlendMode::Mask);
}

void fDrawItemPicture(Screen& s, int code, float x, float y) {
  const SidebarPictures& pic = fSidebarPictures();
  s.setBlend(BlendMode::Solid);
  if (code >= 0 && code < kClassCodeLimit) s.drawImage(pic.buildPictures, x, y, code);
  else if (code >= kFirstUpgradeCode && code < kFirstUpgradeCode + kUpgradeCount)
    s.drawImage(pic.researchPictures, x, y, code - kFirstUpgradeCode);
  else if (code > kStarportCodeOffset && code < kStarportCodeOffset + kClassCodeLimit)
    s.drawImage(pic.buildPictures, x, y, code - kStarportCodeOffset);  // the unit's own picture
  else if (code >= kFirstAllianceCode && code < kFirstAllianceCode + kAllianceCount)
    s.drawImage(pic.allies[code - kFirstAllianceCode], x, y);
  else if (code >= kFirstMercenaryCode && code < kFirstMercenaryCode + kMercenaryGroupCount)
    s.drawImage(pic.buildPictures, x, y, code - kFirstMercenaryCode + kFirstMercenaryPicture);
  s.setBlend(BlendMode::Mask);
}

void fResetStatusDisplay() {
  gSpiceDigits.fill(0);
  gSpiceRoll.fill(0);
  for (std::string& line : gTipLines) line.clear();
  gTipTimer = 0;
  gMessageTimer = kMessageScrollSixtieths / gCycleStep;
}

void fStepNoticeTimers() {
  if (gNoticeScroll > 0) gNoticeScroll = std::max(0, gNoticeScroll - static_cast<int>(gCycleStep));
  gMessageTimer -= 1;
  if (gMessageTimer < 0) {
    gMessageTimer = kMessageScrollSixtieths / gCycleStep;
    fScrollMessages();
  }
  if (gTipTimer > 0) --gTipTimer;
}

namespace {

// The sand tint of a storm over the whole screen, sidebar included.
void drawSandstorm(Screen& s) {
  const float alpha = fSandstormAlpha();
  if (alpha <= 0) return;
  s.setViewport(0, 0, gScreenWidth, gScreenHeight);
  s.setRotation(0);
  fPanelRect(s, 0, 0, static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight), 180, 120, 56, alpha);
}

}  // namespace

void fDrawSidebar() {
  fStepPanels();
  fStepNoticeTimers();
  yPlayer* p = CurrentPlayer;
  if (p) fStepOdometer(p->Spice);
  Screen* s = gPlatform.screen.get();
  // A frame no one sees (a long headless run) builds none of the texts.
  if (!s || !p || !s->drawing()) return;
  fDrawPlacementPreview(*s, *p);
  drawSelectionBox(*s);
  drawMessages(*s);
  drawOutcome(*s, *p);
  fDrawTopBar(*s, *p);
  fDrawSelectionPanel(*s, *p);
  drawMinimap(*s, *p);
  drawTipBox(*s);
  drawNotices(*s);
  drawTopPanels(*s);
  drawSandstorm(*s);
  s->setBlend(BlendMode::Mask);
  s->setColor(255, 255, 255);
}

float fSandstormAlpha() {
  if (gSandstorm <= kSandstormIdle) return 0;
  const float alpha = 1.0f - std::abs(static_cast<float>(gSandstorm) * gCycleStep) / 200.0f;
  return std::clamp(alpha, 0.0f, 1.0f);
}
