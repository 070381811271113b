// The host's reports, as a client applies them: ground cells, unit
// creations, pre-spice masses, shots, explosions, the worm timer and the
// storm, player figures, production orders, conversions and mercenary
// arrivals. Values that index anything are checked against the map and
// the lists first.
#include <array>
#include <charconv>
#include <cstddef>

#include "net/net_pack.h"
#include "players/announcements.h"
#include "players/player.h"
#include "players/production_queue.h"
#include "sync/game_messages.h"
#include "sync/message_handlers.h"
#include "units/path_cells.h"
#include "units/shot_record.h"
#include "units/unit.h"
#include "world/game_options.h"
#include "world/ground_objects.h"
#include "world/grid.h"
#include "world/world_state.h"

namespace {

constexpr int kMaxSpice = 32767;        // a cell's spice is a 16-bit value
constexpr int kMaxMassTime = 1 << 20;   // far beyond any mass's ripening time
// Statistic codes run 1..6. The arrays built from this are one longer so a code indexes them
// directly, and slot 0 is unused.
constexpr int kPlayerStatisticCodes = 6;
constexpr float kMaxCredits = 1e9f;  // far above any game's, and whole numbers of it fit an int
// A spending message must carry exactly this many values after the player ID.
constexpr std::size_t kSpendingEntries = 500;

// Any other terrain value refuses the whole cell message.
bool knownTerrain(int t) {
  return t == kTerrainSand || t == kTerrainDunes || t == kTerrainRock || t == kTerrainCrag || t == kTerrainTreacherous;
}


// One cell record, read in field order; x and y are cell coordinates, not pixels.
struct Cell {
  int x, y, terrain, tile, spice, slab, built;
};

struct Creation {
  int id, code, owner, faction, x, y, targetX, targetY;
};

struct Mass {
  int x, y, sprite, ttl;
};

// Two values whose meaning depends on the message: a mass's pixel position, a unit ID with a
// player, a player with a unit ID, or an entry point.
struct UnitRef {
  int first, second;
};

// In queue entries, b and c are a map cell; in queue timers, a and b are the entry's X and Y and c
// is its new timer.
struct QueueRecord {
  int player, a, b, c;
};

}  // namespace

// Cells are counted from 1, so valid x runs 1..gMapWidth inclusive.
bool fCellOnMap(int x, int y) { return x >= 1 && y >= 1 && x <= gMapWidth && y <= gMapHeight; }
// Pixels map to cells by dividing by 16, and the lower bound of 16 keeps cell 0 out. For example,
// x 16 gives cell 1; x 15 or a negative x, which would truncate to cell 0, is refused.
bool fPixelOnMap(int x, int y) { return x >= 16 && y >= 16 && fCellOnMap(x / 16, y / 16); }
// The grid includes the border ring of cells 0 and width+1. With gMapWidth 64, x may reach 65*16 =
// 1040.
bool fPixelOnGrid(int x, int y) { return x >= 0 && y >= 0 && x <= (gMapWidth + 1) * 16 && y <= (gMapHeight + 1) * 16; }

// Every record is read and checked before any is applied, so one bad record leaves the whole map
// unchanged.
bool fApplyCells(BodyReader body) {
  std::vector<Cell> cells;
  const bool read = fReadRecords(body, cells, [](BodyReader& b, Cell& c) {
    return b.read({&c.x, &c.y, &c.terrain, &c.tile, &c.spice, &c.slab, &c.built}) && fCellOnMap(c.x, c.y) &&
           knownTerrain(c.terrain) && c.tile >= 0 && c.tile <= 255 && c.spice >= 0 && c.spice <= kMaxSpice &&
           c.slab >= 0 && c.slab <= 2 && (c.built == 0 || c.built == 1);
  });
  if (!read) return false;
  for (const Cell& c : cells) {
    rTerrain[c.x][c.y] = static_cast<std::uint8_t>(c.terrain);
    rTile[c.x][c.y] = static_cast<std::uint8_t>(c.tile);
    // The spice and slab calls take pixel positions, hence the factor of 16.
    ySpice::CreateIt(16 * c.x, 16 * c.y, c.spice);
    ySlab::Modify(16 * c.x, 16 * c.y, c.slab);
    rBuilt[c.x][c.y] = c.built;
    fCellCost(c.x, c.y);
  }
  // Passability is recomputed once per batch, and only when a cell changed.
  if (!cells.empty()) fPassabilityChanged();
  return true;
}

bool fApplyUnitCreations(BodyReader body) {
  std::vector<Creation> made;
  const bool read = fReadRecords(body, made, [](BodyReader& b, Creation& c) {
    // Only the ID, owner and positions are checked here; an ID of 0 or below refuses the whole
    // message.
    return b.read({&c.id, &c.code, &c.owner, &c.faction, &c.x, &c.y, &c.targetX, &c.targetY}) && c.id >= 1 &&
           fPlayerByID(c.owner) && fPixelOnMap(c.x, c.y) && fPixelOnGrid(c.targetX, c.targetY);
  });
  if (!read) return false;
  // The class, house and footprint are the creation's own checks; an ID
  // already in use is not made twice.
  for (const Creation& c : made)
    if (!fUnitByID(c.id)) yUnit::CreateIt(c.code, c.owner, c.faction, c.x, c.y, c.targetX, c.targetY, c.id);
  return true;
}

bool fApplyNewMasses(BodyReader body) {
  std::vector<Mass> masses;
  const bool read = fReadRecords(body, masses, [](BodyReader& b, Mass& m) {
    return b.read({&m.x, &m.y, &m.sprite, &m.ttl}) && fPixelOnMap(m.x, m.y) && (m.sprite == 1 || m.sprite == 2) &&
           m.ttl >= 0 && m.ttl <= kMaxMassTime;
  });
  if (!read) return false;
  for (const Mass& m : masses) yPSM::Place(m.x, m.y, m.sprite, m.ttl);
  return true;
}

bool fApplyBlownMasses(BodyReader body) {
  std::vector<UnitRef> blown;
  if (!fReadRecords(body, blown, [](BodyReader& b, UnitRef& r) { return b.read({&r.first, &r.second}); })) return false;
  // Each record blows at most the first mass found at exactly that pixel position. A record that
  // matches no mass is skipped without refusing the message.
  for (const UnitRef& at : blown)
    for (ListWalk<yPSM> walk(PSMList); yPSM* mass = walk.next();)
      if (mass->X == at.first && mass->Y == at.second) {
        mass->Blow();
        break;
      }
  return true;
}

bool fApplyShots(BodyReader body) {
  // The shot reader takes its own checked records from a copy of the body.
  std::string rest(body.rest());
  std::vector<ShotRecord> shots;
  // Records are taken from rest until it is empty. The 10001st record, at n = 10000, refuses the
  // whole body.
  for (std::size_t n = 0; !rest.empty(); ++n) {
    ShotRecord s;
    if (n >= 10000 || !fReadShot(rest, s) || !fShotIsValid(s)) return false;
    shots.push_back(s);
  }
  // Shots fly only after every record has passed fShotIsValid.
  for (const ShotRecord& s : shots) fFlyShot(s);
  return true;
}

// The body is plain decimal text, not packed. For example, "12x" stops before end and is refused,
// and an empty body is refused too.
bool fApplyWormTimer(const std::string& body) {
  int value = 0;
  const char* end = body.data() + body.size();
  const auto [stop, error] = std::from_chars(body.data(), end, value);
  if (body.empty() || error != std::errc() || stop != end) return false;
  const int old = gWormTimer;
  // Announcements depend on the change from old to new. Old -5 to new 30 gives the wormsign, new
  // exactly -10 gives the approach, and old 4 to new 0 gives the worm gone.
  if (old < 0 && value > 0) fAnnounce(kAnnounceWormsign, gLocalFaction);
  if (value == -10) fAnnounce(kAnnounceWormApproaching, gLocalFaction);
  if (old > 0 && value == 0) fAnnounce(kAnnounceWormGone, gLocalFaction);
  gWormTimer = value;
  return true;
}

bool fApplySandstorm() {
  gSandstorm = kSandstormFromHost;
  return true;
}

bool fApplyExplosions(BodyReader body) {
  std::vector<UnitRef> hits;
  if (!fReadRecords(body, hits, [](BodyReader& b, UnitRef& r) { return b.read({&r.first, &r.second}); })) return false;
  // The second value names the player whose pass saw the end, not always
  // the owner: the unit is found by its ID alone.
  for (const UnitRef& h : hits)
    if (yUnit* u = fUnitByID(h.first)) u->Explode();
  return true;
}

bool fApplyPlayerStatistics(BodyReader body) {
  int id = 0;
  std::string packed;
  // The body is a player ID and one packed string of code/value pairs; any bytes after that string
  // refuse the message.
  if (!body.read(id) || !body.readString(packed, kMaxBodyBytes) || !body.empty()) return false;
  yPlayer* p = fPlayerByID(id);
  if (!p) return false;
  BodyReader fields(packed);
  bool hasSpice = false;
  float spice = 0;
  std::array<int, kPlayerStatisticCodes + 1> value{};
  std::array<bool, kPlayerStatisticCodes + 1> has{};
  // Codes may come in any order and any subset, and a repeated code keeps its last value. Nothing
  // is assigned until the whole string decodes. For example, pairs (1, 250.0) and (4, 30) set only
  // Spice and PowerDrain.
  while (!fields.empty()) {
    int code = 0;
    if (!fields.read(code) || code < 1 || code > kPlayerStatisticCodes) return false;
    if (code == 1) {
      if (!fields.readFloat(spice) || spice < -kMaxCredits || spice > kMaxCredits) return false;
      hasSpice = true;
      continue;
    }
    if (!fields.read(value[static_cast<std::size_t>(code)])) return false;
    has[static_cast<std::size_t>(code)] = true;
  }
  if (hasSpice) p->Spice = spice;
  // Indexed by code. Slots 0 and 1 are null because code 1 is the float credits handled above.
  int* targets[] = {nullptr, nullptr, &p->PowerMade, &p->PowerNeeds, &p->PowerDrain, &p->UnitsLost, &p->Destroyed};
  for (std::size_t code = 2; code <= kPlayerStatisticCodes; ++code)
    if (has[code]) *targets[code] = value[code];
  return true;
}

bool fApplyQueueEntries(BodyReader body) {
  std::vector<QueueRecord> entries;
  const bool read = fReadRecords(body, entries, [](BodyReader& b, QueueRecord& q) {
    // Only the player and the cell b,c are checked; a goes to the queue as read.
    return b.read({&q.player, &q.a, &q.b, &q.c}) && fPlayerByID(q.player) && fCellOnMap(q.b, q.c);
  });
  if (!read) return false;
  for (const QueueRecord& q : entries) yQueue::CreateIt(q.player, q.a, q.b, q.c);
  return true;
}

bool fApplyQueueTimers(BodyReader body) {
  std::vector<QueueRecord> timers;
  const bool read = fReadRecords(body, timers, [](BodyReader& b, QueueRecord& q) {
    // Records are not checked here; a record for an unknown player is skipped in the loop below.
    return b.read({&q.player, &q.a, &q.b, &q.c});
  });
  if (!read) return false;
  for (const QueueRecord& t : timers) {
    yPlayer* p = fPlayerByID(t.player);
    if (!p) continue;
    for (ListWalk<yQueue> walk(p->ListQueue); yQueue* q = walk.next();) {
      if (q->X != t.a || q->Y != t.b) continue;
      q->Timer = t.c;
      // Only the first entry at that position is touched. A timer below 1 is stored and then the
      // entry is removed.
      if (t.c < 1) q->Remove();
      break;
    }
  }
  return true;
}

bool fApplySpending(BodyReader body) {
  int id = 0;
  std::array<int, kSpendingEntries> values{};
  if (!body.read(id)) return false;
  for (int& v : values)
    if (!body.read(v)) return false;
  yPlayer* p = fPlayerByID(id);
  if (!body.empty() || !p) return false;
  for (std::size_t i = 0; i < kSpendingEntries; ++i)
    if (values[i] > 0) p->SpentOn[i] = static_cast<float>(values[i]);
  return true;
}

bool fApplyConversions(BodyReader body) {
  std::vector<UnitRef> changes;
  const bool read = fReadRecords(body, changes, [](BodyReader& b, UnitRef& r) {
    // first is the new owner and must be a known player. second is a unit ID looked up in
    // GroundList, and a missing unit is skipped.
    return b.read({&r.first, &r.second}) && fPlayerByID(r.first);
  });
  if (!read) return false;
  for (const UnitRef& c : changes)
    for (ListWalk<yUnit> walk(GroundList); yUnit* u = walk.next();)
      if (u->ID == c.second) {
        u->Convert(c.first);
        break;
      }
  return true;
}

bool fApplyMercenaryEntries(BodyReader body) {
  std::vector<UnitRef> entries;
  const bool read = fReadRecords(body, entries, [](BodyReader& b, UnitRef& r) {
    return b.read({&r.first, &r.second}) && fPixelOnGrid(r.first, r.second);
  });
  if (!read) return false;
  // Every entry is announced, but only the last one's position stays in the globals.
  for (const UnitRef& e : entries) {
    gMercEntryX = e.first;
    gMercEntryY = e.second;
    fAnnounce(kAnnounceMercenaries, 0);
  }
  return true;
}

bool fApplyGameOn() {
  gGameOn = 1;
  return true;
}
