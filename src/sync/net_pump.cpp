// The network pump and processing pass.
#include "sync/net_pump.h"

#include <array>
#include <chrono>
#include <cstdint>

#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "net/network.h"
#include "net/session_calls.h"
#include "sync/body_reader.h"
#include "sync/game_messages.h"
#include "sync/lobby_messages.h"
#include "world/diagnostics.h"
#include "world/world_state.h"

namespace {

// Set by applyReceived when a client applies its host's leave or time-out notice; fHostGone
// reports it and fNetPumpReset clears it.
bool gHostHasGone = false;

// The costs fPrintNetworkSummary reports.
constexpr int kKinds = 256;
// Indexed by game message number and filled by sendQueued for numbers 0..255 only; a queued
// message counts once with its body's size, whatever its target.
std::array<std::int64_t, kKinds> gBytesByKind{}, gMessagesByKind{};
// Steady-clock ticks summed over every TimeSpent scope; fPrintNetworkSummary divides it by 1e6 to
// print milliseconds.
std::int64_t gNetworkNanoseconds = 0;

// Scope timer: the destructor adds the time since construction to gNetworkNanoseconds, so the
// whole of fNetPump and fNetProcess is counted whichever way they return.
class TimeSpent {
 public:
  TimeSpent() : mStart(std::chrono::steady_clock::now()) {}
  ~TimeSpent() { gNetworkNanoseconds += (std::chrono::steady_clock::now() - mStart).count(); }

 private:
  std::chrono::steady_clock::time_point mStart;
};

// The session's types the game takes; everything else is dropped as it
// arrives, so a peer cannot fill the session with messages nobody reads.
bool knownType(int type) {
  // The ranges follow the order of the message codes, so a new code placed outside them is dropped
  // by takeFromSession before anything sees it.
  return type == kMsgLobby || (type >= kMsgCells && type <= kMsgMercenaryEntry) ||
         (type >= kMsgQueueOrder && type <= kMsgAutoOrder) || type == kMsgChat || type == kMsgGameOn ||
         type == kMsgHostCycle || type == kSeedMessage;
}

// Wraps a session message as a kReceived entry of MessageList under its sender's ID; the body
// moves in rather than being built again.
void received(int index, int from, std::string body) { yMessage::CreateIt(kReceived, index, 0, from, std::move(body)); }

// Drains every message the session holds this frame and turns each kept one into a received entry,
// in arrival order.
void takeFromSession() {
  for (TNetMessage& m : fNetTakeAll()) {
    switch (m.MType) {
      // With gNetMode 1 every departure becomes 198 or 199; otherwise only a departure whose
      // sender is kHostClientID does.
      case TruploNet::PUBLIC_MSG_ClientLeft:
      case TruploNet::PUBLIC_MSG_Disconnect:
        // A client hears of its host's departure; another client's is the
        // host's to tell, as a chat line.
        if (gNetMode == 1 || m.From == kHostClientID)
          received(m.MType == TruploNet::PUBLIC_MSG_ClientLeft ? kMsgPeerLeft : kMsgPeerTimedOut, m.From,
                   std::move(m.Data));
        break;
      // Kept whatever the mode; applyReceived leaves it in the list for the launch while no game
      // is on and drops it once one is.
      case TruploNet::PUBLIC_MSG_NewClient: received(kMsgPeerJoined, m.From, std::move(m.Data)); break;
      default:
        // Anything else of an unknown type is discarded here and never reaches the list.
        if (knownType(m.MType)) received(m.MType, m.From, std::move(m.Data));
        break;
    }
  }
}

// The frame's messages leave together: one TCP segment per peer where they
// fit rather than one per message, each with its own headers.
void sendQueued() {
  // Sends between fNetOpenBatch and fNetCloseBatch go out as one batch per peer.
  fNetOpenBatch();
  for (ListWalk<yMessage> walk(MessageList); yMessage* m = walk.next();)
    if (m->Direction == kToSend) {
      // Numbers outside 0..255 are still sent, only left out of the counts.
      if (m->Index >= 0 && m->Index < kKinds) {
        gBytesByKind[static_cast<std::size_t>(m->Index)] += static_cast<std::int64_t>(m->TNetData.size());
        ++gMessagesByKind[static_cast<std::size_t>(m->Index)];
      }
      // A failed send is only logged; the entry is removed just the same, so nothing is retried.
      if (!fNetSend(m->Index, m->TNetData, m->Target, 0))
        fLog("Game message " + std::to_string(m->Index) + " could not be sent (" + std::to_string(m->TNetData.size()) +
             " bytes)");
      m->Remove();
    }
  fNetCloseBatch();
}

// Messages the launch reads itself; in a running game they are stale.
bool launchMessage(int index) {
  return index == kMsgLobby || index == kSeedMessage || index == kMsgGameOn || index == kMsgPeerJoined;
}

void applyReceived() {
  for (ListWalk<yMessage> walk(MessageList); yMessage* m = walk.next();) {
    if (m->Direction != kReceived) continue;
    // Before the game starts these entries stay in the list untouched; once it runs, neither
    // branch below applies them and they are simply removed.
    if (gGameOn == 0 && launchMessage(m->Index)) continue;  // the launch's loop takes them
    if (m->Index == kMsgHostCycle) {
      BodyReader body(m->TNetData);
      int cycle = 0;
      // Taken only on a client from the host, with a body of exactly one nonnegative int; anything
      // else is ignored and removed.
      if (gNetMode != 1 && m->TNetID == kHostClientID && body.read(cycle) && body.empty() && cycle >= 0) gCycle = cycle;
    } else if (!launchMessage(m->Index)) {
      fApplyGameMessage(m->Index, m->TNetID, m->TNetData);
      // The flag is set after the notice has been applied, so its chat line or other effect still
      // happens.
      if (gNetMode != 1 && m->TNetID == kHostClientID && (m->Index == kMsgPeerLeft || m->Index == kMsgPeerTimedOut))
        gHostHasGone = true;
    }
    // Every received entry that reaches here leaves the list, applied or not.
    m->Remove();
  }
}

// The host's frame, as messages: changes, statistics, spending, the cycle.
void queueHostChanges() {
  // Changes first, then player figures, then the cycle mark last, so a client reaches the host's
  // cycle only after that frame's changes.
  for (OutgoingMessage& m : fTakeChangeMessages()) fSendGameMessage(m.index, m.body, 0);
  for (OutgoingMessage& m : fTakePlayerMessages()) fSendGameMessage(m.index, m.body, 0);
  fSendGameMessage(kMsgHostCycle, TNetPack::ZInt(gCycle), 0);
}

}  // namespace

void fNetPump() {
  TimeSpent spent;
  // Update first so the session's newest messages are taken this pass; queued messages are sent
  // after.
  fNetUpdate();
  takeFromSession();
  sendQueued();
}

void fNetProcess() {
  TimeSpent spent;
  applyReceived();
  // What is queued here leaves at the next fNetPump's sendQueued.
  if (gNetHost == 1 && gGameOn == 1) queueHostChanges();
}

// Not timed, unlike the two steps: queue, send, then let fNetFlush wait up to ms.
void fNetFinish(int ms) {
  if (gNetHost == 1 && gGameOn == 1) queueHostChanges();
  sendQueued();
  fNetFlush(ms);
}

bool fHostGone() { return gHostHasGone; }

void fNetPumpReset() {
  gHostHasGone = false;
  gBytesByKind.fill(0);
  gMessagesByKind.fill(0);
  gNetworkNanoseconds = 0;
  // Drops anything still queued or received from an earlier game.
  MessageList.clear();
}

QueuedKind fQueuedKind(int kind) {
  // A number outside 0..255 gives zero messages and zero bytes.
  if (kind < 0 || kind >= kKinds) return {};
  const auto k = static_cast<std::size_t>(kind);
  return {gMessagesByKind[k], gBytesByKind[k]};
}

void fPrintNetworkSummary(std::FILE* out, int cycles) {
  // Game time at 30 cycles a second: 900 cycles are 30 s, so 300000 bytes sent give 300000 × 8 /
  // 1000 / 30 = 80 kbit/s.
  const double seconds = cycles / 30.0;
  std::fprintf(out, "network: %.3f ms a cycle in the pump and the processing pass\n",
               cycles > 0 ? gNetworkNanoseconds / 1e6 / cycles : 0.0);
  for (const TNetClient* c : TNet.Clients()) {
    // This machine's own entry is skipped.
    if (c->Net_ID == TNet.MyID()) continue;
    std::fprintf(out, "network: peer %d sent %lld bytes (%.1f kbit/s of game time), received %lld\n", c->Net_ID,
                 static_cast<long long>(c->BytesSentTo), seconds > 0 ? c->BytesSentTo * 8 / 1000.0 / seconds : 0.0,
                 static_cast<long long>(c->BytesReceivedFrom));
  }
  // Only numbers that had at least one message queued are printed.
  for (int kind = 0; kind < kKinds; ++kind)
    if (gMessagesByKind[static_cast<std::size_t>(kind)] > 0)
      std::fprintf(out, "network: message %d: %lld queued, %lld bytes of body\n", kind,
                   static_cast<long long>(gMessagesByKind[static_cast<std::size_t>(kind)]),
                   static_cast<long long>(gBytesByKind[static_cast<std::size_t>(kind)]));
}
