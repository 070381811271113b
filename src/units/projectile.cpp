// Projectiles in flight: homing, moving, striking aircraft, ground units and
// buildings, the damage they deal and the effects they leave.
#include "units/projectile.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "players/announcements.h"
#include "players/player.h"
#include "units/codes.h"
#include "units/effects.h"
#include "units/unit.h"
#include "world/asset_store.h"
#include "world/game_options.h"
#include "world/random.h"
#include "world/terrain_drawing.h"
#include "world/view.h"
#include "world/world_state.h"

// Remove unlinks a projectile from all three of its links (linkAll, linkGround, linkAir) in one
// call.
TList<yBullet> BulletList;
TList<yBullet> BulletGroundList;
TList<yBullet> BulletAirList;
// Worm strikes in flight; Remove lowers it once for each worm strike it unlinks.
int gWormStrikes = 0;

namespace {

// Radians per degree: angles are kept in degrees and converted only in setCourse and headingTo.
constexpr double kDegrees = 3.14159265358979323846 / 180.0;
constexpr int kSoundSwallowed = 27;

// Angles stay in 0..360 (exactly 360 stays).
float normalised(float angle) {
  if (angle > 360) angle -= 360;
  if (angle < 0) angle += 360;
  return angle;
}

// Degrees counter-clockwise from the right, with y growing downward, in (0, 360]: a target
// straight to the right gives atan2(0, -dx) = 180, plus 180, so 360; a target straight above gives
// -90 + 180 = 90.
float headingTo(float fromX, float fromY, float toX, float toY) {
  return static_cast<float>(180 + std::atan2(toY - fromY, -(toX - fromX)) / kDegrees);
}

// TY is negated because screen y grows downward, so 90 degrees gives TX 0 and TY -speed, a step
// upward.
void setCourse(yBullet& b, float angle, float speed) {
  b.Angle = angle;
  b.TX = static_cast<float>(speed * std::cos(angle * kDegrees));
  b.TY = static_cast<float>(-speed * std::sin(angle * kDegrees));
}

// These kinds only test FlyingList in strikeAircraft; Calc never lets them touch ground units or
// buildings.
bool hitsAircraftOnly(int kind) {
  return kind == kShotFlak || kind == kShotHomingRocketAA || kind == kShotHomingMissileAA;
}

// These kinds end their flight on the first tick their probe cell holds a building.
bool stopsAtBuildings(int kind) {
  return kind == kShotMachineGun || kind == kShotCannon || kind == kShotPlasma || kind == kShotRifle;
}

// Kinds that leave a crater when their time runs out without striking anything.
bool leavesCrater(int kind) {
  return kind == kShotCannon || kind == kShotRocket || kind == kShotLauncherRocket || kind == kShotPlasma ||
         kind == kShotTurretCannon;
}

// Crags and dunes shelter what stands in them.
double terrainProtection(int terrain) {
  if (terrain == kTerrainCrag) return 0.33;
  if (terrain == kTerrainDunes) return 0.66;
  return 1.0;
}

// Rounds up, so a nonzero hit never drops to zero: 10 on a crag gives ceil(3.3) = 4, on dunes
// ceil(6.6) = 7.
int protectedDamage(int damage, double factor) { return factor == 1.0 ? damage : Int(std::ceil(damage * factor)); }

// The Deviator's gas: the victim may change sides, run off or be stunned.
void gasEffect(yUnit& victim, int shootingPlayer) {
  // One roll of 1..30: 1 hands the victim to the shooter, 2 to the mercenaries, 3..5 sends it up
  // to 9 cells each way (clamped to the map), 6..15 stuns it with Powered -6..-3 and drops it from
  // the selection, 16..30 leaves it alone.
  const int roll = Rand(1, 30);
  if (roll == 1) {
    victim.Convert(shootingPlayer);
  } else if (roll == 2) {
    victim.Convert(kMercenaryPlayerID);
  } else if (roll <= 5) {
    const int x = std::min(gMapWidth * 16, std::max(16, victim.XCell + 16 * Rand(-9, 9)));
    const int y = std::min(gMapHeight * 16, std::max(16, victim.YCell + 16 * Rand(-9, 9)));
    victim.TakeOrder(kOrderMove, x, y, 0);
  } else if (roll <= 15) {
    victim.Powered = Rand(-6, -3);
    if (victim.Selected) --gSelCount;  // the selection count follows the deselection
    victim.CancelSelectMe();
  }
}

// The ground units within reach of the impact (step 5.2 of a flight step).
// Returns whether a secondary effect was applied.
bool strikeGroundUnits(yBullet& b, bool& struck) {
  // Distance is measured to each unit's foot point, not its location; aircraft (Flying >= 2) and
  // units without strength are skipped.
  bool secondary = false;
  for (ListWalk<yUnit> walk(GroundList); yUnit* u = walk.next();) {
    if (u->Flying >= 2 || u->strength <= 0) continue;
    const PixelOffset at = fFootOffset(*u);
    const float distance = std::hypot(u->XLoc + at.x - b.X, u->YLoc + at.y - b.Y);
    // A worm's reach grows with gDeepDesert (0 gives 12 pixels, 2 gives 36); other shots reach the
    // larger of their area and the unit's size, so a big unit is hit even by a point shot landing
    // on its edge.
    const float reach = b.Class == kShotWormStrike ? static_cast<float>(gDeepDesert * 12 + 12)
                                                   : static_cast<float>(std::max(b.AOE, u->Size));
    if (distance > reach) continue;
    if (b.Class == kShotWormStrike) {
      struck = true;
      if (yPlayer* owner = fPlayerByID(u->owner)) owner->Combat += 60;
      // No wreck: the worm took it whole. A client's copy of the strike
      // flies through a world a step behind its host's: the host says
      // what was swallowed.
      if (gNetMode == 1) u->currentstrength = kRemoveQuietly;
      fPlaySound(kSoundSwallowed, Int(u->XLoc), Int(u->YLoc));
      fAnnounce(fLostAnnouncement(u->Index), u->faction);
      continue;
    }
    if (b.Class == kShotSonic && u->owner == b.Player) continue;  // the beam passes its own side
    struck = true;
    // Secondary damage applies only when the shot's Secondary matches the unit's category; the
    // return then asks Calc for the extra small-missile puff.
    const bool extra = b.Secondary == u->category;
    const int s = extra ? b.SecondaryDamage : 0;
    secondary |= extra;
    Ref<yUnit> victim(u);
    fHitUnit(*u, b.Damage, s, b.Class, b.Owner, true);
    // A shot with no area stops at its first unit, so the gas roll below only follows shots with
    // an area.
    if (b.AOE < 1) break;
    if (b.Class == kShotGas && gNetMode == 1 && u->owner != b.Player && u->linkAll.linked()) gasEffect(*u, b.Player);
  }
  return secondary;
}

// The building under the probe cell, if any (step 5.3). Returns whether a
// secondary effect was applied.
bool strikeBuilding(yBullet& b, int cx, int cy, bool& struck) {
  // Secondary codes 0 and 5 carry secondary damage to buildings. The return asks Calc for the
  // extra puff: always for 5, for 0 only against an undefended building.
  if (!fInGrid(cx, cy) || rBuildingID[cx][cy] <= 0) return false;
  yUnit* building = fBuildingByID(rBuildingID[cx][cy]);
  if (!building) return false;
  struck = true;
  const int d = b.Damage;
  int s = b.Secondary == 0 || b.Secondary == 5 ? b.SecondaryDamage : 0;
  bool puff = b.Secondary == 5;
  if (b.Secondary == 0) {
    // Defences soak up the secondary damage of small arms.
    if (building->Defended != 0) s = std::max(0, s - d);
    else puff = true;
  }
  // Gas stuns a finished building (Buildtimer 0) half the time, with Powered -6..-2.
  if (b.Class == kShotGas && building->Buildtimer == 0 && Rand(1, 2) == 1) building->Powered = Rand(-6, -2);
  // Only the host lowers the building's strength; alarms and effects below run on every machine.
  if (gNetMode == 1) building->currentstrength -= d + s;
  if (yPlayer* owner = fPlayerByID(building->owner)) {
    if (owner->OpenBays == 1 && owner->Takeoffs == 1 && owner->SupportBuildings == 1) building->Aggro(b.Owner);
    if (owner->UnderAttack == 0) {
      if (owner->Human == 1) fAnnounce(kAnnounceBaseAttacked, owner->Faction);
      owner->UnderAttack += 90;
    }
    owner->UnderAttack += 90;
  }
  // A zero-damage shot still alarms the owner but does not set the building's own timer.
  if (b.Damage > 0) building->UnderAttack = 300;
  return puff;
}

void strikeAircraft(yBullet& b, bool& struck) {
  // Flak reaches 8 pixels past an aircraft's size and hits every aircraft in reach; the homing
  // kinds reach 1 pixel past.
  const float extra = b.Class == kShotFlak ? 8.0f : 1.0f;
  for (ListWalk<yUnit> walk(FlyingList); yUnit* a = walk.next();) {
    if (a->Parent != 0) continue;
    if (std::hypot(a->XLoc - b.X, a->YLoc - b.Y) > a->Size + extra) continue;
    struck = true;
    fHitUnit(*a, b.Damage, 0, b.Class, b.Owner, false);
    if (b.Class != kShotFlak) break;  // a homing missile stops at its first aircraft
  }
}

}  // namespace

// Terrain protection comes before the doubling: an armed unit under a move order on a crag, hit
// for 10, takes ceil(3.3) = 4, then 8.
void fHitUnit(yUnit& u, int d, int s, int kind, int shooter, bool ground) {
  yPlayer* owner = fPlayerByID(u.owner);
  if (ground) {
    const int cx = u.XCell / 16, cy = u.YCell / 16;
    const double protection = fInGrid(cx, cy) ? terrainProtection(rTerrain[cx][cy]) : 1.0;
    d = protectedDamage(d, protection);
    s = protectedDamage(s, protection);
    // Units on the move are exposed.
    if (u.Weapon != kShotNone && u.Order == kOrderMove) d *= 2, s *= 2;
    if (u.Index == kFlakTrike && u.Moving == 1 && u.Order != kOrderRetreat && kind != kShotAirMissile) d *= 2;
    if (u.Index == kDeathHand && owner && owner->Human == 0 && gNetMode == 1) {
      // A computer's carrier fires at once at the first foreign building.
      for (ListWalk<yUnit> walk(BuildingList); yUnit* b = walk.next();)
        if (b->faction != u.faction) {
          u.TakeOrder(kOrderLaunch, b->XCell, b->YCell, 0);
          break;
        }
    }
  }
  // Only the host applies the damage; owner alarms and aggro run on every machine.
  if (gNetMode == 1) u.Hit(-(d + s));
  if (d > 0) u.UnderAttack = 300;
  if (owner) {
    owner->Combat += 60;
    if (owner->OpenBays == 1 && owner->Takeoffs == 1 &&
        (u.isHarvester() ? owner->SupportHarvies == 1 : owner->SupportUnits == 1 && owner->Human == 1))
      u.Aggro(shooter);
  }
  // Host only. Retreat 1, 2 and 3 retreat below 25%, 50% and 75% of strength: strength 200,
  // current 90 and Retreat 2 give 0.45 < 0.5, so the unit retreats to its own RetreatX/Y when set,
  // otherwise its owner's. The strength test keeps the division defined.
  if (!ground || gNetMode != 1 || u.strength <= 0) return;
  const float ratio = static_cast<float>(u.currentstrength) / u.strength;
  static const float kRetreatBelow[4] = {0, 0.25f, 0.5f, 0.75f};
  if (u.Retreat >= 1 && u.Retreat <= 3 && ratio < kRetreatBelow[u.Retreat] && u.currentstrength > 0) {
    if (u.RetreatX >= 1) u.TakeOrder(kOrderRetreat, u.RetreatX, u.RetreatY, 0);
    else if (owner) u.TakeOrder(kOrderRetreat, owner->RetreatX, owner->RetreatY, 0);
  }
}

void yBullet::Calc() {
  Ref<yBullet> self(this);
  // Homing shots re-aim each tick at the target's foot point, with speed capped at the remaining
  // distance so the step ends on the target instead of passing it; a target no longer found keeps
  // the last course.
  if (Target != 0) {
    if (yUnit* t = fUnitByID(Target)) {
      const PixelOffset at = fFootOffset(*t);
      const float tx = t->XLoc + at.x, ty = t->YLoc + at.y;
      const float d = fDistance(Int(tx), Int(ty), Int(X), Int(Y));
      setCourse(*this, normalised(headingTo(X, Y, tx, ty)), std::min(Speed, d));
    }
  }
  X += TX;
  Y += TY;
  TTL -= 1;
  // Adding 8 before dividing by 16 picks the cell whose centre is nearest. onGrid also requires X
  // + 8 >= 0 because integer division truncates toward zero: X + 8 = -10 would otherwise give cell
  // 0.
  const int cx = Int(X + 8) / 16, cy = Int(Y + 8) / 16;
  const bool onGrid = X + 8 >= 0 && Y + 8 >= 0 && fInGrid(cx, cy);
  bool struck = false;
  if (stopsAtBuildings(Class)) {
    struck = onGrid && rBuildingID[cx][cy] > 0;
  } else if (Class == kShotLauncherRocket || Class == kShotGas) {
    setCourse(*this, normalised(static_cast<float>(Int(Angle + Rand(-5, 5)))), Speed);  // wobble
  } else if (Class == kShotWormStrike) {
    // A worm travels only over terrain below kTerrainRock, leaving a trail once every Int(4 /
    // gCycleStep) cycles; it strikes on reaching other terrain or leaving the grid.
    if (onGrid && rTerrain[cx][cy] < kTerrainRock) {
      if (gCycle % Int(4 / gCycleStep) == 1) ySprite::CreateIt(kEffectWormTrail, TY <= 0 ? 1 : 0, Int(X), Int(Y), 0);
    } else {
      struck = true;
    }
  }
  if (hitsAircraftOnly(Class)) strikeAircraft(*this, struck);
  // A sonic beam strikes on every tick of its life and is not removed by striking, only by its
  // time running out or leaving the map.
  if (struck || TTL < 1 || Class == kShotSonic) {
    if (Class == kShotDeathHand) {
      fAreaDamage(64, Damage, Int(X), Int(Y));
      Remove();
    }
    bool secondary = false;
    // Aircraft-only kinds did their striking above; worm strikes skip buildings.
    if (!hitsAircraftOnly(Class)) secondary |= strikeGroundUnits(*this, struck);
    if (!hitsAircraftOnly(Class) && Class != kShotWormStrike) secondary |= strikeBuilding(*this, cx, cy, struck);
    ySprite::CreateIt(kEffectImpact, Class, Int(X), Int(Y), Damage);
    if (secondary)
      ySprite::CreateIt(kEffectImpact, kShotSmallMissile, Int(X + RandLook(-8, 8)), Int(Y + RandLook(-8, 8)), 0);
  }
  // A crater needs the time to run out on exactly this tick without a strike, on terrain below
  // crags.
  if (TTL == 0 && !struck && leavesCrater(Class) && onGrid && rTerrain[cx][cy] < kTerrainCrag)
    ySprite::CreateIt(kEffectCrater, rTerrain[cx][cy], Int(X), Int(Y), Damage);
  if (X < 1 || X > gMapWidth * 16 + 8 || Y < 1 || Y > gMapHeight * 16 + 8 || TTL < 1 || (struck && Class != kShotSonic))
    Remove();
}

void yBullet::Remove() {
  // The linked test makes a second call do nothing, such as the end-of-Calc removal of a Death
  // Hand shot already removed after its area damage, so gWormStrikes drops only once.
  if (!linkAll.linked()) return;
  if (Class == kShotWormStrike) --gWormStrikes;
  linkAll.unlink();
  linkGround.unlink();
  linkAir.unlink();
}

namespace {

struct ShotPictures {
  const Image *machineGun, *smallMissile, *cannon, *rocket, *sonic, *plasma, *missile, *missileShadow;
};
ShotPictures gShotPics{};

// Kinds with no picture get null, and Draw shows nothing for them.
const Image* pictureOf(int kind) {
  switch (kind) {
    case kShotMachineGun: case kShotRifle: case kShotTurretGun: return gShotPics.machineGun;
    case kShotSmallMissile: case kShotAirMissile: case kShotHomingMissileAA: return gShotPics.smallMissile;
    case kShotCannon: case kShotTurretCannon: return gShotPics.cannon;
    case kShotRocket: case kShotLauncherRocket: case kShotGas: case kShotHomingRocketAA: return gShotPics.rocket;
    case kShotSonic: return gShotPics.sonic;
    case kShotPlasma: return gShotPics.plasma;
    case kShotDeathHand: return gShotPics.missile;
    default: return nullptr;  // flak bursts and worm strikes are not seen in flight
  }
}

}  // namespace

// Until this runs every picture pointer is null, and Draw returns at once for every kind.
void fBindProjectilePictures() {
  gShotPics = {fPicture("explosions\\machinegun.bmp"), fPicture("explosions\\smallmissile.bmp"),
               fPicture("explosions\\cannon.bmp"),     fPicture("explosions\\rocket.bmp"),
               fPicture("explosions\\sonic.bmp"),      fPicture("explosions\\plasma.bmp"),
               fPicture("explosions\\deathhand.bmp"),  fPicture("explosions\\shadowdeathhand.bmp")};
}

void yBullet::Draw() {
  Screen* screen = gPlatform.screen.get();
  const Image* picture = pictureOf(Class);
  if (!screen || !picture) return;
  // Cheapest culls first: the drawn cell range, then the revealed 512-pixel (32-cell) blocks, then
  // fInView with the picture's reach.
  if (X < 16 * gDrawMinX || X > 16 * gDrawMaxX || Y < 16 * gDrawMinY || Y > 16 * gDrawMaxY) return;
  const int bx = Int(X / 512), by = Int(Y / 512);
  if (bx < 0 || by < 0 || bx >= kRevealedBlocks || by >= kRevealedBlocks || rRevealed[bx][by] <= 0) return;
  // A sonic beam turns at random each frame, in view or not, so what the
  // view shows never changes how later effects look.
  const float spin = Class == kShotSonic ? RndLook(0, 360) : 0;
  // The picture turned any way, a sonic beam at twice its size, a missile's
  // shadow 20 right and 50 down.
  const float magnified = Class == kShotSonic ? 2 : 1;
  // The shadow's offset (20, 50) lies about 54 pixels from the missile, so the view test widens by
  // that much.
  const float shadow = Class == kShotDeathHand ? 54 : 0;
  if (!fInView(X, Y, 0.75f * static_cast<float>(std::max(picture->width(), picture->height())) * magnified + shadow))
    return;
  const int x = Int(X - gCameraX), y = Int(Y - gCameraY);
  screen->setColor(255, 255, 255);
  screen->setAlpha(1);
  // The flight angle counts counter-clockwise with y down (see setCourse); the picture is turned
  // by 360 - Angle.
  screen->setRotation(360 - Angle);
  if (Class == kShotSonic) {
    screen->setBlend(BlendMode::Light);
    screen->setRotation(spin);
    screen->setScale(2 * gZoom, 2 * gZoom);
    screen->drawImage(picture, x * gZoom, y * gZoom);
    screen->setBlend(BlendMode::Alpha);
    // Blend and scale return to alpha and gZoom, and rotation to 0 below, for whatever is drawn
    // next.
    screen->setScale(gZoom, gZoom);
  } else {
    if (Class == kShotDeathHand) {
      screen->setAlpha(0.3f);
      screen->drawImage(gShotPics.missileShadow, (x + 20) * gZoom, (y + 50) * gZoom);
      screen->setAlpha(1);
    }
    screen->drawImage(picture, x * gZoom, y * gZoom);
  }
  screen->setRotation(0);
}
