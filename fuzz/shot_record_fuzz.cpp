// Fuzzes the reading of shot records from a host: every record read is
// checked, and the ones accepted are flown for a few steps over a world
// with a unit and a building to strike.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/world_reset.h"
#include "players/player.h"
#include "units/effects.h"
#include "units/projectile.h"
#include "units/shot_record.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/map_generator.h"
#include "world/world_state.h"

namespace {

void setUpWorld() {
  fFillCatalogue();
  fClearWorld();
  fMakeFlatMap(32);
  gNetMode = 1;
  yPlayer* a = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 200, "A");
  yPlayer* b = yPlayer::CreateIt(2, 0, kDraskar, 0, 0, 0, "B");
  yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
  yUnit::CreateIt(kTank, a->ID, a->Faction, 160, 160, 160, 160, 0);
  yUnit::CreateIt(kWindtrap, b->ID, b->Faction, 192, 160, 192, 160, 0);
  gNetMode = 0;  // shots arrive at a network client
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (setUpWorld(), true);
  (void)ready;
  std::string body(reinterpret_cast<const char*>(data), size);
  ShotRecord shot;
  for (int records = 0; records < 64 && fReadShot(body, shot); ++records) {
    yBullet* b = fFlyShot(shot);
    if (b && !fShotIsValid(shot)) __builtin_trap();
    for (int step = 0; b && step < 8 && b->linkAll.linked(); ++step) b->Calc();
  }
  BulletList.clear();
  BulletGroundList.clear();
  BulletAirList.clear();
  fClearEffects();
  fCollectGarbage();
  return 0;
}
