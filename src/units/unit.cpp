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
std::string gOutUnitCreations, gOutUnitStates;

yUnit* fUnitByID(int id) {
  for (ListWalk<yUnit> walk(UnitList); yUnit* unit = walk.next();)
    if (unit->ID == id) return unit;
  return nullptr;
}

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
