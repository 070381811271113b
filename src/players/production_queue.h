// yQueue: production orders of ground units, aircraft and starport
// purchases. An order waits for a free factory of its kind, advances one
// production unit per step while its owner can pay, and spawns the unit
// beside the nearest factory; the host's buffers tell clients about orders.
#pragma once
#include <string>

#include "world/object_list.h"

struct yPlayer;

struct yQueue : Counted {
  ListLink linkAll, linkPlayer, linkPlayerUnit, linkPlayerStarport, linkPlayerFlyer, linkPlayerHarvester;
  int Cost = 0;   // price of one production unit; 0 for prepaid starport purchases
  int Value = 0;  // credits paid into the order so far
  int Owner = 0;  // ID of the ordering player
  int Index = 0;  // item code; a squad is ordered as its single members
  int X = 0, Y = 0;          // destination, world pixels
  int XCell = 0, YCell = 0;  // the ordered cell in world pixels (0 for aircraft)
  int Time = 0;   // production units in all
  int Timer = 0;  // production units still to do; complete at 0
  int Infinite = 0;  // 1: kept while no factory exists
  int IsDirty = 0;   // 0 untouched, 1 advanced this step, 2 finished or cancelled

  // Places an order of `code` on cell (cellX, cellY) for player `ownerID`.
  // Refused (null, nothing kept, nothing paid) for a code no factory makes,
  // a cell off the grid, unexplored, under a building or already ordered,
  // and a prepaid purchase the owner cannot afford. Returns the first order.
  static yQueue* CreateIt(int ownerID, int code, int cellX, int cellY);
  // One production step (machine that simulates).
  void Calc();
  // Refunds three quarters of what was paid and marks the order for removal;
  // a client asks the host instead.
  void Cancel();
  // Adds the order to its owner's counters.
  void Tabulate();
  // Tells clients about a changed order and removes a finished one.
  void Catalog();
  void Remove();
  // The build marker at the destination, with its progress.
  void Draw();
  // 1 - Timer / Time; an order of no time shows as complete.
  float Progress() const;
};

extern TList<yQueue> QueueList;

// The building class whose capacity produces `code`, or -1 when no factory
// makes it (buildings, upgrades, alliances, unknown codes). Harvesters
// answer the refinery; a heavy factory makes them too.
int fProducingClass(int code);

// The host's buffers for its clients, filled only while hosting: orders
// made (owner, code, cell x, cell y) and order timers (owner, X, Y, Timer;
// -22222 for a removed order).
extern std::string gOutQueueEntries, gOutQueueTimers;

// The limits an order request meets, shared by the sidebar and the host:
// units and orders together at the game's unit cap; harvesters and their
// orders filling the refineries; aircraft and their orders filling six
// pads per hi-tech factory.
bool fAtUnitCap(const yPlayer& p);
bool fHarvestersFull(const yPlayer& p);
bool fFlyerPadsFull(const yPlayer& p);

// The host acting on a client's requests: the requesting player becomes
// CurrentPlayer first. An order request is refused at the unit cap and,
// for a harvester, when the player's harvesters fill its refineries. A
// cancel names the order by its destination; false when the player has no
// live order there.
yQueue* fQueueRequest(int playerID, int code, int cellX, int cellY);
bool fQueueCancelRequest(int playerID, int x, int y);
