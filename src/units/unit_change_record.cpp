// The network change record: the fields that changed since they were last
// sent, as packed tags and values, for the host to send to its clients.
#include "net/net_pack.h"
#include "units/unit.h"
#include "world/world_state.h"

namespace {

class ChangeWriter {
 public:
  // Appends the tag and value when the value differs from its last sent copy.
  void changed(int tag, int value, int& last) {
    if (value == last) return;
    last = value;
    add(tag, {value});
  }
  void add(int tag, std::initializer_list<int> values) {
    mRecord += TNetPack::ZInt(tag);
    for (int v : values) mRecord += TNetPack::ZInt(v);
  }
  std::string take() { return std::move(mRecord); }

 private:
  std::string mRecord;
};

}  // namespace

std::string yUnit::ChangeRecord() {
  ChangeWriter w;
  if (category == kAircraft) {
    if (static_cast<int>(XLoc) != static_cast<int>(LastXLoc)) {
      LastXLoc = XLoc;
      w.add(1, {static_cast<int>(XLoc), XCell});
    }
    if (static_cast<int>(YLoc) != static_cast<int>(LastYLoc)) {
      LastYLoc = YLoc;
      w.add(2, {static_cast<int>(YLoc), YCell});
    }
  }
  w.changed(3, currentstrength, LastCurrentStrength);
  w.changed(4, Order, LastOrder);
  w.changed(5, Facing, LastFacing);
  // A walking soldier's count moves every cycle, its picture every twelfth:
  // the count goes out when the picture changes, so the client shows the same.
  if (Frame / kCyclesPerWalkStep != LastFrame / kCyclesPerWalkStep) {
    LastFrame = Frame;
    w.add(6, {Frame});
  }
  w.changed(7, TurretFacing, LastTurretFacing);
  w.changed(8, Attacking, LastAttacking);
  w.changed(9, CellPosPic, LastCellPosPic);
  w.changed(10, Harvesting, LastHarvesting);
  w.changed(11, Powered, LastPowered);
  w.changed(12, Buildtimer, LastBuildTimer);
  if (StartedRolling == 1) {
    StartedRolling = 0;
    w.add(13, {Intention, XFrom, YFrom});
  }
  w.changed(14, Flying, LastFlying);
  w.changed(15, Repairing, LastRepairing);
  w.changed(16, Velocity, LastVelocity);
  if (harvested != LastHarvested) {
    LastHarvested = harvested;
    w.add(18, {static_cast<int>(harvested)});
  }
  w.changed(19, Parent, LastParent);
  w.changed(20, Active, LastActive);
  if (EnteredCell == 1) {
    EnteredCell = 0;
    w.add(21, {XCell, YCell});
  }
  return w.take();
}

void yUnit::Catalog() {
  if (gNetHost) {
    std::string changes = ChangeRecord();
    if (!changes.empty())
      gOutUnitStates += TNetPack::ZInt(ID) + TNetPack::ZInt(owner) + TNetPack::ZString(changes);
  }
  if (currentstrength == kRemoveQuietly) Remove();
}
