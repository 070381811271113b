// Unit lists, counters and lookups.
#include "units/unit.h"

TList<yUnit> UnitList;
TList<yUnit> GroundList;
TList<yUnit> BuildingList;
TList<yUnit> FlyingList;
TList<yUnit> SelectedList;
TList<yUnit> rTileUnits[kGridSize][kGridSize];
int gUnitCounter = 0;
int gSelCount = 0;
int gOrderMode = 0;
int gMenuMode = 0;
int gMercFlag = 0;
std::string gOutUnitCreations, gOutUnitStates;

yUnit* fUnitByID(int id) {
  for (ListWalk<yUnit> walk(UnitList); yUnit* unit = walk.next();)
    if (unit->ID == id) return unit;
  return nullptr;
}

yUnit* fBuildingByID(int id) {
  for (ListWalk<yUnit> walk(BuildingList); yUnit* building = walk.next();)
    if (building->ID == id) return building;
  return nullptr;
}

// Unlinks each record from every list it is on without announcing anything, then zeroes the
// counters so the next game numbers units and waypoints from the start.
void fRemoveAllUnitsQuietly() {
  for (ListWalk<yUnit> walk(UnitList); yUnit* unit = walk.next();) unit->RemoveLinks();
  gSelCount = 0;
  gUnitCounter = 0;
  gWaypointCounter = 0;
}

void fClearTileUnits() {
  for (auto& column : rTileUnits)
    for (auto& cell : column) cell.clear();
}

PixelOffset fFootOffset(const yUnit& u) {
  if (u.category != kFoot) return {};
  // For example, a soldier with CellPosPic 2 is drawn at (+4, -4) from its position; 0 or any
  // value outside 1..3 gives no offset.
  switch (u.CellPosPic) {
    case 1: return {-4, -4};
    case 2: return {4, -4};
    case 3: return {0, 4};
    default: return {};
  }
}

PixelOffset fBuildingCentre(const yUnit& b) {
  if (b.category != kBuilding) return {};
  // For example, CellSize 6 gives (16, 8) from XCell, YCell; any size other than 4, 6 or 9 uses
  // the corner itself.
  switch (b.CellSize) {
    case 4: return {8, 8};
    case 6: return {16, 8};
    case 9: return {16, 16};
    default: return {};
  }
}
