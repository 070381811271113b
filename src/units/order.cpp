// Pending orders.
#include "units/order.h"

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
  o->TTL = Rand(0, 5);
  OrderList.addLast(o.get(), o->linkAll);
  return o.get();
}

bool fOrderPending(int unitID) {
  for (ListWalk<yOrder> walk(OrderList); const yOrder* o = walk.next();)
    if (o->Owner == unitID) return true;
  return false;
}
