// The A* search ground units run before every step: it returns only the
// facing of the first step. Grids are allocated once and reused; generation
// counters mark open and closed cells without clearing them.
#pragma once

// Facings 0..7 and their steps in cells (y grows downward): 0 right,
// 2 up, 4 left, 6 down, counter-clockwise.
inline constexpr int kFacingDX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
inline constexpr int kFacingDY[8] = {0, -1, -1, -1, 0, 1, 1, 1};
// The facing of a step (dx, dy) in -1..1, or -1 for no step.
int fFacingOf(int dx, int dy);

struct PathQuery {
  int startX, startY, targetX, targetY;  // cells
  int category, faction, attacking, friendly;
  float moveDistance;  // cells to the move target: bounds the search
};

// The first step's facing 0..7; -1 when there is no route or the target is
// blocked; -2 when the search gave up (more than 20 x moveDistance items).
int fFindPath(const PathQuery& query);
// Items created by the last search (for benchmarks and tests).
int fLastPathItems();
// Searches run by fFindPath since the start (for benchmarks and tests).
long fPathSearches();

// What a unit asks: -1 at once when the region labels prove that no route
// exists (units/path_regions.h), otherwise fFindPath. Callers treat -1 and -2
// alike (no step), and wherever a route exists the answer is fFindPath's.
int fFindUnitPath(const PathQuery& query);
