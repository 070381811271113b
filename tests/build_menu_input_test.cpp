// The building side of in-game input, played frame by frame as a hand
// would: choosing menu items, placing buildings, slabs and unit orders,
// the unit cap, abandoning and demolishing (each refunded once), factory
// cancels, the switches, research and alliances, the wheel and the
// retreat flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "input_fixture.h"
#include "interface/build_menu_input.h"
#include "interface/build_menu_layout.h"
#include "interface/selection.h"
#include "interface/sidebar_areas.h"
#include "net/net_pack.h"
#include "players/build_menus.h"
#include "players/building_return.h"
#include "support.h"
#include "units/effects.h"
#include "world/ground_objects.h"
#include "world/notices.h"

namespace {

std::vector<int> gSounds;
std::vector<std::pair<int, std::string>> gSent;

class BuildMenuInputTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    gUnitCap = 100;
    gInterfaceHooks.playSound = [](int sound, int, int) { gSounds.push_back(sound); };
    gInterfaceHooks.sendGameMessage = [](int code, const std::string& body, bool) { gSent.emplace_back(code, body); };
    gSounds.clear();
    gSent.clear();
    // Rock around the view centre, sand beyond cell 35.
    for (int x = 15; x <= 35; ++x)
      for (int y = 15; y <= 35; ++y) rTerrain[x][y] = kTerrainRock;
    for (auto& column : me->rTileExplored)
      for (auto& cell : column) cell = 1;
    me->Spice = 1000;
  }
  // A building as the building pass leaves it once complete.
  yUnit* finished(int code, int cx, int cy, yPlayer* owner = nullptr) {
    yUnit* b = fFinished(create(code, owner ? owner : me, cx, cy));
    for (int x = cx; x < cx + fFootprintShape(code).columns; ++x)
      for (int y = cy; y < cy + fFootprintShape(code).rows; ++y) rBuilt[x][y] = 1;
    return b;
  }
  // A click as a hand makes it: the button stays down for a few frames.
  static void click(int x, int y, int frames = 2) { InputFixture::click(x, y, frames); }
  static void clickCell(int cx, int cy, int frames = 2) { click(cellScreenX(cx), cellScreenY(cy), frames); }
  static void clickButton(const SidebarButton& b) { click(b.centreX(), b.y); }
  // Clicks the middle of a building, which opens its menu.
  static void open(const yUnit* b) {
    const int half = b->CellSize == 9 ? 16 : (b->CellSize == 1 ? 0 : 8);
    click(fUnitScreenX(*b) + half, fUnitScreenY(*b) + half);
  }
  void clickMenuSlot(int slot) {
    const BuildMenu menu = fShownBuildMenu(*me);
    ASSERT_TRUE(menu.offered(slot)) << "slot " << slot;
    click(menu.x[static_cast<std::size_t>(slot)], menu.y[static_cast<std::size_t>(slot)]);
  }
  // A key held for a few frames, then released: one press.
  static void key(int code, int frames = 3) {
    gPlatform.input.pressKey(code);
    for (int i = 0; i < frames; ++i) frame();
    gPlatform.input.releaseKey(code);
    frame();
  }
  // Escape held over a few frames, or a right click on the map held so.
  enum class Press { Escape, RightButton };
  static void stepBack(Press p) {
    if (p == Press::Escape) return key(kKeyEscape, 4);
    move(cellScreenX(30), cellScreenY(28));
    gPlatform.input.pressMouse(kMouseRight);
    for (int i = 0; i < 3; ++i) frame();
    gPlatform.input.releaseMouse(kMouseRight);
    frame();
  }
  static void wheel(int steps) {
    gPlatform.input.scrollWheel(steps);
    frame();
  }
  static int count(int sound) { return static_cast<int>(std::count(gSounds.begin(), gSounds.end(), sound)); }
  std::vector<const yUnit*> buildingsOf(int code) const {
    std::vector<const yUnit*> out;
    for (ListWalk<yUnit> walk(me->ListUnitBuilding); yUnit* u = walk.next();)
      if (u->Index == code) out.push_back(u);
    return out;
  }
  std::vector<const yQueue*> liveOrders() const {
    std::vector<const yQueue*> out;
    for (ListWalk<yQueue> walk(me->ListQueue); yQueue* q = walk.next();)
      if (q->IsDirty != 2) out.push_back(q);
    return out;
  }
  static std::string packed(std::initializer_list<int> values) {
    std::string body;
    for (int v : values) body += TNetPack::ZInt(v);
    return body;
  }
};

// ---- What a chosen item does ----

TEST(ItemKindTest, EachCodeBlockGivesItsKindUpToItsEdges) {
  // The kinds are read by block, so a code past the last item of a block
  // still takes the block's kind; the gaps between blocks are nothing.
  const std::vector<std::pair<int, ItemKind>> cases = {
      {-1, ItemKind::None},          {kConstructionYard, ItemKind::Building},
      {kConcreteSlab, ItemKind::Slab}, {kPalace, ItemKind::Building},
      {kInfantry, ItemKind::MapOrder}, {kCarryall, ItemKind::Flyer},
      {kOrnithopter, ItemKind::Flyer}, {kArmedHarvester, ItemKind::MapOrder},
      {69, ItemKind::MapOrder},      {70, ItemKind::Research},
      {99, ItemKind::Research},      {119, ItemKind::Research},
      {120, ItemKind::MapOrder},     {133, ItemKind::MapOrder},
      {199, ItemKind::MapOrder},     {200, ItemKind::None},
      {201, ItemKind::Alliance},     {203, ItemKind::Alliance},
      {299, ItemKind::Alliance},     {300, ItemKind::None},
      {301, ItemKind::Mercenaries},  {303, ItemKind::Mercenaries},
  };
  for (const auto& [code, kind] : cases) EXPECT_EQ(fItemKind(code), kind) << "code " << code;
}

// ---- Choosing and placing buildings ----

TEST_F(BuildMenuInputTest, AYardItemIsPlacedOnAValidCellAndRefusedOnSand) {
  yUnit* yard = finished(kConstructionYard, 20, 20);
  me->MenuConyard[kWindtrap] = 1;
  open(yard);
  ASSERT_EQ(gMenuMode, 1);
  clickMenuSlot(kWindtrap);
  EXPECT_EQ(gMenuMode, 2);
  EXPECT_EQ(gPlaceItem, kWindtrap);
  EXPECT_EQ(gPlaceFootprint, 4);

  gSounds.clear();
  clickCell(22, 20, 4);  // held for four frames: one building
  const auto traps = buildingsOf(kWindtrap);
  ASSERT_EQ(traps.size(), 1u);
  EXPECT_EQ(traps[0]->XCell, 22 * 16);
  EXPECT_EQ(traps[0]->Buildtimer, traps[0]->Buildtime) << "a site, paid for as it is built";
  EXPECT_FLOAT_EQ(me->Spice, 1000);
  EXPECT_EQ(gSounds, std::vector<int>{kSoundPlaced});
  EXPECT_EQ(gMenuMode, 2) << "placing goes on";
  EXPECT_EQ(gSelCount, 1);

  for (auto [cx, cy] : {std::pair{40, 25}, std::pair{22, 20}}) {  // sand; the new site
    gSounds.clear();
    clickCell(cx, cy);
    EXPECT_EQ(gSounds, std::vector<int>{kSoundRefused}) << cx;
    EXPECT_EQ(buildingsOf(kWindtrap).size(), 1u) << cx;
  }
}

TEST_F(BuildMenuInputTest, PlacingAStarportStepsTheMenuBackToAnotherItem) {
  yUnit* yard = finished(kConstructionYard, 20, 20);
  for (int slot : {kWindtrap, kHouseOfQel, kStarport}) me->MenuConyard[slot] = 1;
  open(yard);
  clickMenuSlot(kStarport);
  clickCell(23, 20);
  EXPECT_EQ(buildingsOf(kStarport).size(), 1u);
  EXPECT_EQ(gMenuMode, 2);
  EXPECT_EQ(gMenuItem, kHouseOfQel);
  EXPECT_EQ(gPlaceItem, kHouseOfQel);
  EXPECT_EQ(gPlaceFootprint, 4);
}

TEST_F(BuildMenuInputTest, SlabsNeedBareRockAndTheMixerCoolDown) {
  yUnit* yard = finished(kConstructionYard, 20, 20);
  me->MenuConyard[kConcreteSlab] = 1;
  open(yard);
  clickMenuSlot(kConcreteSlab);
  ASSERT_EQ(gPlaceFootprint, -1);

  struct Case {
    const char* what;
    int cx, cy, mixer;
    bool laid;
  };
  const Case cases[] = {
      {"bare rock", 22, 20, 0, true},
      {"during the cool-down", 23, 20, 50, false},
      {"on the slab just laid", 22, 20, 0, false},
      {"on sand", 40, 20, 0, false},
      {"bare rock once cooled", 23, 20, 0, true},
  };
  for (const Case& c : cases) {
    if (c.mixer == 0) me->tMixer = 0;
    gSounds.clear();
    clickCell(c.cx, c.cy);
    EXPECT_EQ(rSlab[c.cx][c.cy] == 1 && gSounds == std::vector<int>{kSoundPlaced}, c.laid) << c.what;
    if (c.laid) {
      EXPECT_EQ(me->tMixer, me->Mixer) << c.what;
    } else {
      EXPECT_EQ(gSounds, std::vector<int>{kSoundRefused}) << c.what;
    }
  }
  EXPECT_EQ(rSlab[40][20], 0);
  EXPECT_EQ(SlabList.count(), 2);
}

// ---- Unit orders on the map ----

TEST_F(BuildMenuInputTest, AHeldSweepLaysOneOrderPerCell) {
  yUnit* barracks = finished(kBarracks, 20, 20);
  me->MenuBarracks[0] = 1;
  open(barracks);
  clickMenuSlot(0);
  ASSERT_EQ(gPlaceItem, kInfantry);

  // Press on cell 24, drag across 25 and 26 with several frames on each.
  move(cellScreenX(24), cellScreenY(25));
  gPlatform.input.pressMouse(kMouseLeft);
  for (int cx : {24, 24, 24, 25, 25, 26, 26, 26}) {
    move(cellScreenX(cx), cellScreenY(25));
    frame();
  }
  gPlatform.input.releaseMouse(kMouseLeft);
  frame();
  const auto orders = liveOrders();
  ASSERT_EQ(orders.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(orders[static_cast<std::size_t>(i)]->XCell, (24 + i) * 16);
    EXPECT_EQ(orders[static_cast<std::size_t>(i)]->Index, kInfantry);
  }
  EXPECT_EQ(gMenuMode, 2);

  // A press that began on the sidebar lays nothing when dragged onto the map.
  move(gScreenWidth - 60, 400);
  gPlatform.input.pressMouse(kMouseLeft);
  frame();
  move(cellScreenX(28), cellScreenY(25));
  frame();
  frame();
  gPlatform.input.releaseMouse(kMouseLeft);
  frame();
  EXPECT_EQ(liveOrders().size(), 3u);
}

TEST_F(BuildMenuInputTest, CtrlClickCancelsTheOrdersOfOneCellWithARefund) {
  yQueue* here = yQueue::CreateIt(me->ID, kInfantry, 24, 25);
  yQueue* there = yQueue::CreateIt(me->ID, kInfantry, 26, 25);
  ASSERT_TRUE(here && there);
  here->Value = there->Value = 40;
  const float credits = me->Spice;
  gPlatform.input.pressKey(kKeyControl);
  clickCell(24, 25, 4);  // held for a few frames: refunded once
  gPlatform.input.releaseKey(kKeyControl);
  const auto orders = liveOrders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0], there);
  EXPECT_FLOAT_EQ(me->Spice, credits + 30);
}

TEST_F(BuildMenuInputTest, TheUnitCapStopsUnitsAndBuildings) {
  yUnit* yard = finished(kConstructionYard, 20, 20);
  yUnit* barracks = finished(kBarracks, 26, 20);
  me->MenuConyard[kWindtrap] = 1;
  me->MenuBarracks[0] = 1;
  gUnitCap = me->ListUnit.count();
  struct Case {
    yUnit* building;
    int slot;
  };
  for (const Case& c : {Case{yard, kWindtrap}, Case{barracks, 0}}) {
    fClearSelection();
    open(c.building);
    clickMenuSlot(c.slot);
    gSounds.clear();
    fClearNotices();
    clickCell(23, 24, 3);
    EXPECT_EQ(gNoticeLines[0], "Unit Cap cannot be exceeded.") << c.slot;
    EXPECT_EQ(gNoticeLines[1], "") << "one notice per click " << c.slot;
    EXPECT_EQ(count(kSoundRefused), 1) << c.slot;
  }
  EXPECT_TRUE(liveOrders().empty());
  EXPECT_TRUE(buildingsOf(kWindtrap).empty());
}

TEST_F(BuildMenuInputTest, HarvestersNeedARefineryEach) {
  yUnit* refinery = finished(kRefinery, 20, 20);
  me->MenuRef[0] = 1;
  me->Harvesters = me->Index[kRefinery];
  open(refinery);
  clickMenuSlot(0);
  clickCell(24, 25);
  EXPECT_EQ(gNoticeLines[0], "Build more spice refineries.");
  EXPECT_TRUE(liveOrders().empty());
  me->Harvesters = 0;
  clickCell(24, 25);
  EXPECT_EQ(liveOrders().size(), 1u);
}

// ---- Abandon, demolish and factory cancels ----

TEST_F(BuildMenuInputTest, EscapeAbandonsASiteAndReturnsItsShareOnce) {
  finished(kConstructionYard, 20, 20);
  yUnit* trap = create(kWindtrap, me, 23, 20);
  trap->Buildtimer = 30;  // 20 of 50 units built
  trap->currentstrength = trap->strength / 2;
  open(trap);
  ASSERT_EQ(gMenuMode, 1);
  key(kKeyEscape, 4);
  // (50 - 30) x 6 x 0.5 / 4
  EXPECT_FLOAT_EQ(me->Spice, 1015);
  EXPECT_EQ(gNoticeLines[0], "Windtrap construction abandoned.  12% returned.");
  EXPECT_EQ(trap->currentstrength, kAbandonedMark);

  // Until the building pass removes it, neither Escape nor demolish returns more.
  key(kKeyEscape);
  clickButton(kDemolishButton);
  ASSERT_EQ(gDemolishMode, 1);
  clickCell(23, 20);
  EXPECT_FLOAT_EQ(me->Spice, 1015);
}

TEST_F(BuildMenuInputTest, EscapeOnAYardUnderConstructionOnlyDropsTheSelection) {
  yUnit* yard = create(kConstructionYard, me, 20, 20);
  yard->Buildtimer = 10;
  open(yard);
  ASSERT_EQ(gMenuMode, 1);
  const int strength = yard->currentstrength;
  key(kKeyEscape);
  EXPECT_FLOAT_EQ(me->Spice, 1000);
  EXPECT_EQ(yard->currentstrength, strength) << "not abandoned";
  EXPECT_EQ(gMenuMode, 0);
  EXPECT_EQ(yard->Selected, 0);
}

TEST_F(BuildMenuInputTest, DemolishReturnsAQuarterAtFullHealthOnce) {
  finished(kConstructionYard, 20, 20);
  yUnit* trap = finished(kWindtrap, 23, 20);
  yUnit* theirs = finished(kWindtrap, 30, 30, them);
  clickButton(kDemolishButton);
  ASSERT_EQ(gDemolishMode, 1);
  gSounds.clear();
  clickCell(30, 30);  // not ours
  EXPECT_EQ(gSounds, std::vector<int>{kSoundRefused});
  EXPECT_GT(theirs->currentstrength, 0);

  clickCell(24, 21);  // any cell of it
  EXPECT_FLOAT_EQ(me->Spice, 1000 + 50 * 6 / 4.0f);
  EXPECT_EQ(gNoticeLines[0], "Windtrap demolished.  25% returned.");
  EXPECT_EQ(trap->currentstrength, kDemolishedMark);
  EXPECT_EQ(gDemolishMode, 1) << "stays on until cancelled";

  clickCell(23, 20);
  EXPECT_FLOAT_EQ(me->Spice, 1075);
  trap->currentstrength = -300;  // destroyed by a hit, not yet removed
  clickCell(23, 20);
  EXPECT_FLOAT_EQ(me->Spice, 1075);
}

// Escape and the right button step back one level per press, however the
// building was chosen: placing, back to the building's menu, then the
// selection, Escape with the building's Cancel. Each press is held over
// frames, across the change of level it makes. A building takes no order
// and does not answer: the unit order keys, held at each level, do nothing.
TEST_F(BuildMenuInputTest, EscapeAndTheRightButtonStepBackOneLevelHoweverTheBuildingWasChosen) {
  yUnit* barracks = finished(kBarracks, 20, 20);
  barracks->Powered = 1;  // F2 opens only a working barracks
  me->MenuBarracks[0] = 1;
  enum class Way { Click, Box, FKey };
  const int bx = fUnitScreenX(*barracks), by = fUnitScreenY(*barracks);
  auto choose = [&](Way way) {
    if (way == Way::Click) open(barracks);
    if (way == Way::FKey) key(kKeyF1 + 1);  // F2: the barracks
    if (way != Way::Box) return;
    move(bx - 20, by - 20);
    gPlatform.input.pressMouse(kMouseLeft);
    frame();
    move(bx + 40, by + 40);
    frame();
    gPlatform.input.releaseMouse(kMouseLeft);
    frame();
  };
  struct Level {
    int menuMode;
    bool selected, barracksOrderLeft;
  };
  int row = 24;  // a cell keeps its cancelled order until the queue pass: a new row for each case
  for (Way way : {Way::Click, Way::Box, Way::FKey})
    for (Press p : {Press::Escape, Press::RightButton}) {
      SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << ", press " << static_cast<int>(p));
      fClearSelection();
      for (ListWalk<yQueue> walk(me->ListQueue); yQueue* q = walk.next();) q->Cancel();
      ++row;
      ASSERT_NE(fQueueRequest(me->ID, kInfantry, 24, row), nullptr);
      ASSERT_NE(yQueue::CreateIt(me->ID, kTank, 25, row), nullptr);  // another factory's
      CurrentPlayer = me;
      choose(way);
      ASSERT_EQ(gMenuMode, 1);
      ASSERT_EQ(barracks->Selected, 1);
      clickMenuSlot(0);
      ASSERT_EQ(gMenuMode, 2);
      // A mouse choice raises the order mode as for any selection, a key
      // does not; either way the steps back are the same.
      const int modeChosen = way == Way::FKey ? 0 : 1;
      const Level levels[] = {{1, true, true}, {0, false, p != Press::Escape}};
      gSounds.clear();
      for (std::size_t i = 0; i < std::size(levels); ++i) {
        const int menuBefore = gMenuMode;
        for (int order : {'G', 'E', 'C', 'S', 'Z', 'V', 'A', 'T'}) key(order);
        EXPECT_EQ(gOrderMode, modeChosen) << "before press " << i + 1 << ": an order key waits for a target";
        EXPECT_EQ(gMenuMode, menuBefore) << "before press " << i + 1;
        EXPECT_TRUE(gSounds.empty()) << "before press " << i + 1 << ": an order key answered";
        stepBack(p);
        const Level& want = levels[i];
        EXPECT_EQ(gOrderMode, want.selected ? modeChosen : 0) << "press " << i + 1;
        EXPECT_EQ(gMenuMode, want.menuMode) << "press " << i + 1;
        EXPECT_EQ(barracks->Selected == 1, want.selected) << "press " << i + 1;
        EXPECT_EQ(gSelCount, want.selected ? 1 : 0) << "press " << i + 1;
        std::vector<int> left;
        for (const yQueue* q : liveOrders()) left.push_back(q->Index);
        EXPECT_EQ(left, want.barracksOrderLeft ? (std::vector<int>{kInfantry, kTank}) : std::vector<int>{kTank})
            << "press " << i + 1;
      }
      EXPECT_TRUE(OrderList.empty()) << "a building takes no order";
      EXPECT_EQ(count(kSoundVehicleAck) + count(kSoundFootAck), 0);
      stepBack(p);  // nothing is left to step back from
      EXPECT_EQ(liveOrders().size(), p == Press::Escape ? 1u : 2u);
    }
}

// The demolish and retreat-flag buttons empty the selection and wait for a
// map click; Escape or the right button leaves that wait, so the next click
// on a building or a cell does nothing.
TEST_F(BuildMenuInputTest, EscapeAndTheRightButtonLeaveTheDemolishAndFlagWaits) {
  yUnit* yard = finished(kConstructionYard, 20, 20);
  me->RetreatX = me->RetreatY = 0;
  struct Case {
    const char* what;
    const SidebarButton& button;
    int& mode;
  };
  const Case cases[] = {{"demolish", kDemolishButton, gDemolishMode}, {"retreat flag", kRetreatFlagButton, gFlagMode}};
  for (const Case& c : cases)
    for (Press p : {Press::Escape, Press::RightButton}) {
      SCOPED_TRACE(testing::Message() << c.what << ", press " << static_cast<int>(p));
      clickButton(c.button);
      ASSERT_EQ(c.mode, 1);
      stepBack(p);
      EXPECT_EQ(c.mode, 0);
      clickCell(21, 21);
      EXPECT_GT(yard->currentstrength, 0) << "demolished";
      EXPECT_FLOAT_EQ(me->Spice, 1000);
      EXPECT_EQ(me->RetreatX, 0) << "the flag was placed";
      EXPECT_EQ(yard->Selected, 1) << "the click on the yard chooses it again";
      fClearSelection();
    }
}

// The Move key with a building's item being placed starts no target wait:
// the next map click places the item and orders nothing, with no answer
// and no marker.
TEST_F(BuildMenuInputTest, TheMoveKeyForABuildingWaitsForNoTarget) {
  yUnit* barracks = finished(kBarracks, 20, 20);
  me->MenuBarracks[0] = 1;
  open(barracks);
  clickMenuSlot(0);
  ASSERT_EQ(gMenuMode, 2);
  key('V');
  EXPECT_EQ(gOrderMode, 1);
  gSounds.clear();
  clickCell(30, 28);
  const auto placed = liveOrders();
  ASSERT_EQ(placed.size(), 1u) << "the click placed the item";
  EXPECT_EQ(placed[0]->Index, kInfantry);
  EXPECT_TRUE(OrderList.empty());
  EXPECT_TRUE(SpriteTopList.empty()) << "no marker either";
  EXPECT_EQ(count(kSoundVehicleAck), 0);
}

TEST_F(BuildMenuInputTest, TheCancelButtonDropsWhatTheFactoryMakes) {
  struct Case {
    int factory, code;
  };
  // A refinery makes the armed harvester too, once harvester defenses are researched.
  for (const Case& c : {Case{kRefinery, kArmedHarvester}, Case{kHeavyFactory, kHarvester},
                        Case{kHiTechFactory, kCarryall}}) {
    fClearSelection();
    yUnit* factory = finished(c.factory, 20, 20);
    me->MenuRef[1] = me->MenuHVF[0] = me->MenuHTF[0] = 1;
    ASSERT_NE(yQueue::CreateIt(me->ID, c.code, 24, 25), nullptr) << c.factory;
    me->QCarryalls = 1;
    open(factory);
    clickButton(kCancelButton);
    frame();  // the button acts in the next frame's key handling
    EXPECT_TRUE(liveOrders().empty()) << c.factory;
    if (c.factory == kHiTechFactory) {
      EXPECT_EQ(me->QCarryalls, 0);
    }
    factory->currentstrength = kRemoveQuietly;
    factory->Remove();
  }
}

TEST_F(BuildMenuInputTest, RepairFlipsEachFinishedSelectedBuildingOncePerPress) {
  yUnit* trap = finished(kWindtrap, 23, 20);
  trap->Repairing = 0;
  open(trap);
  key('R', 5);
  EXPECT_EQ(trap->Repairing, 1);
  clickButton(kRepairButton);
  frame();
  EXPECT_EQ(trap->Repairing, 0);
}

// ---- Switches ----

TEST_F(BuildMenuInputTest, RadarOutpostSwitchesChangeOnlyTheirSetting) {
  yUnit* outpost = finished(kOutpost, 20, 20);
  yUnit* trap = finished(kWindtrap, 23, 20);
  struct Case {
    SidebarButton area;
    int yPlayer::*field;
    int before, after;
  };
  const Case cases[] = {
      {kDefaultRetreatSwitch, &yPlayer::DefaultRetreat, 3, 0},
      {kDefaultOrderSwitch, &yPlayer::DefaultOrder, kOrderMove, kOrderAttack},
      {kDefaultOrderSwitch, &yPlayer::DefaultOrder, kOrderStop, kOrderMove},
      {kAggressionSwitch, &yPlayer::DefaultAggression, 1, 0},
      {kAutoOrderSwitch, &yPlayer::DefaultAutoOrder, kOrderAttack, kOrderMove},
      {kAutorepairSwitch, &yPlayer::Autorepair, 1, 1},  // not offered before the research
  };
  constexpr int yPlayer::*kSettings[] = {&yPlayer::DefaultRetreat, &yPlayer::DefaultOrder,
                                         &yPlayer::DefaultAggression, &yPlayer::DefaultAutoOrder,
                                         &yPlayer::Autorepair};
  open(outpost);
  for (const Case& c : cases) {
    me->*c.field = c.before;
    std::vector<int> want;
    for (auto f : kSettings) want.push_back(f == c.field ? c.after : me->*f);
    clickButton(c.area);
    std::vector<int> got;
    for (auto f : kSettings) got.push_back(me->*f);
    EXPECT_EQ(got, want) << c.area.y;
  }
  me->Upgrades[71 - kFirstUpgradeCode] = 1;
  trap->Repairing = 0;
  me->Autorepair = 0;
  clickButton(kAutorepairSwitch);
  EXPECT_EQ(me->Autorepair, 1);
  EXPECT_EQ(trap->Repairing, 1) << "switching it on sets every building repairing";
}

TEST_F(BuildMenuInputTest, FactorySwitchesFlipAndAClientTellsTheHost) {
  yUnit* hiTech = finished(kHiTechFactory, 20, 20);
  yUnit* tank = create(kTank, me, 25, 25);
  me->ListPickupCombat.addLast(tank, tank->linkPickup);
  open(hiTech);
  clickButton(kTakeoffsSwitch);
  EXPECT_EQ(me->Takeoffs, 0);
  EXPECT_TRUE(me->ListPickupCombat.empty()) << "no take-offs: pending pick-ups are dropped";
  clickButton(kSupportUnitsSwitch);
  EXPECT_EQ(me->SupportUnits, 0);

  gNetMode = 0;
  fClearSelection();
  yUnit* refinery = finished(kRefinery, 28, 20);
  open(refinery);
  clickButton(kMaintainSwitch);
  EXPECT_EQ(me->Maintain, 0);
  ASSERT_FALSE(gSent.empty());
  // ID, then harvester support, unit support, building support, flyer repair, Maintain, bays, take-offs.
  EXPECT_EQ(gSent.back(), std::make_pair(33, packed({1, 1, 0, 1, 1, 0, 1, 0})));
}

// The hi-tech factory's switches act only while its panel shows them: not
// while a chosen aircraft waits for the order button (where the switches
// would drop pick-ups and strikes unseen), and Air Strikes only while
// ornithopters are offered.
TEST_F(BuildMenuInputTest, HiTechSwitchesActOnlyWhileShown) {
  yUnit* hiTech = finished(kHiTechFactory, 20, 20);
  yUnit* tank = create(kTank, me, 25, 25);
  yUnit* enemy = create(kTank, them, 30, 30);
  me->ListPickupCombat.addLast(tank, tank->linkPickup);
  me->ListShootHim.addLast(enemy, enemy->linkShootMe);
  me->MenuHTF = {1, 0};
  const SidebarButton switches[] = {kTakeoffsSwitch,          kAirStrikesSwitch,     kFlyerRepairSwitch,
                                    kSupportHarvestersSwitch, kSupportUnitsSwitch, kSupportBuildingsSwitch};
  auto settings = [&] {
    return std::vector<int>{me->Takeoffs,     me->OpenBays,     me->FlyerRepair,
                            me->SupportHarvies, me->SupportUnits, me->SupportBuildings};
  };
  open(hiTech);
  clickMenuSlot(0);  // a carryall waits for the order button
  ASSERT_EQ(gMenuMode, 2);
  const std::vector<int> before = settings();
  for (const SidebarButton& area : switches) clickButton(area);
  EXPECT_EQ(settings(), before);
  EXPECT_EQ(me->ListPickupCombat.count(), 1);
  EXPECT_EQ(me->ListShootHim.count(), 1);

  key(kKeyEscape);
  ASSERT_EQ(gMenuMode, 1);
  for (std::size_t i = 0; i < std::size(switches); ++i) {
    std::vector<int> want = settings();
    if (switches[i].y != kAirStrikesSwitch.y) want[i] = 1 - want[i];  // not shown: no ornithopters yet
    clickButton(switches[i]);
    EXPECT_EQ(settings(), want) << "switch at y " << switches[i].y;
  }
  me->MenuHTF[1] = 1;
  clickButton(kAirStrikesSwitch);
  EXPECT_EQ(me->OpenBays, 0);
  EXPECT_TRUE(me->ListShootHim.empty());
}

// ---- Research and alliances ----

TEST_F(BuildMenuInputTest, ResearchIsBoughtWithTheOrderButtonWhenAffordable) {
  constexpr int kFootWeapons = 89;
  yUnit* qel = finished(kHouseOfQel, 20, 20);
  yUnit* soldier = create(kInfantry, me, 25, 25);
  me->MenuQel[kFootWeapons - kFirstUpgradeCode] = 1;
  const int cost = rItemCost[kFootWeapons];
  me->Spice = static_cast<float>(cost - 1);
  open(qel);
  clickMenuSlot(kFootWeapons - kFirstUpgradeCode);
  ASSERT_EQ(gMenuMode, 2);
  gSounds.clear();
  clickButton(kItemOrderButton);
  EXPECT_EQ(gNoticeLines[0], "Insufficient Spice.");
  EXPECT_EQ(gSounds, std::vector<int>{kSoundRefused});
  EXPECT_EQ(gMenuMode, 2);

  me->Spice = static_cast<float>(cost + 10);
  clickButton(kItemOrderButton);
  EXPECT_FLOAT_EQ(me->Spice, 10);
  EXPECT_FLOAT_EQ(me->SpentOn[kFootWeapons], static_cast<float>(cost));
  EXPECT_EQ(gNoticeLines[0], "Foot unit weaponry now deals more damage.");
  EXPECT_EQ(gMenuMode, 1);
  EXPECT_EQ(soldier->WeaponDamage, 375);
  EXPECT_EQ(soldier->WeaponSecondaryDamage, 375);

  // Bought is bought: a second request (a peer's, say) charges nothing.
  me->Spice = 100000;
  EXPECT_EQ(me->Upgrade(kFootWeapons), 0);
  EXPECT_FLOAT_EQ(me->Spice, 100000);
  EXPECT_EQ(soldier->WeaponDamage, 375);
  for (int bad : {69, 100, -1, 201}) EXPECT_EQ(me->Upgrade(bad), 0) << bad;
}

// At the top tech level the House of Qel offers nineteen topics at once,
// then the eleven that follow them: each has its icon and is researched by
// clicking it and the order button.
TEST_F(BuildMenuInputTest, EveryTopicTheHouseOfQelOffersIsResearchedFromItsIcon) {
  ASSERT_EQ(gTechLevel, 8);
  finished(kWindtrap, 30, 30);
  yUnit* qel = finished(kHouseOfQel, 20, 20);
  fRebuildBuildMenus(*me);
  me->Spice = 100000;
  open(qel);
  EXPECT_EQ(std::count(me->MenuQel.begin(), me->MenuQel.end(), 1), 19);
  for (int bought = 0; bought < kUpgradeCount; ++bought) {
    const BuildMenu menu = fShownBuildMenu(*me);
    // The last offered topic: Harvester defenses comes first.
    int slot = menu.size() - 1;
    while (slot >= 0 && !menu.offered(slot)) --slot;
    ASSERT_GE(slot, 0) << bought << " bought";
    clickMenuSlot(slot);
    ASSERT_EQ(gPlaceItem, menu.item(slot));
    clickButton(kItemOrderButton);
    EXPECT_TRUE(fHasUpgrade(me->Upgrades, menu.item(slot))) << "topic " << menu.item(slot);
    ASSERT_EQ(gMenuMode, 1);
  }
  EXPECT_EQ(std::count(me->MenuQel.begin(), me->MenuQel.end(), 1), 0);
}

TEST_F(BuildMenuInputTest, AlliancesCostAThousandForEachOneBefore) {
  yUnit* palace = finished(kPalace, 20, 20);
  me->MenuPalace = {1, 1, 1};
  me->Spice = 1500;
  open(palace);
  auto buy = [&](int slot) {
    clickMenuSlot(slot);
    clickButton(kItemOrderButton);
  };
  buy(0);
  EXPECT_FLOAT_EQ(me->Spice, 1500) << "the first is free";
  EXPECT_EQ(gNoticeLines[0], "The Emperor gives access to Vorhask and Death Hands.");
  EXPECT_EQ(me->Alliance, (std::array<int, 3>{1, 0, 0}));

  buy(1);
  EXPECT_FLOAT_EQ(me->Spice, 500);
  EXPECT_FLOAT_EQ(me->SpentOn[202], 1000);
  EXPECT_EQ(gNoticeLines[0], "The Sandborn pledge the loyalty of their water and worms.");
  EXPECT_EQ(gNoticeLines[1], "You have permanently broken your previous alliance.");
  EXPECT_EQ(me->Alliance, (std::array<int, 3>{-1, 1, 0}));

  buy(2);  // 2000 now
  EXPECT_EQ(gNoticeLines[0], "Insufficient Spice.");
  EXPECT_FLOAT_EQ(me->Spice, 500);
  EXPECT_EQ(me->AllyChosen, 2);
  me->Spice = 5000;
  EXPECT_EQ(me->Ally(201), 0) << "a broken alliance stays broken";
  EXPECT_EQ(me->Ally(204), 0);
  EXPECT_FLOAT_EQ(me->Spice, 5000);
}

TEST_F(BuildMenuInputTest, AFullHiTechFactoryRefusesAircraftAndOrdersThemAtItsPad) {
  yUnit* hiTech = finished(kHiTechFactory, 20, 20);
  me->MenuHTF[0] = 1;
  open(hiTech);
  clickMenuSlot(0);
  clickButton(kItemOrderButton);
  const auto orders = liveOrders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0]->Index, kCarryall);
  EXPECT_EQ(gMenuMode, 1);

  for (int i = 0; i < 5; ++i) create(kCarryall, me, 30 + i, 30);  // six with the order
  gSounds.clear();
  clickMenuSlot(0);
  EXPECT_EQ(gNoticeLines[0], "Hi-Tech Facility at maximum capacity.");
  EXPECT_EQ(gSounds, std::vector<int>{kSoundRefused});
  EXPECT_EQ(gMenuMode, 1);
}

// ---- Wheel and retreat flag ----

TEST_F(BuildMenuInputTest, TheWheelStepsThroughOfferedItemsBothWays) {
  yUnit* yard = finished(kConstructionYard, 20, 20);
  for (int slot : {kConcreteSlab, kWindtrap, kRefinery}) me->MenuConyard[slot] = 1;
  open(yard);
  gMenuItem = 0;
  struct Step {
    int wheel, item;
  };
  // Toward the user (negative) steps forward; away steps back, wrapping.
  for (const Step& s : {Step{-1, kConcreteSlab}, Step{-1, kWindtrap}, Step{-1, kRefinery}, Step{-1, kConcreteSlab},
                        Step{1, kRefinery}, Step{1, kWindtrap}}) {
    wheel(s.wheel);
    EXPECT_EQ(gMenuMode, 2);
    EXPECT_EQ(gMenuItem, s.item) << s.wheel;
    EXPECT_EQ(gPlaceItem, s.item);
  }
  // A refinery has no steps: the one harvester it offers.
  fClearSelection();
  yUnit* refinery = finished(kRefinery, 28, 20);
  me->MenuRef = {0, 1};
  me->Upgrades[88 - kFirstUpgradeCode] = 1;
  open(refinery);
  wheel(-1);
  EXPECT_EQ(gPlaceItem, kArmedHarvester);
}

TEST_F(BuildMenuInputTest, TheRetreatFlagGoesOnAnExploredCellThenCoolsDown) {
  yUnit* tank = create(kTank, me, 25, 25);
  me->rTileExplored[40][40] = 0;
  clickButton(kRetreatFlagButton);
  ASSERT_EQ(gFlagMode, 1);
  gSounds.clear();
  clickCell(40, 40);
  EXPECT_EQ(gFlagMode, 1) << "unexplored";
  clickCell(30, 28);
  EXPECT_EQ(gFlagMode, 0);
  EXPECT_EQ(me->RetreatX, 30 * 16);
  EXPECT_EQ(tank->RetreatY, 28 * 16);
  EXPECT_EQ(gNoticeLines[0], "Retreat Flag placed at [30,28]");

  clickButton(kRetreatFlagButton);
  EXPECT_EQ(gFlagMode, 0) << "cooling down";
  for (int i = 0; i < 600; ++i) frame();
  clickButton(kRetreatFlagButton);
  EXPECT_EQ(gFlagMode, 1);
}

}  // namespace

namespace {

// A mercenary group is hired by choosing it at a trading post and clicking
// where it should strike: paid at once, refused without the credits or
// while the mercenary side is at the unit cap.
TEST_F(BuildMenuInputTest, AMercenaryGroupIsHiredForTheClickedCell) {
  yPlayer* mercs = yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
  CurrentPlayer = me;  // making a player makes it the current one
  yUnit* post = finished(kTradingPost, 20, 20);
  post->Powered = 1;  // as the power pass leaves a building that needs none
  me->MenuTrade[0] = 1;
  me->Spice = 499;
  open(post);
  clickMenuSlot(0);
  ASSERT_EQ(gMenuMode, 2);
  ASSERT_EQ(gPlaceItem, 301);
  gSounds.clear();
  clickCell(30, 28);
  EXPECT_EQ(gNoticeLines[0], "Insufficient Spice.");
  EXPECT_EQ(gSounds, std::vector<int>{kSoundRefused});
  EXPECT_TRUE(MercList.empty());

  gUnitCap = 0;  // no room for the mercenaries
  me->Spice = 600;
  clickCell(30, 28);
  EXPECT_EQ(gNoticeLines[0], "Unit Cap cannot be exceeded.");
  EXPECT_TRUE(MercList.empty());

  gUnitCap = 100;
  gSounds.clear();
  clickCell(30, 28);
  ASSERT_EQ(MercList.count(), 1);
  const yMerc* m = MercList.first();
  EXPECT_EQ(m->Class, 301);
  EXPECT_EQ(m->X, 30 * 16);
  EXPECT_EQ(m->Y, 28 * 16);
  EXPECT_FLOAT_EQ(me->Spice, 100);
  EXPECT_FLOAT_EQ(me->SpentOn[301], 500);
  EXPECT_EQ(gMenuMode, 1) << "hiring ends the placing";
  EXPECT_EQ(gSounds, std::vector<int>{kSoundClick});
  EXPECT_TRUE(mercs->ListUnit.empty()) << "the group arrives later";
}

}  // namespace
