// The game's calls into its one session, the global TNet. Every call is
// safe with no session running: it then does nothing and reports so.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "net/session.h"

extern TruploNet TNet;

// Ends any session and hosts on the port (0 = any); 1 on success.
int fNetHostTCP(int port);
// Ends any session and joins the host. With `wait` 0 returns 1 once the
// connection is under way (fNetJoinUpdate then finishes the join, once a
// frame); otherwise waits until joined (1), or refused, out of time or
// Escape held (0, the session ended).
int fNetJoinTCP(const std::string& address, int hostPort, int localPort, int wait, int seconds);
// 1 joined, 0 still trying, -1 failed or refused: TNet.ReasonNotAllowed
// says why.
int fNetJoinUpdate();
// Once a frame.
void fNetUpdate();
// to > 0: that peer; to 0: everybody but `except` (0 = nobody left out).
// False when nothing could be queued: no session, no such peer, or a body
// too long for one frame (the caller splits its data).
bool fNetSend(int type, std::string_view body, int to, int except);
// Messages sent between these two leave together, at the second.
void fNetOpenBatch();
void fNetCloseBatch();
// Takes the oldest waiting message of the type: returns its sender's ID
// (0 when none waits) and leaves its body in TNet.Data, its sender in TNet.ID.
int fNetGet(int type);
// Every waiting message, oldest first: what the game does not know it drops.
std::vector<TNetMessage> fNetTakeAll();
// The notices, taken like fNetGet: a peer left, joined, timed out.
bool fNetClientLeft();
bool fNetNewClient();
bool fNetDisconnected();
void fNetShutdown();
// Updates the session until every queued byte has gone to the sockets or
// `ms` have passed (a host's last frame before it leaves).
void fNetFlush(int ms);

// About one peer by ID; 0 when there is none.
int fNetPing(int id);
double fNetLatency(int id);
std::int64_t fNetBytesSentTo(int id);
std::int64_t fNetBytesReceivedFrom(int id);
std::int64_t fNetMessagesSentTo(int id);
std::int64_t fNetMessagesReceivedFrom(int id);
// The whole session's traffic.
const TNetTraffic& fNetTraffic();
