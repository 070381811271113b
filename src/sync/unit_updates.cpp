// The host's per-unit change records (message 3) as a client applies them:
// each record names a unit by ID and owner and carries tagged fields. The
// whole body is read and range-checked before any unit changes; a field
// that makes no sense for the unit's kind (a building that flies, a
// vehicle that completes) changes nothing.
#include <string>
#include <vector>

#include "net/net_pack.h"
#include "players/player.h"
#include "sync/message_handlers.h"
#include "units/unit.h"
#include "world/diagnostics.h"
#include "world/world_state.h"

namespace {

constexpr int kWorldLimit = 2 * kGridSize * 16;  // pixels: far outside any map, far from overflow
// Limit for the fields with no range of their own, both ways.
constexpr int kValueLimit = 10000000;
// Order codes run from kOrderStop (0) to kOrderAirlift (12).
constexpr int kLastOrder = kOrderAirlift;

// A tag and up to three values; those the tag does not use stay 0.
struct Field {
  int code = 0, a = 0, b = 0, c = 0;
};

struct UnitRecord {
  int id = 0, owner = 0;
  std::vector<Field> fields;
};

// How many values follow the code; -1 for a code that is never written.
int valueCount(int code) {
  // Codes 17, 0, negative ones and those above 21 return -1, which refuses the whole body.
  switch (code) {
    case 1: case 2: case 21: return 2;
    case 13: return 3;
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 14: case 15: case 16:
    case 18: case 19: case 20:
      return 1;
    default: return -1;
  }
}

// Strict bounds: a value of exactly ±kWorldLimit is refused.
bool inWorld(int v) { return v > -kWorldLimit && v < kWorldLimit; }
bool bounded(int v) { return v >= -kValueLimit && v <= kValueLimit; }

// Checked while reading, before any unit changes; facings span -720..720 and the first value of
// code 13 is a facing of 0..7.
bool valueInRange(const Field& f) {
  switch (f.code) {
    case 1: case 2: case 21: return inWorld(f.a) && inWorld(f.b);
    case 4: return f.a >= kOrderStop && f.a <= kLastOrder;
    case 5: case 7: return f.a >= -720 && f.a <= 720;
    case 9: return f.a >= 0 && f.a <= 3;
    case 12: return f.a >= 0 && f.a <= kValueLimit;
    case 13: return f.a >= 0 && f.a <= 7 && inWorld(f.b) && inWorld(f.c);
    case 14: case 18: case 19: return f.a >= 0;
    case 15: return f.a == 0 || f.a == 1;
    default: return bounded(f.a);
  }
}

// The fields form a nested body; an unknown code, a short read or an out-of-range value refuses
// it.
bool readFields(const std::string& packed, std::vector<Field>& fields) {
  BodyReader r(packed);
  while (!r.empty()) {
    Field f;
    if (!r.read(f.code)) return false;
    const int count = valueCount(f.code);
    if (count < 0) return false;
    const bool read = count == 1 ? r.read(f.a) : count == 2 ? r.read({&f.a, &f.b}) : r.read({&f.a, &f.b, &f.c});
    if (!read || !valueInRange(f)) return false;
    fields.push_back(f);
  }
  return true;
}

// Foot soldiers, light and heavy vehicles: categories 1 to 3.
bool isGround(const yUnit& u) { return u.category >= kFoot && u.category <= kHeavyVehicle; }

void newBuildTimer(yUnit& u, int value) {
  const int old = u.Buildtimer;
  u.Buildtimer = value;
  // A building of class 0..19 completes only when its timer falls from exactly 1 to 0, so a
  // repeated 0 does not complete it twice; an unknown owner sets the timer without completing.
  if (u.category != kBuilding || u.Index < 0 || u.Index >= kFirstUnitCode || old != 1 || value != 0) return;
  if (yPlayer* o = fPlayerByID(u.owner)) u.Complete(*o);
}

void newFlying(yUnit& u, int value) {
  // Aircraft take any nonnegative value; ground units only up to 2; other categories ignore the
  // field.
  if (u.category == kAircraft) {
    u.Flying = value;
  } else if (isGround(u) && value <= 2) {
    // The cell is cleared before the value changes, since the test needs the old one.
    if (u.Flying < 2 && value == 2) u.ClearCell(u.XCell, u.YCell);  // lifted: the cell is free
    u.Flying = value;
  }
}

// Applies one field; false once the unit has been removed.
bool apply(yUnit& u, const Field& f) {
  switch (f.code) {
    case 1:
      if (u.category == kAircraft) u.XLoc = static_cast<float>(f.a), u.XCell = f.b;
      break;
    case 2:
      if (u.category == kAircraft) u.YLoc = static_cast<float>(f.a), u.YCell = f.b;
      break;
    case 3:
      // A strength of kRemoveQuietly removes the unit, and the false return stops the record's
      // remaining fields.
      if (f.a == kRemoveQuietly) {
        u.currentstrength = kRemoveQuietly;
        u.Remove();
        return false;
      }
      u.currentstrength = f.a;
      break;
    case 4: u.Order = f.a; break;
    case 5:
      // Aircraft take any facing in range; other kinds only 0..7.
      if (u.category == kAircraft || (f.a >= 0 && f.a <= 7)) u.Facing = f.a;
      break;
    case 6: u.Frame = f.a; break;
    case 7: u.TurretFacing = f.a; break;
    case 8: u.Attacking = f.a; break;
    case 9: u.CellPosPic = f.a; break;
    case 10: u.Harvesting = f.a; break;
    case 11: u.Powered = f.a; break;
    case 12: newBuildTimer(u, f.a); break;
    case 13:
      if (!isGround(u)) break;
      // The unit heads for the cell given by the other two values and starts moving there.
      u.Intention = u.Facing = f.a;
      u.XCell = f.b;
      u.XLoc = static_cast<float>(f.b);
      u.YCell = f.c;
      u.YLoc = static_cast<float>(f.c);
      u.StartRolling();
      break;
    case 14: newFlying(u, f.a); break;
    case 15: u.Repairing = f.a; break;
    case 16: u.Velocity = f.a; break;
    case 18: u.harvested = static_cast<float>(f.a); break;
    case 19: u.Parent = f.a; break;
    case 20: u.Active = f.a; break;
    case 21:
      if (!isGround(u)) break;
      u.XLoc = static_cast<float>(f.a);
      u.YLoc = static_cast<float>(f.b);
      // Sets the pixel position and calls EnterCell with the same two values.
      u.EnterCell(f.a, f.b);
      break;
    default: break;
  }
  return true;
}

yUnit* ownersUnit(int id, int owner) {
  // Only the named owner's units are searched, so the same ID under another owner is not found.
  yPlayer* p = fPlayerByID(owner);
  if (!p) return nullptr;
  for (ListWalk<yUnit> walk(p->ListUnit); yUnit* u = walk.next();)
    if (u->ID == id) return u;
  return nullptr;
}

void logUnknown(const UnitRecord& r) {
  // Writes the record back as read: ID, owner, then each code with as many values as valueCount
  // gives it.
  std::string text = "Received unknown TNet 3 in Cycle " + std::to_string(gCycle) + "; " + std::to_string(r.id) +
                     ", " + std::to_string(r.owner);
  for (const Field& f : r.fields) {
    text += ", " + std::to_string(f.code) + ", " + std::to_string(f.a);
    if (valueCount(f.code) > 1) text += ", " + std::to_string(f.b);
    if (valueCount(f.code) > 2) text += ", " + std::to_string(f.c);
  }
  fLog(text);
}

}  // namespace

bool fApplyUnitStates(BodyReader body) {
  std::vector<UnitRecord> records;
  const bool read = fReadRecords(body, records, [](BodyReader& b, UnitRecord& r) {
    std::string packed;
    // A record is ID and owner, then a packed string allowed to run up to the rest of the body.
    return b.read({&r.id, &r.owner}) && b.readString(packed, b.left()) && readFields(packed, r.fields);
  });
  // One bad record refuses the whole body before any unit changes.
  if (!read) return false;
  for (const UnitRecord& r : records) {
    yUnit* u = ownersUnit(r.id, r.owner);
    // An unknown unit is logged and skipped; the body still counts as applied.
    if (!u) {
      logUnknown(r);
      continue;
    }
    // keep holds a Ref on u while its fields are applied, a removal by code 3 included.
    Ref<yUnit> keep(u);
    for (const Field& f : r.fields)
      if (!apply(*u, f)) break;
  }
  return true;
}
