// Unit lists and the unlinking of a unit from the world.
#include "units/unit.h"

TList<yUnit> UnitList;
TList<yUnit> GroundList;
TList<yUnit> BuildingList;
TList<yUnit> FlyingList;
TList<yUnit> SelectedList;
TList<yUnit> rTileUnits[kGridSize][kGridSize];

void yUnit::Remove() {
  linkTile.unlink();
  linkSelected.unlink();
  linkFlying.unlink();
  linkBuilding.unlink();
  linkGround.unlink();
  linkAll.unlink();
}

void fRemoveAllUnitsQuietly() {
  for (ListWalk<yUnit> walk(UnitList); yUnit* unit = walk.next();) unit->Remove();
}

void fClearTileUnits() {
  for (auto& column : rTileUnits)
    for (auto& cell : column) cell.clear();
}
