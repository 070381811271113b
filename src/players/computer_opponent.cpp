// A computer side's turn: wave attacks here, base building in
// computer_base.cpp.
#include "players/computer_opponent.h"

#include <algorithm>
#include <string>

#include "players/announcements.h"
#include "players/player.h"
#include "units/codes.h"
#include "world/diagnostics.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr int kWormQuietLimit = -150;  // worm clock: waves wait while a worm is due this soon
// Ten game minutes: a new player who has not unfolded the construction
// vehicle yet is left alone this long, even with no other target left.
constexpr int kNewcomerGraceTicks = 36000;
constexpr int kTargetOdds = 100;       // each enemy building is picked with chance 1 in this
constexpr int kGroupCount = 10;

// Ground forces by what they are doing: already on an attack, or combat
// units at home (harvesters are neither).
struct Forces {
  int attacking = 0, home = 0;
};

Forces countForces(yPlayer& p) {
  Forces f;
  for (ListWalk<yUnit> walk(p.ListUnitGround); yUnit* u = walk.next();) {
    if (u->Order == kOrderAttack) ++f.attacking;
    else if (u->harvest == 0) ++f.home;
  }
  return f;
}

// No wave while a worm is about or soon due, while the base is under fire,
// before the opening is over, or while the base outnumbers its defenders.
bool waveAllowed(yPlayer& p) {
  return gWormTimer < kWormQuietLimit && p.UnderAttack == 0 && p.Faction < kNoHouse &&
         p.ListUnitGround.count() >= p.ListUnitBuilding.count() && gCycle > fCycles(7200);
}

// A rival in the game with no building but some ground units left. A side
// that lost the buildings it had is hunted at once. One that never built (a
// construction vehicle not yet unfolded) is left alone while any rival
// still has a building for the waves to go for, and in any case for its
// first ten minutes: a side that still has not built by then, with nothing
// else left to attack, would keep the game from ever ending.
const yUnit* lastUnitOfAHomelessRival(const yPlayer& p) {
  bool rivalBuildings = false;
  const yUnit* newcomer = nullptr;
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* rival = walk.next();) {
    if (rival->Faction >= kNoHouse || rival->Faction == p.Faction || rival->Lost != 0) continue;
    if (!rival->ListUnitBuilding.empty()) {
      rivalBuildings = true;
      continue;
    }
    if (rival->ListUnitGround.empty()) continue;
    if (rival->HasBuilt) return rival->ListUnitGround.first();
    if (!newcomer) newcomer = rival->ListUnitGround.first();
  }
  if (rivalBuildings || gCycle <= fCycles(kNewcomerGraceTicks)) return nullptr;
  return newcomer;
}

// A random enemy building; when none is picked, the units of a rival with
// no building left, which no building walk can ever reach: without them a
// conquest could never end.
const yUnit* pickTarget(const yPlayer& p) {
  for (ListWalk<yUnit> walk(BuildingList); yUnit* b = walk.next();)
    if (b->faction != p.Faction && Rand(1, kTargetOdds) == 1) return b;
  return lastUnitOfAHomelessRival(p);
}

void logWave(const yPlayer& p, const Forces& f, const yUnit& target) {
  if (gBattleLog != 1) return;
  fProfile("Wave Attack; Total1: " + std::to_string(f.attacking) + ", Total2: " + std::to_string(f.home) +
           ", Ground unit count: " + std::to_string(p.ListUnitGround.count()) + ", player " + std::to_string(p.ID) +
           ", target " + std::to_string(target.ID));
}

bool inGroupRange(int group) { return group >= 0 && group < kGroupCount; }

// The wave: units near the target always go; units farther away go by half
// while no more are out than at home. Those that go form group g, which
// keeps formation at the pace of its slowest member (the largest step time
// `speed`), so it arrives together.
void launchWave(yPlayer& p, const yUnit& target) {
  p.DefaultAggression = Rand(0, 1);
  const int g = Rand(0, kGroupCount - 1);
  Forces f = countForces(p);
  const int tx = target.XCell, ty = target.YCell;
  const float farDistance = static_cast<float>(gMapWidth * 4);
  int groupStep = 0;
  bool anyJoined = false;
  for (ListWalk<yUnit> walk(p.ListUnitGround); yUnit* u = walk.next();) {
    if (u->OrderSet == kOrderSetDeathHand && Rand(1, 3) == 1) u->MakeOrder(kOrderLaunch, tx, ty, 0);
    if (u->OrderSet == kOrderSetHarvester || u->OrderSet == kOrderSetDeployer || u->OrderSet == kOrderSetDeathHand)
      continue;
    const bool wasAttacking = u->Order == kOrderAttack;
    const bool joins = fDistance(u->XCell, u->YCell, tx, ty) < farDistance ||
                       (!wasAttacking && f.attacking <= f.home && Rand(1, 2) == 1);
    if (!joins) continue;
    u->Group = g;
    groupStep = std::max(groupStep, u->speed);
    anyJoined = true;
    p.Group = g;
    p.GroupFormation[static_cast<std::size_t>(g)] = 1;
    u->TakeOrder(kOrderAttack, tx, ty, 0);
    if (!wasAttacking) {
      ++f.attacking;
      --f.home;
    }
  }
  fAnnounce(kAnnounceEnemyWave, gLocalFaction);  // the local player hears of every wave
  if (!anyJoined) return;
  p.GroupSpeed[static_cast<std::size_t>(g)] = groupStep;
  for (ListWalk<yUnit> walk(p.ListUnitGround); yUnit* u = walk.next();)
    if (inGroupRange(u->Group)) u->GroupSpeed = p.GroupSpeed[static_cast<std::size_t>(u->Group)];
}

}  // namespace

int fWavePeriod(const yPlayer& p) {
  const int period = fCycles(300);
  return p.ListUnit.count() >= gUnitCap ? Int(period * 0.5) : period;
}

void fWaveAttack(yPlayer& p) {
  if (gCycle % fWavePeriod(p) != 1 || !waveAllowed(p)) return;
  const Forces f = countForces(p);
  if (f.attacking >= f.home) return;
  const yUnit* target = pickTarget(p);
  if (!target) return;
  logWave(p, f, *target);
  launchWave(p, *target);
}

void yPlayer::AI() {
  fWaveAttack(*this);
  fBuildBase(*this);
}
