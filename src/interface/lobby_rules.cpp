// The lobby's rules: option steps, the slots, the local house and colour,
// the message area, the map size labels and the countdown.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "interface/interface_hooks.h"
#include "interface/lobby.h"
#include "platform/local_address.h"
#include "players/player.h"
#include "world/game_options.h"
#include "world/world_state.h"

namespace {

struct SizeLabel {
  const char* size;
  int fewest, most;  // players the size suits
};
// One label per entry of kMapSizes, in the same order. fMapSizeLabel narrows the player range to
// the seats available.
constexpr std::array<SizeLabel, kMapSizes.size()> kSizeLabels{{
    {"32 x 32", 2, 2}, {"64 x 64", 2, 4}, {"96 x 96", 2, 6}, {"128 x 128", 3, 6}}};

// Sounds of the house buttons: one per house, Valorne first.
constexpr int kSoundFirstHouse = 500;

// Announces a change only when a host has set Lobby::tell; a skirmish calls nothing.
void tell(const Lobby& lobby, int subCode, const yPlayer* slot = nullptr) {
  if (lobby.tell) lobby.tell(subCode, slot);
}

// value + step × direction, coming round to the other end past either.
int stepWrapping(int value, int direction, int low, int high, int step) {
  // The value jumps to the opposite end rather than wrapping modulo. For example, credits of 3000
  // stepped +500 become 1000, and 1000 stepped −500 becomes 3000.
  value += step * direction;
  if (value > high) return low;
  if (value < low) return high;
  return value;
}

// Any channel other than 0 or 1 selects blue.
int& localChannel(int channel) {
  switch (channel) {
    case 0: return gLocalRed;
    case 1: return gLocalGreen;
    default: return gLocalBlue;
  }
}

// The slots the lobby lists: the houses and the empty seats.
bool listed(const yPlayer& p) { return p.Faction <= kNoHouse; }

}  // namespace

Lobby fOpenLobby(int role) {
  Lobby lobby;
  lobby.role = role;
  // The colour is clamped before the black test, so a stored colour that is negative in every
  // channel also counts as black here.
  for (int channel = 0; channel < 3; ++channel)
    localChannel(channel) = std::clamp(localChannel(channel), 0, kLobbyMaxColour);
  // Black would vanish on the ground: a player who never chose a colour
  // starts in the house's own.
  if (gLocalRed == 0 && gLocalGreen == 0 && gLocalBlue == 0) {
    const HouseColour house = fHouseColour(gLocalFaction);
    gLocalRed = std::min(house.red, kLobbyMaxColour);
    gLocalGreen = std::min(house.green, kLobbyMaxColour);
    gLocalBlue = std::min(house.blue, kLobbyMaxColour);
  }
  const bool skirmish = role == kLobbySkirmish;
  // Top to bottom; a network game puts the server list's two lines and the
  // machine's address where a skirmish has its own two.
  lobby.messages[0] = gVersionText;
  lobby.messages[1] = role == kLobbyClient ? "Client may change Faction and Color settings only."
                                           : "Click any option to change settings.";
  if (skirmish) {
    lobby.messages[2] = "Skirmish mode enabled.  Network play is disabled.";
    lobby.messages[3] = "Choose no factions to enable Mapmaker mode.";
  }
  lobby.messages[4] = "Local IP address: " + fLocalAddress();
  lobby.messages[5] = skirmish ? "Type Ctrl-X to exit at any time." : "Type to chat; Ctrl-X to exit at any time.";
  return lobby;
}

void fLobbyMessage(Lobby& lobby, std::string_view line) {
  // Shifts every line down one place, overwriting the oldest at the end, and then writes the new
  // line at the front.
  std::move_backward(lobby.messages.begin(), lobby.messages.end() - 1, lobby.messages.end());
  lobby.messages.front() = std::string(line);
}

int fLobbySeats() {
  int seats = 0;
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (listed(*p)) ++seats;
  return seats;
}

std::string fMapSizeLabel(int sizeIndex, int seats) {
  const SizeLabel& label = kSizeLabels[static_cast<std::size_t>(std::clamp(sizeIndex, 0, 3))];
  // Example: size index 1 (2 to 4) with 3 seats gives "64 x 64 (2-3 players)". With 1 seat, or
  // even 0, both bounds become 1 and the label reads "(1 player)".
  const int most = std::max(1, std::min(label.most, seats));
  const int fewest = std::min(label.fewest, most);
  std::string players = fewest == most ? std::to_string(most) : std::to_string(fewest) + "-" + std::to_string(most);
  return std::string(label.size) + " (" + players + (most == 1 ? " player)" : " players)");
}

std::string fMapSizeLabel(const Lobby& lobby) { return fMapSizeLabel(lobby.mapSize, fLobbySeats()); }

void fLobbyStepCredits(Lobby& lobby, int direction) {
  gStartCredits = stepWrapping(gStartCredits, direction, 1000, 3000, 500);
  tell(lobby, kLobbyCredits);
}

void fLobbyStepUnitCap(Lobby& lobby, int direction) {
  gUnitCap = stepWrapping(gUnitCap, direction, 50, 250, 50);
  tell(lobby, kLobbyUnitCap);
}

void fLobbyStepTechLevel(Lobby& lobby, int direction) {
  gTechLevel = stepWrapping(gTechLevel, direction, 1, 8, 1);
  tell(lobby, kLobbyTechLevel);
}

void fLobbyStepMapSize(Lobby& lobby, int direction) {
  // While a map file is chosen, nothing changes and nothing is announced.
  if (lobby.mapFileChosen != 0) return;  // the file sets the size
  lobby.mapSize = stepWrapping(lobby.mapSize, direction, 0, static_cast<int>(kMapSizes.size()) - 1, 1);
  tell(lobby, kLobbyMapSize);
}

void fLobbyToggleVictory(Lobby& lobby) {
  gVictoryMode = gVictoryMode == 0 ? 1 : 0;
  tell(lobby, kLobbyVictory);
}

void fLobbyToggleStartUnits(Lobby& lobby) {
  gStartUnits = gStartUnits == 0 ? 1 : 0;
  tell(lobby, kLobbyStartUnits);
}

void fLobbyToggleDeepDesert(Lobby& lobby) {
  gDeepDesert = gDeepDesert == 0 ? 1 : 0;
  tell(lobby, kLobbyDeepDesert);
}

void fLobbyChooseRandomMap(Lobby& lobby) {
  lobby.mapFileChosen = 0;
  tell(lobby, kLobbyMapFile);
}

void fLobbyChooseHouse(Lobby& lobby, int house) {
  // The sound plays only when the choice changes to a real house; kNoHouse is silent.
  if (house != gLocalFaction && house < kNoHouse) fInterfaceSound(kSoundFirstHouse + house);
  gLocalFaction = house;
  // Zeroes the two channels that are not the house's own, so its colour stays within the house's
  // hue.
  if (house == kValorne) gLocalRed = gLocalGreen = 0;
  if (house == kDraskar) gLocalGreen = gLocalBlue = 0;
  if (house == kQirell) gLocalRed = gLocalBlue = 0;
  // Copies the new house and colour into the local slot first, so the announcement carries the
  // updated slot.
  fLobbyFollowSlots(lobby);
  tell(lobby, kLobbySlot, fPlayerByID(LocalPlayerID));
}

void fLobbyStepColour(int channel, int direction) {
  int& value = localChannel(channel);
  value = std::clamp(value + direction, 0, kLobbyMaxColour);
}

void fLobbyRerollColour(yPlayer& slot) {
  const HouseColour c = fRollHouseColour(slot.Faction);
  slot.Red = c.red;
  slot.Green = c.green;
  slot.Blue = c.blue;
}

// Each house steps through difficulty 1 to 3 before moving on. The modulo takes the last house,
// one below kNoHouse, back to kNoHouse, whose difficulty is left at 1.
void fLobbyStepSlot(Lobby& lobby, yPlayer& slot) {
  if (slot.Faction == kNoHouse) {
    slot.Faction = kValorne;
    slot.Difficulty = 1;
  } else if (++slot.Difficulty > 3) {
    slot.Difficulty = 1;
    slot.Faction = (slot.Faction + 1) % (kNoHouse + 1);
  }
  fLobbyRerollColour(slot);
  tell(lobby, kLobbySlot, &slot);
}

void fLobbyToggleMapMaker(Lobby& lobby) {
  // Turning the map maker off only clears the flag, and the houses stay cleared. In a skirmish,
  // fLobbyFollowSlots switches it back on the next frame while no slot has a house.
  if (lobby.mapMaker == kMapMakerOn) {
    lobby.mapMaker = 0;
    return;
  }
  lobby.mapMaker = kMapMakerOn;
  gLocalFaction = kNoHouse;
  // Every slot except the mercenaries loses its house; human slots keep their colour and computer
  // slots roll a new one.
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->Faction != kMercenaries) {
      p->Faction = kNoHouse;
      if (p->Human == 0) fLobbyRerollColour(*p);
    }
}

int fLobbyHousesPlaying() {
  // Counts distinct houses, so two slots of the same house count once. That is why two allied
  // slots alone cannot start a game.
  std::array<bool, kNoHouse> plays{};
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->Faction >= kValorne && p->Faction < kNoHouse) plays[static_cast<std::size_t>(p->Faction)] = true;
  return static_cast<int>(std::count(plays.begin(), plays.end(), true));
}

void fLobbyLoadMap(Lobby& lobby) {
  fLobbyMessage(lobby, "Map files are coming soon.");
  fInterfaceSound(kSoundRefused);
}

void fLobbyStart(Lobby& lobby) {
  // A running countdown ignores further presses.
  if (lobby.countdown != 0) return;
  // Lines enter at the top: the last goes in first so that the reason
  // reads from the top down.
  const auto refuse = [&](std::initializer_list<std::string_view> why) {
    // Lines are fed in reverse because each new one pushes the others down.
    for (auto line = std::rbegin(why); line != std::rend(why); ++line) fLobbyMessage(lobby, *line);
    fInterfaceSound(kSoundRefused);
  };
  if (lobby.role == kLobbySkirmish && lobby.mapMaker == kMapMakerOn)
    return refuse({"The map maker cannot be started yet.", "Give a slot a house to play."});
  // With no rival house the game would be won before it began.
  if (fLobbyHousesPlaying() < 2)
    return refuse({"Sides of one house are allies.", "Give a slot a rival house to play."});
  // A host counts 300 frames with spoken seconds; a skirmish counts 59 frames.
  lobby.countdown = lobby.role == kLobbyHost ? kHostCountdown : kSkirmishCountdown;
  tell(lobby, kLobbyCountdown);
}

void fLobbyFollowSlots(Lobby& lobby) {
  bool anyHouse = false;
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
    // Only the local player's slot is overwritten from the local house and colour.
    if (p->ID == LocalPlayerID) {
      p->Faction = gLocalFaction;
      p->Red = gLocalRed;
      p->Green = gLocalGreen;
      p->Blue = gLocalBlue;
    }
    if (p->Faction < kNoHouse) anyHouse = true;
  }
  // In a skirmish the map maker turns on exactly when no slot holds a house.
  if (lobby.role == kLobbySkirmish) lobby.mapMaker = anyHouse ? 0 : kMapMakerOn;
}

void fLobbyCountdownStep(Lobby& lobby) {
  if (lobby.countdown <= kLaunchNow) return;
  // Every multiple of 60 announces the whole seconds left. A host at 300 shows 5 down to 1, while
  // a skirmish starting at 59 shows none.
  if (lobby.countdown % 60 == 0) {
    fInterfaceSound(kSoundClick);
    fLobbyMessage(lobby, "Game starts in: " + std::to_string(lobby.countdown / 60) + " seconds...");
  }
  // The countdown stops at kLaunchNow, so later calls return at the top and the launch happens
  // once.
  if (--lobby.countdown == kLaunchNow) {
    gGameState = 2;
    lobby.exit = LobbyExit::Launch;
  }
}
