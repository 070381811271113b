// Ground movement: deciding the next step from the path finder, stepping
// from cell to cell over a time set by speed, terrain, health, order and
// group, turning body and turret, and what follows an arrival.
#include <algorithm>
#include <cmath>

#include "players/player.h"
#include "units/path_cells.h"
#include "units/effects.h"
#include "units/path_finder.h"
#include "units/path_regions.h"
#include "units/unit.h"
#include "world/world_state.h"

namespace {

// Terrain speed factor by terrain code and motility 1..3; a slab makes every
// cell 0.5.
float terrainFactor(int terrain, int motility, bool slab) {
  if (slab) return 0.5f;
  static const float kFactors[3][3] = {{0.55f, 0.5f, 0.8f}, {0.55f, 0.75f, 1.0f}, {0.55f, 1.0f, 0.65f}};
  if (terrain < kTerrainSand || terrain > kTerrainRock || motility < 1 || motility > 3) return 1.0f;
  return kFactors[terrain - 1][motility - 1];
}

// One turning step toward the intention by the shorter way; a turn of
// exactly four steps goes up (counter-clockwise from right).
int turnedToward(int facing, int intention) {
  const bool decrease = intention - facing > 4 || (intention < facing && facing <= intention + 4);
  const int next = facing + (decrease ? -1 : 1);
  return (next + 8) % 8;
}

bool atCell(const yUnit& u, int x, int y) { return u.XLoc == static_cast<float>(x) && u.YLoc == static_cast<float>(y); }

}  // namespace

int yUnit::PathFinder(int useDetour) {
  PathQuery q;
  q.startX = XCell / 16;
  q.startY = YCell / 16;
  q.targetX = (useDetour ? MoveTargetXb : MoveTargetX) / 16;
  q.targetY = (useDetour ? MoveTargetYb : MoveTargetY) / 16;
  q.category = category;
  q.faction = faction;
  q.attacking = (Order == kOrderAttack || Order == kOrderPatrol || Order == kOrderGuard || Order == kOrderProtect) &&
                Index != kFlakTrike;
  q.friendly = (Index == kArmedHarvester || Weapon == kShotNone) && Index != kDeathHand;
  q.moveDistance = MoveDistance;
  return fFindUnitPath(q);
}

void yUnit::AltGen() {
  const int tx = MoveTargetX / 16, ty = MoveTargetY / 16;
  for (int r = 0; r <= 8; ++r) {
    auto tryCell = [&](int x, int y) {
      if (x < 1 || y < 1 || x > gMapWidth || y > gMapHeight) return false;
      MoveTargetXb = fPixelOf(x);
      MoveTargetYb = fPixelOf(y);
      return PathFinder(1) >= 0;
    };
    // Each cell is tried once: nothing changes between two tries of one
    // cell, so a second try answers as the first. Ring 0's four sides are the
    // target cell itself, and a column's end cells are corners of the rows.
    const bool dedupe = gAltGenDedupe;
    const int inner = dedupe ? 1 : 0;
    for (int k = -r; k <= r; ++k)
      if (tryCell(tx + k, ty - r)) return;
    if (dedupe && r == 0) continue;
    for (int k = -r; k <= r; ++k)
      if (tryCell(tx + k, ty + r)) return;
    for (int k = -r + inner; k <= r - inner; ++k)
      if (tryCell(tx - r, ty + k)) return;
    for (int k = -r + inner; k <= r - inner; ++k)
      if (tryCell(tx + r, ty + k)) return;
  }
  ++TimeDelays;
  MoveTargetXb = XCell;
  MoveTargetYb = YCell;
}

void yUnit::PlanMove() {
  if (gNetMode == 1 && SpeedTimer <= 0) Move();
  else if (SpeedTimer > 0) KeepRolling();
}

void yUnit::Move() {
  auto stepToward = [this](int d) {
    Intention = d;
    TimeDelays = 0;
    if (Facing == d && Order != kOrderAirlift && Order != kOrderStop) StartRolling();
  };
  auto dropDetour = [this] { MoveTargetXb = MoveTargetYb = 0; };
  if (!atCell(*this, MoveTargetX, MoveTargetY)) {
    if (Order != kOrderAirlift && Facing == Intention && Powered > 0) {
      if (MoveTargetXb == 0) {
        MoveDistance = fDistance(XCell, YCell, MoveTargetX, MoveTargetY) / 16;
        const int d = PathFinder(0);
        if (d < 0) AltGen();
        else stepToward(d);
      } else if (!atCell(*this, MoveTargetXb, MoveTargetYb)) {
        const float detourToTarget = fDistance(MoveTargetX, MoveTargetY, MoveTargetXb, MoveTargetYb) / 16;
        const float unitToTarget = fDistance(XCell, YCell, MoveTargetX, MoveTargetY) / 16;
        if (detourToTarget < unitToTarget) {
          const int d = PathFinder(1);
          if (d >= 0) {
            stepToward(d);
          } else if (PathFinder(0) >= 0) {
            dropDetour();
            TimeDelays = 0;
          } else {
            AltGen();
          }
        } else {
          MoveTargetXb = XCell;
          MoveTargetYb = YCell;
        }
      } else {
        // Waiting at the detour: now and then try the real target again.
        Moving = 0;
        if (TimeDelays < 4 && gCycle % 60 == ID % fCycles(60)) {
          ++TimeDelays;
          if (PathFinder(0) >= 0) {
            dropDetour();
            TimeDelays = 0;
          }
        }
      }
      if (TimeDelays > 3) {
        TimeDelays = 0;
        MoveTargetX = XCell;
        MoveTargetY = YCell;
        dropDetour();
        MoveDefault();
      }
    }
  } else if (Stopping) {
    Stopping = 0;
    dropDetour();
    Moving = 0;
    // Mercenaries leave the map at their retreat point.
    if (faction == kMercenaries && XCell == RetreatX && YCell == RetreatY) currentstrength = kRemoveQuietly;
    MoveDefault();
  }
  if (Intention != Facing) ChangeFacing();
  TurretIntention = Intention;
  if (TurretType > 0 && TurretFacing != TurretIntention) ChangeTurretFacing();
}

void yUnit::StartRolling() {
  StartedRolling = 1;
  Stopping = 1;
  TurnTimer = rotation;
  const int dx = kFacingDX[std::clamp(Facing, 0, 7)], dy = kFacingDY[std::clamp(Facing, 0, 7)];
  const int cx = static_cast<int>((XLoc + 16 * dx) / 16), cy = static_cast<int>((YLoc + 16 * dy) / 16);
  const bool inGrid = fInGrid(cx, cy);
  const float f = inGrid ? terrainFactor(rTerrain[cx][cy], motility, rSlab[cx][cy] == 1) : 1.0f;
  XFrom = static_cast<int>(XLoc);
  YFrom = static_cast<int>(YLoc);
  XTo = static_cast<int>(XLoc + 16 * dx);
  Yto = static_cast<int>(YLoc + 16 * dy);
  ClearCell(XFrom, YFrom);
  // The transit mark goes first, so the cell's code read by planners far
  // away says a unit passes rather than one that is parked.
  if (inGrid) rTransit[cx][cy] = (XTo == MoveTargetX && Yto == MoveTargetY) ? 0 : 1;
  EnterCell(XTo, Yto);
  // Vehicles leave tracks in open sand.
  const int fromX = XFrom / 16, fromY = YFrom / 16;
  if (category > kFoot && XFrom >= 0 && YFrom >= 0 && fInGrid(fromX, fromY) && rTerrain[fromX][fromY] == kTerrainSand)
    ySprite::CreateIt(kEffectTrack, Facing, XFrom, YFrom, 0);
  float step = static_cast<float>(speed);
  const float health = strength > 0 ? static_cast<float>(currentstrength) / strength : 0.0f;
  if (health < 0.5f && UnderAttack > 0 && Order != kOrderRetreat) step *= 1.75f;
  if (Order == kOrderRetreat) step *= 0.75f;  // retreating units hurry
  if (Order == kOrderMove) step *= 0.9f;
  step *= f;
  const yPlayer* o = fPlayerByID(owner);
  if (Group >= 0 && Group < 10 && Order != kOrderRetreat && o && o->GroupFormation[Group] == 1)
    step = static_cast<float>(GroupSpeed);
  if (dx != 0 && dy != 0) step *= 1.4f;
  // A step never takes less than a cycle, whatever a group's speed was set to.
  SpeedDial = SpeedTimer = std::max(step, 1.0f);
  if (gNetMode == 1) WormSign();  // every step on the sand may call a worm
  Moving = 1;
}

void yUnit::KeepRolling() {
  XLoc = XTo - (16.0f / SpeedDial) * SpeedTimer * ((XTo - XFrom) / 16.0f);
  YLoc = Yto - (16.0f / SpeedDial) * SpeedTimer * ((Yto - YFrom) / 16.0f);
  SpeedTimer -= 1;
  if (isFoot() && Flying < 2) Frame = static_cast<int>(Frame + gCycleStep);
  if (SpeedTimer <= 0) StopRolling();
}

void yUnit::StopRolling() {
  XCell = XTo;
  YCell = Yto;
  XLoc = static_cast<float>(XTo);
  YLoc = static_cast<float>(Yto);
}

void yUnit::ChangeFacing() {
  if (TurnTimer < 1) {
    Facing = turnedToward(((Facing % 8) + 8) % 8, ((Intention % 8) + 8) % 8);
    TurnTimer = Order == kOrderRetreat ? static_cast<int>(rotation * 0.3) : rotation;
  } else {
    --TurnTimer;
  }
}

void yUnit::ChangeTurretFacing() {
  if (TurretIntention > 7 || TurretIntention < 0) TurretIntention = 0;
  if (TurretTimer < 1) {
    TurretFacing = turnedToward(((TurretFacing % 8) + 8) % 8, TurretIntention);
    TurretTimer = Index == kFlakTrike ? 1 : fCycles(10);
  } else {
    --TurretTimer;
  }
}

void yUnit::MoveDefault() {
  const yPlayer* o = fPlayerByID(owner);
  const bool computer = o && o->Human == 0;
  switch (Order) {
    case kOrderReturn: break;
    case kOrderHarvest:
      PatrolX = PatrolY = 0;
      break;
    case kOrderPatrol: {
      const int x = PatrolX, y = PatrolY;
      MoveTargetX = x;
      MoveTargetY = y;
      PatrolX = XCell;
      PatrolY = YCell;
      break;
    }
    default: {
      for (ListWalk<yWaypoint> walk(listWaypoint); yWaypoint* w = walk.next();)
        if (w->ID == OrderID) w->link.unlink();
      OrderID = 0;
      const bool noneLeft = listWaypoint.empty();
      if (isHarvester() && Order != kOrderStop) MakeOrder(kOrderHarvest, XCell, YCell, 0);
      else if ((Index == kMTP || Index == kMCV || Index == kDeathHand) && computer) MakeOrder(kOrderStop, 0, 0, 0);
      else if (Order == kOrderProtect) MakeOrder(kOrderProtect, PatrolX, PatrolY, 0);
      else if (Order == kOrderMove) {
        if (noneLeft)
          MakeOrder(computer ? kOrderProtect : kOrderStop, computer ? XCell : 0, computer ? YCell : 0, 0);
      } else if (Order == kOrderAttack) {
        if (noneLeft) MakeOrder(kOrderGuard, XCell, YCell, 0);
      } else if (Order == kOrderGuard) {
        MakeOrder(kOrderGuard, PatrolX, PatrolY, 0);
      } else if (Order == kOrderRetreat && computer) {
        if (noneLeft) MakeOrder(kOrderProtect, XCell, YCell, 0);
      } else if (noneLeft) {
        MakeOrder(kOrderStop, 0, 0, 0);
      }
      break;
    }
  }
  const int cx = XCell / 16, cy = YCell / 16;
  if (XCell >= 0 && YCell >= 0) fCellCost(cx, cy);
}
