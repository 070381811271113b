// Records that lie on one cell of the ground: spice, concrete slabs, rubble
// and pre-spice masses, with the world lists that hold them. Their per-cell
// mirrors (rSpice, rSlab, rBloom) change only through these operations, so
// list and array always agree.
#pragma once
#include "world/object_list.h"

// Spice amounts drawn by the generator and the map cleaning.
inline constexpr int SpiceLow = 200, SpiceMid = 350, SpiceHeavy = 500, SpiceHeavyMax = 700, SpiceStep = 150;

struct ySpice : Counted {
  ListLink linkAll;
  int X = 0, Y = 0;  // world pixel of the cell (16x, 16y)
  int Spice = 0;     // at least 1 while the record is in SpiceList

  // Sets the spice of the cell at world pixel (X, Y), making or removing the
  // record as needed; an existing amount is replaced, never added to.
  static void CreateIt(int X, int Y, int amount);
  // Takes one unit of spice from the cell.
  static void Reduce(int X, int Y);
  // Removes the cell's spice entirely.
  static void DeleteIt(int X, int Y);
  // The cell's record, or null.
  static ySpice* At(int X, int Y);
  // Removes this record and clears its cell.
  void Remove();
};

struct ySlab : Counted {
  ListLink linkAll;
  int X = 0, Y = 0;
  int I = 1;  // kind of cover; always 1 (concrete) in the list

  // Sets the cell's ground cover (0 bare, 1 slab, 2 rubble).
  static void Modify(int X, int Y, int value);
};

struct yRubble : Counted {
  ListLink linkRubble;
  int TTL = 0;       // frames left before the rubble clears
  int X = 0, Y = 0;  // cell indices, unlike the other ground records

  // Leaves rubble on the cell (x, y): no slab or building goes there until
  // it clears, 600 frames later.
  static void CreateIt(int x, int y);
  // The countdown; the last call clears the cell.
  void Calc();
};

// A pre-spice mass: a hidden mound on open sand that ripens while the worms
// are quiet and bursts into a new spice field. Calc and Blow reach the
// units around the mass and live with them (units/spice_blow.cpp).
struct yPSM : Counted {
  ListLink link;
  int X = 0, Y = 0;
  int TTL = 0;     // time left before it blows, in 60ths of a second
  int Sprite = 0;  // tile-sheet frame that shows it: 1 or 2, the two small mounds

  // A new mass on a random cell of open sand without spice, or null when
  // the tries find none (a map of rock, or all spice).
  static yPSM* CreateIt();
  // A mass with these values on the cell at world pixel (X, Y) (as the
  // host reports one); null for a pixel off the grid.
  static yPSM* Place(int X, int Y, int sprite, int ttl);
  // Shown only to a local player who can detect masses.
  void Draw();
  // Ripens while no worm is about; blows when its time is up.
  void Calc();
  // Bursts: new spice around the cell, and whatever stands on it is lost.
  void Blow();
};

extern TList<ySpice> SpiceList;
extern TList<ySlab> SlabList;
extern TList<yRubble> RubbleList;
extern TList<yPSM> PSMList;
extern int gDetectPSM;  // the local player's minimap shows pre-spice masses

// A new pre-spice mass somewhere on open sand, when a cell can be found.
void fSpawnSpiceBlow();
// The spice a blow leaves around cell (cx, cy): every open sand cell
// closer than r gets a normal amount, the centre heavy spice.
void fSpiceBlowDisc(int cx, int cy, int r);
// Empties the spice and slab lists together with their cell mirrors.
void fClearSpiceAndSlabs();
