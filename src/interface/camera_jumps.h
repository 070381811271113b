// Camera-jump points (yJump), newest first.
#pragma once
#include "world/object_list.h"

struct yJump : Counted {
  ListLink linkAll;
  float X = 0, Y = 0;
};

extern TList<yJump> JumpList;
