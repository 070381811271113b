// Network steps of the main loop; nothing to do until sessions exist.
#include "net/network.h"

TList<yServer> ServerList;
TList<yMessage> MessageList;

bool fInNetworkGame() { return false; }
void fNetPump() {}
void fNetProcess() {}
void fTerminateSession() {}
void fRemoveServerListing() {}
void fReportResult(const std::string&) {}
bool fHostingNetworkGame() { return false; }
void fSendGameMessage(int, const std::string&, int) {}
