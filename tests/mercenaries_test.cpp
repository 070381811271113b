// Mercenaries: the map edge a group enters by, quadrant by quadrant; the
// wait before it arrives and the units it brings; and which groups a
// trading post offers, by the research and the distance to the base's yard.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/world_reset.h"
#include "players/announcements.h"
#include "players/player.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/map_generator.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

class MercenariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFillCatalogue();
    fClearWorld();
    fMakeFlatMap(64);
    fSeedRandom(5);
    gNetMode = 1;
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    mercs = yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
    LocalPlayerID = 1;
    CurrentPlayer = me;
  }
  void TearDown() override {
    fClearWorld();
    fCollectGarbage();
  }
  yUnit* building(int code, int cx, int cy) {
    yUnit* b = yUnit::CreateIt(code, me->ID, me->Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0);
    b->Buildtimer = 0;
    return b;
  }
  yPlayer* me = nullptr;
  yPlayer* mercs = nullptr;
};

TEST_F(MercenariesTest, AGroupEntersByTheEdgeNearestItsDestination) {
  struct Case {
    int x, y, sx, sy;
    const char* edge;
  };
  // A 64-cell map spans 1024 pixels; its middle, 512, belongs to the right and bottom halves.
  const Case cases[] = {
      {100, 50, 100, 16, "North"},     {50, 100, 16, 100, "West"},      // top left
      {900, 50, 900, 16, "North"},     {1000, 200, 1024, 200, "East"},  // top right
      {100, 1000, 100, 1024, "South"}, {20, 900, 16, 900, "West"},      // bottom left
      {900, 1000, 900, 1024, "South"}, {1000, 900, 1024, 900, "East"},  // bottom right
      {512, 512, 1024, 512, "East"},   {512, 100, 512, 16, "North"},    // on the middle lines
  };
  for (const Case& c : cases) {
    MercList.clear();
    const yMerc* m = yMerc::CreateIt(302, c.x, c.y);
    EXPECT_EQ(m->SX, c.sx) << c.x << "," << c.y;
    EXPECT_EQ(m->SY, c.sy) << c.x << "," << c.y;
    EXPECT_EQ(fAnnouncementText(kAnnounceMercenaries),
              std::string("WARNING: Mercenary units approaching from the ") + c.edge + ".");
  }
}

TEST_F(MercenariesTest, AGroupArrivesAfter600CyclesWithItsUnits) {
  struct Case {
    int code;
    std::map<int, int> units;
  };
  const Case cases[] = {
      {301, {{kInfantry, 6}, {kTrike, 2}, {kQuad, 1}}},
      {302, {{kTrooper, 6}, {kTank, 4}}},
      {303, {{kSiegeTank, 4}, {kRocketLauncher, 2}}},
  };
  for (const Case& c : cases) {
    fClearWorld();
    me = yPlayer::CreateIt(1, 1, kValorne, 0, 0, 255, "Me");
    mercs = yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
    CurrentPlayer = me;
    yMerc* m = yMerc::CreateIt(c.code, 500, 300);  // enters from the north at (500, 16)
    for (int cycle = 1; cycle < 600; ++cycle) m->Calc();
    EXPECT_TRUE(mercs->ListUnit.empty()) << "group " << c.code << " came early";
    m->Calc();
    EXPECT_TRUE(MercList.empty());
    std::map<int, int> arrived;
    for (ListWalk<yUnit> walk(mercs->ListUnit); yUnit* u = walk.next();) {
      ++arrived[u->Index];
      EXPECT_EQ(u->faction, kMercenaries);
      EXPECT_LT(u->YCell, 16 * 8) << "units enter near the edge";
      EXPECT_EQ(u->RetreatY, u->YCell) << "and leave by where they came";
    }
    EXPECT_EQ(arrived, c.units) << "group " << c.code;
    EXPECT_EQ(CurrentPlayer, me);
  }
}

TEST_F(MercenariesTest, ATradingPostOffersBiggerGroupsTheFartherTheYard) {
  yUnit* post = building(kTradingPost, 10, 10);
  struct Case {
    int yardCellX;  // the yard's row is the post's: the distance is 16 per cell
    bool light, medium, heavy;
  };
  const Case cases[] = {
      {19, false, false, false},  // 144 pixels
      {24, true, false, false},   // 224
      {37, true, true, false},    // 432
      {50, true, true, true},     // 640
  };
  me->Upgrades[99 - kFirstUpgradeCode] = 1;
  for (const Case& c : cases) {
    yUnit* yard = building(kConstructionYard, c.yardCellX, 10);
    fResetMercenaryReach();
    me->Mercs(post->XCell, post->YCell);
    EXPECT_EQ(me->MenuTrade[0] == 1, c.light) << c.yardCellX;
    EXPECT_EQ(me->MenuTrade[1] == 1, c.medium) << c.yardCellX;
    EXPECT_EQ(me->MenuTrade[2] == 1, c.heavy) << c.yardCellX;
    yard->currentstrength = 0;
    yard->DeathCheck();
  }
  // Without the research nothing is offered, however far the yard.
  building(kConstructionYard, 50, 10);
  me->Upgrades[99 - kFirstUpgradeCode] = 0;
  fResetMercenaryReach();
  me->Mercs(post->XCell, post->YCell);
  EXPECT_EQ(me->MenuTrade[0] + me->MenuTrade[1] + me->MenuTrade[2], 0);
}

}  // namespace
