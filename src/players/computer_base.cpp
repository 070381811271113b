// A computer side's base building: on its yards' rhythm it picks, by a
// fixed order of priorities, the building its base lacks most, and puts it
// up at once on the nearest site the placement test accepts.
#include <initializer_list>

#include "players/computer_opponent.h"
#include "players/player.h"
#include "players/production_queue.h"
#include "units/codes.h"
#include "units/path_cells.h"
#include "units/placement.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// Site footprints (the placement test's codes). A refinery looks for a 3x3
// site though it covers 3x2, keeping a row free beside it.
constexpr int kTurretSite = 1, kSmallSite = 4, kWideSite = 6, kLargeSite = 9;
constexpr int kTurretCentreOdds = 150;  // each large building is a turret's centre with chance 1 in this
constexpr int kTurretVisitLimit = 250;  // buildings walked in all before a turret turn gives up
constexpr int kStarportMCVSlot = 9, kFactoryMCVSlot = 4;

struct Counts {
  int base = 0;       // buildings, besides the House of Qel, palace and starport
  int busy = 0;       // buildings under construction
  int factories = 0;  // light and heavy factories, barracks, WOR, starport
};

int owned(const yPlayer& p, int code) { return p.Index[code] + p.BIndex[code]; }

Counts countBase(const yPlayer& p) {
  Counts c;
  c.base = p.ListUnitBuilding.count() - owned(p, kHouseOfQel) - owned(p, kPalace) - owned(p, kStarport);
  for (int code = kConstructionYard; code < kFirstUnitCode; ++code) c.busy += p.BIndex[code];
  for (int code : {kLightFactory, kWOR, kBarracks, kHeavyFactory, kStarport}) c.factories += p.Index[code];
  return c;
}

// A base grows while it is small beside the unit cap and its army, and
// always while it has nothing to make units with.
bool expansionWanted(const yPlayer& p, const Counts& c) {
  return (c.base <= gUnitCap / 3 && 2 * c.base <= p.ListUnitGround.count() + 12) || c.factories == 0;
}

struct Choice {
  int code = -1;  // -1: nothing to build; kMCV: a construction vehicle instead
  int footprint = 0;
};

class Chooser {
 public:
  Chooser(const yPlayer& p, const Counts& c) : p_(p), c_(c) {}

  // A side without a refinery, standing or going up, earns nothing but the
  // trickle.
  bool noIncome() const { return none(kRefinery); }
  // Its refinery, or first the windtrap that brings the refinery onto the
  // menu.
  Choice income() const {
    if (canBuild(kRefinery)) return {kRefinery, kLargeSite};
    if (!offered(kRefinery) && canBuild(kWindtrap)) return {kWindtrap, kSmallSite};
    return {};
  }

  // In a spice race, a store too small to pass the goal that has less room
  // left than a harvester's full load: the side can win only with more.
  bool storageShort() const {
    return gVictoryMode == kSpiceRace && p_.SpiceMax <= kSpiceRaceGoal && p_.Spice > p_.SpiceMax - kHarvesterFullLoad;
  }
  Choice storage() const { return canBuild(kSilo) ? Choice{kSilo, kSmallSite} : Choice{}; }

  Choice choose() const {
    if (none(kHouseOfQel) && c_.base > 10 && canBuild(kHouseOfQel)) return {kHouseOfQel, kSmallSite};
    if (none(kPalace) && c_.base > 25 && p_.Difficulty > 1 && canBuild(kPalace)) return {kPalace, kLargeSite};
    if (none(kStarport) && c_.base > 35 && canBuild(kStarport)) return {kStarport, kLargeSite};
    if (share({kConstructionYard, kMCV}) <= 0.03f) return {kMCV, 0};
    if ((share({kWindtrap}) <= 0.17f || p_.PowerMade < p_.PowerDrain) && canBuild(kWindtrap))
      return {kWindtrap, kSmallSite};
    if (share({kRefinery}) <= 0.22f && canBuild(kRefinery)) return {kRefinery, kLargeSite};
    if (share({kOutpost}) <= 0.03f && canBuild(kOutpost)) return {kOutpost, kSmallSite};
    if (share({kHiTechFactory}) <= 0.03f && canBuild(kHiTechFactory)) return {kHiTechFactory, kWideSite};
    if (share({kBarracks, kWOR}) <= 0.05f && hasRoom()) {
      if (offered(kWOR)) return {kWOR, kSmallSite};
      if (offered(kBarracks)) return {kBarracks, kSmallSite};
    }
    if (share({kLightFactory}) <= 0.05f && canBuild(kLightFactory)) return {kLightFactory, kSmallSite};
    if (share({kHeavyFactory}) <= 0.07f && canBuild(kHeavyFactory)) return {kHeavyFactory, kWideSite};
    if (share({kGunTurret, kRocketTurret, kGuardTurret}) <= 0.28f && hasRoom()) {
      const int turret = pickTurret();
      if (turret >= 0) return {turret, kTurretSite};
    }
    if (share({kRepairFacility}) <= 0.03f && canBuild(kRepairFacility)) return {kRepairFacility, kWideSite};
    if (share({kSilo}) <= 0.03f && canBuild(kSilo)) return {kSilo, kSmallSite};
    return {};
  }

 private:
  bool none(int code) const { return owned(p_, code) == 0; }
  bool offered(int code) const { return p_.MenuConyard[code] == 1; }
  // More yards than buildings in progress: one is free to build.
  bool hasRoom() const { return p_.Index[kConstructionYard] > c_.busy; }
  bool canBuild(int code) const { return hasRoom() && offered(code); }
  // What part of the base these classes make up, under construction or
  // not; the yards count the construction vehicles that will become yards.
  float share(std::initializer_list<int> codes) const {
    int n = 0;
    for (int code : codes) n += owned(p_, code);
    return static_cast<float>(n) / static_cast<float>(c_.base > 0 ? c_.base : 1);
  }
  // Rocket turrets by half, then guard turrets by half, else cannon turrets,
  // each only while offered.
  int pickTurret() const {
    if (Rand(1, 2) == 1 && offered(kRocketTurret)) return kRocketTurret;
    if (Rand(1, 2) == 1 && offered(kGuardTurret)) return kGuardTurret;
    return offered(kGunTurret) ? kGunTurret : -1;
  }

  const yPlayer& p_;
  const Counts& c_;
};

// A construction vehicle from the starport while the Drift Guild sells it,
// else from a heavy factory, ordered onto a free cell by the base point.
void orderMCV(const yPlayer& p) {
  if (!fScatter(fCellOf(p.MCVX), fCellOf(p.MCVY), 0, kHeavyVehicle, 0, 0)) return;
  const int cx = fCellOf(gScatterX), cy = fCellOf(gScatterY);
  if (p.Alliance[2] == 1 && p.MenuStarport[kStarportMCVSlot] == 1)
    yQueue::CreateIt(p.ID, kMCV + kStarportCodeOffset, cx, cy);
  else if (p.MenuHVF[kFactoryMCVSlot] == 1)
    yQueue::CreateIt(p.ID, kMCV, cx, cy);
}

// Turrets stand guard around large buildings picked at random. Each pass
// walks the buildings; the turn ends with a site, after more than
// kTurretVisitLimit buildings walked, or at once when no building is large
// enough to guard, so it always ends.
SitePoint turretSite(yPlayer& p, int footprint) {
  const int radius = gMapHeight * 8;
  int visited = 0;
  while (visited <= kTurretVisitLimit) {
    bool anyLarge = false;
    for (ListWalk<yUnit> walk(p.ListUnitBuilding); yUnit* b = walk.next();) {
      ++visited;
      if (b->CellSize <= 1) continue;
      anyLarge = true;
      if (Rand(1, kTurretCentreOdds) != 1) continue;
      const SitePoint site = fFindSite(p, b->XCell, b->YCell, footprint, radius);
      if (site.found()) return site;
    }
    if (!anyLarge) break;
  }
  return {};
}

}  // namespace

void fBuildBase(yPlayer& p) {
  if (gCycle % fCycles(60) >= p.Index[kConstructionYard]) return;
  const Counts counts = countBase(p);
  const Chooser chooser(p, counts);
  // Income comes before anything else, however large the base, and in a
  // spice race the storage to pass the goal next.
  const bool raceStorage = !chooser.noIncome() && chooser.storageShort();
  const Choice choice = chooser.noIncome()             ? chooser.income()
                        : raceStorage                  ? chooser.storage()
                        : expansionWanted(p, counts) ? chooser.choose()
                                                     : Choice{};
  if (choice.code < 0) return;
  if (choice.code == kMCV) return orderMCV(p);
  // In the deep desert rock is scarce and every building keeps a 3x3 site.
  // Each site footprint covers its building's own, so a site found is one
  // the placement test accepts for the building itself.
  const int footprint = gDeepDesert == 1 ? kLargeSite : choice.footprint;
  SitePoint site = choice.footprint == kTurretSite
                       ? turretSite(p, footprint)
                       : fFindSite(p, p.MCVX, p.MCVY, footprint, gMapHeight * 8, choice.code);
  // Storage to pass the goal may stand anywhere on the map: a base whose
  // rock is used up could otherwise never win the race.
  const int wholeMap = 2 * gMapWidth * kTileSize;
  if (raceStorage && !site.found()) site = fFindSite(p, p.MCVX, p.MCVY, footprint, wholeMap, choice.code);
  if (site.found()) yUnit::CreateIt(choice.code, p.ID, p.Faction, site.x, site.y, 0, 0, 0);
}
