// yUnit: one record class for every building, ground unit and aircraft,
// the world lists that hold units and the per-cell lists of occupants.
#pragma once
#include "world/grid.h"
#include "world/object_list.h"

// Marks a record to be removed quietly at the end of its cycle.
inline constexpr int kRemoveQuietly = -88888;

struct yUnit : Counted {
  ListLink linkAll, linkGround, linkBuilding, linkFlying, linkSelected, linkTile;
  int ID = 0;        // owner ID x 100000 + running number
  int Index = 0;     // class code: statistics, pictures, behaviour
  int category = 0;  // 0 building, 1 foot soldier, 2 light vehicle, 3 heavy vehicle, 4 aircraft
  int faction = 0;
  float XLoc = 0, YLoc = 0;
  int XCell = 0, YCell = 0;
  int currentstrength = 0;

  // Leaves every list; a second call changes nothing.
  void Remove();
};

extern TList<yUnit> UnitList;
extern TList<yUnit> GroundList;    // harvesters at the front, others at the back
extern TList<yUnit> BuildingList;
extern TList<yUnit> FlyingList;
extern TList<yUnit> SelectedList;  // the local player's selection
extern TList<yUnit> rTileUnits[kGridSize][kGridSize];

// Removes every unit without announcements, replacement orders or refunds
// (the world is being reset).
void fRemoveAllUnitsQuietly();
// Empties the occupant list of every cell.
void fClearTileUnits();
