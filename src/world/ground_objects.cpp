// Storage of the ground-object lists.
#include "world/ground_objects.h"

TList<ySpice> SpiceList;
TList<ySlab> SlabList;
TList<yRubble> RubbleList;
TList<yPSM> PSMList;
int gDetectPSM = 0;

void fSpawnSpiceBlow() {}
