// Player records: creation, the first-cycle set-up, per-cycle book-keeping
// with the victory and defeat tests, removal and the projectile factory.
#include "players/player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "players/announcements.h"
#include "players/victory.h"
#include "units/effects.h"
#include "units/projectile.h"
#include "units/path_cells.h"
#include "world/game_options.h"
#include "world/ground_objects.h"
#include "world/random.h"
#include "world/world_state.h"

// Holds every player record made by CreateIt, in creation order; Remove takes a record out through
// its linkAll link.
TList<yPlayer> PlayerList;
// CreateIt points this at the newest record and Init at the record it sets up; Remove clears it
// when it points at the removed player.
yPlayer* CurrentPlayer = nullptr;
// CreateIt overwrites this for each player created with Human 1, so the last such player wins.
int LocalPlayerID = 1;
TList<yMerc> MercList;
int gMercEntryX = 0, gMercEntryY = 0;

// Walks PlayerList and returns the first record with the id, or nullptr when no record has it.
yPlayer* fPlayerByID(int id) {
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->ID == id) return p;
  return nullptr;
}

std::string fHouseName(int faction) {
  switch (faction) {
    case kValorne: return "Valorne";
    case kDraskar: return "Draskar";
    case kQirell: return "Qirell";
    default: return "";
  }
}

// Pure primaries; CreateIt uses them only for human sides whose requested colour is black.
HouseColour fHouseColour(int faction) {
  switch (faction) {
    case kValorne: return {0, 0, 255};
    case kDraskar: return {255, 0, 0};
    case kQirell: return {0, 255, 0};
    default: return {255, 255, 255};
  }
}

// The house's own channel is fixed at 200 and the other two are rolled from 0 to 148, so the house
// hue always dominates; a Draskar roll might give 200, 90, 30. Any other faction gets white.
HouseColour fRollHouseColour(int faction) {
  HouseColour c{255, 255, 255};
  switch (faction) {
    case kValorne: c.red = Rand(0, 148), c.green = Rand(0, 148), c.blue = 200; break;
    case kDraskar: c.red = 200, c.green = Rand(0, 148), c.blue = Rand(0, 148); break;
    case kQirell: c.red = Rand(0, 148), c.green = 200, c.blue = Rand(0, 148); break;
    default: break;
  }
  return c;
}

// A computer side's requested colour is replaced by a roll. A human side keeps its colour unless
// it is black. The record is added to PlayerList and becomes CurrentPlayer.
yPlayer* yPlayer::CreateIt(int id, int human, int faction, int red, int green, int blue, const std::string& name) {
  Ref<yPlayer> p = fNew<yPlayer>();
  p->ID = id;
  p->Human = human;
  p->Faction = faction;
  p->Name = name;
  if (human == 0) {
    // A computer side wears its house's colour, rolled anew.
    if (faction <= kNoHouse) {
      const HouseColour rolled = fRollHouseColour(faction);
      red = rolled.red, green = rolled.green, blue = rolled.blue;
    }
  } else if (red == 0 && green == 0 && blue == 0) {
    // Black units would vanish on the dark ground and in shadows.
    const HouseColour house = fHouseColour(faction);
    red = house.red, green = house.green, blue = house.blue;
  }
  p->Red = red;
  p->Green = green;
  p->Blue = blue;
  if (human == 1) LocalPlayerID = id;
  PlayerList.addLast(p.get(), p->linkAll);
  CurrentPlayer = p.get();
  return p.get();
}

namespace {

// Bounds are inclusive and clipped to the grid on both axes; Valorne's call with w 64 and h 64
// marks cells 31 to 33 by 62 to 63.
void explore(yPlayer& p, int x0, int y0, int x1, int y1) {
  fPassabilityChanged();
  for (int x = std::max(x0, 0); x <= std::min(x1, kGridSize - 1); ++x)
    for (int y = std::max(y0, 0); y <= std::min(y1, kGridSize - 1); ++y) p.rTileExplored[x][y] = 1;
}

// Codes are offsets from kFirstUpgradeCode, and each value overwrites whatever the entry held.
void setUpgrades(yPlayer& p, std::initializer_list<std::pair<int, int>> values) {
  for (auto [code, value] : values) p.Upgrades[code - kFirstUpgradeCode] = value;
}

struct HouseStart {
  int entryX, entryY;   // entry cell
  int rallyX, rallyY;   // rally point, pixels
};

// Entry is in cells and rally in pixels; with w and h of 64, Valorne enters at (32, 63) and
// rallies at (512, 976), and Draskar enters at (63, 8) and rallies at (976, 128), the same row as
// its entry.
HouseStart houseStart(int faction, int w, int h) {
  switch (faction) {
    case kValorne: return {w / 2, h - 1, w / 2 * 16, h * 16 - 48};
    case kDraskar: return {w - 1, h / 8, w * 16 - 48, 2 * h};
    default: return {1, h / 8, 48, 2 * h};
  }
}

// Six starting units around the construction vehicle, sent toward the rally point.
void createStartingUnits(yPlayer& p, const HouseStart& s) {
  // dx and dy offset the unit from the construction vehicle's spot; tx and ty offset its
  // destination from the rally point.
  struct Placement { int code, dx, dy, tx, ty; };
  std::vector<Placement> units;
  const int mx = p.MCVX, my = p.MCVY;
  if (p.Faction == kValorne) {
    for (int i = 0; i < 3; ++i) units.push_back({kInfantry, 32, 0, 32, -64});
    units.push_back({kTank, -32, 0, -32, -64});
    units.push_back({kQuad, 16, 0, 32, -64});
    units.push_back({kFlakTrike, -16, 0, -16, -64});
  } else {
    // Draskar starts on the east edge, so its units head west (side -64); the west-edge house
    // heads east.
    const bool east = p.Faction == kDraskar;
    const int side = east ? -64 : 64;
    const int tankY = east ? 32 : -16, quadY = east ? -32 : 32, flakY = east ? -16 : -32;
    for (int i = 0; i < 3; ++i) units.push_back({kInfantry, 0, 16, side, 16});
    units.push_back({kTank, 0, tankY, side, tankY});
    units.push_back({kQuad, 0, quadY, side, quadY});
    units.push_back({kFlakTrike, 0, flakY, side, flakY});
  }
  for (const Placement& u : units)
    yUnit::CreateIt(u.code, p.ID, p.Faction, mx + u.dx, my + u.dy, s.rallyX + u.tx, s.rallyY + u.ty, 0);
}

// Only entries still at 0 and allowed by the tech level are set, so the values of 2 that Init gave
// a house are never lowered. Code 99, which Mercs checks, is granted only at Difficulty above 2.
void grantComputerUpgrades(yPlayer& p) {
  auto grant = [&](int from, int to) {
    for (int code = from; code <= to; ++code) {
      int& entry = p.Upgrades[code - kFirstUpgradeCode];
      if (entry == 0 && fTechLevel(rTechQel, code - kFirstUpgradeCode) <= gTechLevel) entry = 1;
    }
  };
  grant(70, 74);
  if (p.Difficulty > 1) {
    // Init has just set Spice to the start credits, so a harder computer starts with twice those
    // credits.
    p.Spice *= 2;
    grant(75, 88);
  }
  if (p.Difficulty > 2) grant(89, 99);
}

}  // namespace

void yPlayer::Init() {
  CurrentPlayer = this;  // the scatter search below asks the current player
  const int w = gMapWidth, h = gMapHeight;
  Spice = static_cast<float>(gStartCredits);
  // Zeroed so that sides with no house carry a defined start; only house sides read it.
  HouseStart start{};
  if (Faction >= kValorne && Faction <= kQirell) {
    start = houseStart(Faction, w, h);
    switch (Faction) {
      case kValorne:
        explore(*this, w / 2 - 1, h - 2, w / 2 + 1, h - 1);
        setUpgrades(*this, {{70, 1}, {77, 1}, {72, 2}, {83, 2}, {84, 2}});
        break;
      case kDraskar:
        explore(*this, w - 2, h / 8 - 1, w - 1, h / 8 + 1);
        setUpgrades(*this, {{74, 1}, {75, 1}, {80, 1}, {88, 1}, {81, 2}, {82, 2}, {84, 2}, {85, 2}});
        break;
      default:
        explore(*this, 1, h / 8 - 1, 2, h / 8 + 1);
        setUpgrades(*this, {{76, 1}, {85, 1}, {75, 2}, {80, 2}, {82, 2}, {83, 2}});
        break;
    }
    // Looks for a free heavy-vehicle cell near the entry and falls back to the entry cell's own
    // pixel position.
    if (fScatter(start.entryX, start.entryY, 0, kHeavyVehicle, 0, 0)) {
      MCVX = gScatterX;
      MCVY = gScatterY;
    } else {
      MCVX = fPixelOf(start.entryX);
      MCVY = fPixelOf(start.entryY);
    }
    // The position is recorded whatever the mode, but the unit is created only when gNetMode is 1.
    if (gNetMode == 1) yUnit::CreateIt(kMCV, ID, Faction, MCVX, MCVY, start.rallyX, start.rallyY, 0);
    if (Human == 1 && Faction == kQirell) gDetectPSM = 1;
  } else if (Faction == kNoHouse) {
    Radar = 1;
    explore(*this, 0, 0, w + 1, h + 1);
    if (Human == 1 && ID == LocalPlayerID) {
      for (auto& column : rRevealed)
        for (auto& block : column) block = 1;
      // An observer watches the whole battle: pre-spice masses shown, and the
      // view opens zoomed out over the whole map.
      gDetectPSM = 1;
      gZoom = gZoomTarget = std::min(1.0f, gZoomMin);
    }
  } else if (Faction == kMercenaries) {
    DefaultOrder = kOrderAttack;
    explore(*this, 0, 0, w, h);
  }
  // Any computer side sees the whole map, which makes its house's small explored patch above
  // redundant.
  if (Human == 0) {
    explore(*this, 0, 0, w, h);
    grantComputerUpgrades(*this);
    DefaultOrder = kOrderAttack;
  }
  RetreatX = MCVX;
  RetreatY = MCVY;
  if (Human == 1 && ID == LocalPlayerID) {
    switch (Faction) {
      case kValorne: gCameraTargetX = w / 2 * 16.0f, gCameraTargetY = h * 16.0f - 224; break;
      case kDraskar: gCameraTargetX = w * 16.0f - 264, gCameraTargetY = gViewOriginY - 56; break;
      case kQirell: gCameraTargetX = gViewOriginX + 8, gCameraTargetY = gViewOriginY - 56; break;
      default: break;
    }
  }
  if (gNetMode == 1 && gStartUnits == 1 && Faction >= kValorne && Faction <= kQirell) createStartingUnits(*this, start);
  Initialized = 1;
}

void yPlayer::Tabulate() {
  Harvesters = ListUnitHarvester.count();
  QHarvesters = ListQueueHarvester.count();
  // Combat above 3000 is dropped to 0, then both timers count down by the cycle step. waveAllowed
  // waits for UnderAttack to reach 0, and the cap of 600 bounds that wait.
  if (Combat > 3000) Combat = 0;
  if (Combat > 0) Combat = static_cast<int>(Combat - gCycleStep);
  if (UnderAttack > 0) UnderAttack = static_cast<int>(UnderAttack - gCycleStep);
  UnderAttack = std::min(UnderAttack, 600);
  // The tests run only for house sides still in the game, and only after the first fCycles(60)
  // cycles.
  if (Faction < kNoHouse && Lost == 0 && gCycle > fCycles(60)) {
    if (gVictoryMode == kSpiceRace) {
      if (Spice > kSpiceRaceGoal) fVictory(ID);
    } else {
      // Sides of one house are allies and never fight each other, so the
      // last house standing wins, however many of its sides stand. A game
      // that began with one house has nobody to beat and plays on.
      bool rivalInGame = false, rivalStanding = false;
      // With one Valorne and two Draskar sides, once Valorne has Lost, each Draskar side finds a
      // rival in the game but none standing, and fVictory runs for it.
      for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
        const bool rival = p->Faction < kNoHouse && p->Faction != Faction;
        rivalInGame |= rival;
        rivalStanding |= rival && p->Lost == 0;
      }
      if (rivalInGame && !rivalStanding) fVictory(ID);
    }
    // Walls and turrets alone do not keep a side in the game.
    bool alive = false;
    // Any unit with a cell size other than 1 keeps the side alive.
    for (ListWalk<yUnit> walk(ListUnit); yUnit* u = walk.next();) alive |= u->CellSize != 1;
    // Lost is set once and never reset here, so DecidedAt keeps the cycle of the first defeat.
    if (!alive && Lost == 0) {
      if (Human == 1) fAnnounce(kAnnounceDefeat, Faction);
      Lost = 1;
      DecidedAt = gCycle;
    }
  }
  // Offsetting by ID spreads the income across players; with fCycles(300) at 150, player 3 gains 5
  // on cycles 3, 153, 303 and so on. This runs even for sides that have lost.
  if (gCycle % fCycles(300) == ID % fCycles(300)) Spice += 5;
}

// Only the harvester counts are updated; timers, income and the victory and defeat tests are left
// out.
void yPlayer::RemoteTabulate() {
  Harvesters = ListUnitHarvester.count();
  QHarvesters = ListQueueHarvester.count();
}

void yPlayer::Remove() {
  // Holds a reference while the lists clear and the record unlinks, so it is not released partway
  // through.
  Ref<yPlayer> self(this);
  for (TList<yQueue>* list : {&ListQueue, &ListQueueUnit, &ListQueueStarport, &ListQueueFlyer, &ListQueueHarvester})
    list->clear();
  for (TList<yUnit>* list : {&ListUnit, &ListUnitGround, &ListUnitBuilding, &ListUnitFlyer, &ListUnitHarvester,
                             &ListPickupCombat, &ListPickupHarvest, &ListShootHim})
    list->clear();
  linkAll.unlink();
  if (CurrentPlayer == this) CurrentPlayer = nullptr;
}

void yPlayer::CancelPickups() {
  ListPickupCombat.clear();
  ListPickupHarvest.clear();
}

void yPlayer::CancelShootHims() { ListShootHim.clear(); }

// Creates a projectile, fills it from the arguments, and files it in BulletList and in the air or
// ground list according to air.
yBullet* yPlayer::Bullet(int air, int bulletClass, float speed, float angle, float x, float y, int dx, int dy,
                         int damage, int secondary, int secondaryDamage, int ttl, int ownerID, int spriteArg,
                         int target, int aoe) {
  Ref<yBullet> b = fNew<yBullet>();
  b->Air = air;
  b->Class = bulletClass;
  b->Speed = speed;
  b->Angle = angle;
  b->X = x;
  b->Y = y;
  b->DX = dx;
  b->DY = dy;
  // Integer truncation applies: 40 becomes 42, but 10 stays 10.
  b->Damage = Index[kHouseOfQel] > 0 ? static_cast<int>(damage * 1.05) : damage;  // the House of Qel's edge
  b->Secondary = secondary;
  b->SecondaryDamage = secondaryDamage;
  b->TTL = bulletClass == kShotFlak ? 1 : ttl;  // a flak shell bursts on its first step
  b->Owner = ownerID;
  b->SpriteArg = spriteArg;
  b->Target = target;
  b->AOE = aoe;
  // The angle is in degrees, with 0 pointing east. TY is negated because screen y grows downward,
  // so 90 degrees at speed 4 gives TX of about 0 and TY of -4.
  const double radians = angle * 3.14159265358979323846 / 180.0;
  b->TX = static_cast<float>(speed * std::cos(radians));
  b->TY = static_cast<float>(-speed * std::sin(radians));
  b->Player = ID;
  BulletList.addLast(b.get(), b->linkAll);
  if (bulletClass == kShotWormStrike) ++gWormStrikes;  // counted here and at removal, on every machine
  if (air == 1) BulletAirList.addLast(b.get(), b->linkAir);
  else BulletGroundList.addLast(b.get(), b->linkGround);
  // Flak also spawns its muzzle effect at the firing point.
  if (bulletClass == kShotFlak) ySprite::CreateIt(kEffectFlakFire, 0, Int(x), Int(y), spriteArg);
  if (bulletClass != kShotWormStrike) fPlaySound(bulletClass, Int(x), Int(y));  // each kind's firing sound
  return b.get();
}
