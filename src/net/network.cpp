// Network steps of the main loop; nothing to do until sessions exist.
#include "net/network.h"

#include "world/map_generator.h"
#include "world/world_state.h"

TList<yServer> ServerList;
TList<yMessage> MessageList;

bool fInNetworkGame() { return false; }
void fNetPump() {}
void fNetProcess() {}
void fTerminateSession() {}
void fRemoveServerListing() {}
bool fHostingNetworkGame() { return false; }
void fSendGameMessage(int, const std::string&, int) {}

int fNetStart() {
  // Until the lobby screen exists only a skirmish can start, on the map
  // size already chosen.
  if (gNetMode != 4) return 2;
  fMapGen(0);
  gGameState = 2;
  gGameOn = 1;
  return 0;
}
