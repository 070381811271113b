// Sandworms: while the worm timer runs, a unit stepping onto sand or dunes
// may draw a strike from the open desert nearby. The strike itself flies
// as a projectile (units/projectile.cpp) and swallows what it reaches.
#include <algorithm>
#include <cmath>

#include "players/announcements.h"
#include "players/player.h"
#include "units/projectile.h"
#include "units/shot_record.h"
#include "units/unit.h"
#include "world/camera_jumps.h"
#include "world/game_options.h"
#include "world/notices.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr int kWormStrikeMax = 4;  // strikes in flight at once; twice as many in deep desert
constexpr int kStrikingPlayerID = 1;
constexpr int kOriginTries = 1000;
constexpr int kSoundWormSpotted = 304;
constexpr double kDegrees = 3.14159265358979323846 / 180.0;

bool wormGround(int terrain) { return terrain == kTerrainSand || terrain == kTerrainDunes; }

// How much a worm wants the unit: its strength, less for harvesters (a
// quarter in deep desert) and a third of that for a soldier on foot.
int appetite(const yUnit& u) {
  int a = u.isHarvester() ? Int((0.5 - 0.25 * gDeepDesert) * u.strength) : u.strength;
  if (u.isFoot()) a /= 3;
  return a;
}

// A point of open desert 32 to 96 pixels away in each direction, from which
// the worm comes; false when the tries find only rock around the unit.
bool strikeOrigin(const yUnit& u, int& x, int& y) {
  for (int tries = 0; tries < kOriginTries; ++tries) {
    int dx = Rand(32, 96), dy = Rand(32, 96);
    if (Rand(0, 1) == 0) dx = -dx;
    if (Rand(0, 1) == 0) dy = -dy;
    x = std::min(gMapWidth * 16, std::max(16, u.XCell + dx));
    y = std::min(gMapHeight * 16, std::max(16, u.YCell + dy));
    if (wormGround(rTerrain[x / 16][y / 16])) return true;
  }
  return false;
}

}  // namespace

void yUnit::WormSign() {
  const int cx = XTo / 16, cy = Yto / 16;
  if (gWormTimer <= 0 || XTo < 0 || Yto < 0 || !fInGrid(cx, cy) || !wormGround(rTerrain[cx][cy])) return;
  yPlayer* o = fPlayerByID(owner);
  yPlayer* striker = fPlayerByID(kStrikingPlayerID);
  if (!o || !striker) return;
  const bool harvester = isHarvester();
  if (!harvester && o->Alliance[1] >= 1) return;  // the Sandborn's friends are spared, but not their harvesters
  if (gWormStrikes >= kWormStrikeMax * (gDeepDesert + 1)) return;
  const int chances = fCycles(1000);
  if (static_cast<float>(Rand(1, chances - gDeepDesert * (chances / 4))) >= appetite(*this) / 100.0f) return;
  int x = 0, y = 0;
  if (!strikeOrigin(*this, x, y)) return;
  float angle = static_cast<float>(180 + std::atan2(YCell - y, -(XCell - x)) / kDegrees);
  if (angle >= 360) angle -= 360;
  const float distance = fDistance(XCell, YCell, x, y);
  const float speed = gCycleStep * Rnd(0.4f, 0.6f);
  // A harvester sees the worm coming and turns for home; the strike chases it longer.
  int life = Int(3 / gCycleStep * distance);
  if (harvester) {
    life = Int(6 / gCycleStep * distance);
    if (Order != kOrderReturn) TakeOrder(kOrderReturn, XCell, YCell, 0);
    if (o->Human == 1) {
      fPlaySound(kSoundWormSpotted, XCell, YCell);
      fNotice("Harvester has spotted a worm and is returning.");
      fAddJump(XCell, YCell);
    }
  }
  striker->Bullet(0, kShotWormStrike, speed, angle, static_cast<float>(x), static_cast<float>(y), XCell, YCell, 999, -1,
                  0, life, ID, 0, ID, 0);
  fRecordShot({ID, kStrikingPlayerID, 0, kShotWormStrike, speed, angle, x, y, XCell, YCell, 999, -1, 0, 0, life, 0, ID});
}
