// Interface panels drawn as plain shapes until the sidebar pictures and
// menus land, so the map view and its frame are already in place.
#include "interface/screen_frame.h"

#include <algorithm>
#include <string_view>

#include "interface/interface_state.h"
#include "interface/top_panels.h"
#include "platform/platform.h"
#include "players/player.h"
#include "world/game_options.h"
#include "world/terrain_drawing.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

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

void panel(Screen& s, float x, float y, float w, float h) {
  s.setBlend(BlendMode::Solid);
  s.setColor(92, 70, 44);
  s.drawRect(x, y, w, h);
  s.setColor(150, 118, 72);
  s.drawRect(x + 2, y + 2, w - 4, h - 4);
  s.setColor(60, 44, 28);
  s.drawRect(x + 4, y + 4, w - 8, h - 8);
  s.setColor(255, 255, 255);
  s.setBlend(BlendMode::Mask);
}

// A click area drawn as a raised button, with its label centred on it.
void button(Screen& s, const PanelArea& a, std::string_view label = {}) {
  const auto x = static_cast<float>(a.x0), y = static_cast<float>(a.y0);
  const auto w = static_cast<float>(a.x1 - a.x0 + 1), h = static_cast<float>(a.y1 - a.y0 + 1);
  s.setBlend(BlendMode::Solid);
  s.setColor(150, 118, 72);
  s.drawRect(x, y, w, h);
  s.setColor(92, 70, 44);
  s.drawRect(x + 1, y + 1, w - 2, h - 2);
  s.setColor(255, 255, 255);
  s.setBlend(BlendMode::Mask);
  if (label.empty()) return;
  const Font* font = s.font();
  const int textHeight = font ? font->lineHeight() : 0;
  // fText draws 3 pixels above the y it is given.
  fText(label, x + (w - static_cast<float>(s.textWidth(label))) / 2, y + (h - static_cast<float>(textHeight)) / 2 + 3, 1);
}

// A button filled from the left as far as the value (0..1) reaches.
void slider(Screen& s, const PanelArea& a, float value) {
  button(s, a);
  const float width = static_cast<float>(a.x1 - a.x0 - 1) * std::clamp(value, 0.0f, 1.0f);
  s.setBlend(BlendMode::Solid);
  s.setColor(214, 176, 104);
  s.drawRect(static_cast<float>(a.x0 + 1), static_cast<float>(a.y0 + 1), width, static_cast<float>(a.y1 - a.y0 - 1));
  s.setColor(255, 255, 255);
  s.setBlend(BlendMode::Mask);
}

void panelArea(Screen& s, const PanelArea& a) {
  panel(s, static_cast<float>(a.x0), static_cast<float>(a.y0), static_cast<float>(a.x1 - a.x0 + 1),
        static_cast<float>(a.y1 - a.y0 + 1));
}

// The tabs, the two panels and the portrait, each where it takes clicks.
void drawPanels(Screen& s) {
  if (gOptionsPanel == 0 && gInfoPanel == 0) {
    button(s, kOptionsTab, "OPTIONS");
    button(s, kInfoTab, "ADVISOR");
  }
  if (fPanelShown(gOptionsPanel)) {
    panelArea(s, kOptionsPanel);
    button(s, kLeaveGameBox);
    fText("Leave", 48, 37, 1);
    fText("Sound", 104, 12, 1);
    slider(s, kSoundSlider, gSoundVolume);
    fText("Music", 104, 30, 1);
    slider(s, kMusicSlider, gMusicVolume);
    fText("Verbose", 112, 48, 1);
    button(s, kVerboseBox, gVerbose ? "X" : "");
    button(s, kOptionsCloseButton, "OK");
  }
  if (fPanelShown(gInfoPanel)) {
    panelArea(s, kInfoPanel);
    for (std::size_t line = 0; line < gInfoLines.size(); ++line)
      fText(gInfoLines[line], 20, 10 + 10 * static_cast<float>(line), 1);
    button(s, kInfoCloseButton, "CLOSE");
  }
  button(s, fAdvisorPortrait(), "ADVISOR");
}
}  // namespace

void fDrawSidebar() {
  fStepPanels();
  Screen* s = gPlatform.screen.get();
  if (!s) return;
  drawSelectionBox(*s);
  panel(*s, 0, 0, static_cast<float>(gScreenWidth), kTopBarHeight);
  panel(*s, static_cast<float>(gScreenWidth - kSidebarWidth), kTopBarHeight, kSidebarWidth,
        static_cast<float>(gScreenHeight - kTopBarHeight));
  drawPanels(*s);
  if (!CurrentPlayer || CurrentPlayer->Radar != 1) return;
  // The minimap: terrain with the overlay of spice, fog and units, scaled
  // to 128 x 128 whatever the map size, refreshed twice a second.
  if (gCycle % fCycles(30) == 1) fDrawMinimapOverlay(CurrentPlayer->rTileExplored, CurrentPlayer->Radar, plotUnits);
  const float scale = 128.0f / static_cast<float>(gMapWidth);
  s->setScale(scale, scale);
  s->setBlend(BlendMode::Solid);
  s->drawImage(fTerrainMinimap(), static_cast<float>(gScreenWidth - 131), 353);
  s->setBlend(BlendMode::Alpha);
  s->setAlpha(1);
  s->drawImage(fMinimapOverlay(), static_cast<float>(gScreenWidth - 131), 353);
  s->setScale(1, 1);
  s->setBlend(BlendMode::Mask);
}

int fMainMenu(int currentNetMode, void (*quit)()) {
  Screen* s = gPlatform.screen.get();
  Clock& clock = *gPlatform.clock;
  FrameTimer timer(clock, 30);
  gPlatform.input.flushKeys();
  for (;;) {
    timer.wait();
    fPollEvents();
    InputState& input = gPlatform.input;
    if (input.closeRequested() || input.keyHits(kKeyEscape)) quit();
    if (input.keyHits(kKeyEnter)) return 4;
    if (s) {
      s->clear();
      fViewTransform(0);
      fText("Orrun 2: KWM", gScreenWidth * 0.5f - 48, gScreenHeight * 0.5f - 40, 1);
      fText("Enter: skirmish    Escape: leave", gScreenWidth * 0.5f - 128, gScreenHeight * 0.5f, 1);
      s->flip();
    }
    (void)currentNetMode;
  }
}
