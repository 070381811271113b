// Combat rules on a small flat map: damage by terrain, exposure, secondary
// effects and house bonuses; what a shot strikes; targeting choices and the
// guard scan's rhythm; area blasts, explosions and what they leave; change
// of owner; the shot record a host sends; effects' lifetimes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/world_reset.h"
#include "net/net_pack.h"
#include "players/player.h"
#include "support.h"
#include "units/effects.h"
#include "units/order.h"
#include "units/path_cells.h"
#include "units/projectile.h"
#include "units/shot_record.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "units/unit_drawing.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// Every test starts from a filled catalogue, an empty world, a 32-cell flat map and random seed 5,
// with three players whose rTileExplored is set to 1 on every tile.
class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(32);
    // A fixed seed makes chance-driven results repeat from run to run, such as the split between
    // dud and full missiles.
    fSeedRandom(5);
    gNetMode = 1;
    me = yPlayer::CreateIt(1, 1, kValorne, 10, 20, 200, "Me");
    them = yPlayer::CreateIt(2, 0, kDraskar, 0, 0, 0, "Them");
    mercs = yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
    for (yPlayer* p : {me, them, mercs})
      for (auto& column : p->rTileExplored)
        for (auto& cell : column) cell = 1;
  }
  // gZoom goes back to 1 because it is a global that the zoom test sets to 0.5, and it would
  // otherwise carry into later tests.
  void TearDown() override {
    fClearWorld();
    fCollectGarbage();
    gZoom = 1;
  }
  // Cell (cx, cy) becomes pixel (16 * cx, 16 * cy), given as both position pairs. Units that are
  // not buildings get kOrderStop so they stay put. A null result from CreateIt is returned
  // untouched.
  yUnit* create(int code, yPlayer* owner, int cx, int cy) {
    yUnit* u = yUnit::CreateIt(code, owner->ID, owner->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    OrderList.clear();  // no creation order gets in the way of the test's own
    if (u && u->category != kBuilding) u->Order = kOrderStop;
    return u;
  }
  // Same placement as create, with the new unit passed through fFinished. Tests use it for the
  // buildings they shoot at, destroy or count.
  yUnit* finished(int code, yPlayer* owner, int cx, int cy) { return fFinished(create(code, owner, cx, cy)); }
  // A shot of `kind` that comes down this cycle at world pixel (x, y).
  yBullet* shotLandingAt(int kind, float x, float y, int damage, int secondary = -1, int secondaryDamage = 0,
                         int aoe = 0) {
    // The bullet belongs to `them` and is returned so that the caller can run Calc once to settle
    // the hit.
    yBullet* b = them->Bullet(0, kind, 0, 0, x, y, 0, 0, damage, secondary, secondaryDamage, 1, 0, 0, 0, aoe);
    return b;
  }
  yPlayer* me = nullptr;
  yPlayer* them = nullptr;
  yPlayer* mercs = nullptr;
};

// Each case is checked with worked numbers. Dunes cut 1000 to 660 and crag cuts it to 330. With
// 101 on crag the loss is 34, not 33, so the reduction rounds up. An armed unit on the move takes
// double (2000), but a moving harvester does not. A driving flak trike takes double from cannon
// but not from an air missile, and takes no doubling when retreating. A secondary adds its 600
// only when its category matches the victim's (1200), and dunes then give 1200 × 0.66 = 792.
TEST_F(CombatTest, DamageDependsOnGroundExposureAndSecondaryEffect) {
  struct Case {
    const char* what;
    int code, terrain, order, moving, kind, damage, secondary, secondaryDamage, expectedLoss;
  };
  const Case cases[] = {
      {"tank on sand", kTank, kTerrainSand, kOrderStop, 0, kShotCannon, 1000, -1, 0, 1000},
      {"tank in dunes", kTank, kTerrainDunes, kOrderStop, 0, kShotCannon, 1000, -1, 0, 660},
      {"trooper on crag", kTrooper, kTerrainCrag, kOrderStop, 0, kShotRifle, 1000, -1, 0, 330},
      {"trooper on crag, odd damage rounds up", kTrooper, kTerrainCrag, kOrderStop, 0, kShotRifle, 101, -1, 0, 34},
      {"armed tank on the move", kTank, kTerrainSand, kOrderMove, 1, kShotCannon, 1000, -1, 0, 2000},
      {"unarmed harvester on the move", kHarvester, kTerrainSand, kOrderMove, 1, kShotCannon, 1000, -1, 0, 1000},
      {"flak trike driving", kFlakTrike, kTerrainSand, kOrderAttack, 1, kShotCannon, 1000, -1, 0, 2000},
      {"flak trike driving, ornithopter missile", kFlakTrike, kTerrainSand, kOrderAttack, 1, kShotAirMissile, 1000, -1,
       0, 1000},
      {"flak trike retreating", kFlakTrike, kTerrainSand, kOrderRetreat, 1, kShotCannon, 1000, -1, 0, 1000},
      {"secondary on its category", kTank, kTerrainSand, kOrderStop, 0, kShotSmallMissile, 600, kHeavyVehicle, 600,
       1200},
      {"secondary on another category", kTank, kTerrainSand, kOrderStop, 0, kShotSmallMissile, 600, kFoot, 600, 600},
      {"secondary reduced by dunes", kTank, kTerrainDunes, kOrderStop, 0, kShotSmallMissile, 600, kHeavyVehicle, 600,
       792},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The terrain is set before the victim is created on the same cell. The grid is indexed
    // [x][y].
    rTerrain[8][8] = static_cast<std::uint8_t>(c.terrain);
    yUnit* victim = create(c.code, me, 8, 8);
    // Strength is raised to 100000 so that no case kills the victim and the whole loss can be
    // read.
    victim->strength = victim->currentstrength = 100000;
    victim->Order = c.order;
    victim->Moving = c.moving;
    const int before = victim->currentstrength;
    // Pixel 128 is the origin of cell 8, so adding the offset puts the shot on the victim itself.
    const PixelOffset at = fFootOffset(*victim);  // where a foot soldier stands in its cell
    shotLandingAt(c.kind, 128.0f + at.x, 128.0f + at.y, c.damage, c.secondary, c.secondaryDamage)->Calc();
    EXPECT_EQ(before - victim->currentstrength, c.expectedLoss);
    // Every case expects UnderAttack to be 300, whatever the damage.
    EXPECT_EQ(victim->UnderAttack, 300);
    // The victim is removed and leftover shots are cleared, so the next case starts with an empty
    // cell.
    victim->Remove();
    BulletList.clear();
  }
}

// Pixel 64 is cell 4 and pixel 160 is cell 10, so each shot lands on one building. Each building
// faces 300 plus a secondary of 300. The windtrap loses the full 600, but the barracks loses only
// 300.
TEST_F(CombatTest, SmallArmsOnBuildingsAreSoakedUpByDefences) {
  // Infantry fire: 300 and a secondary 300 against buildings, reduced by defences.
  yUnit* windtrap = finished(kWindtrap, me, 4, 4);  // undefended
  yUnit* barracks = finished(kBarracks, me, 10, 4);  // defended
  shotLandingAt(kShotRifle, 64, 64, 300, 0, 300)->Calc();
  shotLandingAt(kShotRifle, 160, 64, 300, 0, 300)->Calc();
  EXPECT_EQ(windtrap->strength - windtrap->currentstrength, 600);
  EXPECT_EQ(barracks->strength - barracks->currentstrength, 300);
  // The puff of the secondary effect shows only on the undefended building.
  int puffs = 0;
  // This counts every sprite in SpriteAirList whose Class is 32.
  for (ListWalk<ySprite> walk(SpriteAirList); ySprite* s = walk.next();) puffs += s->Class == 32;
  EXPECT_EQ(puffs, 1);
  EXPECT_EQ(me->UnderAttack, 270);  // the alarm (90) is raised once, then every hit adds 90
  EXPECT_EQ(windtrap->UnderAttack, 300);
}

// Without the house index the Damage stays at 3500. With Index[kHouseOfQel] set to 1 it becomes
// 3500 × 1.05 = 3675.
TEST_F(CombatTest, HouseOfQelAddsFivePercentToEveryShot) {
  EXPECT_EQ(them->Bullet(0, kShotCannon, 6, 0, 50, 50, 0, 0, 3500, -1, 0, 10, 0, 0, 0, 0)->Damage, 3500);
  them->Index[kHouseOfQel] = 1;
  EXPECT_EQ(them->Bullet(0, kShotCannon, 6, 0, 50, 50, 0, 0, 3500, -1, 0, 10, 0, 0, 0, 0)->Damage, 3675);
  // The 3 passed here comes back as the Facing of the newest air sprite.
  yBullet* flak = them->Bullet(1, kShotFlak, 100, 0, 50, 50, 0, 0, 600, -1, 0, 10, 0, 3, 0, 0);
  EXPECT_EQ(flak->TTL, 1);  // a flak shell bursts on its first step
  EXPECT_EQ(SpriteAirList.last()->Class, 58);
  EXPECT_EQ(SpriteAirList.last()->Facing, 3);
}

TEST_F(CombatTest, ShellsStopAtAnyBuildingAndRocketsBlastEveryoneNear) {
  // A tank shell fired across its own side's wall stops there and damages it.
  yUnit* wall = finished(kWall, them, 10, 10);
  // The wall sits at cell (10, 10), which is pixel 160, on the line of the shell's path.
  yBullet* shell = them->Bullet(0, kShotCannon, 4, 0, 136, 160, 0, 0, 3500, -1, 0, 20, 0, 0, 0, 0);
  int steps = 0;
  while (shell->linkAll.linked() && steps < 20) shell->Calc(), ++steps;
  EXPECT_EQ(steps, 4);  // it strikes once its front is over the wall
  EXPECT_EQ(wall->strength - wall->currentstrength, 3500);

  // Without an area of effect only the first unit in reach is hit; a
  // rocket's blast hits every ground unit within Max(6, its size).
  yUnit* a = create(kTank, me, 20, 20);
  // Both tanks share cell (20, 20), which is pixel 320, and have different owners.
  yUnit* b = create(kTank, them, 20, 20);
  shotLandingAt(kShotCannon, 320, 320, 1000)->Calc();
  // Either tank may be the one hit, so only the sum of the two losses is checked.
  EXPECT_EQ((a->strength - a->currentstrength) + (b->strength - b->currentstrength), 1000);
  // Strengths are taken after the first shot, because either tank may already have lost 1000.
  const int aBefore = a->currentstrength, bBefore = b->currentstrength;
  // The last argument gives this rocket an area of 6.
  shotLandingAt(kShotLauncherRocket, 320, 320, 1000, -1, 0, 6)->Calc();
  EXPECT_EQ(aBefore - a->currentstrength, 1000);
  EXPECT_EQ(bBefore - b->currentstrength, 1000);
}

TEST_F(CombatTest, SonicBeamPassesItsOwnSideAndStrikesEveryCycle) {
  // The friendly tank stands at cell 6 (pixel 96), directly on the beam's path, and the enemy tank
  // is two cells further on.
  yUnit* friendUnit = create(kTank, them, 6, 6);
  yUnit* enemy = create(kTank, me, 8, 6);
  yBullet* beam = them->Bullet(0, kShotSonic, 8, 0, 90, 96, 0, 0, 100, -1, 0, 6, 0, 0, 0, 0);
  for (int i = 0; i < 6; ++i) beam->Calc();
  EXPECT_EQ(friendUnit->currentstrength, friendUnit->strength);
  // A single strike would remove exactly the beam's damage of 100.
  EXPECT_GT(enemy->strength - enemy->currentstrength, 100);  // struck on more than one cycle
  EXPECT_FALSE(beam->linkAll.linked());  // gone when its life ran out
}

TEST_F(CombatTest, FlakBurstsOnItsFirstStepAmongAircraft) {
  yUnit* near = create(kOrnithopter, me, 10, 10);
  yUnit* far = create(kOrnithopter, me, 20, 20);
  // The plane is one pixel inside the reach of its size plus 8. The far plane is at pixel 320,
  // well outside it.
  near->XLoc = 160 + near->Size + 7;  // within its size + 8 of the burst
  near->YLoc = 160;
  yBullet* flak = them->Bullet(1, kShotFlak, 0, 0, 160, 160, 0, 0, 600, -1, 0, 5, 0, 0, 0, 0);
  flak->Calc();
  EXPECT_FALSE(flak->linkAll.linked());
  EXPECT_EQ(near->strength - near->currentstrength, 600);
  EXPECT_EQ(far->currentstrength, far->strength);
}

TEST_F(CombatTest, AreaBlastHitsABuildingOnceAndCreditsTheVictims) {
  // The palace covers cells 10 to 12 on both axes. The blast is centred on its middle cell, pixel
  // 176, with a radius of 64.
  yUnit* palace = finished(kPalace, me, 10, 10);  // 3 x 3
  yUnit* tank = create(kTank, them, 13, 11);
  CurrentPlayer = mercs;  // whoever's pass it is, the alarm goes to the victims
  fAreaDamage(64, 1000, 16 * 11, 16 * 11);
  // Nine cells of the palace lie in the blast, yet it loses 1000 only once.
  EXPECT_EQ(palace->strength - palace->currentstrength, 1000);
  // Velocity serves as the per-blast mark and must end at 0, so that a later blast can hit the
  // palace again.
  EXPECT_EQ(palace->Velocity, 0);  // the marks are cleared again
  EXPECT_EQ(tank->strength - tank->currentstrength, 1000);
  // Only the victims' owner gets Combat 60. mercs, whose pass it is, gets nothing.
  EXPECT_EQ(them->Combat, 60);
  EXPECT_EQ(mercs->Combat, 0);
  int blasts = 0;
  // The test counts sprites of Class 55 or 56.
  for (ListWalk<ySprite> walk(SpriteAirList); ySprite* s = walk.next();) blasts += s->Class == 55 || s->Class == 56;
  EXPECT_GT(blasts, 9);
}

TEST_F(CombatTest, MissileFliesAtLeast320PixelsUnlessItIsADud) {
  CurrentPlayer = them;
  int duds = 0, full = 0;
  for (int i = 0; i < 200; ++i) {
    // Each launch starts at (160, 160) and aims 100 pixels to the right, yet a full missile still
    // gets TTL 106.
    fLaunchMissile(160, 160, 260, 160);
    const yBullet* m = BulletList.last();
    EXPECT_EQ(m->Class, kShotDeathHand);
    EXPECT_EQ(m->Damage, 35000);
    EXPECT_TRUE(m->linkAir.linked());
    // Every launch must be one of exactly two outcomes: TTL 5 or TTL 106.
    if (m->TTL == 5) ++duds;
    else if (m->TTL == 106) ++full;
    else ADD_FAILURE() << "TTL " << m->TTL;
  }
  // At about 3 in 20, 200 launches give around 30 duds. The limits leave room for chance while the
  // seed stays fixed.
  EXPECT_GT(duds, 10);  // about 3 in 20
  EXPECT_GT(full, 150);
}

TEST_F(CombatTest, RocketTurretPrefersAircraftWithADoubledHomingLife) {
  yUnit* turret = finished(kRocketTurret, them, 10, 10);
  create(kTank, me, 12, 10);
  // The tank at cell (12, 10) is the nearer target. The plane is then moved to pixel (208, 192),
  // which is further away.
  yUnit* plane = create(kOrnithopter, me, 14, 14);
  plane->XLoc = 16 * 13;
  plane->YLoc = 16 * 12;
  CurrentPlayer = them;
  // It turns toward the aircraft, then fires.
  for (int i = 0; i < 20 && BulletList.empty(); ++i) turret->FindTarget(turret->WeaponMin, turret->WeaponAA);
  EXPECT_EQ(turret->AttackTarget, plane->ID);
  ASSERT_FALSE(BulletList.empty());
  const yBullet* shot = BulletList.last();
  EXPECT_EQ(shot->Class, kShotHomingRocketAA);
  EXPECT_EQ(shot->Target, plane->ID);
  EXPECT_TRUE(shot->linkAir.linked());
  const float range = std::hypot(static_cast<float>(plane->XLoc - turret->XLoc - 0), plane->YLoc - turret->YLoc);
  // The TTL must exceed twice the flight time over the straight distance, that is, the distance
  // divided by WeaponSpeed.
  EXPECT_GT(shot->TTL, 2 * range / turret->WeaponSpeed);  // x 1.2 for homing, x 2 for the air
}

TEST_F(CombatTest, AttackMoveWithoutAggressionPassesUnarmedTargetsBy) {
  yUnit* tank = create(kTank, me, 10, 10);
  create(kHarvester, them, 12, 10);
  yUnit* post = finished(kTradingPost, them, 10, 12);  // unarmed, and seen
  post->Visible = 1;
  tank->Order = kOrderAttack;
  me->DefaultAggression = 0;
  CurrentPlayer = me;
  // With DefaultAggression at 0 and an attack order, neither the harvester nor the visible trading
  // post becomes a target.
  tank->FindTarget(tank->WeaponMin, tank->WeaponAA);
  EXPECT_EQ(tank->AttackTarget, 0);
  me->DefaultAggression = 1;
  tank->FindTarget(tank->WeaponMin, tank->WeaponAA);
  EXPECT_NE(tank->AttackTarget, 0);
  // A hidden trading post is found only up close.
  post->Visible = 0;
  tank->Order = kOrderStop;
  // With the post hidden and the tank stopped, a target may still be found, but it must not be the
  // post.
  tank->FindTarget(tank->WeaponMin, tank->WeaponAA);
  EXPECT_NE(tank->AttackTarget, post->ID);
}

TEST_F(CombatTest, StealthyUnitsAreFoundOnlyUpClose) {
  yUnit* tank = create(kTank, me, 10, 10);
  yUnit* saboteur = create(kSaboteur, them, 13, 10);
  saboteur->Visible = 0;
  CurrentPlayer = me;
  tank->FindTarget(0, 0);
  EXPECT_EQ(tank->AttackTarget, 0);  // 48 pixels away
  // The old cell is cleared before the saboteur enters the new one, so the grid no longer holds it
  // at cell (13, 10).
  saboteur->ClearCell(saboteur->XCell, saboteur->YCell);
  saboteur->EnterCell(16 * 11, 16 * 11);
  tank->FindTarget(0, 0);
  EXPECT_EQ(tank->AttackTarget, saboteur->ID);  // 22 pixels away
}

TEST_F(CombatTest, BetweenCellsAUnitKeepsItsAimWithoutSearching) {
  yUnit* tank = create(kTank, me, 10, 10);
  // 424242 matches no unit, so the result can only come from the tank keeping its old aim.
  tank->AttackTarget = 424242;
  tank->AttackTargetX = 300;
  tank->AttackTargetY = 160;
  // Being 5 pixels off its cell is what stops the search, even with an enemy tank in the next
  // cell.
  tank->XLoc += 5;  // on its way to the next cell
  create(kTank, them, 11, 10);
  CurrentPlayer = me;
  tank->FindTarget(0, 0);
  EXPECT_EQ(tank->AttackTarget, 424242);
  EXPECT_EQ(tank->AttackTargetX, 300);
}

TEST_F(CombatTest, GuardScanRunsOncePerEightCyclesStaggeredByID) {
  yUnit* guard = create(kTank, me, 10, 10);
  guard->Order = kOrderGuard;
  guard->PatrolX = guard->MoveTargetX = 160;
  guard->PatrolY = guard->MoveTargetY = 160;
  // The post is pixel (160, 160). The intruder is at cell (10, 20), which is 160 pixels straight
  // south.
  yUnit* intruder = create(kTank, them, 10, 20);  // 160 pixels from the post: out of range, inside the beat
  CurrentPlayer = me;
  int scans = 0;
  for (gCycle = 100; gCycle < 116; ++gCycle) {
    // The move target is put back to the post every cycle, so a later cycle can only match if that
    // cycle scans again.
    guard->MoveTargetX = guard->MoveTargetY = 160;
    guard->TakeAction();
    // A scan shows as the guard sending its MoveTargetY to the intruder's YCell.
    const bool scanned = guard->MoveTargetY == intruder->YCell;
    EXPECT_EQ(scanned, (gCycle + guard->ID) % 8 == 0) << gCycle;
    scans += scanned;
  }
  // Over the 16 cycles from 100 to 115, exactly two satisfy (gCycle + ID) % 8 == 0, whatever the
  // ID.
  EXPECT_EQ(scans, 2);
  // gCycle is reset because it is global and later tests rely on it.
  gCycle = 0;
}

TEST_F(CombatTest, ConvertedUnitStopsAndCountsForItsNewOwner) {
  yUnit* tank = create(kTank, me, 10, 10);
  tank->TakeOrder(kOrderMove, 16 * 25, 16 * 25, 0);
  CurrentPlayer = me;
  for (int i = 0; i < 8; ++i) tank->PollOrders();
  ASSERT_EQ(tank->Order, kOrderMove);
  // Convert moves the Index count of the tank from me to them.
  tank->Convert(them->ID);
  EXPECT_EQ(me->Index[kTank], 0);
  EXPECT_EQ(them->Index[kTank], 1);
  CurrentPlayer = them;
  for (int i = 0; i < 8; ++i) tank->PollOrders();
  EXPECT_EQ(tank->Order, kOrderStop);
  // After the new owner polls its orders, the move target is the tank's own cell and the move
  // order is gone.
  EXPECT_EQ(tank->MoveTargetX, tank->XCell);
  tank->currentstrength = 1;
  // With currentstrength at 1, this Hit counts as a lost unit for the new owner, not the old one.
  tank->Hit(-10);
  EXPECT_EQ(them->UnitsLost, 1);
  tank->Remove();
  // Removing the tank lowers its new owner's count to 0 and leaves me at 0.
  EXPECT_EQ(them->Index[kTank], 0);
  EXPECT_EQ(me->Index[kTank], 0);
}

TEST_F(CombatTest, DestroyedBuildingsLeaveRubbleAndWallStubs) {
  yUnit* wall = finished(kWall, me, 5, 5);
  // The refinery covers cells x 10 to 12 and y 10 to 11. That is six cells, plus the wall's single
  // cell, matching the 7 rubble entries.
  yUnit* refinery = finished(kRefinery, me, 10, 10);
  me->SpiceMax = 3000;
  me->SpiceContainers = 2;
  me->Spice = 2800;
  CurrentPlayer = me;
  wall->Explode();
  refinery->Explode();
  EXPECT_EQ(rWall[5][5], 2);  // a damaged stub remains
  EXPECT_EQ(rSlab[5][5], 2);
  for (int x = 10; x < 13; ++x)
    for (int y = 10; y < 12; ++y) {
      EXPECT_EQ(rSlab[x][y], 2);
      EXPECT_EQ(rBuildingID[x][y], 0);
      EXPECT_EQ(rPathCost[x][y], 0);
    }
  EXPECT_EQ(rEnterable[12][10], 0);  // the docks went with it
  EXPECT_EQ(RubbleList.count(), 7);
  // SpiceMax falls by 1000 to 2000, and Spice of 2800 is cut down to the new maximum.
  EXPECT_EQ(me->SpiceMax, 2000);
  EXPECT_EQ(me->Spice, 2000.0f);
  EXPECT_EQ(me->Index[kRefinery], 0);
  // Rubble blocks its cell for 600 frames, then clears.
  yRubble* rubble = RubbleList.first();
  // After 600 Calls the slab is still 2. The 601st Calc clears it.
  for (int i = 0; i < 600; ++i) rubble->Calc();
  EXPECT_EQ(rSlab[5][5], 2);
  rubble->Calc();
  EXPECT_EQ(rSlab[5][5], 0);
}

TEST_F(CombatTest, DestroyedHarvesterSpillsThreeQuartersOfItsLoad) {
  ySpice::CreateIt(16 * 6, 16 * 6, 450);
  yUnit* full = create(kHarvester, me, 6, 6);
  full->harvested = 400;
  yUnit* empty = create(kHarvester, me, 8, 8);
  ySpice::CreateIt(16 * 8, 16 * 8, 450);
  CurrentPlayer = me;
  full->Explode();
  empty->Explode();
  // The full harvester carried 400, and three quarters of 400 is 300. That amount replaces the 450
  // the cell held rather than adding to it.
  EXPECT_EQ(rSpice[6][6], 300);  // replacing what the cell held
  EXPECT_EQ(rSpice[8][8], 450);  // an empty harvester spills nothing
}

TEST_F(CombatTest, CounterFireWithoutAForeignBuildingDoesNothing) {
  yUnit* carrier = create(kDeathHand, them, 10, 10);
  // The shot lands on the carrier's own cell, pixel 160.
  shotLandingAt(kShotCannon, 160, 160, 100)->Calc();
  CurrentPlayer = them;
  carrier->PollOrders();
  EXPECT_TRUE(OrderList.empty());
  // The windtrap at cell (20, 20) belongs to me, so it is a foreign building for the carrier.
  finished(kWindtrap, me, 20, 20);
  shotLandingAt(kShotCannon, 160, 160, 100)->Calc();
  ASSERT_EQ(OrderList.count(), 1);
  EXPECT_EQ(OrderList.first()->Order, kOrderLaunch);
  // 320 is the windtrap's pixel X, 16 × 20.
  EXPECT_EQ(OrderList.first()->X, 320);
}

TEST_F(CombatTest, OrderToTheUnitsOwnCellEndsAtOnce) {
  yUnit* tank = create(kTank, me, 10, 10);
  // The first order points to the tank's own cell. The second, queued with flag 1, points two
  // cells east.
  tank->TakeOrder(kOrderMove, tank->XCell, tank->YCell, 0);
  tank->TakeOrder(kOrderMove, 16 * 12, 16 * 10, 1);  // queued behind it
  CurrentPlayer = me;
  // If the first order did not end at once, the queued move would never start, and the loop would
  // stop at its 200-cycle limit.
  for (int cycle = 0; cycle < 200 && !(tank->XCell == 16 * 12 && tank->Order == kOrderStop); ++cycle) {
    tank->PollOrders();
    tank->TakeAction();
  }
  EXPECT_EQ(tank->XCell, 16 * 12);
  EXPECT_EQ(tank->Order, kOrderStop);
}

TEST_F(CombatTest, AMovingVehicleMarksItsCellInTransit) {
  yUnit* tank = create(kTank, me, 10, 10);
  tank->MoveTargetX = 16 * 15;
  tank->MoveTargetY = 16 * 10;
  tank->Facing = tank->Intention = 0;
  tank->StartRolling();
  // Cell (11, 10) is the first cell after the tank's own on the way to cell 15.
  EXPECT_EQ(rTransit[11][10], 1);
  EXPECT_EQ(rPathCost[11][10], 13);  // passing, not parked
}

TEST_F(CombatTest, ZoomNeverChangesWhatTheSimulationSees) {
  yUnit* soldier = create(kInfantry, them, 10, 10);
  gZoom = 0.5f;
  // The soldier's visibility is recomputed while gZoom is 0.5 and must still be 1.
  fUpdateVisibility(*soldier);
  EXPECT_EQ(soldier->Visible, 1);
}

TEST_F(CombatTest, SightRevealsTheBlocksOfTheLastRowAndColumn) {
  fMakeFlatMap(128);
  // rRevealed is emptied first, so the two entries checked can only have been set by the tank
  // created next.
  fClearRevealed();
  yUnit* tank = create(kTank, me, 128, 128);
  EXPECT_EQ(rRevealed[3][3], 1);
  EXPECT_EQ(rRevealed[4][4], 1);
  EXPECT_TRUE(fShouldDraw(*tank));
}

TEST_F(CombatTest, EffectsLiveTheirFramesAndThoseWithoutFramesEndAtOnce) {
  // A Death Hand impact has no frames, so one Calc unlinks it.
  ySprite* nothing = ySprite::CreateIt(kEffectImpact, kShotDeathHand, 50, 50, 0);
  nothing->Calc();
  EXPECT_FALSE(nothing->linkAir.linked());
  ySprite* burst = ySprite::CreateIt(kEffectImpact, kShotCannon, 50, 50, 0);  // 3 frames of 2
  int cycles = 0;
  while (burst->linkAir.linked() && cycles < 100) burst->Calc(), ++cycles;
  EXPECT_EQ(cycles, 3);
  ySprite* crater = ySprite::CreateIt(kEffectCrater, kTerrainSand, 50, 50, 20);
  // Craters of size 20 on sand get Class 1 or 2. Size 40 gives 3 or 4, and crag gives no crater at
  // all.
  EXPECT_TRUE(crater->Class == 1 || crater->Class == 2);
  EXPECT_EQ(ySprite::CreateIt(kEffectCrater, kTerrainSand, 50, 50, 40)->Class / 3, 1);  // 3 or 4
  EXPECT_EQ(ySprite::CreateIt(kEffectCrater, kTerrainCrag, 50, 50, 40), nullptr);
  // Pixel 64 is cell 4, so the blast at the same point lands on the slab just laid there.
  ySlab::Modify(64, 64, 1);
  ySprite::CreateIt(kEffectBlast, 0, 64, 64, 0);
  EXPECT_EQ(rSlab[4][4], 0);  // a blast breaks the slab
}

// This test has no fixture. It builds its own world: an empty world, a 64 by 64 map and player 1,
// the ID the good record names.
TEST(ShotRecord, PackedShotsReadBackAndBadOnesAreRefused) {
  fClearWorld();
  gMapWidth = gMapHeight = 64;
  yPlayer::CreateIt(1, 1, kValorne, 0, 0, 0, "Me");
  const ShotRecord good{100001, 1, 0, kShotCannon, 6.5f, 45.0f, 100, 120, 30, -30, 3500, -1, 0, 0, 20, 3, 0};
  std::string body = fPackShot(good) + fPackShot(good);
  ShotRecord read;
  for (int i = 0; i < 2; ++i) {
    // Each successful read takes one record off the front of body, so two reads leave it empty.
    ASSERT_TRUE(fReadShot(body, read));
    EXPECT_EQ(read.kind, kShotCannon);
    EXPECT_EQ(read.speed, 6.5f);
    EXPECT_EQ(read.dy, -30);
    EXPECT_EQ(read.spriteArg, 3);
    EXPECT_TRUE(fShotIsValid(read));
  }
  EXPECT_TRUE(body.empty());
  std::string truncated = fPackShot(good).substr(0, 10);
  const std::string kept = truncated;
  // A record cut to 10 bytes is refused, and the input string is left exactly as it was.
  EXPECT_FALSE(fReadShot(truncated, read));
  EXPECT_EQ(truncated, kept);

  struct Case {
    const char* what;
    void (*spoil)(ShotRecord&);
  };
  const Case bad[] = {
      {"unknown kind", [](ShotRecord& s) { s.kind = 12; }},
      {"kind out of range", [](ShotRecord& s) { s.kind = 1000; }},
      {"speed not a number", [](ShotRecord& s) { s.speed = std::numeric_limits<float>::quiet_NaN(); }},
      {"infinite angle", [](ShotRecord& s) { s.angle = std::numeric_limits<float>::infinity(); }},
      {"start off the map", [](ShotRecord& s) { s.x = 5000; }},
      {"negative start", [](ShotRecord& s) { s.y = -1; }},
      {"no such player", [](ShotRecord& s) { s.playerID = 9; }},
      {"endless life", [](ShotRecord& s) { s.life = 1 << 30; }},
      {"secondary category out of range", [](ShotRecord& s) { s.secondary = 77; }},
      {"damage that would overflow", [](ShotRecord& s) { s.damage = 2000000000; }},
      {"negative damage", [](ShotRecord& s) { s.secondaryDamage = -5; }},
  };
  for (const Case& c : bad) {
    ShotRecord s = good;
    c.spoil(s);
    EXPECT_FALSE(fShotIsValid(s)) << c.what;
    // Every spoiled record fails validation, and fFlyShot refuses it without adding a bullet, as
    // the empty BulletList afterwards confirms.
    EXPECT_EQ(fFlyShot(s), nullptr) << c.what;
  }
  EXPECT_TRUE(BulletList.empty());
  ASSERT_NE(fFlyShot(good), nullptr);
  // The bullet flown from the good record has TTL 20, the life value the record carries.
  EXPECT_EQ(BulletList.first()->TTL, 20);
  // The world is cleared again so that the bullet flown here does not reach other tests.
  fClearWorld();
  gMapWidth = gMapHeight = 64;
}

}  // namespace
