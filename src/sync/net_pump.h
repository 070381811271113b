// The network game's two steps in the main loop: the pump moves messages
// between the session and the message list; the processing pass applies
// the received ones and, on the host, turns the frame's changes into
// messages for every client.
#pragma once
#include <cstdint>
#include <cstdio>

// The host's cycle count, sent after each frame's changes (our own message:
// a peer that does not know it drops it). A client applying it has the
// host's world as of that cycle: its game clock follows the host's.
inline constexpr int kMsgHostCycle = 20;
// Made by the pump when the session admits a peer (the launch's concern).
inline constexpr int kMsgPeerJoined = 197;

// (1) the session's update, (2) every waiting session message of a known
// type becomes a received message (a departure becomes 198 or 199, an
// admission kMsgPeerJoined; other types are dropped), (3) the queued
// messages are sent.
void fNetPump();
// Applies the received messages in order (the launch's own stay for the
// launch) and, on the host of a running game, queues the frame's changes,
// the remote humans' statistics and spending, and the cycle mark.
void fNetProcess();
// The host's last words at the end of a game: the frame's changes are
// queued and sent, and the session waits (up to `ms`) until its peers have
// them all; the session is ended by the program's exit.
void fNetFinish(int ms);
// True once the host of this client's game has gone: the game is over here.
bool fHostGone();
// A new network game: nothing received yet, the host not gone.
void fNetPumpReset();

// What a network game has cost this machine: bytes queued by message
// kind, bytes to and from each peer, and time spent in the two steps.
void fPrintNetworkSummary(std::FILE* out, int cycles);
// The game messages of one kind queued for sending since the last reset:
// how many, and their bodies' bytes (each copy a peer gets is the same body).
struct QueuedKind {
  std::int64_t messages = 0, bodyBytes = 0;
};
QueuedKind fQueuedKind(int kind);
