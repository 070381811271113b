// Storage of the pending-order list.
#include "units/order.h"

TList<yOrder> OrderList;
