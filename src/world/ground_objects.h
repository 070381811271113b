// Records that lie on one cell of the ground: spice, concrete slabs, rubble
// and pre-spice masses, with the world lists that hold them. Their per-cell
// mirrors (rSpice, rSlab, rBloom) change only through these records.
#pragma once
#include "world/object_list.h"

struct ySpice : Counted {
  ListLink linkAll;
  int X = 0, Y = 0;  // world pixel of the cell
  int Spice = 0;
};

struct ySlab : Counted {
  ListLink linkAll;
  int X = 0, Y = 0;
};

struct yRubble : Counted {
  ListLink linkRubble;
  int X = 0, Y = 0;  // cell indices, unlike the other ground records
  void Calc() {}
};

struct yPSM : Counted {
  ListLink link;
  int X = 0, Y = 0;
  void Draw() {}
  void Calc() {}
};

extern TList<ySpice> SpiceList;
extern TList<ySlab> SlabList;
extern TList<yRubble> RubbleList;
extern TList<yPSM> PSMList;
extern int gDetectPSM;

// A new pre-spice mass somewhere on open sand (spice blows arrive with
// the spice fields).
void fSpawnSpiceBlow();  // the local player's minimap shows pre-spice masses
