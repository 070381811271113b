// Orders from the interface: the order keys and buttons while units are
// selected, the click that gives a waiting order its target, and the right
// click. Every order reaches a unit through yUnit::TakeOrder, which also
// forwards it to the host on a network client.
#pragma once
#include "interface/frame_input.h"

// Order codes of TakeOrder.
enum OrderCode : int {
  kOrderStop = 0, kOrderGuard = 1, kOrderMove = 2, kOrderAttack = 3, kOrderPatrol = 4, kOrderProtect = 5,
  kOrderHarvest = 6, kOrderDestruct = 7, kOrderLaunch = 8, kOrderRetreat = 9, kOrderDeploy = 10,
  kOrderReturn = 11, kOrderAirlift = 12
};

// Order buttons and keys; only while units are selected (gOrderMode 1).
void fOrderCommands(FrameInput& in);
// A left click choosing the target of the waiting order (gOrderMode 2).
void fTargetClick(FrameInput& in);
// Right click: the automatic order to the pointed place, or cancel.
void fRightClick(const FrameInput& in);
