// The command line's network launch.
#include "app/network_launch.h"

#include <chrono>
#include <cstdio>

#include "app/command_line.h"
#include "interface/screen_frames.h"
#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "net/network.h"
#include "net/session_calls.h"
#include "platform/platform.h"
#include "players/player.h"
#include "sync/game_messages.h"
#include "sync/lobby_messages.h"
#include "sync/net_pump.h"
#include "units/codes.h"
#include "world/diagnostics.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// A joining machine's own port, as the host expects it; another is taken
// when a second client on this machine holds it.
constexpr int kClientPort = 10192;
// Used twice: as the connection attempt's time limit and as the wait for the host's answer, which
// gives up 30 000 ms after the connection starts.
constexpr int kJoinSeconds = 30;

void toClient(int clientID, const std::string& body) { fNetSend(kLobbyMessage, body, clientID, 0); }
void toAll(const std::string& body) { fNetSend(kLobbyMessage, body, 0, 0); }

std::string mapSizeLabel() { return std::to_string(gMapWidth) + " x " + std::to_string(gMapHeight); }

// One frame of a waiting loop: paced at the screens' rate even with
// --fast (peers answer in real time), counted against the screens' limit.
bool nextWaitingFrame(FrameTimer& pace, void (*quit)()) {
  // Closing the window calls quit; a negative frame limit never ends the wait, and with a limit of
  // 3000 frame 3001 returns false.
  pace.wait();
  ++gScreenFrame;
  fPollEvents();
  if (gPlatform.input.closeRequested()) quit();
  if (gScreenFrameLimit >= 0 && gScreenFrame > gScreenFrameLimit) {
    std::fprintf(stderr, "orkwm: the network game did not start within %d frames\n", gScreenFrameLimit);
    return false;
  }
  return true;
}

void tellSettings() {
  // Credits, unit cap and tech level, then the map size as a label such as "128 x 128".
  for (int code : {kLobbyCredits, kLobbyUnitCap, kLobbyTechLevel}) toAll(fLobbyBody(code));
  toAll(fMapSizeBody(mapSizeLabel()));
}

void tellSlots() {
  // Slots with kNoHouse are sent too, so every client learns which seats are empty; the
  // mercenaries' slot and above are left out.
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->ID < kMercenaryPlayerID && p->Faction <= kNoHouse) {
      toAll(fLobbyBody(kLobbySlot, p));
      toAll(fLobbyBody(kLobbyColour, p));
    }
}

// A client counts only once it holds a remote slot and has told its house; client IDs outside 1 to
// size-1 are never counted.
int clientSlots(bool toldHouse[], int size) {
  int count = 0;
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->Human == -1 && p->Client > 0 && p->Client < size && toldHouse[p->Client]) ++count;
  return count;
}

}  // namespace

// A port that cannot be opened undoes the host flag and returns 2 before any waiting starts.
int fHostAtOnce(void (*quit)()) {
  const CommandLine& cl = gCommandLine;
  fNetPumpReset();
  gNetMode = 1;
  gNetHost = 1;
  gNetClient = 0;
  if (fNetHostTCP(cl.port) != 1) {
    std::fprintf(stderr, "orkwm: cannot host a game on port %d (is another game using it?)\n", cl.port);
    gNetHost = 0;
    return 2;
  }
  TNet.Name = gLocalName;
  TNet.Max_Allowed_Clients = cl.clients;
  // Clients speak to the host alone: it re-sends what others should read.
  TNet.RelayFilter = [](int) { return false; };
  std::printf("orkwm: hosting on port %d, waiting for %d player(s)\n", TNet.ListenPort(), cl.clients);
  std::fflush(stdout);
  FrameTimer pace(*gPlatform.clock, kScreenFramesPerSecond);
  constexpr int kMaxClientID = 1024;
  // One flag per client ID, set when that client's house arrives and cleared when it leaves.
  bool toldHouse[kMaxClientID] = {};
  // Ends only when enough clients have told their houses; a departure lowers the count and the
  // wait goes on.
  while (clientSlots(toldHouse, kMaxClientID) < cl.clients) {
    if (!nextWaitingFrame(pace, quit)) return 2;
    fNetPump();
    // Each received message is removed once handled; messages going out stay in the list.
    for (ListWalk<yMessage> walk(MessageList); yMessage* m = walk.next();) {
      if (m->Direction != kReceived) continue;
      const int id = m->TNetID;
      if (m->Index == kMsgPeerJoined) {
        // When fGiveSlot finds no seat, the client gets a refusal with the game-full reason
        // instead of a slot.
        if (const yPlayer* slot = fGiveSlot(id, m->TNetData)) {
          fLog("New client given slot " + std::to_string(slot->ID) + " " + slot->Name);
          toClient(id, fLobbyBody(kLobbyAdmitted) + TNetPack::ZString(kGoAhead));
          toClient(id, fLobbyBody(kLobbyYourSlot, slot));
          tellSettings();
        } else {
          toClient(id, fLobbyBody(kLobbyRefusal) + TNetPack::ZString(kGameFullReason));
        }
      } else if (m->Index == kMsgPeerLeft || m->Index == kMsgPeerTimedOut) {
        fFreeSlot(id, false);
        if (id > 0 && id < kMaxClientID) toldHouse[id] = false;
      } else if (m->Index == kMsgLobby) {
        std::string body = m->TNetData;
        // The sub-code is read from a copy, so the read leaves TNetData whole for fHostApplyLobby.
        const int subCode = TNetPack::XInt(body);
        const bool house = subCode == kLobbyClientHouse || subCode == kLobbyClientHouseColour;
        // Only an accepted house message counts the client, and every slot is then sent again so
        // all peers see the new house.
        if (fHostApplyLobby(id, m->TNetData) && house && id > 0 && id < kMaxClientID) {
          toldHouse[id] = true;
          tellSlots();
        }
      }
      m->Remove();
    }
  }
  // The options, every slot and the seed; the map is made from the seed
  // just sent, so every peer makes the same one.
  tellSettings();
  for (int code : {kLobbyVictory, kLobbyStartUnits, kLobbyDeepDesert, kLobbyMapFile}) toAll(fLobbyBody(code));
  tellSlots();
  // Without --seed the steady clock's count serves as the seed.
  const unsigned long long seed =
      cl.seed ? *cl.seed : static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  fNetSend(kSeedMessage, std::to_string(seed), 0, 0);
  fSeedRandom(seed);
  fMapGen(0);
  fLog("Mapgen completed");
  fNetSend(kMsgGameOn, "1", 0, 0);
  TNet.AllowNewClients = 0;
  fNetUpdate();
  fLog("game on");
  gGameState = 2;
  gGameOn = 1;
  return 0;
}

int fJoinAtOnce(void (*quit)()) {
  const CommandLine& cl = gCommandLine;
  fNetPumpReset();
  gNetMode = 2;
  gNetHost = 0;
  gNetClient = 1;
  TNet.Name = gLocalName;
  // Every failure prints its reason, ends the session and returns 2.
  auto fail = [](const std::string& why) {
    std::fprintf(stderr, "orkwm: cannot join: %s\n", why.c_str());
    fTerminateSession();
    return 2;
  };
  if (fNetJoinTCP(cl.joinAddress, cl.port, kClientPort, 0, kJoinSeconds) != 1)
    return fail("no connection to " + cl.joinAddress + " could be started");
  FrameTimer pace(*gPlatform.clock, kScreenFramesPerSecond);
  const std::int64_t giveUpAt = gPlatform.clock->millisecs() + kJoinSeconds * 1000;
  // fNetJoinUpdate gives 1 once joined, a negative value when refused (with the host's reason) and
  // 0 while still waiting, which ends at giveUpAt or the frame limit.
  for (int joined = 0; joined != 1;) {
    if (!nextWaitingFrame(pace, quit)) return fail("the host did not answer");
    joined = fNetJoinUpdate();
    if (joined < 0) return fail(TNet.ReasonNotAllowed);
    if (joined == 0 && gPlatform.clock->millisecs() > giveUpAt) return fail("the host did not answer in time");
  }
  std::printf("orkwm: joined %s as client %d\n", cl.joinAddress.c_str(), TNet.MyID());
  std::fflush(stdout);
  // The options, the slots and the seed, up to the host's go.
  bool mapMade = false, slotGiven = false;
  for (bool go = false; !go;) {
    if (!nextWaitingFrame(pace, quit)) return fail("the host did not start the game");
    fNetPump();
    for (ListWalk<yMessage> walk(MessageList); yMessage* m = walk.next();) {
      // Once the go arrives, the rest of this pass is skipped and left in the list for the game to
      // read.
      if (go || m->Direction != kReceived) continue;  // what follows the go is the game's
      // Anything not from the host is dropped unread.
      if (m->TNetID != kHostClientID) {
        m->Remove();
        continue;
      }
      switch (m->Index) {
        case kMsgLobby: {
          ClientLobbyNews news;
          if (!fClientApplyLobby(m->TNetData, news)) break;
          // A refusal ends the join at once, with the host's text as the reason.
          if (news.subCode == kLobbyRefusal) return fail(news.text);
          if (news.subCode == kLobbyYourSlot) {
            slotGiven = true;
            // House and colour in one message: a host that starts as soon as
            // it knows the house has the colour too.
            fNetSend(kLobbyMessage, fClientHouseColourBody(gLocalFaction, gLocalRed, gLocalGreen, gLocalBlue),
                     kHostClientID, 0);
          }
          break;
        }
        case kSeedMessage: {
          unsigned long long seed = 0;
          // The map is made from the host's seed; then the generator is reseeded from the clock,
          // so only the map shares the host's numbers.
          if (!fParseSeed(m->TNetData, seed)) break;
          fLog("Received TNet 102: " + m->TNetData);
          fSeedRandom(seed);
          fMapGen(0);
          fSeedRandom(static_cast<unsigned long long>(gPlatform.clock->millisecs()));
          mapMade = true;
          break;
        }
        // The host leaving before the go ends the join.
        case kMsgPeerLeft:
        case kMsgPeerTimedOut: return fail("the host left");
        case kMsgGameOn:
          fLog("Client receives GO signal after receiving map");
          go = true;
          break;
        // Other host messages are applied as game messages while waiting.
        default: fApplyGameMessage(m->Index, m->TNetID, m->TNetData); break;
      }
      m->Remove();
    }
  }
  // A go that arrives before both a slot and a map ends the join.
  if (!slotGiven || !mapMade) return fail("the host started without giving a slot and a map");
  // The host plays the first slot: its departure is told by its name.
  if (yPlayer* hostSlot = fPlayerByID(1)) hostSlot->Client = kHostClientID;
  fLog("game on");
  gGameState = 2;
  gGameOn = 1;
  return 0;
}
