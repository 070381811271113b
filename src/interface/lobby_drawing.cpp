// Drawing the lobby: the panel, the option values, the local house and
// colour, the slot rows, the message area and the buttons.
#include <array>
#include <string>

#include "interface/lobby.h"
#include "interface/lobby_layout.h"
#include "platform/graphics.h"
#include "players/player.h"
#include "world/asset_store.h"
#include "world/game_options.h"
#include "world/view.h"

namespace {

// Indexed directly by a slot's Faction, which drawSlots only reaches for values up to kNoHouse.
constexpr std::array<const char*, 4> kSmallEmblems{
    "system\\smallvalorne.bmp", "system\\smalldraskar.bmp", "system\\smallqirell.bmp", "system\\smallobserver.bmp"};
constexpr std::array<const char*, 3> kHousePictures{
    "system\\housevalorne.bmp", "system\\housedraskar.bmp", "system\\houseqirell.bmp"};
constexpr float kEmblemScale = 0.56f;  // 32 pixels into the 18-pixel rows
constexpr float kMarkScale = 0.6f;

// The panel centre in screen pixels; x and y turn the layout's centre-relative offsets into screen
// positions.
struct Place {
  float cx, cy;
  float x(int dx) const { return cx + static_cast<float>(dx); }
  float y(int dy) const { return cy + static_cast<float>(dy); }
};

void text(const Place& at, const std::string& line, int x, int y) { fText(line, at.x(x), at.y(y), 1); }
// Values sit at the left of their boxes, a little below the top.
void boxText(const Place& at, const std::string& line, const LobbyArea& box) { text(at, line, box.x0 + 5, box.y0 + 10); }

// A ball picture at the box's middle marks a toggle or choice that is on.
void mark(Screen& s, const Place& at, const LobbyArea& box) {
  s.drawImage(fPicture("system\\ball.bmp"), at.x(box.midX()), at.y(box.midY()));
}

// Draws the current option values into their boxes; fDrawLobby calls this only for a host or a
// skirmish.
void drawOptions(const Lobby& lobby, Screen& s, const Place& at) {
  boxText(at, fMapSizeLabel(lobby), kMapSizeBox);
  boxText(at, gVictoryMode == 0 ? "Destroy all enemies." : "Collect 10,000 Spice in reserves.", kVictoryBox);
  boxText(at, std::to_string(gUnitCap), kUnitCapBox);
  boxText(at, std::to_string(gStartCredits), kCreditsBox);
  boxText(at, std::to_string(gTechLevel), kTechLevelBox);
  s.setBlend(BlendMode::Mask);
  if (gStartUnits == 1) mark(s, at, kStartUnitsBox);
  if (gDeepDesert == 1) mark(s, at, kDeepDesertBox);
  // Exactly one of the two map boxes is marked: the random box while no file is chosen, the load
  // box otherwise.
  mark(s, at, lobby.mapFileChosen == 0 ? kRandomMapBox : kLoadMapBox);
  if (lobby.mapMaker == kMapMakerOn) mark(s, at, kMapMakerBox);
}

void drawLocalChoice(const Lobby& lobby, Screen& s, const Place& at) {
  if (gLocalFaction >= kValorne && gLocalFaction <= kNoHouse) {
    // The chosen house's button pulses.
    const LobbyArea& button = kHouseButtons[static_cast<std::size_t>(gLocalFaction)];
    // The brightness climbs from 128 to 254 over 64 frames and then drops back. For example, frame
    // 70 gives 6 × 2 + 128 = 140.
    const int grey = (lobby.frame % 64) * 2 + 128;
    s.setBlend(BlendMode::Alpha);
    s.setAlpha(0.25f);
    s.setColor(grey, grey, grey);
    s.drawRect(at.x(button.x0 + 1), at.y(button.y0 + 1), static_cast<float>(button.x1 - button.x0 - 1),
               static_cast<float>(button.y1 - button.y0 - 1));
    s.setAlpha(1);
  }
  s.setBlend(BlendMode::Solid);
  const std::array<int, 3> levels{gLocalRed, gLocalGreen, gLocalBlue};
  for (std::size_t channel = 0; channel < kColourBars.size(); ++channel) {
    // A bright bead on the bar marks its level, 0 at the left end.
    const LobbyArea& bar = kColourBars[channel];
    // Integer maths maps a level of 0..200 onto the bar. For the red bar at 180..300 the span is
    // 116, so level 0 sits at 181 and level 200 at 297, which keeps the 2-pixel bead inside the
    // right edge.
    const float bead = at.x(bar.x0 + 1 + levels[channel] * (bar.x1 - bar.x0 - 4) / kLobbyMaxColour);
    s.setColor(255, 255, 255);
    s.drawRect(bead, at.y(bar.y0 + 2), 2, static_cast<float>(bar.y1 - bar.y0 - 3));
  }
  s.setColor(gLocalRed, gLocalGreen, gLocalBlue);
  s.drawRect(at.x(kLocalSwatch.x0 + 1), at.y(kLocalSwatch.y0 + 1), static_cast<float>(kLocalSwatch.x1 - kLocalSwatch.x0 - 1),
             static_cast<float>(kLocalSwatch.y1 - kLocalSwatch.y0 - 1));
  s.setColor(255, 255, 255);
  // Only the three houses have a picture; kNoHouse draws none.
  if (gLocalFaction >= kValorne && gLocalFaction <= kQirell) {
    s.setBlend(BlendMode::Solid);
    s.drawImage(fPicture(kHousePictures[static_cast<std::size_t>(gLocalFaction)]), at.x(110), at.y(75));
  }
}

void drawSlots(Screen& s, const Place& at) {
  int row = 0;
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
    // Slots above kNoHouse are skipped without using a row, so the row numbers match the ones
    // clickSlots tests clicks against.
    if (p->Faction > kNoHouse) continue;
    const int y = fLobbySlotRowY(row++);
    text(at, p->Name, kSlotNameX, y + 4);
    s.setBlend(BlendMode::Mask);
    s.setColor(255, 255, 255);
    s.setScale(kEmblemScale, kEmblemScale);
    s.drawImage(fPicture(kSmallEmblems[static_cast<std::size_t>(p->Faction)]), at.x(kSlotEmblem.midX()), at.y(y));
    s.setScale(kMarkScale, kMarkScale);
    // One mark per difficulty level, 12 pixels apart, and only for computer slots that hold a
    // house.
    if (p->Human == 0 && p->Faction < kNoHouse)
      for (int level = 0; level < p->Difficulty; ++level)
        s.drawImage(fPicture("system\\ball.bmp"), at.x(kSlotDifficultyX + 12 * level), at.y(y));
    // Scale and blend go back to normal so the swatch and the next rows are drawn full size.
    s.setScale(1, 1);
    s.setBlend(BlendMode::Solid);
    s.setColor(p->Red, p->Green, p->Blue);
    s.drawRect(at.x(kSlotSwatch.x0 + 1), at.y(y + kSlotSwatch.y0 + 1), static_cast<float>(kSlotSwatch.x1 - kSlotSwatch.x0 - 1),
               static_cast<float>(kSlotSwatch.y1 - kSlotSwatch.y0 - 1));
    s.setColor(255, 255, 255);
  }
}

void drawButtons(const Lobby& lobby, Screen& s, const Place& at, int pointerX, int pointerY) {
  s.setBlend(BlendMode::Solid);
  s.drawImage(fPicture("system\\back.bmp"), at.x(kBackButton.midX()), at.y(kBackButton.midY()));
  // A client gets only the back button; the start button is never drawn for it.
  if (lobby.role == kLobbyClient) return;
  // The pointer arrives already centre-relative, so it is tested directly against the layout area.
  const bool lit = lobby.countdown > 0 || kStartButton.contains(pointerX, pointerY);
  s.drawImage(fPicture("system\\launch.bmp"), at.x(kStartButton.midX()), at.y(kStartButton.midY()), lit ? 1 : 0);
}

}  // namespace

void fDrawLobby(const Lobby& lobby, Screen& s, int pointerX, int pointerY) {
  const Place at{static_cast<float>(fLobbyCentreX()), static_cast<float>(fLobbyCentreY())};
  fViewTransform(0);
  s.setBlend(BlendMode::Solid);
  s.setColor(255, 255, 255);
  s.setAlpha(1);
  s.drawImage(fPicture("system\\chatroom.bmp"), at.cx, at.cy);
  if (lobby.role != kLobbyClient) drawOptions(lobby, s, at);
  drawLocalChoice(lobby, s, at);
  drawSlots(s, at);
  for (std::size_t line = 0; line < lobby.messages.size(); ++line) {
    const std::string& message = lobby.messages[line];
    const int width = s.textWidth(message);
    const float room = static_cast<float>(kMessageRight - kMessageX);
    // The width is measured at scale 1. A line wider than the area is squeezed horizontally, so a
    // 550-pixel line in the 275-pixel area gets scale 0.5.
    s.setScale(width > room ? room / static_cast<float>(width) : 1.0f, 1);
    text(at, message, kMessageX, kMessageTopY + kMessageLineStep * static_cast<int>(line));
    s.setScale(1, 1);
  }
  // The buttons test the pointer in layout coordinates, so the centre is subtracted here.
  drawButtons(lobby, s, at, pointerX - fLobbyCentreX(), pointerY - fLobbyCentreY());
  s.setBlend(BlendMode::Mask);
  // The cursor is drawn last, at the raw screen position, so it sits over the whole panel.
  s.drawImage(fPicture("pics\\cursornormal.bmp"), static_cast<float>(pointerX), static_cast<float>(pointerY));
}
