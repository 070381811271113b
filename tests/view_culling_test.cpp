// Drawing only what the view shows. A picture is left out only where none
// of it can reach into the view, so a view clipped to part of the screen
// shows exactly what that part of the whole screen shows: fog at the view's
// borders, units and buildings half off it, effects, shots and shadows
// reaching in from outside, at zoom 1 and zoomed out. And nothing far off
// the view is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/world_reset.h"
#include "platform/platform.h"
#include "players/player.h"
#include "support.h"
#include "units/codes.h"
#include "units/effects.h"
#include "units/projectile.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "units/unit_drawing.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/terrain_drawing.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

constexpr int kViewWidth = 320, kViewHeight = 240, kMargin = 100;
constexpr int kScreenWidth = kViewWidth + 2 * kMargin, kScreenHeight = kViewHeight + 2 * kMargin;
std::unique_ptr<Clock> gRunningClock;
constexpr float kCameraX = 460, kCameraY = 440;  // near the corner of four terrain blocks

const int kGroundCodes[] = {kInfantry,   kTrooper,    kTrike,          kRaider,    kQuad,        kFlakTrike,
                            kMTP,        kTank,       kSiegeTank,      kRocketLauncher, kHarvester, kMCV,
                            kDevastator, kDeviator,   kSonicTank,      kSaboteur,  kVorhaskInfantry, kWarrior,
                            kDeathHand,  kArmedHarvester};
const int kBuildingCodes[] = {kConstructionYard, kGuardTurret, kWall,           kWindtrap,   kRefinery,
                              kSilo,             kOutpost,     kTradingPost,    kLightFactory, kBarracks,
                              kWOR,              kGunTurret,   kHeavyFactory,   kHiTechFactory, kRepairFacility,
                              kRocketTurret,     kHouseOfQel,  kStarport,       kPalace};
// Projectiles with a picture and a steady look (the sonic beam turns at
// random on every drawing, so two drawings of it never match).
const int kShotKinds[] = {kShotMachineGun, kShotSmallMissile, kShotCannon,       kShotRocket,
                          kShotLauncherRocket, kShotPlasma,   kShotGas,          kShotDeathHand,
                          kShotRifle,      kShotHomingRocketAA, kShotTurretCannon, kShotTurretGun,
                          kShotAirMissile, kShotHomingMissileAA};

class ViewCullingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fStartPictureScreen(kScreenWidth, kScreenHeight);
    // Flags wave by the clock: a still one makes drawings alike.
    gRunningClock = std::exchange(gPlatform.clock, std::make_unique<FakeClock>());
  }
  static void TearDownTestSuite() {
    gPlatform.clock = std::move(gRunningClock);
    fStopPictureScreen();
  }
  void SetUp() override {
    fFillCatalogue();
    startWorld();
  }
  void startWorld(int mapSize = 64) {
    fClearWorld();
    gMapWidth = gMapHeight = mapSize;
    fSeedRandom(4);
    fMapGen(0);  // terrain, spice and the baked blocks
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    other = yPlayer::CreateIt(2, 0, kDraskar, 255, 0, 0, "Other");
    LocalPlayerID = 1;
    gLocalFaction = kValorne;
    gDrawMinX = gDrawMinY = 1;
    gDrawMaxX = gDrawMaxY = gMapWidth;
    gCameraX = kCameraX;
    gCameraY = kCameraY;
    gViewOriginX = kMargin + kViewWidth / 2.0f;
    gViewOriginY = kMargin + kViewHeight / 2.0f;
    scatterTheFog();
  }
  // Unexplored cells scattered everywhere; set again once units stand, as
  // their sight explores.
  void scatterTheFog() {
    for (int x = 0; x < kGridSize; ++x)
      for (int y = 0; y < kGridSize; ++y) me->rTileExplored[x][y] = (7 * x + 3 * y) % 5 != 0 ? 1 : 0;
    for (auto& column : rRevealed)
      for (auto& block : column) block = 1;
    rRevealed[1][1] = 0;  // the view's bottom right corner shows unrevealed ground and its fogged edge
  }
  void TearDown() override {
    fClearWorld();
    gDeepDesert = 0;
    gZoom = 1;
    gCycle = 0;
    gLocalFaction = kValorne;
  }

  // Where something `out` world pixels outside the view's middle of each
  // edge stands at `zoom` (negative: inside).
  static std::vector<std::pair<int, int>> edgePoints(float out, float zoom) {
    const float halfW = kViewWidth / 2.0f / zoom + out, halfH = kViewHeight / 2.0f / zoom + out;
    const int x = static_cast<int>(kCameraX), y = static_cast<int>(kCameraY);
    // Off the middle a little, so pictures meet fog and terrain unlike at the centre.
    return {{static_cast<int>(x - halfW), y + 10}, {static_cast<int>(x + halfW), y - 10},
            {x + 30, static_cast<int>(y - halfH)}, {x - 30, static_cast<int>(y + halfH)}};
  }

  // Records of one kind straddling the four edges, made by `place`, and
  // the view drawn clipped and open: each must match.
  template <class Place> void expectSameAtEveryDistance(const char* what, float zoom, Place place) {
    for (float out = -4; out <= 62; out += 6) {
      for (auto [x, y] : edgePoints(out, zoom)) place(x, y);
      const std::vector<std::uint32_t> clipped = viewPixels(true), open = viewPixels(false);
      // Shrunk pictures cut by the viewport are smoothed a little
      // differently from whole ones near the cut; the edge band is left out
      // there (zoom 1 compares every pixel).
      const int band = zoom < 1 ? 12 : 0;
      int differing = 0;
      for (int y = band; y < kViewHeight - band; ++y)
        for (int x = band; x < kViewWidth - band; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * kViewWidth + x;
          differing += (clipped[i] & 0xFFFFFFu) != (open[i] & 0xFFFFFFu);
        }
      EXPECT_EQ(differing, 0) << what << " " << out << " pixels outside at zoom " << zoom;
      clearRecords();
    }
  }

  void clearRecords() {
    for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();) u->RemoveLinks();
    for (TList<ySprite>* list : {&SpriteGroundList, &SpriteAirList})
      for (ListWalk<ySprite> walk(*list); ySprite* s = walk.next();) {
        s->linkGround.unlink();
        s->linkAir.unlink();
      }
    for (ListWalk<yBullet> walk(BulletList); yBullet* b = walk.next();) b->Remove();
  }

  yUnit* unit(int code, int x, int y) {
    yUnit* u = yUnit::CreateIt(code, me->ID, me->Faction, x, y, x, y, 0);
    scatterTheFog();  // undo what its sight explored
    return u;
  }

  // The map view as a frame draws it, passes in their order, nothing advanced.
  void drawView() {
    Screen& screen = *gPlatform.screen;
    screen.clear();
    fViewTransform(1);
    CurrentPlayer = me;
    fDrawTerrain(me->rTileExplored);
    for (ListWalk<ySprite> walk(SpriteGroundList); ySprite* s = walk.next();) s->Draw();
    for (yPlayer* p : {me, other}) {
      CurrentPlayer = p;
      for (ListWalk<yUnit> walk(p->ListUnitBuilding); yUnit* b = walk.next();) fDrawInView(*b);
    }
    for (yPlayer* p : {me, other}) {
      CurrentPlayer = p;
      for (ListWalk<yUnit> walk(p->ListUnitGround); yUnit* u = walk.next();) fDrawInView(*u);
    }
    for (ListWalk<yBullet> walk(BulletList); yBullet* b = walk.next();) b->Draw();
    screen.setBlend(BlendMode::Alpha);
    for (ListWalk<ySprite> walk(SpriteAirList); ySprite* s = walk.next();) s->Draw();
    CurrentPlayer = me;
    for (ListWalk<yUnit> walk(me->ListUnitFlyer); yUnit* u = walk.next();) fDrawInView(*u);
    fDrawFog(me->rTileExplored);
  }

  // The view's pixels, drawn on a screen larger on every side with the
  // view's rectangle as its viewport, or with the whole screen open (the
  // same coordinates either way, so the same rounding).
  std::vector<std::uint32_t> viewPixels(bool clipped, DrawCounts* counts = nullptr) {
    Screen& screen = *gPlatform.screen;
    if (clipped) screen.setViewport(kMargin, kMargin, kViewWidth, kViewHeight);
    screen.resetDrawCounts();
    drawView();
    if (counts) *counts = screen.drawCounts();
    const std::vector<std::uint32_t> all = screen.readPixels();
    screen.setViewport(0, 0, kScreenWidth, kScreenHeight);
    std::vector<std::uint32_t> view;
    for (int y = kMargin; y < kMargin + kViewHeight; ++y)
      view.insert(view.end(), all.begin() + y * kScreenWidth + kMargin,
                  all.begin() + y * kScreenWidth + kMargin + kViewWidth);
    return view;
  }

  yPlayer* me = nullptr;
  yPlayer* other = nullptr;
};

// Every unit, building and aircraft, every effect and every shot, from
// just inside each edge to farther out than any of its pictures reach.
TEST_F(ViewCullingTest, EdgesCutNothingThatReachesIn) {
  gDeepDesert = 1;  // a worm's strike is drawn twice its picture's size
  for (float zoom : {1.0f, 0.5f}) {
    gZoom = zoom;
    for (int code : kGroundCodes)
      expectSameAtEveryDistance(("unit " + std::to_string(code)).c_str(), zoom, [&](int x, int y) {
        yUnit* u = unit(code, x, y);
        u->Facing = 3;
        u->CellPosPic = 1 + x % 3;
        u->Visible = 0;  // hidden: its owner sees a grey oval under it
        u->Harvesting = 1;
        u->currentstrength = u->strength / 3;  // damaged under fire: smoke
        u->UnderAttack = 100;
        u->Order = kOrderRetreat;  // a flag
      });
    for (int code : kBuildingCodes)
      for (bool site : {false, true})
        expectSameAtEveryDistance(("building " + std::to_string(code)).c_str(), zoom, [&](int x, int y) {
          yUnit* b = unit(code, x, y);
          b->Buildtimer = site ? std::max(1, b->Buildtime / 2) : 0;
          b->currentstrength = b->strength / 3;
          b->UnderAttack = 100;
        });
    for (int code : {kCarryall, kOrnithopter})
      expectSameAtEveryDistance(("aircraft " + std::to_string(code)).c_str(), zoom, [&](int x, int y) {
        yUnit* a = unit(code, x, y);
        a->Facing = 45;
        a->Velocity = 60000;  // high up: the shadow falls well off the body
      });
    struct Effect {
      int kind, a, e;
    };
    const Effect effects[] = {{kEffectImpact, kShotMachineGun, 0}, {kEffectImpact, kShotLauncherRocket, 0},
                              {kEffectImpact, kShotPlasma, 0},     {kEffectImpact, kShotFlak, 0},
                              {kEffectImpact, kShotWormStrike, 0}, {kEffectCrater, kTerrainSand, 50},
                              {kEffectBlast, 0, 0},                {kEffectWreck, 230, 5000},
                              {kEffectWreck, 301, 5000},           {kEffectWreck, 53, 19},
                              {kEffectSpiceBlow, 0, 0},            {kEffectFlakFire, 0, 3},
                              {kEffectTrack, 2, 0}};
    for (const Effect& e : effects)
      expectSameAtEveryDistance(("effect " + std::to_string(e.kind) + "/" + std::to_string(e.a)).c_str(), zoom,
                                [&](int x, int y) {
                                  ySprite* s = ySprite::CreateIt(e.kind, e.a, x, y, e.e);
                                  if (s && e.kind == kEffectBlast) s->Ticker = 1;  // gone off
                                });
    for (int kind : kShotKinds)
      expectSameAtEveryDistance(("shot " + std::to_string(kind)).c_str(), zoom, [&](int x, int y) {
        Ref<yBullet> b = fNew<yBullet>();
        b->Class = kind;
        b->X = static_cast<float>(x);
        b->Y = static_cast<float>(y);
        b->Angle = 30;
        BulletList.addLast(b.get(), b->linkAll);
      });
  }
}

// A small view over a large, busy map: the fog, the terrain blocks, the
// spice, the units and the effects far from it are not drawn at all.
TEST_F(ViewCullingTest, NothingFarOffTheViewIsDrawn) {
  startWorld(128);
  for (int x = 64; x <= 1984; x += 128)
    for (int y = 64; y <= 1984; y += 128) {
      unit(kTank, x, y);
      ySprite::CreateIt(kEffectCrater, kTerrainSand, x + 32, y, 50);
    }
  gCameraX = gCameraY = 1024;
  DrawCounts counts{};
  viewPixels(true, &counts);
  // The view holds about 20 x 15 cells: a fifth of them fogged, a few
  // spice fields, a tank or two; the whole map would be thousands. Only
  // pictures just outside, within the reach allowed for their largest
  // layer, may be placed and then found to miss.
  EXPECT_LT(counts.pictures, 400);
  EXPECT_LT(counts.offScreen, 40);
}

}  // namespace
