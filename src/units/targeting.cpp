// Targeting and firing: the search for the nearest enemy within weapon
// range, turning toward it, the shot, and the list of attackers a side's
// ornithopters hunt.
#include <algorithm>
#include <cmath>

#include "players/player.h"
#include "units/codes.h"
#include "units/shot_record.h"
#include "units/unit.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;
constexpr int kNoneFound = 100000;

// Gives degrees with 0 to the right and 90 up on a screen whose y grows downward. A target
// straight right gives atan2(0, -dx) = 180, plus 180 is 360. Straight up gives -90 + 180 = 90, and
// left gives 180.
float headingTo(float fromX, float fromY, float toX, float toY) {
  return static_cast<float>(180 + std::atan2(toY - fromY, -(toX - fromX)) / kDegrees);
}

// The facing 0..7 toward a heading.
int facingOf(float heading) {
  // A result of 8, a full turn, folds back to facing 0.
  const int k = Int(heading / 45 + 0.5);
  return k == 8 ? 0 : k;
}

// Building cells store the building code plus kBuildingCellCodeOffset. Turrets and walls are aimed
// at their centre, and other buildings 8 pixels further on.
bool isDefenceCell(int buildingCellCode) {
  const int code = buildingCellCode - kBuildingCellCodeOffset;
  return code == kGuardTurret || code == kWall || code == kGunTurret || code == kRocketTurret;
}

// What the scan has chosen so far; the modifiers carry over from cell to
// cell, whichever candidate set them last.
struct Choice {
  // best starts above any real distance so that the first cell in range is taken. An id of 0 means
  // nothing was found and FindTarget does not fire.
  int best = kNoneFound, id = 0, x = 0, y = 0, homing = 0, air = 0, aimOffset = 0;
};

// A unit on a candidate cell without a building: the first that may be
// fired at, in the order the units entered.
void considerUnits(const yUnit& shooter, const yPlayer& owner, int cx, int cy, int d, Choice& c) {
  // Only a unit that is not airborne and stands exactly on the cell's centre pixel counts. The
  // first such unit ends the search of this cell.
  for (ListWalk<yUnit> walk(rTileUnits[cx][cy]); const yUnit* u = walk.next();) {
    if (u->Flying >= 2 || u->XCell != fPixelOf(cx) || u->YCell != fPixelOf(cy)) continue;
    // An attack-move may pass unarmed units by.
    if (shooter.Order == kOrderAttack && u->Weapon == kShotNone && owner.DefaultAggression != 1) continue;
    if (u->Visible != 1 && d > 31) continue;  // the hidden are only found up close
    const PixelOffset at = fFootOffset(*u);
    c.id = u->ID;
    c.x = Int(u->XLoc + at.x);
    c.y = Int(u->YLoc + at.y);
    c.best = d;
    const bool exposed = (u->Order == kOrderMove && u->Weapon != kShotNone) ||
                         (u->Index == kFlakTrike && u->Moving == 1 && u->Order != kOrderRetreat);
    // A homing shot is set for a worm strike, a guard turret, or a target that is exposed. The
    // sonic check comes after and always clears it, since the beam never homes.
    if (shooter.Weapon == kShotWormStrike || shooter.Index == kGuardTurret || exposed) c.homing = 1;
    if (shooter.Weapon == kShotSonic) c.homing = 0;
    return;
  }
}

void considerBuilding(const yUnit& shooter, const yPlayer& owner, int cx, int cy, int d, Choice& c) {
  const int cellCode = rBuildingCode[cx][cy];
  // This is set before acceptance is decided, so even a rejected building changes the offset.
  c.aimOffset = isDefenceCell(cellCode) ? 0 : 8;
  bool acceptable = true;
  // On an attack order with aggression 0, only armed buildings are taken. A building ID that finds
  // no record is still accepted.
  if (shooter.Order == kOrderAttack && owner.DefaultAggression == 0) {
    const yUnit* b = fBuildingByID(rBuildingID[cx][cy]);
    acceptable = !b || b->Weapon != kShotNone;
  }
  // A trading post must exist and be visible, or lie within 32 pixels.
  if (cellCode == kTradingPost + kBuildingCellCodeOffset) {
    const yUnit* post = fBuildingByID(rBuildingID[cx][cy]);
    acceptable = acceptable && post && (post->Visible == 1 || d < 32);
  }
  if (!acceptable) return;
  c.id = rBuildingID[cx][cy];
  c.x = fPixelOf(cx);
  c.y = fPixelOf(cy);
  c.best = d;
}

void groundSearch(const yUnit& u, const yPlayer& owner, int minimum, PixelOffset o, Choice& c) {
  // Foot soldiers scan a box 32 pixels wider, and on crag they also reach 32 pixels further. With
  // range 64, a soldier on crag searches 96 pixels out and accepts targets up to 96.
  const int range = u.WeaponRange, box = range + (u.isFoot() ? 32 : 0);
  const int ux = u.XCell / 16, uy = u.YCell / 16;
  const int bonus = u.isFoot() && fInGrid(ux, uy) && rTerrain[ux][uy] == kTerrainCrag ? 32 : 0;
  const int lowX = std::max(0, u.XCell - box), lowY = std::max(0, u.YCell - box);
  int highX = u.XCell + box, highY = u.YCell + box;
  // The low edges clamp at 0, and the high edges clamp to the map's pixel size.
  if (highX / 16 > gMapWidth) highX = gMapWidth * 16;
  if (highY / 16 > gMapHeight) highY = gMapHeight * 16;
  for (int px = lowX; px <= highX; px += 16) {
    const int cx = px / 16;
    // The breaks also keep the indices inside the grid arrays when the map reaches kGridSize.
    if (cx >= kGridSize) break;
    for (int py = lowY; py <= highY; py += 16) {
      const int cy = py / 16;
      if (cy >= kGridSize) break;
      // A cell is skipped if it is unexplored for the owner, holds no faction, or holds the unit's
      // own faction. Mercenaries also skip trading posts.
      if (owner.rTileExplored[cx][cy] != 1) continue;
      const int cellFaction = rCellFaction[cx][cy];
      if (cellFaction == kNoFaction || cellFaction == u.faction) continue;
      if (owner.Faction == kMercenaries && rBuildingCode[cx][cy] == kTradingPost + kBuildingCellCodeOffset) continue;
      const int d = Int(fDistance(fPixelOf(cx), fPixelOf(cy), u.XCell + o.x, u.YCell + o.y));
      // The minimum distance is exclusive. Because equal distances are rejected, ties keep the
      // first cell scanned, in ascending x and then y.
      if (d > range + bonus || d <= minimum || d >= c.best) continue;
      if (rBuildingID[cx][cy] == 0) considerUnits(u, owner, cx, cy, d, c);
      else considerBuilding(u, owner, cx, cy, d, c);
    }
  }
}

void airSearch(const yUnit& u, PixelOffset o, Choice& c) {
  // Air distance has its own best, so any aircraft in range replaces the ground choice made before
  // it, whatever the ground distance was.
  int bestAir = kNoneFound;
  for (ListWalk<yUnit> walk(FlyingList); const yUnit* a = walk.next();) {
    // Units with a Parent and units of the shooter's faction are passed over.
    if (a->Parent != 0 || a->faction == u.faction) continue;
    const int d = Int(fDistance(Int(a->XLoc), Int(a->YLoc), u.XCell + o.x, u.YCell + o.y));
    if (d > u.WeaponRange || d >= bestAir) continue;
    bestAir = d;
    c.id = a->ID;
    c.x = Int(a->XLoc);
    c.y = Int(a->YLoc);
    c.air = 1;
    if (u.Index == kRocketTurret) c.homing = 1;
  }
}

yPlayer* ownerOf(const yUnit& u) {
  // This skips the lookup when the current player owns the unit. The result may be null.
  return CurrentPlayer && CurrentPlayer->ID == u.owner ? CurrentPlayer : fPlayerByID(u.owner);
}

}  // namespace

// mode 0 searches the ground, 1 the air, and 2 both, with the air search last. Unpowered units
// never search.
void yUnit::FindTarget(int minimumDistance, int mode) {
  if (Powered <= 0) return;
  const yPlayer* owner = ownerOf(*this);
  if (!owner) return;
  // Between two cells the unit keeps shooting at the point it chose last.
  if (XLoc != static_cast<float>(XCell) || YLoc != static_cast<float>(YCell)) {
    if (AttackTarget > 0) Fire(0, 0, 0);
    return;
  }
  Choice c;
  const PixelOffset o = fBuildingCentre(*this);
  if (mode == 0 || mode == 2) groundSearch(*this, *owner, minimumDistance, o, c);
  if (mode > 0) airSearch(*this, o, c);
  // The target is overwritten even when nothing is found, so an id of 0 stops the firing.
  AttackTarget = c.id;
  AttackTargetX = c.x;
  AttackTargetY = c.y;
  if (AttackTarget > 0) Fire(c.homing, c.air, c.aimOffset);
}

void yUnit::Fire(int homing, int air, int aimOffset) {
  // A building larger than one cell is aimed from 8 pixels in, its centre.
  const int o = category == kBuilding && CellSize > 1 ? 8 : 0;
  const int k = facingOf(headingTo(static_cast<float>(XCell + o), static_cast<float>(YCell + o),
                                   static_cast<float>(AttackTargetX), static_cast<float>(AttackTargetY)));
  // The body or the turret must already face the target. Otherwise this cycle only turns it one
  // step, and no shot is fired until a later call finds the facing right.
  if (TurretType == 0) {
    Intention = k;
    if (Facing != k) return ChangeFacing();
    TurnTimer = rotation;  // the body holds still while it fires
  } else {
    TurretIntention = k;
    if (TurretFacing != k) return ChangeTurretFacing();
    TurretTimer = Index == kFlakTrike ? 1 : fCycles(10);
  }
  FireBullet(homing, air, aimOffset);
}

void yUnit::FireBullet(int homing, int air, int aimOffset) {
  // The rate-of-fire timer gates every shot. It restarts at ROF with a jitter of up to 5: ROF 30
  // gives 25 to 35.
  if (ROFTimer != 0) return;
  yPlayer* owner = ownerOf(*this);
  if (!owner) return;
  Attacking = ROF;
  ROFTimer = ROF + Rand(-5, 5);
  const PixelOffset muzzle = category == kBuilding ? fBuildingCentre(*this) : fFootOffset(*this);
  const float sx = XLoc + muzzle.x, sy = YLoc + muzzle.y;
  const float tx = static_cast<float>(AttackTargetX), ty = static_cast<float>(AttackTargetY);
  const float dist = std::hypot(tx - sx, ty - sy);
  float angle = headingTo(sx, sy, tx, ty);
  // Rockets spread sideways only up close; every other weapon always does.
  const bool rocket = Weapon == kShotLauncherRocket || Weapon == kShotGas;
  if (!rocket || dist < 96) angle += Rnd(-WeaponAcc, WeaponAcc);
  if (angle > 360) angle -= 360;
  if (angle < 0) angle += 360;
  float speed = static_cast<float>(WeaponSpeed);
  if (Index == kFlakTrike) speed = dist * Rnd(0.8f, 1.2f);  // the shell bursts where the aircraft is
  const float c = static_cast<float>(std::cos(angle * kDegrees)), s = static_cast<float>(std::sin(angle * kDegrees));
  // The shot leaves Size pixels out along the heading. The y term is subtracted because screen y
  // grows downward while the angle has 90 up.
  const float startX = sx + Size * c, startY = sy - Size * s;
  // The flight length is the distance less the muzzle offset, plus the aim offset and a spread. dx
  // and dy take it before the WeaponMin floor is applied.
  float range = Int(fDistance(AttackTargetX, AttackTargetY, Int(sx), Int(sy))) - Size + aimOffset +
                Rnd(-WeaponAcc, WeaponAcc);
  const int dx = Int(range * c), dy = Int(-range * s);
  range = std::max(range, static_cast<float>(WeaponMin));
  int damage = WeaponDamage, secondaryDamage = WeaponSecondaryDamage;
  if (Weapon == kShotSonic) {
    // The beam deals its damage on every cycle of its flight.
    range = std::max(range, static_cast<float>(WeaponRange + 24));
    damage = Int(damage * gCycleStep);
    secondaryDamage = Int(secondaryDamage * gCycleStep);
  }
  float life = WeaponSpeed > 0 ? range / WeaponSpeed : 0;
  // The flight covers the range in whole cycles.
  if (Index != kFlakTrike && life > 0) speed += std::fmod(range, static_cast<float>(WeaponSpeed)) / life;
  int target = 0;
  // A homing shot follows AttackTarget and lives 20% longer, except the sonic beam.
  if (homing) {
    target = AttackTarget;
    if (Weapon != kShotSonic) life *= 1.2f;
  }
  int kind = Weapon;
  // Shots at aircraft fly one pixel per cycle faster. Homing rockets and missiles switch to their
  // anti-air kinds and live twice as long.
  if (air) {
    speed += 1;
    if (homing) {
      if (kind == kShotRocket) kind = kShotHomingRocketAA;
      if (kind == kShotAirMissile) kind = kShotHomingMissileAA;
      life *= 2;
    }
  }
  // TurretFacing is passed as the sprite argument.
  owner->Bullet(air, kind, speed, angle, startX, startY, dx, dy, damage, WeaponSecondary, secondaryDamage, Int(life),
                ID, TurretFacing, target, WeaponAOE);
  // The initializer follows ShotRecord's field order: shooter, player, air, kind, speed, angle,
  // start, displacement, damages, area, life, sprite argument, target.
  fRecordShot({ID, owner->ID, air, Weapon, speed, angle, Int(startX), Int(startY), dx, dy, WeaponDamage, WeaponSecondary,
               WeaponSecondaryDamage, WeaponAOE, Int(life), TurretFacing, target});
}

void yUnit::Aggro(int attackerID) {
  // Nothing happens unless the attacker exists, the victim's owner has ornithopters, the attacker
  // is not already listed, and it is of another faction.
  yUnit* attacker = fUnitByID(attackerID);
  if (!attacker) return;
  yPlayer* victimOwner = fPlayerByID(owner);
  if (!victimOwner || victimOwner->Index[kOrnithopter] <= 0) return;
  if (attacker->linkShootMe.linked() || attacker->faction == faction) return;
  // Anti-aircraft attackers are hunted first: they threaten the ornithopters.
  if (attacker->WeaponAA > 0) victimOwner->ListShootHim.addFirst(attacker, attacker->linkShootMe);
  else victimOwner->ListShootHim.addLast(attacker, attacker->linkShootMe);
}
