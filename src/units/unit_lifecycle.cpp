// A unit's life: creation on the grid, damage and healing, end-of-cycle
// book-keeping with construction, decay and repair, death and removal,
// change of owner.
#include <algorithm>

#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "net/network.h"
#include "players/announcements.h"
#include "players/player.h"
#include "units/path_cells.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "units/unit_statistics.h"
#include "world/camera_jumps.h"
#include "world/notices.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// A building's footprint in whole cells: columns across and rows down from its top-left cell.
struct Footprint {
  int columns, rows;
};

// Maps a cell count to a shape: 4 gives 2×2, 6 gives 3×2 (three columns, two rows), 9 gives 3×3,
// and any other size, ground units included, a single cell.
Footprint footprintOf(int cellSize) {
  switch (cellSize) {
    case 4: return {2, 2};
    case 6: return {3, 2};
    case 9: return {3, 3};
    default: return {1, 1};
  }
}

// Walks the footprint from the record's top-left cell (pixel / 16) and skips cells off the grid.
// For example, XCell 160, YCell 48 and CellSize 6 visit columns 10..12 and rows 3..4.
template <class Fn> void forEachFootprintCell(const yUnit& u, Fn fn) {
  const Footprint f = footprintOf(u.CellSize);
  const int cx = u.XCell / 16, cy = u.YCell / 16;
  for (int x = cx; x < cx + f.columns; ++x)
    for (int y = cy; y < cy + f.rows; ++y)
      if (fInGrid(x, y)) fn(x, y);
}

bool isUnitCode(int code) {
  return (code >= kConstructionYard && code <= kDeathHand && code != kConcreteSlab) || code == kArmedHarvester;
}

// Records made from map files and peers are checked before anything is
// touched: a known class, an existing owner, a house, a cell on the map
// (the whole footprint for a building).
bool validCreation(int code, yPlayer* owner, int faction, int x, int y) {
  // Pixel coordinates below 16 fall in cell 0, so a record can never be placed in the first row or
  // column.
  if (!owner || !isUnitCode(code) || faction < kValorne || faction > kMercenaries || x < 16 || y < 16) return false;
  const int cx = x / 16, cy = y / 16;
  Footprint f = code < kFirstUnitCode ? footprintOf(fFootprint(code)) : Footprint{1, 1};
  // The footprint's last column and row may reach gMapWidth and gMapHeight but not pass them. On a
  // 64-wide map, a 3-column building at column 62 ends at 64 and is accepted; at column 63 it ends
  // at 65 and is refused.
  return cx + f.columns - 1 <= gMapWidth && cy + f.rows - 1 <= gMapHeight;
}

// Stamps the owner's ID, the cell code (Index plus offset) and the faction into every footprint
// cell, recosting each one. Turrets and walls then set the wall mark on their top-left cell, and
// refineries and starports make their dock or pad cells enterable.
void markFootprint(yUnit& u) {
  forEachFootprintCell(u, [&](int x, int y) {
    rBuildingID[x][y] = u.ID;
    rBuildingCode[x][y] = static_cast<std::uint8_t>(u.Index + kBuildingCellCodeOffset);
    rCellFaction[x][y] = static_cast<std::uint8_t>(u.faction);
    fCellCost(x, y);
  });
  const int cx = u.XCell / 16, cy = u.YCell / 16;
  auto enterable = [](int x, int y) {
    if (!fInGrid(x, y)) return;
    rEnterable[x][y] = 1;
    fCellCost(x, y);
  };
  switch (u.Index) {
    case kGuardTurret: case kWall: case kGunTurret: case kRocketTurret: rWall[cx][cy] = 1; break;
    case kRefinery: enterable(cx + 2, cy); enterable(cx + 2, cy + 1); break;  // docks
    case kStarport:  // pads
      enterable(cx, cy + 1);
      enterable(cx, cy + 2);
      enterable(cx + 1, cy + 1);
      enterable(cx + 1, cy + 2);
      break;
    default: break;
  }
}

// The first order depends on the owner. A computer's mercenaries attack the target, retreat in
// mode 2 and use their spawn point as the retreat point. Other computer units are airlifted to the
// target. A human's units take the owner's default order and retreat settings.
void giveFirstOrder(yUnit& u, yPlayer& owner, int x, int y, int targetX, int targetY) {
  if (owner.Human == 0 && owner.Faction == kMercenaries) {
    u.Retreat = 2;
    u.RetreatX = x;
    u.RetreatY = y;
    u.TakeOrder(kOrderAttack, targetX, targetY, 0);
  } else if (owner.Human == 0) {
    u.RetreatX = x;
    u.RetreatY = y;
    u.TakeOrder(kOrderAirlift, targetX, targetY, 0);
  } else {
    u.Retreat = owner.DefaultRetreat;
    u.RetreatX = owner.RetreatX;
    u.RetreatY = owner.RetreatY;
    u.TakeOrder(owner.DefaultOrder, targetX, targetY, 0);
  }
}

// Only the host sends this. It appends eight packed ints in a fixed order, so peers must read them
// back in the same order.
void queueCreationForPeers(const yUnit& u, int x, int y, int targetX, int targetY) {
  if (!gNetHost) return;
  for (int v : {u.ID, u.Index, u.owner, u.faction, x, y, targetX, targetY}) gOutUnitCreations += TNetPack::ZInt(v);
}

}  // namespace

// Returns nullptr, with nothing changed, when validation fails. Buildings are counted in BIndex
// (under construction) and ground units and aircraft in Index. The record joins the lists only
// after its statistics, cell and visibility are set.
yUnit* yUnit::CreateIt(int code, int ownerID, int faction, int x, int y, int targetX, int targetY, int id) {
  yPlayer* owner = fPlayerByID(ownerID);
  if (!validCreation(code, owner, faction, x, y)) return nullptr;
  // An id of -1 also asks for a guard order on the unit's own cell, given only in net mode 1.
  const bool guardWhereItStands = id == -1;
  // Ids below 1 get a fresh id made from the counter plus ownerID × 100000. For example, owner 3
  // with counter 41 gets 300042.
  if (id < 1) id = ++gUnitCounter + ownerID * 100000;

  Ref<yUnit> u = fNew<yUnit>();
  u->ID = id;
  u->Index = code;
  u->owner = ownerID;
  u->faction = faction;
  u->name = rItemName[code];
  u->XLoc = static_cast<float>(x);
  u->YLoc = static_cast<float>(y);
  u->XCell = x;
  u->YCell = y;
  u->TurretFacing = u->TurretIntention = Rand(0, 7);

  if (code < kFirstUnitCode) {
    ++owner->BIndex[code];
    fApplyClassStatistics(*u, owner->Upgrades);
    markFootprint(*u);
    u->DecayRate = fSlabDecayRate(*u);
    u->Repairing = owner->Upgrades[1];
  } else if (code == kCarryall || code == kOrnithopter) {
    if (ownerID == LocalPlayerID) fAnnounce(kAnnounceFlyerLaunched, faction);
    fApplyClassStatistics(*u, owner->Upgrades);
    ++owner->Index[code];
  } else {
    ++owner->Index[code];
    if (ownerID == LocalPlayerID) fAnnounce(fDeployedAnnouncement(code), owner->Faction);
    // In this mode the first order is given before the statistics are applied and before the unit
    // enters its cell.
    if (gNetMode == 1) giveFirstOrder(*u, *owner, x, y, targetX, targetY);  // a client's units take the host's
    u->Intention = Rand(0, 7);
    u->Facing = Rand(0, 7);
    u->TurretFacing = u->TurretIntention = u->Facing;
    fApplyClassStatistics(*u, owner->Upgrades);
    if (guardWhereItStands && gNetMode == 1) u->TakeOrder(kOrderGuard, u->XCell, u->YCell, 0);
    u->EnterCell(x, y);
    fApplyCategoryUpgrades(*u, owner->Upgrades);
    // Set after the category upgrades, so a new ground unit starts at its full upgraded strength.
    u->currentstrength = u->strength;
  }
  // The construction vehicle surveys a wide area as soon as it arrives.
  if (code == kMCV) u->SightFinder(8);
  u->Visible = 1;
  fApplyCycleStep(*u);
  u->CreateLinks(*owner);
  queueCreationForPeers(*u, x, y, targetX, targetY);
  return u.get();
}

// A positive amount heals and a negative one damages, and the result is capped at strength. Once
// strength is 0 or below, further hits are ignored, so a death is counted once. On that death the
// owner's UnitsLost rises and every other player's Destroyed rises. For example, 50 hit by -80
// gives -30.
void yUnit::Hit(int amount) {
  if (currentstrength <= 0) return;
  currentstrength = std::min(strength, currentstrength + amount);
  if (currentstrength >= 1) return;
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
    if (p->ID == owner) ++p->UnitsLost;
    else ++p->Destroyed;
  }
}

namespace {

// Advances a construction site one step on cycles where gCycle % fCycles(10) is 4. The site must
// not be under attack, the owner must have spice for one step, and there must be a construction
// yard token (TIndex), unless the site is itself a yard or a trading post. Each step uses up one
// yard token, adds strength / Buildtime and charges BuildCost. For example, strength 1000 with
// Buildtime 8 gains 125 per step.
void construct(yUnit& u, yPlayer& owner) {
  const bool mayBuild = owner.TIndex[kConstructionYard] > 0 || u.Index == kConstructionYard || u.Index == kTradingPost;
  if (u.Buildtimer <= 0 || gCycle % fCycles(10) != 4 || u.UnderAttack != 0 || !mayBuild ||
      owner.Spice < static_cast<float>(u.BuildCost))
    return;
  --u.Buildtimer;
  u.Hit(static_cast<int>(u.strength / std::max(u.Buildtime, 1)));
  --owner.TIndex[kConstructionYard];
  owner.Spice -= static_cast<float>(u.BuildCost);
  owner.SpentOn[u.Index] += static_cast<float>(u.BuildCost);
  if (u.Buildtimer == 0) u.Complete(owner);
}

// Aircraft park on a hi-tech factory's pad when they have nothing to do.
void parkOnFactory(yUnit& u, yPlayer& owner) {
  if (u.Order != kOrderStop || std::abs(u.XLoc - static_cast<float>(u.MoveTargetX)) > 1 ||
      std::abs(u.YLoc - static_cast<float>(u.MoveTargetY)) > 1)
    return;
  for (ListWalk<yUnit> walk(owner.ListUnitBuilding); yUnit* b = walk.next();)
    if (b->Index == kHiTechFactory && b->XLoc + 32 == static_cast<float>(u.MoveTargetX) &&
        b->YLoc == static_cast<float>(u.MoveTargetY)) {
      ++b->Cargo;
      u.Parent = b->ID;
    }
}

}  // namespace

// Moves the count from under construction to built, reveals the surroundings at plain sight, and
// marks the footprint cells built.
void yUnit::Complete(yPlayer& owner) {
  yUnit& u = *this;
  ++owner.Index[u.Index];
  --owner.BIndex[u.Index];
  u.SightFinder(0);
  forEachFootprintCell(u, [](int x, int y) { rBuilt[x][y] = 1; });
  if (u.Index == kRefinery) {
    owner.SpiceMax += 1000;
    owner.SpiceContainers += 1;
    // A new refinery brings its own harvester while there are fewer than refineries.
    if (owner.Harvesters + owner.QHarvesters < owner.Index[kRefinery] && gNetMode == 1 &&
        fScatter((u.XCell + 32) / 16, u.YCell / 16, 0, kHeavyVehicle, 0, 0))
      yQueue::CreateIt(owner.ID, fHasUpgrade(owner.Upgrades, 88) ? kArmedHarvester : kHarvester, gScatterX / 16,
                       gScatterY / 16);
  } else if (u.Index == kSilo) {
    owner.SpiceContainers += 1;
    owner.SpiceMax += 2000;
  }
  if (owner.Human == 1) {
    std::string house = fHouseName(owner.Faction);
    fNotice(house + " " + u.description + " completed.");
    fAddJump(u.XCell, u.YCell);
    fAnnounce(kAnnounceBuildingComplete, owner.Faction);
  }
  // A computer above the easiest level signs up with one of the three at random.
  if (owner.Human == 0 && owner.Difficulty > 1 && u.Index == kPalace)
    owner.Ally(Rand(kFirstAllianceCode, kLastAllianceCode));
}

// Book-keeping done once per cycle for each record of its owner. It counts idle harvesters and
// keeps a starport active while its queue has items.
void yUnit::Tabulate() {
  yPlayer* ownerPlayer = fPlayerByID(owner);
  if (!ownerPlayer) return;
  yPlayer& o = *ownerPlayer;
  if (harvest > 0 && Order == kOrderStop) ++o.IdleHarvies;
  if (Index == kStarport) Active = o.ListQueueStarport.empty() ? 0 : 1;
  // The transit mark on the destination is dropped once the unit is attacking or has stopped.
  if ((AttackTarget > 0 || Moving == 0) && fInGrid(XTo / 16, Yto / 16) && XTo >= 0 && Yto >= 0)
    rTransit[XTo / 16][Yto / 16] = 0;
  const int cx = XCell / 16, cy = YCell / 16;
  if (Flying < 2 && XCell >= 0 && YCell >= 0 && fInGrid(cx, cy)) {
    // A standing or attacking foot soldier re-claims its slot each cycle, and CellPosPic copies
    // that slot for drawing.
    if (isFoot() && (Moving == 0 || Attacking > 0) && CellPos >= 1 && CellPos <= 3) {
      CellPosPic = CellPos;
      rFootSlot[cx][cy][CellPos - 1] = 1;
    }
    if (category >= kFoot && category <= kHeavyVehicle) {
      rUnitClass[cx][cy] = category;
      rCellFaction[cx][cy] = static_cast<std::uint8_t>(faction);
    }
  }
  if (Index == kCarryall) {
    if (Cargo == 0) Active = 0;
    parkOnFactory(*this, o);
  }
  if (Index == kOrnithopter && AttackTarget == 0) {
    parkOnFactory(*this, o);
    linkShootMe.unlink();
  }
  construct(*this, o);
  // In net mode 1 each tabulated record is checked for death at the end of its pass.
  if (gNetMode == 1) DeathCheck();
}

void yUnit::Decay() {
  if (currentstrength <= 0) return;
  yPlayer* o = fPlayerByID(owner);
  if (category == kBuilding) {
    // Decay is a fraction of strength; as a whole number it would never bite.
    if (gCycle % fCycles(60) == 0 && Buildtimer == 0 && currentstrength > strength * 0.25)
      Hit(static_cast<int>((strength / 100000.0) * -DecayRate));
    return;
  }
  if (category == kFoot) {
    // Foot soldiers heal 100 every fCycles(120) cycles, or every fCycles(60) with upgrade 86.
    const int period = o && fHasUpgrade(o->Upgrades, 86) ? fCycles(60) : fCycles(120);
    if (currentstrength < strength && gCycle % period == 0) Hit(100);
    return;
  }
  if (category != kLightVehicle && category != kHeavyVehicle) return;
  if ((Index == kDevastator || isHarvester()) && currentstrength < strength && gCycle % fCycles(30) == 0) Hit(100);
  if (!o || currentstrength >= strength) return;
  // Repair needs a repair facility token, more spice than a quarter of BuildCost, and a unit that
  // is idle, not moving and not under attack. It uses up one token per repair.
  if (o->TIndex[kRepairFacility] > 0 && o->Spice > BuildCost / 4.0f && UnderAttack == 0 && Attacking == 0 &&
      Moving == 0 && gCycle % fCycles(10) == 0) {
    --o->TIndex[kRepairFacility];
    const int step = strength / std::max(Buildtime, 1);
    // Announces when this step fills the unit. For example, strength 800, current 750 and step 80
    // (Buildtime 10) gives 800 ≤ 830.
    if (strength <= currentstrength + step) fAnnounce(kAnnounceVehicleRepaired, o->Faction);
    Hit(step);
    o->Spice -= BuildCost / 4.0f;
    o->SpentOn[kSpentOnUnitRepairs] += BuildCost / 4.0f;
  }
}

void yUnit::DeathCheck() {
  // Records marked kRemoveQuietly never explode here.
  if (currentstrength > 0 || currentstrength == kRemoveQuietly) return;
  if (category == kAircraft) {
    // A dying aircraft loses speed × 0.05 × gCycleStep of Velocity on each check and explodes only
    // once Velocity is 1 or less. Carried units (Flying 2 with Cargo equal to this ID) are then
    // marked for quiet removal.
    Velocity = static_cast<int>(Velocity - speed * 0.05f * gCycleStep);
    if (Velocity > 1) return;
    if (Active && CurrentPlayer)
      for (ListWalk<yUnit> walk(CurrentPlayer->ListUnitGround); yUnit* cargo = walk.next();)
        if (cargo->Flying == 2 && cargo->Cargo == ID) cargo->currentstrength = kRemoveQuietly;
    Explode();
  } else if (Flying < 2) {
    Explode();
  }
}

void yUnit::Remove() {
  // A record that has already left the world is not removed or counted again.
  if (!linkAll.linked()) return;
  // Keeps the record alive while it is unlinked from every list.
  Ref<yUnit> self(this);
  yPlayer* o = fPlayerByID(owner);
  RemoveLinks();
  // A vehicle that unfolds or a unit that leaves the map is not lost.
  if (currentstrength != kRemoveQuietly) fAnnounce(fLostAnnouncement(Index), faction);
  if (isHarvester()) {
    LeaveRefinery();
    if (o) {
      // A replacement is made only in net mode 1, for an owner with Maintain set, when harvesters,
      // counting queued ones, number fewer than refineries plus one. MenuRef picks the plain or
      // armed kind, or none.
      if (Flying < 2 && o->Maintain == 1 && o->Harvesters + o->QHarvesters < o->Index[kRefinery] + 1 && gNetMode == 1) {
        int replacement = o->MenuRef[0] == 1 ? kHarvester : (o->MenuRef[1] == 1 ? kArmedHarvester : 0);
        // The replacement's cell is never a refinery's dock: an order on a
        // building's cell is refused, and the lost harvester never replaced.
        if (replacement && fScatter(XCell / 16, YCell / 16, 0, kHeavyVehicle, 0, 1))
          yQueue::CreateIt(o->ID, replacement, gScatterX / 16, gScatterY / 16);
      }
    }
  }
  if (Selected) {
    --gSelCount;
    CancelSelectMe();
  }
  // Ground units that are not carried give up their cell. Buildings and aircraft hold none.
  if (category != kBuilding && category != kAircraft && Flying < 2) ClearCell(XCell, YCell);
  if (category == kBuilding) {
    forEachFootprintCell(*this, [this](int x, int y) {
      // Cells now held by another building are left as they are.
      if (rBuildingID[x][y] != ID) return;
      rBuildingID[x][y] = 0;
      rBuildingCode[x][y] = 0;
      rEnterable[x][y] = 0;
      rBuilt[x][y] = 0;
      rCellFaction[x][y] = kNoFaction;
      fCellCost(x, y);
    });
    // Only the live mark goes: a destroyed wall leaves its stub (2).
    const int cx = XCell / 16, cy = YCell / 16;
    if (fMarksWall(Index) && fInGrid(cx, cy) && rWall[cx][cy] == 1) rWall[cx][cy] = 0;
  }
  if (Index == kHiTechFactory && o) {
    // Aircraft parked on this factory lose their parent.
    for (ListWalk<yUnit> walk(o->ListUnitFlyer); yUnit* f = walk.next();)
      if (f->Parent == ID) f->Parent = 0;
  }
  if (o) {
    // Buildtimer decides whether the record was counted as built (Index) or under construction
    // (BIndex).
    if (Buildtimer == 0) --o->Index[Index];
    else --o->BIndex[Index];
  }
}

// Does nothing when the new owner is unknown or the record has already left the world.
void yUnit::Convert(int playerID) {
  yPlayer* to = fPlayerByID(playerID);
  if (!to || !linkAll.linked()) return;
  Ref<yUnit> self(this);
  if (Selected) --gSelCount;  // the selection count follows the deselection
  CancelSelectMe();
  // Its refinery stays with the old owner: free it.
  if (isHarvester()) LeaveRefinery();
  RemoveLinks();
  // The record's count goes over with it.
  if (yPlayer* from = fPlayerByID(owner)) {
    if (Buildtimer == 0) --from->Index[Index];
    else --from->BIndex[Index];
  }
  // The new owner and faction are set before CreateLinks, so the record joins the new owner's
  // lists.
  if (Buildtimer == 0) ++to->Index[Index];
  else ++to->BIndex[Index];
  owner = to->ID;
  faction = to->Faction;
  CreateLinks(*to);
  if (category != kBuilding && category != kAircraft) {
    // Re-entering the cell re-stamps it with the new faction.
    ClearCell(XCell, YCell);
    EnterCell(XCell, YCell);
  }
  // Given after the links are remade, so the stop is the new owner's and survives.
  if (gNetMode == 1) TakeOrder(kOrderStop, 0, 0, 0);
  // Only the host sends the conversion (the new owner, then the ID) to the peers.
  if (fHostingNetworkGame()) fSendGameMessage(kMsgConversions, TNetPack::ZInt(owner) + TNetPack::ZInt(ID), 0);
}
