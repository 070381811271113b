// The host's outgoing side: change buffers cut into message bodies at
// record boundaries, and the player figures the clients mirror.
#include <cstddef>
#include <string_view>

#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "players/player.h"
#include "players/production_queue.h"
#include "sync/game_messages.h"
#include "units/shot_record.h"
#include "units/unit.h"
#include "world/cell_changes.h"
#include "world/world_state.h"

namespace {

// The shape of one buffer's records: packed values, then maybe a packed string.
struct Buffer {
  // The game message number the buffer's records are sent under.
  int index;
  // The buffer cut emptied; cut clears it whole after reading.
  std::string* text;
  // Count of packed values at the front of each record, before the optional string.
  int values;
  bool endsWithString;
};

// Bytes of the record at the front; 0 when no whole record is there.
std::size_t recordLength(std::string_view rest, const Buffer& b) {
  // Walks the record value by value: VarLenStrLen gives the bytes of the packed value at the
  // front, and a result of 0 or less means the value is incomplete, so no record is there.
  std::size_t length = 0;
  for (int i = 0; i < b.values + (b.endsWithString ? 1 : 0); ++i) {
    const int n = TNetPack::VarLenStrLen(rest.substr(length));
    if (n <= 0) return 0;
    std::size_t taken = static_cast<std::size_t>(n);
    // The last item is a string: its packed length prefix is decoded and the characters after it
    // are added, e.g. a unit state of 2 values then prefix n then n bytes.
    if (b.endsWithString && i == b.values) {
      std::string size(rest.substr(length, taken));
      const int chars = TNetPack::XInt(size);
      // A negative length or more characters than remain leaves an incomplete record, so 0.
      if (chars < 0 || static_cast<std::size_t>(chars) > rest.size() - length - taken) return 0;
      taken += static_cast<std::size_t>(chars);
    }
    length += taken;
  }
  return length;
}

// Packs whole records into bodies of at most kMaxBodyBytes; a record too long for the limit alone
// still goes out, alone in its own body, because the split waits for a nonempty body.
void cut(const Buffer& b, std::vector<OutgoingMessage>& out) {
  std::string_view rest = *b.text;
  std::string body;
  while (!rest.empty()) {
    const std::size_t length = recordLength(rest, b);
    if (length == 0) break;  // a broken tail (the buffers are written whole) is not sent
    // Starting a new body when the record would overflow: with a limit of 1000 and records of 400
    // bytes, bodies hold 800 bytes each, since 1200 would exceed it.
    if (!body.empty() && body.size() + length > kMaxBodyBytes) out.push_back({b.index, std::move(body)}), body.clear();
    body.append(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  if (!body.empty()) out.push_back({b.index, std::move(body)});
  b.text->clear();
}

constexpr int kShotValues = 17;

}  // namespace

std::vector<OutgoingMessage> fTakeChangeMessages() {
  // Bodies are queued in this table's order: cells first, explosions last.
  const Buffer buffers[] = {
      {kMsgCells, &gOutCells, 7, false},
      {kMsgNewMasses, &gOutNewMasses, 4, false},
      {kMsgQueueEntries, &gOutQueueEntries, 4, false},
      {kMsgQueueTimers, &gOutQueueTimers, 4, false},
      {kMsgUnitCreations, &gOutUnitCreations, 8, false},
      {kMsgUnitStates, &gOutUnitStates, 2, true},
      {kMsgBlownMasses, &gOutBlownMasses, 2, false},
      {kMsgShots, &gOutShots, kShotValues, false},
      {kMsgExplosions, &gOutExplosions, 2, false},
  };
  std::vector<OutgoingMessage> out;
  for (const Buffer& b : buffers) cut(b, out);
  return out;
}

// Only figures that changed since the last call are packed, each tagged: 1 for spice as a float,
// then 2..6 for power made, power needs, power drain, units lost and destroyed, e.g. a change to
// units lost alone sends code 5.
std::string fPlayerStatisticsBody(yPlayer& p) {
  std::string fields;
  if (p.Spice != p.LastSpice) {
    // The last-sent copies are updated as the body is built, so each change goes out once.
    p.LastSpice = p.Spice;
    fields += TNetPack::ZInt(1) + TNetPack::ZFloat(p.Spice);
  }
  const std::pair<int, int*> figures[] = {{p.PowerMade, &p.LastPowerMade}, {p.PowerNeeds, &p.LastPowerNeeds},
                                          {p.PowerDrain, &p.LastPowerDrain}, {p.UnitsLost, &p.LastUnitsLost},
                                          {p.Destroyed, &p.LastDestroyed}};
  int code = 2;
  for (auto [value, last] : figures) {
    if (value != *last) {
      *last = value;
      fields += TNetPack::ZInt(code) + TNetPack::ZInt(value);
    }
    ++code;
  }
  // Empty when nothing changed, which fTakePlayerMessages takes as no message; otherwise the
  // player's ID and the tagged fields as one packed string.
  return fields.empty() ? std::string() : TNetPack::ZInt(p.ID) + TNetPack::ZString(fields);
}

std::string fSpendingBody(const yPlayer& p) {
  std::string body = TNetPack::ZInt(p.ID);
  // Each spending figure is truncated to an int.
  for (float spent : p.SpentOn) body += TNetPack::ZInt(static_cast<int>(spent));
  return body;
}

std::vector<OutgoingMessage> fTakePlayerMessages() {
  constexpr int kSpendingPeriod = 180, kSpendingCycle = 75;
  std::vector<OutgoingMessage> out;
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
    // Only players whose Human is -1 get these messages.
    if (p->Human != -1) continue;
    std::string statistics = fPlayerStatisticsBody(*p);
    if (!statistics.empty()) out.push_back({kMsgPlayerStatistics, std::move(statistics)});
    // Spending goes once every 180 cycles, on cycles 75, 255, 435 and so on.
    if (gCycle % kSpendingPeriod == kSpendingCycle) out.push_back({kMsgSpending, fSpendingBody(*p)});
  }
  return out;
}
