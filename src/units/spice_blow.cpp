// Pre-spice masses in play: the countdown that stops while worms are about,
// and the blow, which lays a new field and destroys what stands on the mass.
// The mass records themselves belong to the ground (world/ground_objects.h).
#include <string>

#include "players/announcements.h"
#include "units/effects.h"
#include "units/unit.h"
#include "world/camera_jumps.h"
#include "world/cell_changes.h"
#include "world/ground_objects.h"
#include "world/notices.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr int kSoundSpiceBlow = 28;
constexpr int kBlowReach = 32;          // pixels: the mass's cell and the eight around it

// Another mass still lying on the cell keeps it marked.
bool otherMassAt(const yPSM& mass) {
  for (ListWalk<yPSM> walk(PSMList); const yPSM* other = walk.next();)
    if (other != &mass && other->X == mass.X && other->Y == mass.Y) return true;
  return false;
}

}  // namespace

void yPSM::Calc() {
  if (gWormTimer <= 0) TTL = Int(TTL - gCycleStep);
  if (TTL <= 0) Blow();
}

void yPSM::Blow() {
  Ref<yPSM> self(this);
  const int cx = X / 16, cy = Y / 16;
  fAddJump(X, Y);
  ySprite::CreateIt(kEffectSpiceBlow, 0, X, Y, 0);
  if (X >= 0 && Y >= 0 && fInGrid(cx, cy) && !otherMassAt(*this)) {
    rBloom[cx][cy] = 0;
    fPassabilityChanged();
  }
  fPlaySound(kSoundSpiceBlow, fPixelOf(cx), fPixelOf(cy));
  fNotice("Spice Blow encountered at [" + std::to_string(cx) + "," + std::to_string(cy) + "].");
  fAnnounce(kAnnounceSpiceBlow, kValorne);
  // The field and the losses are the simulating machine's; a client gets them as changes.
  if (gNetMode == 1) {
    fSpiceBlowDisc(cx, cy, Rand(3, 6));
    fRecordBlownMass(X, Y);
    for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();)
      if (fDistance(u->XCell, u->YCell, fPixelOf(cx), fPixelOf(cy)) < kBlowReach) u->currentstrength = -10000;  // the death check destroys it
  }
  link.unlink();
}
