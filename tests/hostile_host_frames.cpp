// The hostile host's repertoire.
#include <limits>
#include <random>

#include "hostile_bytes.h"
#include "hostile_frames.h"
#include "net/game_message_codes.h"
#include "net/session.h"
#include "sync/lobby_messages.h"
#include "sync/net_pump.h"
#include "units/codes.h"
#include "units/shot_record.h"
#include "units/unit.h"
#include "world/grid.h"

namespace {

using namespace hostile;

// Wraps a body in a frame addressed to 0 under the given type and sender. The sender defaults to
// the host's ID, so only the items that forge a sender pass another one.
std::string toClient(int type, const std::string& body, int from = kHostClientID) {
  return frameOf(0, type, from, body);
}

// Values at the edges of what fields hold.
const Values kEdges = {INT_MIN, -10000001, -88888, -721, -720, -1, 0, 1, 2, 3, 7, 8, 720, 721, 4096, 10000000,
                       10000001, INT_MAX};

// Emits cell records of seven values, then new masses of four values and blown masses of two, each
// under its own type. Single-record bodies come first, then cut bodies, then bodies just under and
// just over the ten-thousand-record count.
void cellsAndMasses(std::vector<std::string>& out) {
  // A good record of sand, then each value out of range in turn.
  const Values sand = {10, 10, kTerrainSand, 0, 0, 0, 0};
  // Row i holds four wrong values for field i of the sand record. The good records below show the
  // largest values fields 3 to 6 hold (255, 32767, 2, 1), and the matching rows start one past
  // them (256, 32768, 3, 2).
  const int wrong[7][4] = {{0, 65, -1, INT_MAX},   {0, 65, -1, INT_MIN}, {0, 5, 7, 99}, {-1, 256, INT_MAX, INT_MIN},
                              {-1, 32768, INT_MAX, INT_MIN}, {-1, 3, INT_MAX, INT_MIN}, {-1, 2, INT_MAX, INT_MIN}};
  // Starts with the good sand record and two records at the top of every range, one of them on the
  // far corner cell (64, 64).
  std::vector<Values> cells = {sand, {64, 64, kTerrainTreacherous, 255, 32767, 2, 1}, {1, 1, kTerrainRock, 0, 32767, 1, 1}};
  for (std::size_t field = 0; field < 7; ++field)
    for (const int v : wrong[field]) {
      // Each wrong record is the sand record with one field replaced. Field 3 set to 256 gives
      // {10, 10, kTerrainSand, 256, 0, 0, 0}, so only that field can be blamed for a refusal.
      Values cell = sand;
      cell[field] = v;
      cells.push_back(cell);
    }
  for (const Values& cell : cells)
    out.push_back(toClient(kMsgCells, Z(cell)));
  // A sand record that stops short, so the reader runs out of bytes mid-record.
  out.push_back(toClient(kMsgCells, cut(Z(sand))));
  // 10001 copies is one record past the ten thousand a body may hold; the 9999 bodies elsewhere
  // sit just under it.
  out.push_back(toClient(kMsgCells, repeated(Z(sand), 10001)));
  // Good records of most of the map in one body, as much as it holds.
  std::string manyCells;
  // Walks all 4096 cells of the 64-cell map, keeping a body within 65000 bytes. The size check is
  // made for each record, so a shorter record after one that did not fit may still go in.
  for (int x = 1; x <= 64; ++x)
    for (int y = 1; y <= 64; ++y) {
      // Every value stays in range. Terrain is dunes where x·y is a multiple of 3, e.g. (3, 5)
      // gives 15 and so dunes. Field 4 peaks at (64 + 64)·100 = 12800, and y % 3 stays within 0 to
      // 2.
      const std::string cell = Z({x, y, (x * y) % 3 == 0 ? kTerrainDunes : kTerrainSand, x, (x + y) * 100, y % 3, 0});
      if (manyCells.size() + cell.size() <= 65000) manyCells += cell;
    }
  out.push_back(toClient(kMsgCells, manyCells));
  // Mass records are mostly at (512, 512), varying one value, with a few at other places.
  for (const Values& mass : {Values{0, 0, 1, 10}, Values{512, 512, 0, 10}, Values{512, 512, 3, 10},
                             Values{512, 512, 1, -1}, Values{512, 512, 1, INT_MAX}, Values{INT_MIN, INT_MAX, 1, 1},
                             Values{512, 512, 1, 10}, Values{1040, 1040, 2, 0}})
    out.push_back(toClient(kMsgNewMasses, Z(mass)));
  // 9999 good mass records in one body, just under the record limit, so the client must take the
  // whole body.
  out.push_back(toClient(kMsgNewMasses, repeated(Z({512, 512, 1, 10}), 9999)));
  // Blown masses at a place in range, at a negative place and at the int extremes.
  for (const Values& at : {Values{512, 512}, Values{-1, -1}, Values{INT_MIN, INT_MAX}})
    out.push_back(toClient(kMsgBlownMasses, Z(at)));
  // A million records of two bytes each: every body holds more than any
  // body may, so each is refused whole after its first ten thousand.
  const std::string tiny = Z({0, 0});
  // 31 bodies of that size, all to be refused.
  for (int i = 0; i < 31; ++i) out.push_back(toClient(kMsgBlownMasses, repeated(tiny)));
  out.push_back(toClient(kMsgBlownMasses, repeated(tiny, 9999)));
}

// These four codes carry more than one value (see field), so unitChanges sends them apart from the
// one-value codes.
bool movesUnit(int code) { return code == 1 || code == 2 || code == 13 || code == 21; }

// Builds one field change: its code, then its values. Code 13 gets three values. For v = -721 that
// is {13, -1, -721, 721}, since C++ % keeps the sign of v. Negating INT_MIN would overflow, so
// INT_MAX takes its place.
Values field(int code, int v) {
  if (code == 13) return {code, v % 8, v, v == INT_MIN ? INT_MAX : -v};
  if (movesUnit(code)) return {code, v, v};
  return {code, v};
}

// Sends unit-state changes for every unit in g.units: each field at each edge, then wrong owners,
// cut and negative string lengths, unknown units, repeated completions, and removal followed by
// change. The units must already have been created on the client, as fStartingCreations does.
void unitChanges(const GivenGame& g, std::vector<std::string>& out) {
  // A record is the unit's ID and owner, then its field changes packed as one string.
  auto record = [](int id, int owner, const std::string& fields) { return Z({id, owner}) + P::ZString(fields); };
  // Every field of every unit at each edge in turn, one field a message
  // so that those in range are applied, and a frame apart so that the
  // client draws the units with each; the units stay where they are
  // drawn until their places go to the edges too.
  for (int v : kEdges) {
    // All one-value codes 0 to 22 for every unit. Code 3 is skipped when v equals kRemoveQuietly,
    // since that pair removes a unit (see below) and the units must stay for the later items.
    for (const auto& [id, u] : g.units)
      for (int code = 0; code <= 22; ++code)
        if (!movesUnit(code) && !(code == 3 && v == kRemoveQuietly))
          out.push_back(toClient(kMsgUnitStates, record(id, u.owner, Z(field(code, v)))));
    // A frame's pause after each edge value, so the client draws every unit with it before the
    // next.
    out.push_back(kLetAFramePass);
  }
  // The place-changing codes go last, once the other fields have been sent at every edge.
  for (int v : kEdges)
    for (const auto& [id, u] : g.units)
      for (int code : {1, 2, 13, 21}) out.push_back(toClient(kMsgUnitStates, record(id, u.owner, Z(field(code, v)))));
  for (const auto& [id, u] : g.units) {
    out.push_back(toClient(kMsgUnitStates, record(id, u.owner + 1, Z({4, 1}))));  // the wrong owner
    out.push_back(toClient(kMsgUnitStates, record(id, u.owner, Z({4}))));           // a code without its value
    out.push_back(toClient(kMsgUnitStates, Z({id, u.owner}) + P::ZInt(50) + Z({4, 1})));  // a string cut short
    // A string length of -3 with nothing after it.
    out.push_back(toClient(kMsgUnitStates, Z({id, u.owner}) + P::ZInt(-3)));
  }
  // Units nobody has, players nobody is; buildings that complete twice.
  for (const Values& head : {Values{424242, 1}, Values{1001, 0}, Values{1001, 99}, Values{-1, -1}, Values{INT_MIN, INT_MAX}})
    out.push_back(toClient(kMsgUnitStates, Z(head) + P::ZString(Z({3, 5, 4, 1}))));
  // Only buildings (codes below kFirstUnitCode) get code 12. The timer goes 1, 0 twice, so each
  // completes twice, then is set to 5 and completed again.
  for (const auto& [id, u] : g.units)
    if (u.code < kFirstUnitCode)
      for (int timer : {1, 0, 1, 0, 5, 0})
        out.push_back(toClient(kMsgUnitStates, record(id, u.owner, Z({12, timer}))));
  // Back into the view, keeping the last of those values, to be drawn.
  int place = 0;
  // Spreads the units over eight places 16 apart from 480. The tenth unit (place 9) gets 480 +
  // 16·1 = 496.
  for (const auto& [id, u] : g.units) {
    const int at = 480 + 16 * (place++ % 8);
    // Codes 1 and 2 set both values to the place and code 21 sets (place, 512), undoing the edge
    // places given above.
    out.push_back(toClient(kMsgUnitStates, record(id, u.owner, Z({1, at, at, 2, at, at, 21, at, 512}))));
  }
  out.push_back(kLetAFramePass);
  // A unit removed, then changed in the same record and the next.
  const auto& [firstID, first] = *g.units.begin();
  // Two records in one body: the first removes the unit and then changes it, the second changes
  // the removed unit again.
  out.push_back(toClient(kMsgUnitStates, record(firstID, first.owner, Z({3, kRemoveQuietly, 4, 1, 6, 3})) +
                                             record(firstID, first.owner, Z({4, 2}))));
  // An unknown unit, repeated just over and just under the record limit.
  out.push_back(toClient(kMsgUnitStates, repeated(record(424242, 1, Z({4, 1})), 10001)));
  out.push_back(toClient(kMsgUnitStates, repeated(record(424242, 1, Z({4, 1})), 9999)));
}

// Creation records in the layout fStartingCreations uses: ID, code, owner, faction, then the place
// twice. Each variant breaks one part: owners 8 and -1, codes -1, 45, kClassCodeLimit and INT_MAX,
// factions -1 and 99, places at or past the edges, and IDs 0, -5 and 1001, which is already taken.
void creations(std::vector<std::string>& out) {
  for (const Values& c : {Values{5001, kTank, 0, 0, 512, 512, 512, 512}, Values{5002, kTank, 8, 0, 512, 512, 512, 512},
                          Values{5003, kTank, -1, 0, 512, 512, 512, 512}, Values{5004, -1, 1, 0, 512, 512, 512, 512},
                          Values{5005, 45, 1, 0, 512, 512, 512, 512}, Values{5006, kClassCodeLimit, 1, 0, 512, 512, 512, 512},
                          Values{5007, INT_MAX, 1, 0, 512, 512, 512, 512}, Values{5008, kTank, 1, -1, 512, 512, 512, 512},
                          Values{5009, kTank, 1, 99, 512, 512, 512, 512}, Values{5010, kTank, 1, 0, 0, 0, 512, 512},
                          Values{5011, kTank, 1, 0, 512, 512, -1, INT_MAX}, Values{5012, kTank, 1, 0, 1100, 1100, 512, 512},
                          Values{0, kTank, 1, 0, 512, 512, 512, 512}, Values{-5, kTank, 1, 0, 512, 512, 512, 512},
                          Values{1001, kTank, 1, 0, 512, 512, 512, 512}, Values{5013, kConcreteSlab, 1, 0, 512, 512, 512, 512},
                          Values{5014, kConstructionYard, 2, 2, 16, 16, 16, 16},
                          Values{5015, kPalace, 2, 2, 1024, 1024, 1024, 1024},
                          Values{5016, kCarryall, 1, 0, 1024, 16, 0, 1040}})
    out.push_back(toClient(kMsgUnitCreations, Z(c)));
  // A creation cut short, then one over and one under the record limit.
  out.push_back(toClient(kMsgUnitCreations, cut(Z({5020, kTank, 1, 0, 512, 512, 512, 512}))));
  out.push_back(toClient(kMsgUnitCreations, repeated(Z({5021, kTank, 1, 0, 512, 512, 512, 512}), 10001)));
  out.push_back(toClient(kMsgUnitCreations, repeated(Z({5022, kTank, 99, 0, 512, 512, 512, 512}), 9999)));
}

// Sends shot records, each the valid base with one or more values changed, then explosions for
// nobody, for a unit twice, and in floods.
void shotsAndBlasts(const GivenGame& g, std::vector<std::string>& out) {
  ShotRecord base;
  base.playerID = 1;
  base.kind = kShotCannon;
  base.speed = 4;
  base.x = base.y = 512;
  base.dx = base.dy = 560;
  base.damage = 100;
  base.life = 60;
  std::vector<ShotRecord> shots;
  // Each variant copies base, applies its change and keeps the result, so changes never pile up.
  auto variant = [&](auto change) {
    ShotRecord s = base;
    change(s);
    shots.push_back(s);
  };
  // The unchanged base goes first, as the one shot a client should accept as given.
  variant([](ShotRecord&) {});
  variant([](ShotRecord& s) { s.kind = 12; });
  variant([](ShotRecord& s) { s.kind = 99; });
  // Non-finite and huge float values, which integer range checks alone cannot catch.
  variant([](ShotRecord& s) { s.speed = std::numeric_limits<float>::quiet_NaN(); });
  variant([](ShotRecord& s) { s.angle = std::numeric_limits<float>::infinity(); });
  variant([](ShotRecord& s) { s.speed = 1e30f; });
  variant([](ShotRecord& s) { s.x = -1; });
  variant([](ShotRecord& s) { s.y = INT_MAX; });
  variant([](ShotRecord& s) { s.life = INT_MAX; });
  variant([](ShotRecord& s) { s.damage = -5; });
  variant([](ShotRecord& s) { s.playerID = 99; });
  variant([](ShotRecord& s) { s.secondary = 6; });
  variant([](ShotRecord& s) { s.aoe = 100000; });
  // 12 kinds times 4 edges gives 48 records, each with its target, sprite, shooter and air values
  // at one edge.
  for (int kind : {kShotMachineGun, kShotSmallMissile, kShotLauncherRocket, kShotSonic, kShotPlasma, kShotGas, kShotFlak,
                   kShotDeathHand, kShotHomingRocketAA, kShotAirMissile, kShotHomingMissileAA, kShotWormStrike})
    for (int edge : {INT_MIN, -1, 0, INT_MAX})
      variant([&](ShotRecord& s) {
        s.kind = kind;
        s.dx = s.dy = s.target = s.spriteArg = s.shooterID = edge;
        s.air = edge;
        s.secondary = 5;
        s.secondaryDamage = 1 << 20;
        s.aoe = 256;
        s.life = 3600;
        s.speed = 512;
      });
  // One shot a body, then a cut one and a flood of 10001.
  for (const ShotRecord& s : shots) out.push_back(toClient(kMsgShots, fPackShot(s)));
  out.push_back(toClient(kMsgShots, cut(fPackShot(base))));
  out.push_back(toClient(kMsgShots, repeated(fPackShot(base), 10001)));
  // Explosions: nobody's, and the same unit twice in one body.
  out.push_back(toClient(kMsgExplosions, Z({424242, 1, -1, -1, INT_MIN, INT_MAX})));
  // Only tanks and infantry; the body names the same unit twice.
  for (const auto& [id, u] : g.units)
    if (u.code == kTank || u.code == kInfantry) out.push_back(toClient(kMsgExplosions, Z({id, u.owner, id, u.owner})));
  // A flood just under the limit, then one of the full repeated size.
  out.push_back(toClient(kMsgExplosions, repeated(Z({0, 0}), 9999)));
  out.push_back(toClient(kMsgExplosions, repeated(Z({0, 0}))));
}

// Sends worm timers as text, sandstorms, player statistics, build queue entries and their timers,
// spending lists, conversions and mercenary entries, all with edge or unknown values.
void timersAndFigures(const GivenGame& g, std::vector<std::string>& out) {
  // Worm timers are decimal text, so these cover empty, non-digit, overflowing, signed, hex and
  // trailing-space forms, and the int extremes.
  for (const char* text : {"", "abc", "99999999999", "-10", "5 ", "+5", "0x10", "-2147483648", "2147483647",
                                  "-1", "1", "0"})
    out.push_back(toClient(kMsgWormTimer, text));
  out.push_back(toClient(kMsgSandstorm, ""));
  out.push_back(toClient(kMsgSandstorm, "x"));
  auto stats = [](int player, const std::string& fields) { return P::ZInt(player) + P::ZString(fields); };
  // Statistics bodies: unknown players, field codes 0 and 7 and a code without its value, NaN,
  // infinite and very negative floats, and int extremes. A string length of 9999 has only two
  // bytes behind it, one body has a trailing byte, and one has a player alone.
  for (const std::string& body :
       {stats(99, Z({2, 5})), stats(0, Z({2, 5})), stats(2, Z({0, 5})), stats(2, Z({7, 5})), stats(2, Z({2})),
        stats(2, P::ZInt(1) + P::ZFloat(std::numeric_limits<float>::quiet_NaN())),
        stats(2, P::ZInt(1) + P::ZFloat(std::numeric_limits<float>::infinity())), stats(2, P::ZInt(1) + P::ZFloat(-3e9f)),
        stats(2, Z({2, INT_MAX, 3, INT_MIN, 4, -1, 5, INT_MAX, 6, INT_MIN})) , P::ZInt(2) + P::ZInt(9999) + "ab",
        stats(2, Z({2, 5})) + "x", P::ZInt(2)})
    out.push_back(toClient(kMsgPlayerStatistics, body));
  // Queue entries of player, code and cell. The seventh entry, at cell (30, 30), is valid and is
  // the one the timers below address.
  for (const Values& q : {Values{99, kTank, 10, 10}, Values{2, 9999, 10, 10}, Values{2, -1, 10, 10},
                          Values{2, kTank, 0, 0}, Values{2, kTank, 65, 65}, Values{2, kTank, INT_MIN, INT_MAX},
                          Values{2, kTank, 30, 30}, Values{2, kCarryall, 31, 30}, Values{2, 120 + kTank, 32, 30}})
    out.push_back(toClient(kMsgQueueEntries, Z(q)));
  // The valid entry, repeated past the record limit.
  out.push_back(toClient(kMsgQueueEntries, repeated(Z({2, kTank, 30, 30}), 10001)));
  // The entry made above at cell (30, 30): its timer at the edges, then gone.
  for (const Values& t : {Values{99, 480, 480, 5}, Values{2, 480, 480, INT_MAX}, Values{2, -1, -1, 0},
                          Values{2, 480, 480, INT_MIN}, Values{2, 480, 480, 0}})
    out.push_back(toClient(kMsgQueueTimers, Z(t)));
  // A spending body is the player, then count values. 499 and 501 bracket a count of 500, which
  // the other bodies keep.
  auto spending = [](int player, int count, int value) {
    std::string body = P::ZInt(player);
    for (int i = 0; i < count; ++i) body += P::ZInt(value);
    return body;
  };
  for (const std::string& body : {spending(2, 499, 5), spending(2, 501, 5), spending(99, 500, 5), spending(2, 500, INT_MAX),
                                  spending(2, 500, -5), spending(2, 500, INT_MIN)})
    out.push_back(toClient(kMsgSpending, body));
  // Each unit is handed in turn to player 0, 99, -1, the mercenaries and player 3.
  for (const auto& [id, u] : g.units)
    for (int to : {0, 99, -1, kMercenaryPlayerID, 3}) out.push_back(toClient(kMsgConversions, Z({to, id})));
  out.push_back(toClient(kMsgConversions, Z({1, 424242})));
  for (const Values& at : {Values{-1, -1}, Values{INT_MIN, INT_MAX}, Values{100000, 100000}, Values{1040, 0}})
    out.push_back(toClient(kMsgMercenaryEntry, Z(at)));
}

// Sends cycle marks, chat lines, game-on bodies, the whole hostile lobby set, and valid-looking
// lobby and seed messages, all in the middle of a game.
void marksChatAndLobby(std::vector<std::string>& out) {
  // Cycle marks out of order, negative and unreadable; none reaches the
  // client's last cycle.
  for (const std::string& body : {P::ZInt(500000), P::ZInt(10), P::ZInt(-5), P::ZInt(INT_MIN), std::string(), std::string("x"),
                                  P::ZInt(7) + "trailing", cut(P::ZInt(300))})
    out.push_back(toClient(kMsgHostCycle, body));
  // Chat bodies with houses -1 and 99, a claimed side, 30000-byte name and text, terminal control
  // bytes, a cut body and an empty one.
  for (const std::string& body :
       {P::ZInt(-1) + P::ZString("host") + P::ZInt(0) + P::ZString("house -1"),
        P::ZInt(99) + P::ZString("host") + P::ZInt(0) + P::ZString("house 99"),
        P::ZInt(0) + P::ZString("host") + P::ZInt(2) + P::ZString("own-side 2"),
        P::ZInt(0) + P::ZString(std::string(30000, 'N')) + P::ZInt(0) + P::ZString(std::string(30000, 'T')),
        P::ZInt(0) + P::ZString("host") + P::ZInt(0) + P::ZString(std::string("\x1b[2J\r\n\a", 8)),
        cut(fChatBody(0, "host", "cut short")), std::string()})
    out.push_back(toClient(kMsgChat, body));
  // A host-style chat line, but the frame claims client 3 as sender.
  out.push_back(toClient(kMsgChat, fChatBody(0, "Impostor", "from another client"), 3));
  for (const std::string& body : {std::string(), std::string("1"), std::string("x")}) out.push_back(toClient(kMsgGameOn, body));
  // The lobby frames refused before the game are sent again inside it.
  for (const std::string& body : fHostileHostLobbyFrames()) out.push_back(body);
  out.push_back(toClient(kLobbyMessage, Z({kLobbyYourSlot, 5})));
  out.push_back(toClient(kLobbyMessage, fMapSizeBody("128 x 128")));
  out.push_back(toClient(kSeedMessage, "5"));
}

// Sends session traffic under the host's ID or a forged one: bad newcomer entries, notices about
// clients that do not exist, pings, unknown or client-only types, the host's game messages from
// others, and raw headers.
void sessionFromHost(const GivenGame& g, std::vector<std::string>& out) {
  using T = TruploNet;
  auto add = [&](int to, int type, int from, const std::string& body) { out.push_back(frameOf(to, type, from, body)); };
  // Newcomer entries with IDs 1, 0 and 2000, a third value of 70000 (past 65535), the client's own
  // ID, and a 1000-byte name.
  const std::vector<TNetClientEntry> bad = {{1, 1, 1, "host again", ""}, {0, 1, 1, "zero", ""},
                                            {2000, 1, 1, "too high", ""}, {5, 1, 70000, "bad port", ""},
                                            {g.client, 1, 1, "me", ""}, {6, 1, 1, std::string(1000, 'n'), ""}};
  for (const TNetClientEntry& e : bad) add(0, T::MSG_NewClient, kHostClientID, fPackClientEntry(e));
  // The bad entries one at a time, then as one list, then after three stray bytes, then cut.
  add(0, T::MSG_NewClient, kHostClientID, fPackClientList(bad));
  add(0, T::MSG_NewClient, kHostClientID, "CCC" + fPackClientList(bad));
  add(0, T::MSG_NewClient, kHostClientID, cut(fPackClientEntry({7, 1, 1, "cut", ""})));
  // A real newcomer, then notices about it from the wrong sender, then
  // from the host; and notices about nobody.
  add(0, T::MSG_NewClient, kHostClientID, fPackClientEntry({9, 0x7F000001, 1, "ghost", ""}));
  // The same ID 9 announced a second time.
  add(0, T::MSG_NewClient, kHostClientID, fPackClientEntry({9, 0x7F000001, 1, "ghost twice", ""}));
  // Client 9 claims the client itself left, the host disconnected, and other host-only notices.
  add(0, T::MSG_ClientLeft, 9, P::ZInt(g.client));
  add(0, T::MSG_Disconnect, 9, P::ZInt(kHostClientID));
  add(g.client, T::MSG_ClientKicked, 9, "");
  add(0, T::MSG_NewHost, 9, "");
  add(0, T::MSG_ClientName, 9, std::string(5000, 'g'));
  add(0, T::MSG_ClientInfo, 424242, "nobody");
  // The host says 9 left, then sends notices about 424242, about nobody and about INT_MIN.
  add(0, T::MSG_ClientLeft, kHostClientID, P::ZInt(9));
  add(0, T::MSG_Disconnect, kHostClientID, P::ZInt(424242));
  add(0, T::MSG_ClientLeft, kHostClientID, "");
  add(0, T::MSG_Disconnect, kHostClientID, Z({INT_MIN}));
  add(0, T::MSG_NewHost, kHostClientID, "");
  // Ping replies and routes from the host, from 9 and from nobody, some without bodies.
  add(g.client, T::MSG_PING_RETURN, kHostClientID, P::ZInt(999));
  add(g.client, T::MSG_PING_ROUTE, 9, Z({g.client, 4}));
  add(g.client, T::MSG_PING_ROUTE, 424242, "");
  add(g.client, T::MSG_PING_ROUTE_RETURN, 9, Z({g.client, 4}));
  add(g.client, T::MSG_PING_ROUTE_RETURN, kHostClientID, "");
  // Types a host does not send, or that no code names, each with the same three-value body.
  for (int type : Values{-53, -45, -41, -40, -39, -5, T::PUBLIC_MSG_Disconnect, T::PUBLIC_MSG_NewClient,
                         T::PUBLIC_MSG_NewHost, T::PUBLIC_MSG_ClientLeft, 0, 21, 62, 65, 101, 103, kMsgPeerJoined,
                         kMsgPeerLeft, kMsgPeerTimedOut, kMsgQueueOrder, kMsgUnitOrder, kMsgAutoOrder, 200, 65535,
                         INT_MAX, INT_MIN})
    add(0, type, kHostClientID, Z({g.client, 1, 2}));
  // The host's own messages from someone else, or to someone else.
  add(0, kMsgCells, 9, Z({10, 10, 2, 0, 0, 0, 0}));
  // A unit change claiming client 3 as sender, then one addressed to client 7.
  add(0, kMsgUnitStates, 3, Z({1001, 1}) + P::ZString(Z({3, -88888})));
  add(7, kMsgUnitStates, kHostClientID, Z({1001, 1}) + P::ZString(Z({3, -88888})));
  add(0, kMsgHostCycle, 9, P::ZInt(999999));
  // Raw bytes with no frame layout. Two leading bytes give the stored length, high byte first,
  // counting themselves: a 3-byte header stores 5 (0x00 0x05), and the 202-byte one stores 204
  // (0x00 0xCC).
  for (const std::string& header : {std::string("\x01\x01\x01", 3), std::string("\x80\x81", 2) + std::string(200, '\x01'),
                                    std::string(5, '\x7f') + std::string("\x80\x80", 2)}) {
    const int stored = static_cast<int>(header.size()) + 2;
    out.push_back(std::string{static_cast<char>(stored >> 8), static_cast<char>(stored & 255)} + header);
  }
}

// Bodies of random values near the edges, the same every run.
void randomBodies(std::vector<std::string>& out) {
  // A fixed seed of 7 keeps the list, and so any failure, the same every run.
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> edge(0, kEdges.size() - 1);
  // coin gives an edge value one time in four, a two-value string one in four, and a small int
  // otherwise.
  std::uniform_int_distribution<int> small(-3, 70), count(1, 40), coin(0, 3);
  for (int type : Values{kMsgCells, kMsgUnitStates, kMsgUnitCreations, kMsgNewMasses, kMsgBlownMasses, kMsgShots,
                   kMsgExplosions, kMsgPlayerStatistics, kMsgQueueEntries, kMsgQueueTimers, kMsgSpending,
                   kMsgConversions, kMsgMercenaryEntry, kMsgChat, kLobbyMessage})
    for (int n = 0; n < 60; ++n) {
      std::string body;
      // Each body holds 1 to 40 such items.
      for (int i = count(random); i > 0; --i) {
        const int pick = coin(random);
        if (pick == 0) body += P::ZInt(kEdges[edge(random)]);
        else if (pick == 1) body += P::ZString(Z({small(random), small(random)}));
        else body += P::ZInt(small(random));
      }
      // 15 types times 60 gives 900 bodies.
      out.push_back(toClient(type, body));
    }
}

}  // namespace

using namespace hostile;

// Creates 14 units and buildings for owners 1 to 3 around the map's middle. Each is put into
// g.units by ID, so the hostile host frames can address them, and each gets its creation body in
// the same order. A repeated ID would overwrite its entry in g.units.
std::vector<std::string> fStartingCreations(GivenGame& g) {
  struct Made {
    int id, code, owner, faction, x, y;
  };
  const Made made[] = {{1001, kConstructionYard, 1, kValorne, 480, 480}, {1002, kRefinery, 2, kQirell, 560, 480},
                       {1003, kTank, 1, kValorne, 512, 576},           {1004, kHarvester, 2, kQirell, 544, 576},
                       {1005, kInfantry, 3, kDraskar, 576, 576},       {1006, kCarryall, 2, kQirell, 512, 512},
                       {1007, kOrnithopter, 1, kValorne, 608, 512},    {1008, kMCV, 2, kQirell, 448, 608},
                       {1009, kWindtrap, 2, kQirell, 608, 608},        {1010, kTrooper, 1, kValorne, 464, 544},
                       {1011, kArmedHarvester, 3, kDraskar, 640, 560}, {1012, kDeathHand, 2, kQirell, 640, 640},
                       {1013, kSiegeTank, 2, kQirell, 496, 640},       {1014, kSaboteur, 3, kDraskar, 528, 640}};
  std::vector<std::string> out;
  for (const Made& m : made) {
    g.units[m.id] = {m.owner, m.code};
    // The place is given twice, as the creations above also give it.
    out.push_back(frameOf(0, kMsgUnitCreations, kHostClientID, Z({m.id, m.code, m.owner, m.faction, m.x, m.y, m.x, m.y})));
  }
  return out;
}

// Lobby bodies for each sub-code with slots that do not exist, colours and settings out of range,
// cut strings, a 5000-byte name, a 60000-byte chat, unknown sub-codes and empty bodies. After them
// come a refusal from client 9 and seed texts that do not read or overflow.
std::vector<std::string> fHostileHostLobbyFrames() {
  std::vector<std::string> out;
  const std::string bodies[] = {
      Z({kLobbyYourSlot, 0}), Z({kLobbyYourSlot, kMercenaryPlayerID}), Z({kLobbyYourSlot, -1}), Z({kLobbyYourSlot}),
      Z({kLobbyColour, 9, 1, 2, 3}), Z({kLobbyColour, 2, 256, 0, 0}), Z({kLobbyColour, 2, 0, -1, 0}), Z({kLobbyColour, 2}),
      Z({kLobbySlot, 9}) + P::ZString("x") + Z({0, 1}), Z({kLobbySlot, 3}) + P::ZString("x") + Z({9, 1}),
      Z({kLobbySlot, 3}) + P::ZString("x") + Z({1, 0}), Z({kLobbySlot, 3}) + P::ZInt(70000) + "short",
      Z({kLobbySlot, 3}) + P::ZString(std::string(5000, 'n')) + Z({1, 2}),
      Z({kLobbyCredits, -5}), Z({kLobbyCredits, INT_MAX}), Z({kLobbyUnitCap, 0}), Z({kLobbyTechLevel, 10}),
      Z({kLobbyVictory, 7}), Z({kLobbyStartUnits, 2}), Z({kLobbyDeepDesert, -1}), Z({kLobbyMapFile, 1}),
      fMapSizeBody("1000 x 1000"), fMapSizeBody("-64"), fMapSizeBody(""), P::ZInt(kLobbyMapSize) + P::ZInt(-1),
      Z({kLobbyAdmitted}), Z({kLobbyChat}) + P::ZString(std::string(60000, 'c')),
      Z({kLobbyClientHouse, 1}), Z({12345}), Z({INT_MIN}), std::string(), std::string(1, '\x01')};
  for (const std::string& body : bodies) out.push_back(toClient(kLobbyMessage, body));
  // The game's settings from somebody else than the host.
  out.push_back(toClient(kLobbyMessage, Z({kLobbyRefusal}) + P::ZString("not from the host"), 9));
  for (const char* seed : {"", "abc", "-1", "99999999999999999999999", "3 ", "18446744073709551616"})
    out.push_back(toClient(kSeedMessage, seed));
  // A readable seed, but from client 9.
  out.push_back(toClient(kSeedMessage, "4", 9));
  return out;
}

// Puts all parts in one list. The order matters: units are created before they are changed, and
// unitChanges removes its lowest-ID unit, so the later per-unit items also address a removed unit.
// The caller must first have sent the bodies of fStartingCreations for game.
std::vector<std::string> fHostileHostFrames(const GivenGame& game) {
  std::vector<std::string> out;
  cellsAndMasses(out);
  creations(out);
  unitChanges(game, out);
  shotsAndBlasts(game, out);
  timersAndFigures(game, out);
  marksChatAndLobby(out);
  sessionFromHost(game, out);
  randomBodies(out);
  return out;
}
