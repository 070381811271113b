// Region labels: the connected areas of the map as the path finder sees
// cells far from the searching unit, one labelling per kind of search
// (foot or vehicle, faction, attacking, friendly, and the current player's
// explored ground and upgrades). Two cells in different regions cannot be
// joined by any route the search could find, so a unit's search toward a
// target in another region is answered "no route" at once instead of
// spending its whole item budget.
//
// Every "no route" answer is proved against the world as it is at that
// moment: the labels only choose which region to check, and the check reads
// the current blocking test on the region's stored border. A change of the
// ground that the labels have not yet seen therefore never gives a wrong
// answer, it only lets the full search run until the next relabelling.
#pragma once

#include "world/grid.h"

struct PathQuery;

// 1 when no route from the query's start to its target exists (so the full
// search would answer -1 or -2), 0 when that is not certain. Reads
// CurrentPlayer like fBlocked.
int fPathCertainlyNone(const PathQuery& q);

// A labelling older than gPassEpoch (world/grid.h) is redone at its next
// use, at most once every few cycles.

// Switches for tests and benchmarks: the labels (on) and the detour ring
// trying each cell once (on). Both off is the search as it was before.
extern bool gPathRegionsOn;
extern bool gAltGenDedupe;

// Tests: the region of a cell (0: blocked) in a labelling made now for the
// kind of search, with CurrentPlayer's view.
int fPathRegionOf(int cx, int cy, int category, int faction, int attacking, int friendly);
// Drops every labelling (a new world).
void fPathRegionsForget();

struct PathRegionStats {
  long relabels = 0;     // whole-map labellings made
  long provedNone = 0;   // searches answered "no route" by the labels
  long checkedCells = 0; // border cells read to prove those answers
};
PathRegionStats& fPathRegionStats();
