// The game messages as the world sees them: a received message is checked
// and applied (fApplyGameMessage); the host's change buffers and player
// figures become message bodies to send (fTakeChangeMessages and the
// statistics and spending builders). Nothing here touches the session:
// the network pump hands messages in and sends what comes out.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct yPlayer;

// What became of a received message.
enum class MessageOutcome {
  Applied,
  Refused,  // from the wrong peer, malformed, or a request its player may not make: nothing changed
  Ignored,  // a number this layer does not handle (the lobby's), or none at all
};

// Applies one received message: `index` its number, `senderClientID` the
// session's ID of the peer that sent it (kHostClientID for the host),
// `body` its packed body. A client takes the host's messages only from
// the host; a host takes client commands only for the sender's own slot.
// Refused messages are counted and written to the trace.
MessageOutcome fApplyGameMessage(int index, int senderClientID, const std::string& body);
// Messages refused since the program started.
extern int gRefusedGameMessages;

// Longest body one message carries: a frame holds 65533 bytes, of which
// the header's three packed integers take up to five each.
inline constexpr std::size_t kMaxBodyBytes = 65533 - 3 * 5;

struct OutgoingMessage {
  int index = 0;
  std::string body;
};
// On the host: the change buffers as messages to everybody, in the order
// the clients must apply them (cells, masses made, queue entries, queue
// timers, creations, unit changes, masses blown, shots, explosions); a
// buffer longer than one body is cut at record boundaries. The buffers are
// emptied.
std::vector<OutgoingMessage> fTakeChangeMessages();
// A remote human's statistics that changed since last sent (credits, power
// made, needed and drained, units lost and destroyed) as message 14; empty
// body when nothing changed. Updates the player's Last copies.
std::string fPlayerStatisticsBody(yPlayer& p);
// The player's spending per entry, message 17.
std::string fSpendingBody(const yPlayer& p);
// On the host, for every human at another machine: its statistics when
// they changed, and its spending on every 180th cycle (at 75).
std::vector<OutgoingMessage> fTakePlayerMessages();
