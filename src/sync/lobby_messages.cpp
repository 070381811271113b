// The lobby's messages: building the host's and the client's bodies, and
// applying a peer's with every field checked.
#include "sync/lobby_messages.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "net/net_pack.h"
#include "players/player.h"
#include "units/codes.h"
#include "world/game_options.h"
#include "world/world_state.h"

namespace {

using P = TNetPack;

// The longest name a peer may give a slot: as long as the lobby shows.
std::string cappedName(std::string name) {
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  return name;
}

bool isHouseOrWatcher(int faction) { return faction >= kValorne && faction <= kNoHouse; }
bool isColourValue(int v) { return v >= 0 && v <= 255; }

// The slots a lobby lists: not the mercenaries.
yPlayer* listedSlot(int id) {
  if (id < 1 || id >= kMercenaryPlayerID) return nullptr;
  return fPlayerByID(id);
}

yPlayer* slotOfClient(int clientID) {
  if (clientID < 2) return nullptr;  // the host is no client of its own
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->Client == clientID && p->Human == -1) return p;
  return nullptr;
}

// Reads `count` integers; false when the body holds fewer.
template <std::size_t N> bool readInts(std::string& body, std::array<int, N>& out) {
  for (int& v : out) {
    if (TNetPack::VarLenStrLen(body) <= 0) return false;
    v = TNetPack::XInt(body);
  }
  return true;
}

// A packed string whose length fits the bytes left; false (nothing read
// in part) otherwise.
bool readString(std::string& body, std::string& out) {
  std::string rest = body;
  if (TNetPack::VarLenStrLen(rest) <= 0) return false;
  const std::int32_t length = TNetPack::XInt(rest);
  if (length < 0 || static_cast<std::size_t>(length) > rest.size()) return false;
  out = rest.substr(0, static_cast<std::size_t>(length));
  body = rest.substr(static_cast<std::size_t>(length));
  return true;
}

}  // namespace

std::string fLobbyBody(int subCode, const yPlayer* slot) {
  std::string body = P::ZInt(subCode);
  switch (subCode) {
    case kLobbyYourSlot: return slot ? body + P::ZInt(slot->ID) : body;
    case kLobbyColour:
      return slot ? body + P::ZInt(slot->ID) + P::ZInt(slot->Red) + P::ZInt(slot->Green) + P::ZInt(slot->Blue) : body;
    case kLobbySlot:
      return slot ? body + P::ZInt(slot->ID) + P::ZString(slot->Name) + P::ZInt(slot->Faction) + P::ZInt(slot->Difficulty)
                  : body;
    case kLobbyCredits: return body + P::ZInt(gStartCredits);
    case kLobbyUnitCap: return body + P::ZInt(gUnitCap);
    case kLobbyTechLevel: return body + P::ZInt(gTechLevel);
    case kLobbyVictory: return body + P::ZInt(gVictoryMode);
    case kLobbyStartUnits: return body + P::ZInt(gStartUnits);
    case kLobbyDeepDesert: return body + P::ZInt(gDeepDesert);
    case kLobbyMapFile: return body + P::ZInt(0);  // map files are not sent yet
    default: return body;
  }
}

std::string fMapSizeBody(const std::string& label) { return P::ZInt(kLobbyMapSize) + P::ZString(label); }
std::string fClientHouseBody(int faction) { return P::ZInt(kLobbyClientHouse) + P::ZInt(faction); }
std::string fClientColourBody(int red, int green, int blue) {
  return P::ZInt(kLobbyClientColour) + P::ZInt(red) + P::ZInt(green) + P::ZInt(blue);
}

yPlayer* fGiveSlot(int clientID, const std::string& name) {
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->ID >= 2 && p->ID < kMercenaryPlayerID && p->Human == 0 && p->Faction == kNoHouse && p->Client == 0) {
      p->Client = clientID;
      p->Name = cappedName(name);
      p->Human = -1;
      return p;
    }
  return nullptr;
}

void fFreeSlot(int clientID, bool inGame) {
  yPlayer* p = slotOfClient(clientID);
  if (!p) return;
  p->Client = 0;
  p->Human = 0;
  if (inGame) {
    p->Name.clear();  // the side plays on under the computer
    return;
  }
  p->Faction = kNoHouse;
  p->Red = p->Green = p->Blue = 255;
  p->Name = "Comp" + std::to_string(p->ID - 1);
}

yPlayer* fHostApplyLobby(int senderClientID, std::string body) {
  yPlayer* slot = slotOfClient(senderClientID);
  if (!slot || P::VarLenStrLen(body) <= 0) return nullptr;
  const int subCode = P::XInt(body);
  switch (subCode) {
    case kLobbyClientHouseColour: {
      std::array<int, 4> v{};
      if (!readInts(body, v) || !isHouseOrWatcher(v[0]) || !isColourValue(v[1]) || !isColourValue(v[2]) ||
          !isColourValue(v[3]))
        return nullptr;
      slot->Faction = v[0];
      slot->Red = v[1], slot->Green = v[2], slot->Blue = v[3];
      return slot;
    }
    case kLobbyClientColour: {
      std::array<int, 3> v{};
      if (!readInts(body, v) || !isColourValue(v[0]) || !isColourValue(v[1]) || !isColourValue(v[2])) return nullptr;
      slot->Red = v[0], slot->Green = v[1], slot->Blue = v[2];
      return slot;
    }
    case kLobbyClientHouse: {
      std::array<int, 1> v{};
      if (!readInts(body, v) || !isHouseOrWatcher(v[0])) return nullptr;
      slot->Faction = v[0];
      return slot;
    }
    default: return nullptr;
  }
}

bool fClientApplyLobby(std::string body, ClientLobbyNews& news) {
  if (P::VarLenStrLen(body) <= 0) return false;
  news = ClientLobbyNews{};
  news.subCode = P::XInt(body);
  switch (news.subCode) {
    case kLobbyYourSlot: {
      std::array<int, 1> v{};
      yPlayer* slot = readInts(body, v) ? listedSlot(v[0]) : nullptr;
      if (!slot) return false;
      LocalPlayerID = slot->ID;
      slot->Human = 1;
      slot->Name = gLocalName;
      slot->Faction = gLocalFaction;
      return true;
    }
    case kLobbyColour: {
      std::array<int, 4> v{};
      yPlayer* slot = readInts(body, v) ? listedSlot(v[0]) : nullptr;
      if (!slot || !isColourValue(v[1]) || !isColourValue(v[2]) || !isColourValue(v[3])) return false;
      slot->Red = v[1], slot->Green = v[2], slot->Blue = v[3];
      return true;
    }
    case kLobbySlot: {
      std::array<int, 1> id{};
      std::array<int, 2> rest{};
      std::string name;
      if (!readInts(body, id) || !readString(body, name) || !readInts(body, rest)) return false;
      yPlayer* slot = listedSlot(id[0]);
      if (!slot || !isHouseOrWatcher(rest[0]) || rest[1] < 1 || rest[1] > 3) return false;
      slot->Name = cappedName(name);
      slot->Faction = rest[0];
      slot->Difficulty = rest[1];
      const HouseColour c = fHouseColour(rest[0]);
      slot->Red = c.red, slot->Green = c.green, slot->Blue = c.blue;
      return true;
    }
    case kLobbyCredits: case kLobbyUnitCap: case kLobbyTechLevel: case kLobbyVictory: case kLobbyStartUnits:
    case kLobbyDeepDesert: case kLobbyMapFile: {
      std::array<int, 1> v{};
      if (!readInts(body, v)) return false;
      const int x = v[0];
      switch (news.subCode) {
        case kLobbyCredits: if (x < 0 || x > 1000000) return false; gStartCredits = x; break;
        case kLobbyUnitCap: if (x < 1 || x > 1000) return false; gUnitCap = x; break;
        case kLobbyTechLevel: if (x < 1 || x > 9) return false; gTechLevel = x; break;
        case kLobbyVictory: if (x != 0 && x != kSpiceRace) return false; gVictoryMode = x; break;
        case kLobbyStartUnits: if (x != 0 && x != 1) return false; gStartUnits = x; break;
        case kLobbyDeepDesert: if (x != 0 && x != 1) return false; gDeepDesert = x; break;
        default: if (x != 0) return false; break;  // a map file is not sent yet
      }
      return true;
    }
    case kLobbyMapSize: {
      std::string label;
      const int size = readString(body, label) ? fMapSizeFromLabel(label) : 0;
      if (size == 0) return false;
      gMapWidth = gMapHeight = size;
      news.text = label;
      return true;
    }
    case kLobbyRefusal: case kLobbyAdmitted: case kLobbyChat:
      if (!readString(body, news.text)) return false;
      if (news.text.size() > 256) news.text.resize(256);
      return true;
    case kLobbyCountdown: return true;
    default: return false;
  }
}

int fMapSizeFromLabel(const std::string& label) {
  int size = 0;
  const char* end = label.data() + label.size();
  const auto [at, error] = std::from_chars(label.data(), end, size);
  if (error != std::errc{} || at == label.data()) return 0;
  for (int known : {32, 64, 96, 128})
    if (size == known) return size;
  return 0;
}

bool fParseSeed(const std::string& body, unsigned long long& seed) {
  if (body.empty() || body.size() > 20 || !std::all_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const auto [at, error] = std::from_chars(body.data(), body.data() + body.size(), seed);
  return error == std::errc{} && at == body.data() + body.size();
}
