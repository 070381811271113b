// The game's side of network play below the game: its role, the messages
// in flight and the queue the game fills.
#include "net/network.h"

#include <random>

#include "net/session_calls.h"
#include "world/diagnostics.h"
#include "world/world_state.h"

TList<yServer> ServerList;
TList<yMessage> MessageList;
int gNetClient = 0;

yMessage* yMessage::CreateIt(int direction, int index, int target, int senderID, std::string body) {
  Ref<yMessage> m = fNew<yMessage>();
  // Its own generator: the trace's numbers must not move the world's.
  static std::minstd_rand traceNumbers(1);
  m->ID = std::uniform_int_distribution<int>(1000000, 9999999)(traceNumbers);
  m->Direction = direction;
  m->Index = index;
  m->Target = target;
  m->TNetID = senderID;
  m->TNetData = std::move(body);
  MessageList.addLast(m.get(), m->linkAll);
  if (direction == kReceived)
    fLog("Incoming Message " + std::to_string(index) + " with length " + std::to_string(m->TNetData.size()));
  return m.get();
}

void yMessage::Remove() { linkAll.unlink(); }

bool fInNetworkGame() { return gNetHost == 1 || gNetClient == 1; }
bool fHostingNetworkGame() { return gNetHost == 1; }

void fSendGameMessage(int code, const std::string& body, int target) {
  if (fInNetworkGame()) yMessage::CreateIt(kToSend, code, target, 0, body);
}

void fTerminateSession() {
  fNetShutdown();
  gNetHost = gNetClient = 0;
  MessageList.clear();
}

void fRemoveServerListing() {}
void fReportResult(const std::string&) {}
