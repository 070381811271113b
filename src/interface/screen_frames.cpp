// The frame count and the pace of the screens outside a game.
#include "interface/screen_frames.h"

#include "world/diagnostics.h"

int gScreenFrame = 0;
int gScreenFrameLimit = -1;
bool gScreenFramesPaced = true;

bool fNextScreenFrame(FrameTimer& pace) {
  if (gScreenFramesPaced) pace.wait();
  ++gScreenFrame;
  if (gScreenFrameLimit < 0 || gScreenFrame <= gScreenFrameLimit) return true;
  fPrint("The menu and lobby reached their frame limit without a game");
  return false;
}
