// The hostile client's repertoire.
#include "hostile_frames.h"

#include "hostile_bytes.h"
#include "net/game_message_codes.h"
#include "net/session.h"
#include "sync/lobby_messages.h"
#include "sync/net_pump.h"
#include "units/codes.h"
#include "units/shot_record.h"

namespace {

using namespace hostile;

// A unit or building of a side, or an ID nobody has.
int unitOf(const SeenGame& g, int owner, bool building) {
  // Codes below kFirstUnitCode count as buildings; the first matching entry met is taken, and
  // 99999 stands for none.
  for (const auto& [id, u] : g.units)
    if (u.owner == owner && (u.code < kFirstUnitCode) == building) return id;
  return 99999;
}

// The first owner that is neither of the two clients' slots, or 1 when there is none.
int someOtherSide(const SeenGame& g) {
  for (const auto& [id, u] : g.units)
    if (u.owner != g.mySlot && u.owner != g.otherSlot) return u.owner;
  return 1;
}

// The commands a client sends (30..50 but 42): a record that would pass
// were it side `p`'s own (naming its unit or building where the command
// names one), and `badCount` records for the sender's own side `s` with
// one value out of range or another side's unit or building in each.
struct Command {
  int index;
  // Builds the values of a record for side p, given that side's unit and building.
  Values (*plausible)(int p, int unit, int building);
  // Gives the i-th bad record; i runs from 0 to badCount - 1.
  Values (*outOfRange)(int s, int unit, int building, int othersUnit, int othersBuilding, int i);
  // Must not exceed the number of records in outOfRange's own table, which is indexed by i without
  // a check.
  int badCount;
};

const Command kCommands[] = {
    {kMsgQueueOrder, [](int p, int, int) { return Values{p, kTank, 32, 32}; },
     [](int s, int, int, int, int, int i) {
       // Besides the out-of-range values, the last record puts INT_MIN and INT_MAX in every field
       // after the side.
       const Values bad[] = {{s, kTank, 0, 0}, {s, kTank, 65, 10}, {s, kTank, -1, -1}, {s, INT_MAX, 10, 10},
                             {s, -1, 10, 10}, {s, 9999, 10, 10}, {s, INT_MIN, INT_MAX, INT_MIN}};
       return bad[i];
     },
     7},
    {kMsgRetreatLevel, [](int p, int u, int) { return Values{p, u, 2}; },
     [](int s, int u, int, int ou, int, int i) {
       // The last two name the other side's unit and an ID no unit has.
       const Values bad[] = {{s, u, 4}, {s, u, -1}, {s, 0, 1}, {s, ou, 1}, {s, INT_MAX, 1}};
       return bad[i];
     },
     5},
    {kMsgReturnBuilding, [](int p, int, int b) { return Values{p, b}; },
     [](int s, int u, int, int, int ob, int i) {
       // Another side's building, the sender's own unit in a building's place, and two IDs.
       const Values bad[] = {{s, ob}, {s, u}, {s, -1}, {s, 0}};
       return bad[i];
     },
     4},
    {kMsgSupportSwitches, [](int p, int, int) { return Values{p, 0, 0, 0, 0, 0, 0, 0}; },
     [](int s, int, int, int, int, int i) {
       const Values bad[] = {{s, 2, 0, 0, 0, 0, 0, 0}, {s, 0, 0, 0, 0, 0, 0, -1}, {s, INT_MAX, 1, 1, 1, 1, 1, INT_MIN}};
       return bad[i];
     },
     3},
    {kMsgUnitOrder, [](int p, int u, int) { return Values{u, p, kOrderMove, 512, 512, 0}; },
     [](int s, int u, int b, int ou, int, int i) {
       // Here the unit comes before the side; the later records name the other side's unit and the
       // sender's own building where its unit belongs.
       const Values bad[] = {{u, s, 13, 512, 512, 0},       {u, s, -1, 512, 512, 0},    {u, s, kOrderMove, -16, 512, 0},
                             {u, s, kOrderMove, 100000, 100000, 0}, {u, s, kOrderMove, 512, 512, 2},
                             {ou, s, kOrderMove, 512, 512, 0}, {b, s, kOrderMove, 512, 512, 0},
                             {INT_MIN, s, INT_MAX, INT_MIN, INT_MAX, INT_MIN}};
       return bad[i];
     },
     8},
    {kMsgPlaceSlab, [](int p, int, int) { return Values{p, 30, 30}; },
     [](int s, int, int, int, int, int i) {
       const Values bad[] = {{s, 0, 0}, {s, 65, 65}, {s, -5, 10}, {s, INT_MAX, INT_MAX}};
       return bad[i];
     },
     4},
    {kMsgPlaceBuilding, [](int p, int, int) { return Values{p, kWindtrap, 0, 480, 480}; },
     [](int s, int, int, int, int, int i) {
       // Codes that are not buildings one may place, then positions off the map.
       const Values bad[] = {{s, 9999, 0, 480, 480},        {s, -1, 0, 480, 480},     {s, kConcreteSlab, 0, 480, 480},
                             {s, kTank, 0, 480, 480},       {s, kWindtrap, 0, -16, 480}, {s, kWindtrap, 0, 100000, 100000},
                             {s, kWindtrap, 99, INT_MAX, INT_MAX}};
       return bad[i];
     },
     7},
    {kMsgRepairSwitch, [](int p, int, int b) { return Values{p, b, 1}; },
     [](int s, int u, int b, int, int ob, int i) {
       const Values bad[] = {{s, b, 2}, {s, ob, 1}, {s, u, 1}, {s, b, -1}};
       return bad[i];
     },
     4},
    {kMsgCancelOrder, [](int p, int, int) { return Values{p, 512, 512}; },
     [](int s, int, int, int, int, int) { return Values{s, INT_MIN, INT_MAX}; }, 1},
    {kMsgResearch, [](int p, int, int) { return Values{p, kFirstUpgradeCode}; },
     [](int s, int, int, int, int, int i) {
       const Values bad[] = {{s, kFirstUpgradeCode - 1}, {s, kFirstStarportCode}, {s, -1}, {s, INT_MAX}};
       return bad[i];
     },
     4},
    {kMsgRepairUnits, [](int p, int, int) { return Values{p, 1}; },
     [](int s, int, int, int, int, int i) { return Values{s, i == 0 ? 2 : -1}; }, 2},
    {kMsgGroupFormation, [](int p, int, int) { return Values{p, 1, 1}; },
     [](int s, int, int, int, int, int i) {
       const Values bad[] = {{s, 10, 1}, {s, -1, 1}, {s, 1, 2}, {s, INT_MAX, 0}};
       return bad[i];
     },
     4},
    {kMsgRetreatFlag, [](int p, int, int) { return Values{p, 480, 480}; },
     [](int s, int, int, int, int, int i) {
       const Values bad[] = {{s, -16, 480}, {s, 100000, 100000}, {s, 0, 0}, {s, INT_MIN, INT_MIN}};
       return bad[i];
     },
     4},
    {kMsgAutorepair, [](int p, int, int) { return Values{p, 1}; },
     [](int s, int, int, int, int, int i) { return Values{s, i == 0 ? 2 : -1}; }, 2},
    {kMsgDefaultRetreat, [](int p, int, int) { return Values{p, 2}; },
     [](int s, int, int, int, int, int i) { return Values{s, i == 0 ? 4 : -1}; }, 2},
    {kMsgDefaultOrder, [](int p, int, int) { return Values{p, kOrderAttack}; },
     [](int s, int, int, int, int, int i) {
       const Values bad[] = {{s, kOrderStop}, {s, 13}, {s, -1}};
       return bad[i];
     },
     3},
    {kMsgHireMercenaries, [](int p, int, int) { return Values{p, kLightMercGroup, 512, 512, 0, 0}; },
     [](int s, int, int, int, int, int i) {
       const Values bad[] = {{s, 9999, 512, 512, 0, 0}, {s, kLightMercGroup, -1, 512, 0, 0},
                             {s, kLightMercGroup, 100000, 100000, 0, 0}, {s, -1, 512, 512, INT_MAX, INT_MIN}};
       return bad[i];
     },
     4},
    {kMsgAlliance, [](int p, int, int) { return Values{p, kFirstAllianceCode}; },
     [](int s, int, int, int, int, int i) {
       const Values bad[] = {{s, kFirstAllianceCode - 1}, {s, kLastAllianceCode + 1}, {s, -1}};
       return bad[i];
     },
     3},
    {kMsgAggression, [](int p, int, int) { return Values{p, 1}; },
     [](int s, int, int, int, int, int i) { return Values{s, i == 0 ? 2 : -1}; }, 2},
    {kMsgAutoOrder, [](int p, int, int) { return Values{p, kOrderMove}; },
     [](int s, int, int, int, int, int i) { return Values{s, i == 0 ? kOrderStop : 99}; }, 2},
};

// Group members (42): the player, the group, the members' IDs as one string.
std::string groupBody(int p, int g, const Values& ids) { return Z({p, g}) + P::ZString(Z(ids)); }

void clientCommands(const SeenGame& g, std::vector<std::string>& out) {
  // me is the client's ID on the link and the default sender; own is its side in the game.
  const int me = g.me, own = g.mySlot;
  const int ownUnit = unitOf(g, own, false), ownBuilding = unitOf(g, own, true);
  const int third = someOtherSide(g);
  // A negative `from` stands for the client itself; frames go to the host unless told otherwise.
  auto add = [&](int index, const std::string& body, int from = -1, int to = kHostClientID) {
    out.push_back(frameOf(to, index, from < 0 ? me : from, body));
  };
  for (const Command& c : kCommands) {
    // Other sides' requests: the other client's, the host's, a computer
    // side's, the mercenaries', sides that do not exist.
    for (int p : {g.otherSlot, 1, third, kMercenaryPlayerID, 0, -1, 8, INT_MAX}) {
      // The record a side would send for itself, sent once alone and once three times in one body.
      const std::string record = Z(c.plausible(p, unitOf(g, p, false), unitOf(g, p, true)));
      add(c.index, record);
      add(c.index, repeated(record, 3));
    }
    // The other client's request, under its own ID, under the host's, to
    // the other client and to everybody: the sender is who sent it.
    const std::string others = Z(c.plausible(g.otherSlot, unitOf(g, g.otherSlot, false), unitOf(g, g.otherSlot, true)));
    // The same record under the other client's ID and under the host's, then to the other client
    // and to everybody, 0.
    add(c.index, others, g.otherClient);
    add(c.index, others, kHostClientID);
    add(c.index, others, g.otherClient, g.otherClient);
    add(c.index, others, me, 0);
    add(c.index, others, g.otherClient, 0);
    // Its own side with others' things and values out of range; a good
    // record of its own followed by another side's refuses the whole body.
    const int othersUnit = unitOf(g, g.otherSlot, false), othersBuilding = unitOf(g, g.otherSlot, true);
    for (int i = 0; i < c.badCount; ++i) {
      // Each bad record goes alone, followed by the other side's record, and repeated until the
      // body is full.
      const std::string bad = Z(c.outOfRange(own, ownUnit, ownBuilding, othersUnit, othersBuilding, i));
      add(c.index, bad);
      add(c.index, bad + others);
      add(c.index, repeated(bad));
    }
    // Many good records of its own, then another side's: nothing acts.
    const std::string good = Z(c.plausible(own, ownUnit, ownBuilding));
    // Room for the other side's record is kept, so the good records plus that one still fit in one
    // frame.
    add(c.index, repeated(good, INT_MAX, others.size()) + others);
    // Cut short, empty, and more records than any body holds.
    add(c.index, cut(others));
    add(c.index, cut(Z(c.plausible(own, ownUnit, ownBuilding))));
    add(c.index, Z({own}));
    add(c.index, "");
    add(c.index, repeated(others));
    // 10001 copies are asked for, but repeated stops at what one frame holds.
    add(c.index, repeated(Z(c.outOfRange(own, ownUnit, ownBuilding, othersUnit, othersBuilding, 0)), 10001));
  }
  // Group members.
  Values othersUnits, ownUnits;
  // Every unit not of the sender's side counts as another's.
  for (const auto& [id, u] : g.units) (u.owner == own ? ownUnits : othersUnits).push_back(id);
  // Bodies with groups out of range, 20000 IDs nobody has, a bare int with a few characters or -5
  // where the ID string belongs, the ID string cut short, a stray byte after it, the string left
  // out, and nothing at all.
  for (const std::string& body :
       {groupBody(g.otherSlot, 1, othersUnits), groupBody(own, 1, othersUnits), groupBody(own, 10, ownUnits),
        groupBody(own, -1, ownUnits), groupBody(own, 1, Values(20000, 99999)),
        Z({own, 1}) + P::ZInt(60000) + "short", Z({own, 1}) + P::ZInt(-5), Z({own, 1}) + P::ZString(cut(Z(ownUnits))),
        groupBody(own, 1, ownUnits) + "x", Z({own, 1}), std::string()})
    add(kMsgGroupMembers, body);
  // The other side's group, sent under the other client's ID.
  add(kMsgGroupMembers, groupBody(g.otherSlot, 2, othersUnits), g.otherClient);
}

// The host's own messages, each with a body that would change the world
// were it believed; and each again as if from the host itself.
void hostMessages(const SeenGame& g, std::vector<std::string>& out) {
  std::string kills, explosions, conversions;
  for (const auto& [id, u] : g.units) {
    // For every unit: a state record naming it and its owner, an explosion, and a conversion to
    // the sender's own side.
    kills += Z({id, u.owner}) + P::ZString(Z({3, -88888}));
    explosions += Z({id, u.owner});
    conversions += Z({g.mySlot, id});
  }
  // A cannon shot for the sender's side with a damage of 1000.
  ShotRecord shot;
  shot.playerID = g.mySlot;
  shot.kind = kShotCannon;
  shot.speed = 8;
  shot.x = shot.y = 512;
  shot.damage = 1000;
  shot.life = 100;
  // The side followed by 500 amounts of 1000.
  std::string spending = P::ZInt(g.mySlot);
  for (int i = 0; i < 500; ++i) spending += P::ZInt(1000);
  const std::pair<int, std::string> bodies[] = {
      {kMsgCells, Z({10, 10, 2, 5, 1000, 1, 1})},
      {kMsgUnitStates, kills},
      {kMsgUnitCreations, Z({60000, kTank, g.mySlot, 1, 512, 512, 512, 512})},
      {kMsgNewMasses, Z({512, 512, 1, 10})},
      {kMsgBlownMasses, Z({512, 512})},
      {kMsgShots, fPackShot(shot)},
      {kMsgWormTimer, "5"},
      {kMsgSandstorm, ""},
      {kMsgExplosions, explosions},
      {kMsgPlayerStatistics, P::ZInt(g.mySlot) + P::ZString(P::ZInt(1) + P::ZFloat(1e6f))},
      {kMsgQueueEntries, Z({g.mySlot, kTank, 32, 32})},
      {kMsgQueueTimers, Z({g.mySlot, 512, 512, 0})},
      {kMsgSpending, spending},
      {kMsgConversions, conversions},
      {kMsgMercenaryEntry, Z({100, 100})},
      {kMsgGameOn, ""},
      {kMsgGameOn, "1"},
      {kMsgHostCycle, P::ZInt(999999)},
      {kSeedMessage, "12345"},
      {5, Z({1, 2, 3})},  // numbers the table leaves out
      {12, Z({1, 2, 3})},
      {13, ""},
  };
  // Each body goes four times: from the client and from the host's ID, to everybody and to the
  // host.
  for (const auto& [index, body] : bodies)
    for (int from : {g.me, kHostClientID}) {
      out.push_back(frameOf(0, index, from, body));
      out.push_back(frameOf(kHostClientID, index, from, body));
    }
}

// Session commands a client may not give, and ones it may with bodies
// that do not read.
void sessionCommands(const SeenGame& g, std::vector<std::string>& out) {
  const int me = g.me, other = g.otherClient;
  using T = TruploNet;
  auto add = [&](int to, int type, int from, const std::string& body) { out.push_back(frameOf(to, type, from, body)); };
  // A second join request from no client, and a join whose body does not read.
  add(kHostClientID, T::MSG_NewClient, -1, fPackJoinRequest({"again", ""}));
  add(kHostClientID, T::MSG_NewClient, me, "garbage");
  // A new client announced to everybody as if by the host.
  add(0, T::MSG_NewClient, kHostClientID, fPackClientEntry({9, 1, 1, "ghost", ""}));
  // Kicks, disconnects and host changes given by a client, or given in the host's name.
  add(other, T::MSG_ClientKicked, kHostClientID, "");
  add(0, T::MSG_ClientKicked, me, "");
  add(0, T::MSG_Disconnect, kHostClientID, P::ZInt(other));
  add(other, T::MSG_Disconnect, me, P::ZInt(other));
  add(0, T::MSG_NewHost, me, "");
  add(other, T::MSG_NewHost, kHostClientID, P::ZInt(me));
  // Ping replies and routes with empty bodies, an unknown client, the sender itself, or the other
  // client.
  add(kHostClientID, T::MSG_PING_RETURN, me, P::ZInt(12345));
  add(kHostClientID, T::MSG_PING_RETURN, me, "");
  add(kHostClientID, T::MSG_PING_ROUTE, me, "");
  add(kHostClientID, T::MSG_PING_ROUTE, me, Z({999, 2}));
  add(kHostClientID, T::MSG_PING_ROUTE, me, Z({me, 2}));
  add(kHostClientID, T::MSG_PING_ROUTE_RETURN, me, Z({other, 2}));
  add(kHostClientID, T::MSG_PING_ROUTE_RETURN, me, "");
  // A name and an info string of 50000 characters, and a name set under the other client's ID.
  add(kHostClientID, T::MSG_ClientName, me, std::string(50000, 'n'));
  add(kHostClientID, T::MSG_ClientInfo, me, std::string(50000, 'i'));
  add(kHostClientID, T::MSG_ClientName, other, "forged name");
  // Negative, public, unused and very large types, each sent to everybody, to the host and to the
  // other client with the same body.
  for (int type : Values{-53, -45, -41, -40, -39, -5, T::PUBLIC_MSG_Disconnect, T::PUBLIC_MSG_NewClient,
                   T::PUBLIC_MSG_NewHost, T::PUBLIC_MSG_ClientLeft, 0, 21, 62, 65, 101, 103, kMsgPeerJoined,
                   kMsgPeerLeft, kMsgPeerTimedOut, 200, 255, 256, 65535, INT_MAX, INT_MIN})
    for (int to : {0, kHostClientID, other}) add(to, type, me, Z({other, 1, 2}));
  // Addressed to nobody there, to the sender itself, and from nobody.
  add(999, kMsgChat, me, fChatBody(0, "x", "to nobody"));
  // An empty order addressed to the sender itself.
  add(me, kMsgUnitOrder, me, "");
  add(-5, kMsgChat, me, fChatBody(0, "x", "to minus five"));
  add(kHostClientID, kMsgQueueOrder, 0, "");
  add(kHostClientID, kMsgQueueOrder, INT_MIN, "");
  // Headers that do not read: the frame is skipped, the link kept.
  for (const std::string& header : {std::string("\x01\x01\x01", 3), std::string("\x80\x81\x01", 3),
                                    std::string("\x80\x81", 2) + std::string(200, '\x01'),
                                    std::string(5, '\x7f') + std::string("\x80\x80", 2)}) {
    // The two-byte, big-endian length written ahead of each header is the header's size plus two.
    const int stored = static_cast<int>(header.size()) + 2;
    out.push_back(std::string{static_cast<char>(stored >> 8), static_cast<char>(stored & 255)} + header);
  }
  // The largest frame there is, of garbage.
  std::string big = frameOf(kHostClientID, kMsgUnitOrder, me, "");
  // The empty-body frame less its two-byte length gives the header's overhead; the filler takes
  // the rest up to kMaxFrameLength.
  const std::string filler(kMaxFrameLength - (big.size() - 2), '\xff');
  // frameOf throws if this no longer fits in one frame.
  out.push_back(frameOf(kHostClientID, kMsgUnitOrder, me, filler));
}

void chat(const SeenGame& g, std::vector<std::string>& out) {
  auto add = [&](int to, int from, const std::string& body) { out.push_back(frameOf(to, kMsgChat, from, body)); };
  // Lines under a forged name, as if from the host, and as if from the other client.
  add(0, g.me, fChatBody(0, "Impostor", "a line under a forged name"));
  add(kHostClientID, kHostClientID, fChatBody(2, "Impostor", "a line as if from the host"));
  add(g.otherClient, g.otherClient, fChatBody(1, "Impostor", "a line as if from the other client"));
  // A name and a text of 30000 characters each.
  add(0, g.me, P::ZInt(0) + P::ZString(std::string(30000, 'N')) + P::ZInt(0) + P::ZString(std::string(30000, 'T')));
  // sizeof less one keeps the embedded NUL and drops only the terminator.
  static constexpr char kControls[] = "bells\a\r\nand \x1b[31mescapes\0.";
  add(0, g.me, fChatBody(0, "Impostor", std::string(kControls, sizeof kControls - 1)));
  // The third field, which fChatBody always writes as 0, set to 2.
  add(0, g.me, P::ZInt(0) + P::ZString("Impostor") + P::ZInt(2) + P::ZString("an own-side flag of 2"));
  // A faction of 99.
  add(0, g.me, P::ZInt(99) + P::ZString("Impostor") + P::ZInt(0) + P::ZString("house 99"));
  // Cut short, one byte too many, an int where the name belongs, and an empty body.
  add(0, g.me, cut(fChatBody(0, "Impostor", "cut short")));
  add(0, g.me, fChatBody(0, "Impostor", "trailing") + "x");
  add(0, g.me, P::ZInt(0) + P::ZInt(-3));
  add(0, g.me, "");
}

// The hostile lobby frames, then three well-formed lobby bodies sent under the other client's ID.
void lobbyInGame(const SeenGame& g, std::vector<std::string>& out) {
  for (const std::string& body : fHostileLobbyFrames(g)) out.push_back(body);
  for (const std::string& body : {fClientHouseBody(0), fClientColourBody(1, 2, 3), fLobbyBody(kLobbyYourSlot)})
    out.push_back(frameOf(kHostClientID, kLobbyMessage, g.otherClient, body));
}

}  // namespace

using namespace hostile;

std::string fChatBody(int faction, const std::string& name, const std::string& text) {
  // Faction, name, a 0, and the text.
  return P::ZInt(faction) + P::ZString(name) + P::ZInt(0) + P::ZString(text);
}

std::vector<std::string> fHostileLobbyFrames(const SeenGame& g) {
  std::vector<std::string> out;
  // Houses and colours out of range or short of values, messages a client has no business sending,
  // an unknown type, INT_MIN, an empty body and a single byte.
  const std::string bodies[] = {
      Z({kLobbyClientHouse, 7}), Z({kLobbyClientHouse, -1}), Z({kLobbyClientHouse, kMercenaries}),
      Z({kLobbyClientHouse}), cut(Z({kLobbyClientHouse, 1})),
      Z({kLobbyClientColour, 256, 0, 0}), Z({kLobbyClientColour, 0, -1, 0}), Z({kLobbyClientColour, 1, 2}),
      Z({kLobbyClientHouseColour, 1, 300, 0, 0}), Z({kLobbyClientHouseColour, 9, 0, 0, 0}),
      Z({kLobbyClientHouseColour, 1}),
      Z({kLobbyYourSlot, 1}), Z({kLobbySlot, 1}) + P::ZString("x") + Z({0, 1}), Z({kLobbyCredits, 1000000}),
      Z({kLobbyRefusal}) + P::ZString("go away"), Z({kLobbyAdmitted}) + P::ZString(kGoAhead),
      Z({12345, 1}), Z({INT_MIN}), "", std::string(1, '\x01')};
  // Each is sent to the host under the client's own ID.
  for (const std::string& body : bodies) out.push_back(frameOf(kHostClientID, kLobbyMessage, g.me, body));
  // The other client's house and colour, as if it had sent them: were
  // they believed, its side would change; as the sender's own, they are
  // what the sender tells anyway.
  out.push_back(frameOf(kHostClientID, kLobbyMessage, g.otherClient, Z({kLobbyClientHouse, 1})));
  // The colour goes to everybody rather than to the host.
  out.push_back(frameOf(0, kLobbyMessage, g.otherClient, Z({kLobbyClientColour, 10, 20, 30})));
  return out;
}

// Appends, in order, the commands, the host's messages, the session commands, the chat lines and
// the lobby frames.
std::vector<std::string> fHostileClientFrames(const SeenGame& game) {
  std::vector<std::string> out;
  clientCommands(game, out);
  hostMessages(game, out);
  sessionCommands(game, out);
  chat(game, out);
  lobbyInGame(game, out);
  return out;
}

