// Reading the unit dump.
#include "unit_dump_reader.h"

#include <sstream>

// Returns a copy of the first icon whose code matches, or nothing when the open menu lists none; a
// later icon with the same code is never reached.
std::optional<DumpedIcon> UnitDump::icon(int code) const {
  for (const DumpedIcon& i : icons)
    if (i.code == code) return i;
  return std::nullopt;
}

// Keeps the orders of one side in the order the dump printed them; an owner with no orders gives
// an empty vector.
std::vector<DumpedOrder> UnitDump::ordersOf(int owner) const {
  std::vector<DumpedOrder> out;
  for (const DumpedOrder& o : orders)
    if (o.owner == owner) out.push_back(o);
  return out;
}

// A negative code matches every class, so the default of -1 returns all of the side's units in
// dump order.
std::vector<DumpedUnit> UnitDump::unitsOf(int owner, int code) const {
  std::vector<DumpedUnit> out;
  for (const DumpedUnit& u : units)
    if (u.owner == owner && (code < 0 || u.code == code)) out.push_back(u);
  return out;
}

// Parses line by line: the first word of each line picks the record kind, and the rest is read in
// a fixed field order. Lines with any other first word, including empty ones, add nothing.
UnitDump fReadUnitDump(const std::string& output) {
  UnitDump dump;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    if (tag == "camera") {
      // A later camera line overwrites an earlier one, so the last camera line wins.
      words >> dump.cameraX >> dump.cameraY >> dump.zoom >> dump.originX >> dump.originY;
    } else if (tag == "side") {
      DumpedSide s;
      // A side line missing fields is still appended, with whatever fields could be read.
      words >> s.id >> s.credits >> s.powerMade >> s.powerDrain >> s.orders >> s.house >> s.red >> s.green >> s.blue >> s.human;
      dump.sides.push_back(s);
    } else if (tag == "icon") {
      DumpedIcon i;
      words >> i.code >> i.x >> i.y;
      dump.icons.push_back(i);
    } else if (tag == "queue") {
      DumpedOrder o;
      words >> o.owner >> o.code >> o.x >> o.y >> o.stepsLeft;
      dump.orders.push_back(o);
    } else if (tag == "unit") {
      DumpedUnit u;
      words >> u.id >> u.owner >> u.code >> u.x >> u.y >> u.cellX >> u.cellY >> u.selected >> u.order >> u.buildTimer >> u.strength;
      dump.units.push_back(u);
    } else if (tag == "cells") {
      // The fingerprint is read whole as one unsigned 64-bit number.
      words >> dump.cells;
    }
  }
  return dump;
}
