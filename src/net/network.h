// Network play as the main loop sees it: the listed servers, the game
// messages in flight and the session steps. Sessions land with network play.
#pragma once
#include <string>

#include "world/object_list.h"

struct yServer : Counted {
  ListLink linkAll;
  std::string IP, Name;
  int Conditions = 0, Players = 0;
};

// A game message in flight on this machine: received from a peer, to be
// processed this frame, or queued by the game to be sent by the pump.
enum MessageDirection : int { kReceived = 1, kToSend = 2 };
struct yMessage : Counted {
  ListLink linkAll;
  int ID = 0;  // a random number, for the trace
  int Direction = kReceived;
  int Index = 0;   // the game message's number
  int Target = 0;  // to be sent: 0 everybody, 1 the host
  int TNetID = 0;  // received: the sender's client ID
  std::string TNetData;
  static yMessage* CreateIt(int direction, int index, int target, int senderID, std::string body);
  void Remove();
};

extern TList<yServer> ServerList;
extern TList<yMessage> MessageList;

// This machine's role in a network game: the host simulates, a client
// mirrors it. Both 0 in single play.
extern int gNetClient;

// True while this machine hosts or has joined a network game.
bool fInNetworkGame();
// Ends the session, if any.
void fTerminateSession();
// De-registers this machine's game from the server list, if registered.
void fRemoveServerListing();
// Sends a finished game's result (a path and query under the server list's
// address) to the server list; the reply is read and discarded.
void fReportResult(const std::string& pathAndQuery);

// True on the host of a network game.
bool fHostingNetworkGame();
// Queues a game message for the peers (target 0 = everyone, 1 the host);
// nothing outside a network game.
void fSendGameMessage(int code, const std::string& body, int target);
