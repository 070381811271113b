/*
 * Checks and carries out a player's commands: laying slabs, placing buildings, setting the retreat
 * flag, forming control groups, flipping switches and hiring mercenaries. Each "may" test only
 * reads the player and the world grids, and its action counterpart assumes the caller has already
 * checked. Group commands walk the player's ground unit list and write each unit's group and pace.
 * Hiring takes the credits only after the mercenary group has been created.
 */
#include "players/player_commands.h"

#include <algorithm>
#include <cstddef>

#include "players/build_menus.h"
#include "players/player.h"
#include "units/placement.h"
#include "world/ground_objects.h"
#include "world/world_state.h"

namespace {

// Map cells are 1-based, so a map that is gMapWidth cells wide has valid columns 1 to gMapWidth.
bool onMap(int cx, int cy) { return cx >= 1 && cy >= 1 && cx <= gMapWidth && cy <= gMapHeight; }

std::size_t at(int g) { return static_cast<std::size_t>(g); }

}  // namespace

bool fMayLaySlab(const yPlayer& p, int cx, int cy) {
  if (!onMap(cx, cy) || p.tMixer != 0 || !fOnOffer(p, kConcreteSlab)) return false;
  // A footprint of -1 asks fCanPlace about a slab, and any positive result allows it.
  return rTerrain[cx][cy] == kTerrainRock && rSlab[cx][cy] == 0 && fCanPlace(p, -1, cx, cy, 0) > 0;
}

void fLaySlab(yPlayer& p, int cx, int cy) {
  // Cell (3, 5) becomes world pixels (48, 80).
  ySlab::Modify(cx * 16, cy * 16, 1);
  // The slab's price is not taken here: the buildings pass takes 0.5 credits at intervals while
  // tMixer counts down, and fMayLaySlab refuses another slab until tMixer reaches 0.
  p.tMixer = p.Mixer;  // the mixer's cool-down restarts
}

bool fMayPlaceBuilding(const yPlayer& p, int code, int cx, int cy) {
  // Codes below kFirstUnitCode are buildings; slabs must go through fMayLaySlab instead.
  if (fAtUnitCap(p) || code < 0 || code >= kFirstUnitCode || code == kConcreteSlab || !fOnOffer(p, code)) return false;
  return onMap(cx, cy) && fCanPlace(p, fFootprint(code), cx, cy, 0) > 0;
}

bool fPlaceRetreatFlag(yPlayer& p, int cx, int cy) {
  if (!onMap(cx, cy) || p.rTileExplored[cx][cy] != 1) return false;
  // Stored in world pixels, so cell (5, 7) gives (80, 112).
  p.RetreatX = cx * 16;
  p.RetreatY = cy * 16;
  for (ListWalk<yUnit> walk(p.ListUnitGround); yUnit* u = walk.next();) {
    u->RetreatX = p.RetreatX;
    u->RetreatY = p.RetreatY;
  }
  return true;
}

bool fRegroup(yPlayer& p, int g, const std::function<bool(const yUnit&)>& member) {
  bool any = false;
  for (ListWalk<yUnit> walk(p.ListUnitGround); yUnit* u = walk.next();) {
    if (member(*u)) {
      u->Group = g;
      any = true;
    } else if (u->Group == g) {
      u->Group = -1;
      u->GroupSpeed = 0;
    }
  }
  return any;
}

void fSetGroupFormation(yPlayer& p, int g, int formation) {
  p.Group = g;
  p.GroupFormation[at(g)] = formation;
  // The group goes at its slowest member's pace: speed is a step's period.
  int slowest = 0;
  for (ListWalk<yUnit> walk(p.ListUnitGround); yUnit* u = walk.next();)
    if (u->Group == g) slowest = std::max(slowest, u->speed);
  // With no member, or only members with speed 0, the formation is still set but the stored pace
  // is left alone.
  if (slowest < 1) return;
  p.GroupSpeed[at(g)] = slowest;
  // Every grouped unit is refreshed, not only group g's, from the per-group paces the player
  // stores.
  for (ListWalk<yUnit> walk(p.ListUnitGround); yUnit* u = walk.next();)
    if (fValidGroup(u->Group)) u->GroupSpeed = p.GroupSpeed[at(u->Group)];
}

void fSetAutorepair(yPlayer& p, int on) {
  p.Autorepair = on;
  // Switching off leaves each building's Repairing flag as it is.
  if (on == 1)
    for (ListWalk<yUnit> walk(p.ListUnitBuilding); yUnit* b = walk.next();) b->Repairing = 1;
}

void fSetTakeoffs(yPlayer& p, int on) {
  p.Takeoffs = static_cast<std::uint8_t>(on);
  if (on == 0) p.CancelPickups();
}

void fSetOpenBays(yPlayer& p, int on) {
  p.OpenBays = static_cast<std::uint8_t>(on);
  if (on == 0) p.CancelShootHims();
}

HireResult fHireMercenaries(yPlayer& p, int code, int x, int y) {
  if (!fOnOffer(p, code)) return HireResult::NotOffered;
  const int cost = fItemCost(code);
  // A negative catalogue cost is treated as unaffordable.
  if (cost < 0 || p.Spice < static_cast<float>(cost)) return HireResult::Unaffordable;
  const yPlayer* mercs = fPlayerByID(kMercenaryPlayerID);
  // The cap that counts belongs to the mercenary player, not the hirer; if that player does not
  // exist, the result is AtUnitCap.
  if (!mercs || fAtUnitCap(*mercs)) return HireResult::AtUnitCap;
  yMerc::CreateIt(code, x, y);
  p.Spice -= static_cast<float>(cost);
  p.SpentOn[static_cast<std::size_t>(code)] += static_cast<float>(cost);
  return HireResult::Hired;
}
