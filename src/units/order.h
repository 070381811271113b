// Pending orders (yOrder) waiting for their start delay.
#pragma once
#include "world/object_list.h"

struct yOrder : Counted {
  ListLink linkAll;
  int Order = 0;
};

extern TList<yOrder> OrderList;
