// Camera and zoom control.
#include "interface/view_control.h"

#include <algorithm>
#include <cmath>

#include "interface/game_input.h"
#include "interface/interface_state.h"
#include "platform/platform.h"
#include "players/player.h"
#include "world/world_state.h"

namespace {

constexpr float kZoomFactor = 1.5f;
constexpr float kZoomEase = 0.02f * gCycleStep;
constexpr float kScrollStep = 16 * gCycleStep;

// A screen mode taller than the map (a small map) makes the lower limit
// exceed 1; the view then stays at 1 instead of inverting the range.
float clampZoom(float z) {
  const float high = gZoomMax > 0 ? gZoomMax : 1.0f;
  const float low = gZoomMin > 0 ? std::min(gZoomMin, high) : high;
  if (!(z >= low)) return low;  // also catches NaN
  return std::min(z, high);
}

// Middle button or left Alt: the view runs toward the pointer, faster the
// further the pointer is from the screen centre.
void dragScroll(const FrameInput& in) {
  const int cx = gScreenWidth / 2, cy = gScreenHeight / 2;
  const float divisor = 12 / gCycleStep;
  const float dx = static_cast<float>(in.x - cx) / divisor, dy = static_cast<float>(in.y - cy) / divisor;
  gCameraX += dx;
  gCameraTargetX += dx;
  gCameraY += dy;
  gCameraTargetY += dy;
  fClampCamera();
}

}  // namespace

void fClampCamera() {
  // Upper bound first, so a map smaller than the view rests on its top-left.
  gCameraTargetX = std::min(gCameraTargetX, gMapWidth * 16.0f - gViewOriginX + 8);
  gCameraTargetX = std::max(gCameraTargetX, gViewOriginX + 8);
  gCameraTargetY = std::min(gCameraTargetY, gMapHeight * 16.0f - gViewOriginY + 72);
  gCameraTargetY = std::max(gCameraTargetY, gViewOriginY - 56);
}

void fCentreView(float x, float y) {
  gCameraTargetX = x - (gScreenWidth - 128) * 0.5f + gViewOriginX;
  gCameraTargetY = y - (gScreenHeight + 64) * 0.5f + gViewOriginY;
  fClampCamera();
}

void fZoomStep(int direction) {
  if (direction > 0) {
    gZoomTarget *= kZoomFactor;
    const float zoom = gZoom > 0 ? gZoom : 1.0f;
    gCameraTargetX += 0.33f * (gPlatform.input.mouseX() - gViewOriginX) / zoom;
    gCameraTargetY += 0.33f * (gPlatform.input.mouseY() - gViewOriginY) / zoom;
  } else {
    gZoomTarget /= kZoomFactor;
    gCameraTargetX += (gMapWidth * 8 - gCameraX) * 0.25f;
    gCameraTargetY += (gMapHeight * 8 - gCameraY) * 0.25f;
  }
}

void fEaseView() {
  const float d = gZoomTarget - gZoom;
  if (std::fabs(d) > kZoomEase) gZoom += d > 0 ? kZoomEase : -kZoomEase;
  gZoom = clampZoom(gZoom);
  gZoomTarget = clampZoom(gZoomTarget);
  if (d > 0 && 1 - gZoom < 0.05f) gZoom = gZoomTarget = 1;
  gCameraX += (gCameraTargetX - gCameraX) * 0.5f;
  gCameraY += (gCameraTargetY - gCameraY) * 0.5f;
}

void fScrollView(const FrameInput& in, bool edges) {
  if (gBoxDrag != 0) return;
  InputState& keys = gPlatform.input;
  // Each way of scrolling: its trigger, the axis it moves, the direction
  // and the flag it raises; the screen edges step the target, the arrow
  // keys set it one step from the camera.
  struct Way {
    bool edge, key;
    float& target;
    const float& camera;
    float sign;
    int& flag;
  };
  const Way ways[] = {
      {edges && in.x < 5, keys.keyDown(kKeyLeft), gCameraTargetX, gCameraX, -1, gScrollLeft},
      {edges && in.x > gScreenWidth - 5, keys.keyDown(kKeyRight), gCameraTargetX, gCameraX, 1, gScrollRight},
      {edges && in.y < 5, keys.keyDown(kKeyUp), gCameraTargetY, gCameraY, -1, gScrollUp},
      {edges && in.y > gScreenHeight - 5, keys.keyDown(kKeyDown), gCameraTargetY, gCameraY, 1, gScrollDown},
  };
  for (const Way& way : ways) {
    if (way.edge) way.target += way.sign * kScrollStep;
    if (way.key) way.target = way.camera + way.sign * kScrollStep;
    if (!way.edge && !way.key) continue;
    gScrollAny = 1;
    way.flag = 1;
    fClampCamera();
  }
  if ((in.middleDown || in.alt) && fInMapView(in.x, in.y)) dragScroll(in);
  if (in.leftDown && fInMinimap(in.x, in.y)) {
    // The view centres on the pointed place of the map.
    const float worldX = (in.x - (gScreenWidth - 131)) * gMapWidth / 128 * 16.0f;
    const float worldY = (in.y - 352) * gMapHeight / 128 * 16.0f;
    fCentreView(worldX, worldY);
  }
}

void fZoomControls(int wheelDelta) {
  InputState& keys = gPlatform.input;
  // Presses are taken every frame, so none is kept for later.
  const bool in = keys.keyHits(kKeyPageDown) + keys.keyHits(kKeyPlus) > 0;
  const bool out = keys.keyHits(kKeyPageUp) + keys.keyHits(kKeyMinus) > 0;
  if (!CurrentPlayer || CurrentPlayer->Radar != 1 || gMenuMode != 0) return;
  if (wheelDelta > 0) fZoomStep(1);
  else if (wheelDelta < 0) fZoomStep(-1);
  if (in) fZoomStep(1);
  if (out) fZoomStep(-1);
}
