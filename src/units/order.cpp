// Pending orders.
#include "units/order.h"

#include <algorithm>

#include "world/random.h"

TList<yOrder> OrderList;

yOrder* yOrder::CreateIt(int unitID, int playerID, int order, int x, int y, int add) {
  Ref<yOrder> o = fNew<yOrder>();
  o->Owner = unitID;
  o->Player = playerID;
  o->Order = order;
  o->X = x;
  o->Y = y;
  o->Add = add;
  // Orders reach their unit in the order they were given: a new one never
  // waits less than one still pending for the same unit.
  int delay = Rand(0, 5);
  for (ListWalk<yOrder> walk(OrderList); const yOrder* pending = walk.next();)
    if (pending->Owner == unitID) delay = std::max(delay, pending->TTL);
  o->TTL = delay;
  OrderList.addLast(o.get(), o->linkAll);
  return o.get();
}

bool fOrderPending(int unitID) {
  for (ListWalk<yOrder> walk(OrderList); const yOrder* o = walk.next();)
    if (o->Owner == unitID) return true;
  return false;
}
