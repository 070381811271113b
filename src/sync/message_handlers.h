// The handlers behind fApplyGameMessage, one per message number, grouped by
// who may send them. Each reads its whole body first and changes the world
// only once every record has been read and checked; false means refused,
// with nothing changed.
#pragma once
#include <string>
#include <vector>

#include "sync/body_reader.h"

struct yPlayer;

// Records repeated until the body is empty. Each reading must take bytes
// (a reader never succeeds on nothing), and a body of more records than
// any body can hold is refused.
template <class Record, class ReadOne>
bool fReadRecords(BodyReader& body, std::vector<Record>& records, ReadOne readOne) {
  constexpr std::size_t kMaxRecords = 10000;
  while (!body.empty()) {
    Record r{};
    const std::size_t before = body.left();
    if (records.size() >= kMaxRecords || !readOne(body, r) || body.left() >= before) return false;
    records.push_back(r);
  }
  return true;
}

// Whether (x, y) is a playable cell; a world pixel inside the map; a world
// pixel on the grid with its border, where orders may point and
// mercenaries enter.
bool fCellOnMap(int x, int y);
bool fPixelOnMap(int x, int y);
bool fPixelOnGrid(int x, int y);

// The host's messages, applied on a client.
bool fApplyCells(BodyReader body);
bool fApplyUnitStates(BodyReader body);
bool fApplyUnitCreations(BodyReader body);
bool fApplyNewMasses(BodyReader body);
bool fApplyBlownMasses(BodyReader body);
bool fApplyShots(BodyReader body);
bool fApplyWormTimer(const std::string& body);
bool fApplySandstorm();
bool fApplyExplosions(BodyReader body);
bool fApplyPlayerStatistics(BodyReader body);
bool fApplyQueueEntries(BodyReader body);
bool fApplyQueueTimers(BodyReader body);
bool fApplySpending(BodyReader body);
bool fApplyConversions(BodyReader body);
bool fApplyMercenaryEntries(BodyReader body);
bool fApplyGameOn();

// A client's requests, applied on the host for the client `sender`.
bool fApplyClientCommand(int index, int sender, BodyReader body);

// Chat and the leave notices.
bool fApplyChat(int sender, BodyReader body);
bool fApplyPeerGone(int sender, const std::string& body);
