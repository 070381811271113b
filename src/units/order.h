// Pending orders (yOrder): an order waits a short random delay in OrderList
// before it becomes a waypoint of its unit.
#pragma once
#include "world/object_list.h"

struct yOrder : Counted {
  ListLink linkAll;
  int Order = 0;
  int X = 0, Y = 0;  // target, world pixels
  int Owner = 0;     // ID of the unit the order is for
  int Add = 0;       // 1 append to the waypoints, 0 replace them
  int Player = 0;    // ID of the unit's owner
  int TTL = 0;       // remaining delay

  static yOrder* CreateIt(int unitID, int playerID, int order, int x, int y, int add);
  // One tick while its player's pass runs: when the delay is over the order
  // goes to its unit as a waypoint and leaves the list.
  void Calc();
};

extern TList<yOrder> OrderList;

// Whether an order for the unit with this ID is still waiting its delay.
bool fOrderPending(int unitID);
