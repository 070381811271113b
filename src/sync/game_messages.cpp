// Received game messages by number: who may send each, and its handler.
#include "sync/game_messages.h"

#include "net/game_message_codes.h"
#include "players/player.h"
#include "sync/message_handlers.h"
#include "world/diagnostics.h"
#include "world/world_state.h"

// Counts every message fApplyGameMessage refuses; nothing in this file resets it.
int gRefusedGameMessages = 0;

namespace {

// The host's report numbers: only these reach applyFromHost, and only a client accepts them, and
// only when the sender is kHostClientID.
bool fromHostMessage(int index) {
  switch (index) {
    case kMsgCells: case kMsgUnitStates: case kMsgUnitCreations: case kMsgNewMasses: case kMsgBlownMasses:
    case kMsgShots: case kMsgWormTimer: case kMsgSandstorm: case kMsgExplosions: case kMsgPlayerStatistics:
    case kMsgQueueEntries: case kMsgQueueTimers: case kMsgSpending: case kMsgConversions: case kMsgMercenaryEntry:
    case kMsgGameOn:
      return true;
    default: return false;
  }
}

// Client commands are the inclusive range kMsgQueueOrder..kMsgAutoOrder, so a new command number
// must fall inside it to be routed to applyCommand on the host.
bool clientCommand(int index) { return index >= kMsgQueueOrder && index <= kMsgAutoOrder; }

// Each handler returns false on a malformed body. The sandstorm and game-on messages carry no
// fields, so a non-empty body is refused before their handler runs, and the worm timer gets the
// raw text rather than a reader.
bool applyFromHost(int index, const std::string& body) {
  const BodyReader r(body);
  switch (index) {
    case kMsgCells: return fApplyCells(r);
    case kMsgUnitStates: return fApplyUnitStates(r);
    case kMsgUnitCreations: return fApplyUnitCreations(r);
    case kMsgNewMasses: return fApplyNewMasses(r);
    case kMsgBlownMasses: return fApplyBlownMasses(r);
    case kMsgShots: return fApplyShots(r);
    case kMsgWormTimer: return fApplyWormTimer(body);
    case kMsgSandstorm: return body.empty() && fApplySandstorm();
    case kMsgExplosions: return fApplyExplosions(r);
    case kMsgPlayerStatistics: return fApplyPlayerStatistics(r);
    case kMsgQueueEntries: return fApplyQueueEntries(r);
    case kMsgQueueTimers: return fApplyQueueTimers(r);
    case kMsgSpending: return fApplySpending(r);
    case kMsgConversions: return fApplyConversions(r);
    case kMsgMercenaryEntry: return fApplyMercenaryEntries(r);
    case kMsgGameOn: return body.empty() && fApplyGameOn();
    default: return false;
  }
}

// A client command acts with its player as the current one, as a click
// would; the pass that was running gets its own back.
bool applyCommand(int index, int sender, const std::string& body) {
  yPlayer* before = CurrentPlayer;
  const bool applied = fApplyClientCommand(index, sender, BodyReader(body));
  CurrentPlayer = before;
  return applied;
}

}  // namespace

MessageOutcome fApplyGameMessage(int index, int senderClientID, const std::string& body) {
  // A mode-1 peer that is not the host counts as neither role. For example, gNetMode 1 with
  // gNetHost 0 gives hosting false and client false, so every message it handles is refused.
  const bool hosting = gNetMode == 1 && gNetHost == 1, client = gNetMode != 1;
  bool applied = false;
  // When the role or sender check fails, the handler is never called and applied stays false, so
  // the message counts as refused rather than ignored.
  if (fromHostMessage(index)) applied = client && senderClientID == kHostClientID && applyFromHost(index, body);
  else if (clientCommand(index)) applied = hosting && applyCommand(index, senderClientID, body);
  else if (index == kMsgChat) applied = (hosting || client) && fApplyChat(senderClientID, BodyReader(body));
  else if (index == kMsgPeerLeft || index == kMsgPeerTimedOut) applied = (hosting || client) && fApplyPeerGone(senderClientID, body);
  else return MessageOutcome::Ignored;
  if (applied) return MessageOutcome::Applied;
  ++gRefusedGameMessages;
  // The trace records the number, the sender and the body's length, not its contents.
  fLog("Refused game message", index, senderClientID, static_cast<int>(body.size()));
  return MessageOutcome::Refused;
}
