// Destruction: a unit or building exploding into wrecks, bodies, debris,
// blasts and rubble; the area blast of charges and the missile; the
// missile's launch.
#include <algorithm>
#include <cmath>

#include "players/announcements.h"
#include "players/player.h"
#include "units/codes.h"
#include "units/effects.h"
#include "units/path_cells.h"
#include "units/projectile.h"
#include "units/shot_record.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"
#include "world/ground_objects.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr int kSoundAreaBlast = 20, kSoundBuildingDown = 21, kSoundFootDown = 26, kSoundLightDown = 25;
constexpr int kMapPixelLimit = 2063;  // the last pixel of the largest map's border ring
constexpr int kPlaneWreckOffset = 263;  // a plane wreck's class is its code + this (300, 301)

// Pixels map to 16-pixel cells, so (40, 20) reads cell (2, 1). Negative pixels are checked before
// dividing because -5 / 16 truncates to cell 0. Anything off the grid reads as crag.
int terrainAt(int x, int y) {
  const int cx = x / 16, cy = y / 16;
  return x >= 0 && y >= 0 && fInGrid(cx, cy) ? static_cast<int>(rTerrain[cx][cy]) : static_cast<int>(kTerrainCrag);
}

// The spice held is clamped to the new limit. With Spice 2500 and SpiceMax 3000, losing a silo
// leaves SpiceMax 1000 and Spice 1000.
void lowerStorage(yPlayer& owner, int containers, int capacity) {
  owner.SpiceContainers -= containers;
  owner.SpiceMax -= capacity;
  owner.Spice = std::min(owner.Spice, static_cast<float>(owner.SpiceMax));
}

void explodeBuilding(yUnit& b, yPlayer* owner) {
  // Owner effects apply only to a finished building (Buildtimer 0) with a known owner. An
  // unfinished one only breaks up below.
  if (b.Buildtimer == 0 && owner) {
    if (b.Index == kRefinery) lowerStorage(*owner, 1, 1000);
    if (b.Index == kSilo) lowerStorage(*owner, 1, 2000);
    for (ListWalk<yUnit> walk(owner->ListUnitGround); yUnit* u = walk.next();)
      if (u->Parent == b.ID) u->Parent = 0;  // docked harvesters are free
    if (b.Index == kPalace)  // the standing alliance ends; a broken one stays broken
      for (int& alliance : owner->Alliance)
        if (alliance == 1) alliance = 0;
    if (b.Index == kTradingPost && b.Selected) gMercFlag = 0;
  }
  const FootprintShape shape = fFootprintShape(b.Index);
  const int cx0 = b.XCell / 16, cy0 = b.YCell / 16;
  // Each footprint cell gets two debris, a blast and rubble. The max with 1 keeps at least one
  // cell even when the shape reports zero rows or columns.
  for (int cy = cy0; cy < cy0 + std::max(shape.rows, 1); ++cy)
    for (int cx = cx0; cx < cx0 + std::max(shape.columns, 1); ++cx) {
      if (!fInGrid(cx, cy)) continue;
      const int x = fPixelOf(cx), y = fPixelOf(cy);
      ySprite::CreateIt(kEffectDebris, 0, x, y, 0);
      ySprite::CreateIt(kEffectDebris, 0, x, y, 0);
      ySprite::CreateIt(kEffectBlast, 0, x, y, 0);
      yRubble::CreateIt(cx, cy);
      // Cell data is cleared only where the cell still holds this building's ID, so a cell now
      // owned by another building keeps its data.
      if (rBuildingID[cx][cy] == b.ID) {
        rBuildingID[cx][cy] = 0;
        rBuildingCode[cx][cy] = 0;
        rBuilt[cx][cy] = 0;
        rCellFaction[cx][cy] = kNoFaction;
        rEnterable[cx][cy] = 0;  // docking and landing cells go with the building
      }
      fCellCost(cx, cy);
    }
  // Only the first cell is checked for a wall, and an intact wall (1) becomes 2.
  if (fInGrid(cx0, cy0) && rWall[cx0][cy0] == 1) rWall[cx0][cy0] = 2;  // a damaged stub remains
  fPlaySound(kSoundBuildingDown, b.XCell, b.YCell);
  if (b.Selected) gMenuMode = 0;
}

}  // namespace

void yUnit::Explode() {
  // Holds a reference to this unit through the work below, up to Remove.
  Ref<yUnit> self(this);
  yPlayer* o = fPlayerByID(owner);
  // The shot is credited to the player acting this cycle, or to the owner when no one is acting.
  fRecordExplosion(ID, CurrentPlayer ? CurrentPlayer->ID : owner);
  const int x = Int(XLoc), y = Int(YLoc);
  switch (category) {
    case kBuilding: explodeBuilding(*this, o); break;
    case kFoot: {
      const PixelOffset at = fFootOffset(*this);
      // Bodies use classes 200 to 290, tinted in the owner's colours, or white without an owner.
      ySprite::CreateIt(kEffectWreck, 200 + RandLook(0, 90), x + at.x, y + at.y, 5000, o ? o->Red : 255,
                        o ? o->Green : 255, o ? o->Blue : 255);
      fPlaySound(kSoundFootDown, x, y);
      break;
    }
    case kLightVehicle:
      ySprite::CreateIt(kEffectWreck, 52, x, y, 5);
      ySprite::CreateIt(kEffectCrater, terrainAt(XCell, YCell), x, y, 20);
      fPlaySound(kSoundLightDown, x, y);
      break;
    case kHeavyVehicle:
      ySprite::CreateIt(kEffectWreck, RandLook(53, 54), x, y, 19);
      ySprite::CreateIt(kEffectCrater, terrainAt(XCell, YCell), x, y, 40);
      fPlaySound(RandLook(23, 24), x, y);
      break;
    case kAircraft:
      ySprite::CreateIt(kEffectWreck, RandLook(53, 54), x, y, 19);
      ySprite::CreateIt(kEffectWreck, Index + kPlaneWreckOffset, x, y, 0);
      fPlaySound(RandLook(23, 24), x, y);
      break;
    default: break;
  }
  // A harvester spills three quarters of its load; an empty one leaves the ground as it was.
  if (isHarvester() && Int(harvested * 0.75) > 0) ySpice::CreateIt(XCell, YCell, Int(harvested * 0.75));
  Remove();
}

void fAreaDamage(int r, int damage, int x, int y) {
  // Sample points run in 16-pixel steps over the square around (x, y), and only those within r
  // count. For r = 32 the corner (x+32, y+16) lies about 36 away and is skipped.
  for (int px = x - r; px <= x + r; px += 16)
    for (int py = y - r; py <= y + r; py += 16) {
      if (px < 1 || py < 1 || px > kMapPixelLimit || py > kMapPixelLimit || fDistance(px, py, x, y) > r) continue;
      ySprite::CreateIt(kEffectBlast, 0, px, py, 0);
      const int cx = px / 16, cy = py / 16;
      if (rTerrain[cx][cy] < kTerrainCrag)
        ySprite::CreateIt(kEffectCrater, rTerrain[cx][cy], px + RandLook(-4, 4), py + RandLook(-4, 4), 50);
      // Damage is dealt only when gNetMode is 1. Otherwise the blast brings only effects and the
      // alarm.
      if (gNetMode != 1 || rBuildingID[cx][cy] == 0) continue;
      // Velocity has no other use for buildings: it marks one already hit by this blast.
      yUnit* b = fBuildingByID(rBuildingID[cx][cy]);
      if (b && b->Velocity == 0) {
        b->Hit(-damage);
        b->Velocity = 1;
      }
    }
  // Runs after the sweep so a building covering several points is hit once, and is cleared for the
  // next blast.
  for (ListWalk<yUnit> walk(BuildingList); yUnit* b = walk.next();) b->Velocity = 0;
  for (ListWalk<yUnit> walk(GroundList); yUnit* u = walk.next();) {
    if (fDistance(Int(u->XLoc), Int(u->YLoc), x, y) > r) continue;
    if (gNetMode == 1) u->Hit(-damage);
    // The combat alarm goes to the side that was hit.
    if (yPlayer* victimOwner = fPlayerByID(u->owner)) victimOwner->Combat += 60;
  }
  fPlaySound(kSoundAreaBlast, x, y);
}

void fLaunchMissile(int x0, int y0, int x1, int y1) {
  if (!CurrentPlayer) return;
  constexpr double kDegrees = 3.14159265358979323846 / 180.0;
  // The angle is 180 plus atan2(dy, -dx) in degrees, with 0 pointing right and 90 pointing up,
  // since Y moves by -sin. A target straight above gives 90, then a random turn of up to 10
  // degrees either way.
  float angle = static_cast<float>(180 + std::atan2(y1 - y0, -(x1 - x0)) / kDegrees) + Rnd(-10, 10);
  if (angle > 360) angle -= 360;
  if (angle < 0) angle += 360;
  const float c = static_cast<float>(std::cos(angle * kDegrees)), s = static_cast<float>(std::sin(angle * kDegrees));
  const float dist = std::hypot(static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
  // Range scatters by a fifth of the distance: 1000 pixels gives a length of 800 to 1200, never
  // under 320.
  const int spread = Int(dist * 0.2 + 0.5);
  float length = dist + Rnd(static_cast<float>(-spread), static_cast<float>(spread));
  if (length <= 320) length = 320;
  if (Rand(1, 20) < 4) length = 16;  // a dud comes down almost at once
  // At 3 pixels a step, a lifetime of length / 3 covers the chosen length, so 1200 gives 400.
  const int ttl = Int(length / 3);
  Ref<yBullet> m = fNew<yBullet>();
  m->Class = kShotDeathHand;
  m->Angle = angle;
  // The missile starts one pixel along its heading from the launch point.
  m->X = x0 + c;
  m->Y = y0 - s;
  m->TX = 3 * c;
  m->TY = -3 * s;
  m->DX = x1;
  m->DY = y1;
  m->Damage = 35000;
  m->Speed = 3.0f;
  m->Player = CurrentPlayer->ID;
  m->TTL = ttl;
  BulletAirList.addLast(m.get(), m->linkAir);
  BulletList.addLast(m.get(), m->linkAll);
  // Only a launch by another faction is announced to the local side.
  if (CurrentPlayer->Faction != gLocalFaction) fAnnounce(kAnnounceMissile, gLocalFaction);
  fRecordShot({0, CurrentPlayer->ID, 0, kShotDeathHand, 3.0f, angle, Int(m->X), Int(m->Y), x1, y1, 50000, -1, 0, 0,
               ttl, 0, 0});
}
