// From the lobby or the command line to the first game frame: the map is
// made and the game flag raised.
#include "app/game_launch.h"

#include "interface/interface_hooks.h"
#include "interface/lobby.h"
#include "world/diagnostics.h"
#include "world/map_generator.h"
#include "world/world_state.h"

namespace {

// The map and the game flag, once the lobby has let go.
void launch(const Lobby& lobby) {
  gMapWidth = gMapHeight = kMapSizes[static_cast<std::size_t>(lobby.mapSize)];
  // Written before the map is made, so that a game that crashes keeps them.
  if (gInterfaceHooks.saveSettings) gInterfaceHooks.saveSettings();
  if (lobby.mapFileChosen == 0) {
    fMapGen(0);
    fLog("Mapgen completed");
  }
  fLog("game on");
  gGameOn = 1;
}

}  // namespace

int fNetStart(void (*quit)()) {
  // Network roles wait for sessions; only a skirmish opens the lobby.
  if (gNetMode != kLobbySkirmish) return 2;
  Lobby lobby = fOpenLobby(gNetMode);
  if (fRunLobby(lobby, quit) == LobbyExit::Back) {
    fLog("Back button");
    gGameState = 0;
    gNetMode = 0;
    return 2;
  }
  launch(lobby);
  return 0;
}

int fStartSkirmishAtOnce() {
  fMapGen(0);
  gGameState = 2;
  gGameOn = 1;
  return 0;
}
