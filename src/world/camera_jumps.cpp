// Camera-jump points.
#include "world/camera_jumps.h"

TList<yJump> JumpList;

void yJump::Update() {
  if (--TTL <= 0) linkAll.unlink();
}

void fAddJump(int x, int y) {
  // Each new jump ages every existing one by one TTL step and drops those reaching zero; the
  // newest goes first.
  for (ListWalk<yJump> walk(JumpList); yJump* jump = walk.next();) jump->Update();
  Ref<yJump> jump = fNew<yJump>();
  jump->X = x;
  jump->Y = y;
  JumpList.addFirst(jump.get(), jump->linkAll);
}
