// A* over the cell grid with a binary heap. The heap order and its ties are
// fixed (a new item rises above an older one of equal cost, a re-scored one
// only above a costlier one), so every machine finds the same first step.
#include "units/path_finder.h"

#include <cstdlib>

#include "units/path_cells.h"
#include "units/path_regions.h"
#include "world/grid.h"
#include "world/world_state.h"

namespace {

constexpr int kCells = kGridSize * kGridSize;

int rPathMark[kGridSize][kGridSize];
int rPathG[kGridSize][kGridSize];
int rPathParentX[kGridSize][kGridSize], rPathParentY[kGridSize][kGridSize];
int rPathItem[kGridSize][kGridSize];  // the open item of a cell
int rOpenHeap[kCells + 2];             // heap positions 1..n hold item numbers
int rOpenPos[kCells + 2];              // heap position of an item
int rOpenX[kCells + 2], rOpenY[kCells + 2], rOpenF[kCells + 2], rOpenH[kCells + 2];
int gPathClosed = 0, gPathOpen = 0;
int gHeapSize = 0;
int gItems = 0;
long gSearches = 0;

void place(int position, int item) {
  rOpenHeap[position] = item;
  rOpenPos[item] = position;
}

void swapPositions(int a, int b) {
  const int itemA = rOpenHeap[a], itemB = rOpenHeap[b];
  place(a, itemB);
  place(b, itemA);
}

// Rises while its F is below (strict) or not above (inclusive) its parent's.
void rise(int position, bool inclusive) {
  while (position > 1) {
    const int parent = position / 2;
    const int f = rOpenF[rOpenHeap[position]], fp = rOpenF[rOpenHeap[parent]];
    if (inclusive ? f > fp : f >= fp) break;
    swapPositions(position, parent);
    position = parent;
  }
}

int popTop() {
  const int top = rOpenHeap[1];
  place(1, rOpenHeap[gHeapSize]);
  --gHeapSize;
  int u = 1;
  for (;;) {
    int v = u;
    const int left = 2 * u, right = 2 * u + 1;
    if (right <= gHeapSize) {
      if (rOpenF[rOpenHeap[u]] >= rOpenF[rOpenHeap[left]]) v = left;
      if (rOpenF[rOpenHeap[v]] >= rOpenF[rOpenHeap[right]]) v = right;
    } else if (left <= gHeapSize) {
      if (rOpenF[rOpenHeap[u]] >= rOpenF[rOpenHeap[left]]) v = left;
    }
    if (v == u) break;
    swapPositions(u, v);
    u = v;
  }
  return top;
}

bool onMap(int x, int y) { return x >= 1 && y >= 1 && x <= gMapWidth && y <= gMapHeight; }

}  // namespace

int fFacingOf(int dx, int dy) {
  for (int f = 0; f < 8; ++f)
    if (kFacingDX[f] == dx && kFacingDY[f] == dy) return f;
  return -1;
}

int fLastPathItems() { return gItems; }

long fPathSearches() { return gSearches; }

int fFindUnitPath(const PathQuery& q) {
  if (fPathCertainlyNone(q)) {
    gItems = 0;
    return -1;
  }
  return fFindPath(q);
}

int fFindPath(const PathQuery& q) {
  ++gSearches;
  gItems = 0;
  const int sx = q.startX, sy = q.startY, tx = q.targetX, ty = q.targetY;
  if (!fInGrid(sx, sy) || !fInGrid(tx, ty)) return -1;
  const bool atTarget = sx == tx && sy == ty;
  if (!atTarget && fBlocked(tx, ty, q.category, q.faction, q.attacking, q.moveDistance, q.friendly)) return -1;

  if (gPathClosed > 1000000) {
    for (auto& column : rPathMark)
      for (int& mark : column) mark = 0;
    gPathClosed = 10;
  }
  gPathClosed += 2;
  gPathOpen = gPathClosed - 1;
  rPathG[sx][sy] = 0;
  rOpenX[1] = sx;
  rOpenY[1] = sy;
  rOpenF[1] = rOpenH[1] = 0;
  gHeapSize = 1;
  place(1, 1);

  while (gHeapSize > 0) {
    const int item = popTop();
    const int px = rOpenX[item], py = rOpenY[item];
    rPathMark[px][py] = gPathClosed;
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j) {
        const int nx = px + i, ny = py + j;
        if (!onMap(nx, ny) || rPathMark[nx][ny] == gPathClosed) continue;
        const bool isStart = nx == sx && ny == sy;
        if (!isStart && fBlocked(nx, ny, q.category, q.faction, q.attacking, fDistance(sx, sy, nx, ny), q.friendly))
          continue;
        const int cost = (i != 0 && j != 0) ? 14 : 10;
        if (rPathMark[nx][ny] == gPathOpen) {
          if (rPathG[px][py] + cost < rPathG[nx][ny]) {
            rPathParentX[nx][ny] = px;
            rPathParentY[nx][ny] = py;
            rPathG[nx][ny] = rPathG[px][py] + cost;
            const int open = rPathItem[nx][ny];
            rOpenF[open] = rPathG[nx][ny] + rOpenH[open];
            rise(rOpenPos[open], false);
          }
          continue;
        }
        const int added = ++gItems;
        rOpenX[added] = nx;
        rOpenY[added] = ny;
        rOpenH[added] = 10 * (std::abs(nx - tx) + std::abs(ny - ty));
        rPathG[nx][ny] = rPathG[px][py] + cost;
        rOpenF[added] = rPathG[nx][ny] + rOpenH[added];
        rPathParentX[nx][ny] = px;
        rPathParentY[nx][ny] = py;
        rPathItem[nx][ny] = added;
        place(++gHeapSize, added);
        rise(gHeapSize, true);
        rPathMark[nx][ny] = gPathOpen;
      }
    if (rPathMark[tx][ty] == gPathOpen) {
      // Walk back to the cell right after the start; a route is never longer
      // than the map has cells.
      int cx = tx, cy = ty;
      for (int guard = 0; guard < kCells; ++guard) {
        const int parentX = rPathParentX[cx][cy], parentY = rPathParentY[cx][cy];
        if (parentX == sx && parentY == sy) return fFacingOf(cx - sx, cy - sy);
        cx = parentX;
        cy = parentY;
      }
      return -1;
    }
    if (gItems > 20 * q.moveDistance) return -2;
  }
  return -1;
}
