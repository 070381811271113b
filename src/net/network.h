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

struct yMessage : Counted {
  ListLink linkAll;
};

extern TList<yServer> ServerList;
extern TList<yMessage> MessageList;

// True while this machine hosts or has joined a network game.
bool fInNetworkGame();
// Polls the session into message records and sends the queued ones.
void fNetPump();
// Processes every message record; on the host sends the batched updates.
void fNetProcess();
// Ends the session, if any.
void fTerminateSession();
// De-registers this machine's game from the server list, if registered.
void fRemoveServerListing();
// Sends a finished game's result (a path and query under the server list's
// address) to the server list; the reply is read and discarded.
void fReportResult(const std::string& pathAndQuery);

// True on the host of a network game.
bool fHostingNetworkGame();
// Queues a game message for the peers (target 0 = everyone).
void fSendGameMessage(int code, const std::string& body, int target);
