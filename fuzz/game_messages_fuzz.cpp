// Fuzzes the game messages a peer may send: each input is one message
// (a role, a number, a sender, a body) applied to a small world, as a
// client receives the host's reports or as the host receives a client's
// requests. The world is made afresh for every input.
//
// The lobby's messages (1) are read as the launch reads them, and every
// body also as the seed message's text.
//
// Input: byte 0 even = this machine is a client, odd = the host; byte 1
// picks the message number; byte 2 the sender (0 the host, 1 the client
// that plays slot 2, else another); the rest is the body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/world_reset.h"
#include "net/game_message_codes.h"
#include "players/build_menus.h"
#include "players/player.h"
#include "sync/game_messages.h"
#include "sync/lobby_messages.h"
#include "units/effects.h"
#include "units/order.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr int kNumbers[] = {kMsgCells,         kMsgUnitStates,      kMsgUnitCreations,  kMsgNewMasses,
                            kMsgBlownMasses,   kMsgShots,           kMsgWormTimer,      kMsgSandstorm,
                            kMsgExplosions,    kMsgPlayerStatistics, kMsgQueueEntries,  kMsgQueueTimers,
                            kMsgSpending,      kMsgConversions,     kMsgMercenaryEntry, kMsgGameOn,
                            kMsgQueueOrder,    kMsgRetreatLevel,    kMsgReturnBuilding, kMsgSupportSwitches,
                            kMsgUnitOrder,     kMsgPlaceSlab,       kMsgPlaceBuilding,  kMsgRepairSwitch,
                            kMsgCancelOrder,   kMsgResearch,        kMsgRepairUnits,    kMsgGroupFormation,
                            kMsgGroupMembers,  kMsgRetreatFlag,     kMsgAutorepair,     kMsgDefaultRetreat,
                            kMsgDefaultOrder,  kMsgHireMercenaries, kMsgAlliance,       kMsgAggression,
                            kMsgAutoOrder,     kMsgChat,            kMsgPeerLeft,       kMsgPeerTimedOut,
                            kMsgLobby,         5};

// Player 1 at the host, player 2 at client 2, a computer, the mercenaries;
// each with a yard, a refinery under construction, a tank and a trooper.
void makeWorld(bool asHost) {
  fClearWorld();
  fCollectGarbage();
  fMakeFlatMap(32);
  for (int x = 1; x <= 12; ++x)
    for (int y = 1; y <= 32; ++y) rTerrain[x][y] = kTerrainRock;
  fSeedRandom(3);
  gTechLevel = 8;
  gUnitCap = 250;
  gNetMode = 1;
  gNetHost = asHost ? 1 : 0;
  yPlayer* players[] = {yPlayer::CreateIt(1, asHost ? 1 : -1, kValorne, 0, 0, 200, "Hosting"),
                        yPlayer::CreateIt(2, asHost ? -1 : 1, kDraskar, 200, 0, 0, "Remote"),
                        yPlayer::CreateIt(3, 0, kQirell, 0, 200, 0, "Computer")};
  yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
  players[0]->Client = 1;
  players[1]->Client = 2;
  LocalPlayerID = asHost ? 1 : 2;
  int row = 2;
  for (yPlayer* p : players) {
    p->Spice = 3000;
    for (auto& column : p->rTileExplored)
      for (auto& cell : column) cell = 1;
    yUnit* yard = yUnit::CreateIt(kConstructionYard, p->ID, p->Faction, 32, 16 * row, 0, 0, 0);
    yard->Buildtimer = 0;
    yard->currentstrength = yard->strength;
    yard->Complete(*p);
    yUnit* refinery = yUnit::CreateIt(kRefinery, p->ID, p->Faction, 96, 16 * row, 0, 0, 0);
    refinery->Buildtimer = 1;
    yUnit::CreateIt(kTank, p->ID, p->Faction, 320, 16 * row, 320, 16 * row, 0);
    yUnit::CreateIt(kTrooper, p->ID, p->Faction, 352, 16 * row, 352, 16 * row, 0);
    fRebuildBuildMenus(*p);
    p->MenuTrade[0] = 1;
    row += 8;
  }
  CurrentPlayer = players[0];
  gNetMode = asHost ? 1 : 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fFillCatalogue(), true);
  (void)ready;
  if (size < 3) return 0;
  const bool asHost = (data[0] & 1) != 0;
  const int index = kNumbers[data[1] % (sizeof kNumbers / sizeof kNumbers[0])];
  const int sender = data[2] == 0 ? kHostClientID : data[2] == 1 ? 2 : data[2];
  makeWorld(asHost);
  const std::string body(reinterpret_cast<const char*>(data + 3), size - 3);
  fApplyGameMessage(index, sender, body);
  // The lobby's messages and the seed are read by the launch, not by the
  // game's table: each side reads them as it would.
  if (index == kMsgLobby) {
    ClientLobbyNews news;
    if (asHost) fHostApplyLobby(sender, body);
    else fClientApplyLobby(body, news);
  }
  unsigned long long seed = 0;
  fParseSeed(body, seed);
  // What the message set going runs on: the client's passes draw and count.
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
    CurrentPlayer = p;
    if (asHost) {
      p->Buildings();
      p->Queues();
    } else {
      p->RemoteBuildings();
      p->RemoteUnits();
      p->RemoteFlyers();
      p->RemoteQueues();
    }
  }
  fClearEffects();
  OrderList.clear();
  return 0;
}
