// The lobby: the set-up screen between the main menu and the game. Its
// state lives for one visit; the game options and the seven player slots
// it edits are the globals of world/game_options.h and PlayerList.
//
// Every change a host would announce to its peers goes through one
// function here and then through Lobby::tell with its sub-code; a skirmish
// leaves tell empty, so the same rules serve the host of a network game.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "sync/lobby_messages.h"

class InputState;
class Screen;
struct yPlayer;

// Who runs the lobby: the values of gNetMode on entry.
enum LobbyRole : int { kLobbyHost = 1, kLobbyClient = 2, kLobbySkirmish = 4 };


inline constexpr int kLobbyMessageLines = 9;
inline constexpr int kLobbyMaxColour = 200;  // the local colour bars run 0..200
inline constexpr int kMapMakerOn = 10;
// Frames from the start button to the launch.
inline constexpr int kSkirmishCountdown = 59;
inline constexpr int kHostCountdown = 300;
inline constexpr int kLaunchNow = 1;  // the countdown value that ends the lobby

// The four map sizes in the order the size button steps them.
inline constexpr std::array<int, 4> kMapSizes{32, 64, 96, 128};
inline constexpr int kDefaultMapSize = 1;  // 64 x 64

enum class LobbyExit { Stay, Back, Launch };

struct Lobby {
  int role = kLobbySkirmish;
  int frame = 0;      // frames shown, counted from 1
  int countdown = 0;  // 0 idle; above 1 counting down; kLaunchNow launches
  int mapMaker = 0;   // kMapMakerOn when no slot has a house (skirmish only)
  int mapSize = kDefaultMapSize;  // index into kMapSizes
  int mapFileChosen = 0;
  std::array<std::string, kLobbyMessageLines> messages;  // newest first
  std::string chatLine;
  bool colourArmed = false;  // the buttons have been up since the lobby opened
  LobbyExit exit = LobbyExit::Stay;
  // The host's announcement of a change (the slot for kLobbySlot);
  // empty in a skirmish.
  void (*tell)(int subCode, const yPlayer* slot) = nullptr;
};

// The state on entry for a role, with the message area's opening lines;
// the local colour is brought into 0..kLobbyMaxColour.
Lobby fOpenLobby(int role);
// A new line at the top of the message area; the oldest drops off.
void fLobbyMessage(Lobby& lobby, std::string_view line);

// The map size label, naming no more players than there are seats: the
// listed slots, the mercenaries aside. It is advice only; any number of
// sides may start on any size.
std::string fMapSizeLabel(int sizeIndex, int seats);
std::string fMapSizeLabel(const Lobby& lobby);
int fLobbySeats();

// The option steps; direction +1 is a left click, -1 a right click. Each
// wraps at its ends.
void fLobbyStepCredits(Lobby& lobby, int direction);
void fLobbyStepUnitCap(Lobby& lobby, int direction);
void fLobbyStepTechLevel(Lobby& lobby, int direction);
void fLobbyStepMapSize(Lobby& lobby, int direction);  // refused while a map file is chosen
void fLobbyToggleVictory(Lobby& lobby);
void fLobbyToggleStartUnits(Lobby& lobby);
void fLobbyToggleDeepDesert(Lobby& lobby);
void fLobbyChooseRandomMap(Lobby& lobby);

// The local player's house (kNoHouse to watch): keeps only the house's own
// channel of the local colour.
void fLobbyChooseHouse(Lobby& lobby, int house);
// Holds a colour bar one frame: channel 0 red, 1 green, 2 blue.
void fLobbyStepColour(int channel, int direction);
// A computer slot's next state: no house, then each house at difficulty
// 1, 2, 3, then no house again; the colour is rolled anew.
void fLobbyStepSlot(Lobby& lobby, yPlayer& slot);
void fLobbyRerollColour(yPlayer& slot);
// The map maker button (skirmish): on clears every house.
void fLobbyToggleMapMaker(Lobby& lobby);
// The load-map button: map files cannot be loaded yet, and a line says so.
void fLobbyLoadMap(Lobby& lobby);
// The houses that play: those of the slots, observers and the
// mercenaries aside.
int fLobbyHousesPlaying();
// The start button. It is refused, with a line saying why, for the map
// maker (which cannot be launched yet) and while fewer than two houses
// play: sides of one house are allies and would win at once.
void fLobbyStart(Lobby& lobby);

// The local slot takes over the local house and colour, and the map maker
// follows the slots; once a frame before input.
void fLobbyFollowSlots(Lobby& lobby);
// One frame of the countdown; sets gGameState to 2 as it reaches kLaunchNow.
void fLobbyCountdownStep(Lobby& lobby);

// One frame of input: Ctrl+X is the caller's, everything else is here.
void fLobbyInput(Lobby& lobby, InputState& input);
void fDrawLobby(const Lobby& lobby, Screen& s, int pointerX, int pointerY);

// Runs the lobby's frame loop until the player backs out or a game is to
// launch; Ctrl+X and the system's close request call `quit`.
LobbyExit fRunLobby(Lobby& lobby, void (*quit)());
