// The lobby's input: the table of click regions over the panel picture,
// the slot rows, and the colour bars that follow a held button.
#include <array>
#include <cstdlib>

#include "interface/lobby.h"
#include "interface/lobby_layout.h"
#include "platform/input.h"
#include "players/player.h"
#include "world/game_options.h"

namespace {

enum Who { kSetter, kEveryone, kSkirmishOnly };

struct Region {
  LobbyArea area;
  Who who;
  bool rightToo;  // a right click acts too, the other way
  void (*act)(Lobby&, int direction);
};

void chooseHouse(Lobby& lobby, int house) { fLobbyChooseHouse(lobby, house); }

const std::array<Region, 16> kRegions{{
    {kCreditsBox, kSetter, true, fLobbyStepCredits},
    {kUnitCapBox, kSetter, true, fLobbyStepUnitCap},
    {kTechLevelBox, kSetter, true, fLobbyStepTechLevel},
    {kMapSizeBox, kSetter, true, fLobbyStepMapSize},
    {kVictoryBox, kSetter, true, [](Lobby& l, int) { fLobbyToggleVictory(l); }},
    {kHouseButtons[0], kEveryone, false, [](Lobby& l, int) { chooseHouse(l, kValorne); }},
    {kHouseButtons[1], kEveryone, false, [](Lobby& l, int) { chooseHouse(l, kDraskar); }},
    {kHouseButtons[2], kEveryone, false, [](Lobby& l, int) { chooseHouse(l, kQirell); }},
    {kHouseButtons[3], kEveryone, false, [](Lobby& l, int) { chooseHouse(l, kNoHouse); }},
    {kStartUnitsBox, kSetter, false, [](Lobby& l, int) { fLobbyToggleStartUnits(l); }},
    {kDeepDesertBox, kSetter, false, [](Lobby& l, int) { fLobbyToggleDeepDesert(l); }},
    {kRandomMapBox, kSetter, false, [](Lobby& l, int) { fLobbyChooseRandomMap(l); }},
    {kLoadMapBox, kSetter, false, [](Lobby& l, int) { fLobbyLoadMap(l); }},
    {kMapMakerBox, kSkirmishOnly, false, [](Lobby& l, int) { fLobbyToggleMapMaker(l); }},
    {kBackButton, kEveryone, false, [](Lobby& l, int) { l.exit = LobbyExit::Back; }},
    {kStartButton, kSetter, false, [](Lobby& l, int) { fLobbyStart(l); }},
}};

bool allowed(const Lobby& lobby, Who who) {
  switch (who) {
    case kEveryone: return true;
    case kSetter: return lobby.role == kLobbyHost || lobby.role == kLobbySkirmish;
    case kSkirmishOnly: return lobby.role == kLobbySkirmish;
  }
  return false;
}

// A left click on a computer slot's emblem steps it; on its swatch, a new colour.
void clickSlots(Lobby& lobby, int x, int y) {
  int row = 0;
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
    if (p->Faction > kNoHouse) continue;
    const int rowY = fLobbySlotRowY(row++);
    if (p->Human != 0) continue;
    if (kSlotEmblem.contains(x, y - rowY)) fLobbyStepSlot(lobby, *p);
    else if (kSlotSwatch.contains(x, y - rowY)) fLobbyRerollColour(*p);
  }
}

void click(Lobby& lobby, int x, int y, int direction) {
  for (const Region& r : kRegions)
    if (r.area.contains(x, y) && allowed(lobby, r.who) && (direction > 0 || r.rightToo)) r.act(lobby, direction);
  if (direction > 0 && allowed(lobby, kSetter)) clickSlots(lobby, x, y);
}

}  // namespace

void fLobbyInput(Lobby& lobby, InputState& input) {
  const int x = input.mouseX() - fLobbyCentreX(), y = input.mouseY() - fLobbyCentreY();
  // One act per press however long it is held; presses made before the
  // lobby opened were discarded on entry.
  const int left = input.mouseHits(kMouseLeft), right = input.mouseHits(kMouseRight);
  if (lobby.countdown < 1) {
    if (left > 0) click(lobby, x, y, +1);
    else if (right > 0) click(lobby, x, y, -1);
  }
  const bool leftDown = input.mouseDown(kMouseLeft), rightDown = input.mouseDown(kMouseRight);
  // A button still held from the menu must be let go before it paints.
  if (!leftDown && !rightDown) lobby.colourArmed = true;
  if (!lobby.colourArmed || leftDown == rightDown) return;
  for (int channel = 0; channel < 3; ++channel)
    if (kColourBars[static_cast<std::size_t>(channel)].contains(x, y)) fLobbyStepColour(channel, leftDown ? +1 : -1);
}
