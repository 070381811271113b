// Camera-jump points (yJump): places where something worth a look happened,
// newest first; the player jumps the camera to them (Space).
#pragma once
#include "world/object_list.h"

struct yJump : Counted {
  ListLink linkAll;
  int X = 0, Y = 0;  // world pixels
  int TTL = 20;      // how many further points it survives
  void Update();
};

extern TList<yJump> JumpList;

// Ages every point (dropping the one whose time ran out) and puts a new one
// at the front, so the list never holds more than 20.
void fAddJump(int x, int y);
