// Per-cell movement codes and the tests built on them: the code of a cell
// from its terrain and occupants, whether a unit may use a cell, and the
// ring search for a free cell near a point (new units, deliveries).
#pragma once

// Recomputes rPathCost of one cell after its occupancy changed.
void fCellCost(int cx, int cy);

// 1 when a unit of this category and faction may not use the cell.
// distance: cells from the searching unit; attacking: under an attacking
// order; friendly: allowed onto its own side's docks and pads.
int fBlocked(int cx, int cy, int category, int faction, int attacking, float distance, int friendly);

// Result of fScatter in world pixels.
extern int gScatterX, gScatterY;
// Finds a free cell in rings around (cx, cy) for the current player and
// stores it in gScatterX/Y. Returns 1, or 0 with no cell when the rings
// have covered the whole map without finding one.
int fScatter(int cx, int cy, int exceptID, int category, int friendly, int avoidDeliveries);
