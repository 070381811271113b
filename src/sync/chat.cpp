// Chat lines and the notices of a peer that left. Names and lines are
// capped, and control bytes shown as spaces; the text is only ever data.
// The host re-sends a client's line under the name and house of the
// sender's own slot, never under what the body claims.
#include <algorithm>
#include <string>

#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "net/network.h"
#include "players/player.h"
#include "sync/message_handlers.h"
#include "world/diagnostics.h"
#include "world/notices.h"
#include "world/world_state.h"

namespace {

constexpr std::size_t kMaxNameLength = 32, kMaxLineLength = 200;
constexpr int kSystemFaction = 3;  // the log's colour for the game's own lines
constexpr int kLastFaction = 6;

std::string shown(std::string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
  return text;
}

yPlayer* playerOfClient(int clientID) {
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->Client == clientID && clientID != 0) return p;
  return nullptr;
}

std::string chatBody(int faction, const std::string& name, int ownSide, const std::string& text) {
  return TNetPack::ZInt(faction) + TNetPack::ZString(name) + TNetPack::ZInt(ownSide) + TNetPack::ZString(text);
}

// A line with no name is the game's own and shows alone. It also goes to
// standard output, where a headless peer's operator (or a test) reads it.
void post(const std::string& name, const std::string& text, int faction, int ownSide) {
  const std::string line = name.empty() ? text : name + ": " + text;
  fPostMessage(line, faction, ownSide);
  fPrint("orkwm: " + line);
}

bool hosting() { return gNetMode == 1 && gNetHost == 1; }

}  // namespace

bool fApplyChat(int sender, BodyReader body) {
  int faction = 0, ownSide = 0;
  std::string name, text;
  // A name or line over the limit is read whole and cut.
  if (!body.read(faction) || !body.readString(name, body.left()) || !body.read(ownSide) ||
      !body.readString(text, body.left()) || !body.empty() || (ownSide != 0 && ownSide != 1))
    return false;
  text = shown(text, kMaxLineLength);
  if (hosting()) {
    const yPlayer* slot = playerOfClient(sender);
    if (!slot || sender == kHostClientID || slot->Human != -1) return false;
    const std::string slotName = shown(slot->Name, kMaxNameLength);
    post(slotName, text, slot->Faction, ownSide);
    fSendGameMessage(kMsgChat, chatBody(slot->Faction, slotName, ownSide, text), 0);
    return true;
  }
  if (gNetMode == 1 || sender != kHostClientID || faction < 0 || faction > kLastFaction) return false;
  post(shown(name, kMaxNameLength), text, faction, ownSide);
  return true;
}

bool fApplyPeerGone(int sender, const std::string& body) {
  yPlayer* slot = playerOfClient(sender);
  std::string who;
  if (hosting()) who = shown(slot ? slot->Name : body, kMaxNameLength);
  else if (const yPlayer* host = playerOfClient(kHostClientID)) who = shown(host->Name, kMaxNameLength) + " (host)";
  else who = "The host";
  const std::string text = who + " has left the game.";
  if (slot) {
    slot->Name.clear();
    slot->Client = 0;
    slot->Human = 0;
  }
  post("", text, kSystemFaction, 0);
  // The other peers read it as a chat line of the game's own.
  if (hosting()) fSendGameMessage(kMsgChat, chatBody(kSystemFaction, "", 0, text), 0);
  return true;
}
