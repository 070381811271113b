// The lobby's messages: building the host's and the client's bodies, and
// applying a peer's with every field checked.
#include "sync/lobby_messages.h"

#include <algorithm>
#include <charconv>

#include "net/net_pack.h"
#include "sync/body_reader.h"
#include "players/player.h"
#include "units/codes.h"
#include "world/game_options.h"
#include "world/world_state.h"

namespace {

using P = TNetPack;

// The longest text a lobby message carries (a name, a reason, a label).
constexpr std::size_t kMaxLobbyText = 256;

// The longest name a peer may give a slot: as long as the lobby shows.
std::string cappedName(std::string name) {
  // The cut counts bytes, so a multi-byte character at the limit can be split.
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  return name;
}

// The range is inclusive and ends at kNoHouse, so choosing no house (watching) passes.
bool isHouseOrWatcher(int faction) { return faction >= kValorne && faction <= kNoHouse; }
bool isColourValue(int v) { return v >= 0 && v <= 255; }
bool isColour(int red, int green, int blue) { return isColourValue(red) && isColourValue(green) && isColourValue(blue); }

// The slots a lobby lists: not the mercenaries.
yPlayer* listedSlot(int id) {
  // IDs below 1 and from kMercenaryPlayerID up are never listed.
  if (id < 1 || id >= kMercenaryPlayerID) return nullptr;
  return fPlayerByID(id);
}

yPlayer* slotOfClient(int clientID) {
  if (clientID < 2) return nullptr;  // the host is no client of its own
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->Client == clientID && p->Human == -1) return p;
  return nullptr;
}

// Sets `option` to `value` when it lies within low..high.
bool setWithin(int& option, int value, int low, int high) {
  // Out of range leaves option unchanged and returns false.
  if (value < low || value > high) return false;
  option = value;
  return true;
}

}  // namespace

// Each body starts with the sub-code. For the slot-based sub-codes a null slot yields the sub-code
// alone, and the option sub-codes read the current globals.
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

// The label travels as text, and the client turns it into a size with fMapSizeFromLabel.
std::string fMapSizeBody(const std::string& label) { return P::ZInt(kLobbyMapSize) + P::ZString(label); }
std::string fClientHouseBody(int faction) { return P::ZInt(kLobbyClientHouse) + P::ZInt(faction); }
std::string fClientHouseColourBody(int faction, int red, int green, int blue) {
  return P::ZInt(kLobbyClientHouseColour) + P::ZInt(faction) + P::ZInt(red) + P::ZInt(green) + P::ZInt(blue);
}
std::string fClientColourBody(int red, int green, int blue) {
  return P::ZInt(kLobbyClientColour) + P::ZInt(red) + P::ZInt(green) + P::ZInt(blue);
}

yPlayer* fGiveSlot(int clientID, const std::string& name) {
  // The first slot in list order with an ID of 2 or more, below the mercenaries, not a person's,
  // with no house and no client. Slot 1 is never handed out.
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->ID >= 2 && p->ID < kMercenaryPlayerID && p->Human == 0 && p->Faction == kNoHouse && p->Client == 0) {
      p->Client = clientID;
      p->Name = cappedName(name);
      p->Human = -1;
      return p;
    }
  return nullptr;
}

// During a game the slot keeps its house and colour. In the lobby it reverts to no house, white
// (255, 255, 255) and a name from its ID; for example, ID 3 becomes "Comp2".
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

yPlayer* fHostApplyLobby(int senderClientID, const std::string& packed) {
  // Only the sender's own slot can change, and an unknown sender gets null before anything is
  // read.
  yPlayer* slot = slotOfClient(senderClientID);
  BodyReader body(packed);
  int subCode = 0, house = 0, red = 0, green = 0, blue = 0;
  if (!slot || !body.read(subCode)) return nullptr;
  switch (subCode) {
    case kLobbyClientHouseColour:
      // All four fields are read and checked before any is assigned, so a refusal leaves the slot
      // unchanged.
      if (!body.read({&house, &red, &green, &blue}) || !isHouseOrWatcher(house) || !isColour(red, green, blue))
        return nullptr;
      slot->Faction = house;
      slot->Red = red, slot->Green = green, slot->Blue = blue;
      return slot;
    case kLobbyClientColour:
      if (!body.read({&red, &green, &blue}) || !isColour(red, green, blue)) return nullptr;
      slot->Red = red, slot->Green = green, slot->Blue = blue;
      return slot;
    case kLobbyClientHouse:
      if (!body.read(house) || !isHouseOrWatcher(house)) return nullptr;
      slot->Faction = house;
      return slot;
    default: return nullptr;
  }
}

bool fClientApplyLobby(const std::string& packed, ClientLobbyNews& news) {
  BodyReader body(packed);
  // News is reset first so text from an earlier message never carries over.
  news = ClientLobbyNews{};
  if (!body.read(news.subCode)) return false;
  int id = 0, red = 0, green = 0, blue = 0, house = 0, difficulty = 0, x = 0;
  switch (news.subCode) {
    case kLobbyYourSlot: {
      // Human 1 marks this machine's own slot, which takes the local name and house rather than
      // values sent by the host.
      yPlayer* slot = body.read(id) ? listedSlot(id) : nullptr;
      if (!slot) return false;
      LocalPlayerID = slot->ID;
      slot->Human = 1;
      slot->Name = gLocalName;
      slot->Faction = gLocalFaction;
      return true;
    }
    case kLobbyColour: {
      yPlayer* slot = body.read({&id, &red, &green, &blue}) ? listedSlot(id) : nullptr;
      if (!slot || !isColour(red, green, blue)) return false;
      slot->Red = red, slot->Green = green, slot->Blue = blue;
      return true;
    }
    case kLobbySlot: {
      std::string name;
      // The name may be read up to kMaxLobbyText bytes and is then cut to kMaxNameLength.
      if (!body.read(id) || !body.readString(name, kMaxLobbyText) || !body.read({&house, &difficulty})) return false;
      yPlayer* slot = listedSlot(id);
      if (!slot || !isHouseOrWatcher(house) || difficulty < 1 || difficulty > 3) return false;
      slot->Name = cappedName(name);
      slot->Faction = house;
      slot->Difficulty = difficulty;
      // The colour is reset to the house's, so a kLobbyColour that arrives after this overrides
      // it.
      const HouseColour c = fHouseColour(house);
      slot->Red = c.red, slot->Green = c.green, slot->Blue = c.blue;
      return true;
    }
    // Each option accepts only its range and stays unchanged when the value is out of range or
    // missing.
    case kLobbyCredits: return body.read(x) && setWithin(gStartCredits, x, 0, 1000000);
    case kLobbyUnitCap: return body.read(x) && setWithin(gUnitCap, x, 1, 1000);
    case kLobbyTechLevel: return body.read(x) && setWithin(gTechLevel, x, 1, 9);
    // Accepted only when x is 0 or kSpiceRace and also lies in 0..1.
    case kLobbyVictory: return body.read(x) && (x == 0 || x == kSpiceRace) && setWithin(gVictoryMode, x, 0, 1);
    case kLobbyStartUnits: return body.read(x) && setWithin(gStartUnits, x, 0, 1);
    case kLobbyDeepDesert: return body.read(x) && setWithin(gDeepDesert, x, 0, 1);
    case kLobbyMapFile: return body.read(x) && x == 0;  // map files are not sent yet
    case kLobbyMapSize: {
      std::string label;
      // A size of 0 means the label was unreadable or named no known size, and the map is left
      // unchanged.
      const int size = body.readString(label, kMaxLobbyText) ? fMapSizeFromLabel(label) : 0;
      if (size == 0) return false;
      gMapWidth = gMapHeight = size;
      news.text = label;
      return true;
    }
    // These carry only text, which the caller finds in news.text.
    case kLobbyRefusal: case kLobbyAdmitted: case kLobbyChat: return body.readString(news.text, kMaxLobbyText);
    // The countdown has no fields; the caller acts on news.subCode alone.
    case kLobbyCountdown: return true;
    default: return false;
  }
}

int fMapSizeFromLabel(const std::string& label) {
  int size = 0;
  const char* end = label.data() + label.size();
  // Only a leading number is needed and trailing text is allowed. For example, "64x64" gives 64,
  // while "x64" gives 0.
  const auto [at, error] = std::from_chars(label.data(), end, size);
  if (error != std::errc{} || at == label.data()) return 0;
  for (int known : {32, 64, 96, 128})
    if (size == known) return size;
  return 0;
}

bool fParseSeed(const std::string& body, unsigned long long& seed) {
  // The digit check rejects signs and spaces, but a 20-digit value above 2^64-1, such as twenty
  // nines, still makes from_chars report out of range, so the parse returns false.
  if (body.empty() || body.size() > 20 || !std::all_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const auto [at, error] = std::from_chars(body.data(), body.data() + body.size(), seed);
  return error == std::errc{} && at == body.data() + body.size();
}
