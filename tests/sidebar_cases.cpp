// The sidebar's pages, set up for the tests of what it draws.
#include "sidebar_cases.h"

#include <string>

#include "interface/interface_state.h"
#include "interface/status_display.h"
#include "interface/orders.h"
#include "interface/selection.h"
#include "players/build_menus.h"
#include "players/player.h"
#include "support.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "units/unit_drawing.h"
#include "world/notices.h"
#include "world/world_state.h"

namespace {

// Cells are 16 pixels, so cell (8, 8) is pixel (128, 128); the same point goes in as both position
// pairs, and the result is what fFinished returns.
yUnit* finished(yPlayer& me, int code, int cx, int cy) {
  return fFinished(yUnit::CreateIt(code, me.ID, me.Faction, 16 * cx, 16 * cy, 16 * cx, 16 * cy, 0));
}

// A base whose menus offer much: every building that opens yard items.
void base(yPlayer& me) {
  // Six buildings on row 8, four cells apart, at cells 8, 12, …, 28.
  int cx = 8;
  for (int code : {kWindtrap, kRefinery, kOutpost, kLightFactory, kBarracks, kHeavyFactory}) {
    finished(me, code, cx, 8);
    cx += 4;
  }
}

// The building of `code` selected with its menu open, over a base, with
// long figures in its lines.
yUnit* openPanel(yPlayer& me, int code) {
  // The base lies on row 8, so the panel's building at cell (20, 20) stands apart from it.
  base(me);
  yUnit* b = finished(me, code, 20, 20);
  me.Spice = 1999;
  me.SpiceMax = 100000;
  // Power needs are 100 for each windtrap counted in Index: 100 for the base's one, or 200 when
  // the panel's own building is a windtrap.
  me.PowerNeeds = 100 * me.Index[kWindtrap];
  // Rebuilt after all buildings and spice are in place, so the menus reflect them.
  fRebuildBuildMenus(me);
  b->SelectMe();
  gSelCount = 1;
  gMenuMode = 1;
  gMenuBuilding = code;
  return b;
}

// The same with an item of its menu chosen, its details showing.
void choose(yPlayer& me, int building, int slot) {
  openPanel(me, building);
  gMenuMode = 2;
  gMenuItem = slot;
  // The placed item is taken from the rebuilt menu at the same slot.
  gPlaceItem = fBuildMenuOf(me, building).item(slot);
  gItemInfoTimer = 100;
}

// `count` light infantry standing in rows, none selected.
void army(yPlayer& me, int count) {
  // Twenty to a row from cell 2, starting on row 30: 100 units fill rows 30 to 34.
  for (int k = 0; k < count; ++k)
    yUnit::CreateIt(kInfantry, me.ID, me.Faction, 16 * (2 + k % 20), 16 * (30 + k / 20), 0, 0, 0);
}

std::vector<SidebarButton> orderButtons() {
  std::vector<SidebarButton> buttons;
  for (int row = 0; row < kOrderButtonRows; ++row)
    for (int column = 0; column < 2; ++column)
      buttons.push_back({gScreenWidth - fOrderButtonX(column), fOrderButtonY(row), 29, 6});
  return buttons;
}

}  // namespace

std::vector<SidebarCase> fSidebarCases() {
  const std::vector<SidebarButton> panel{kRepairButton, kCancelButton};
  const std::vector<SidebarButton> chosen{kRepairButton, kItemOrderButton};
  // Each building's controls are the repair and cancel buttons plus any it adds.
  auto building = [&](const char* name, int code, std::vector<SidebarButton> more = {}) {
    std::vector<SidebarButton> controls = panel;
    controls.insert(controls.end(), more.begin(), more.end());
    return SidebarCase{name, [code](yPlayer& me) { openPanel(me, code); }, controls};
  };
  return {
      {"statistics",
       [](yPlayer& me) {
         base(me);
         me.Destroyed = 12345;
         me.UnitsLost = 6789;
         me.Spice = 99999;
         me.SpiceMax = 100000;
       },
       {}},
      // The lines as a game shows them, long enough to need squeezing.
      {"statistics with a dozen units",
       [](yPlayer& me) {
         army(me, 12);
         me.Spice = 123456;
         me.SpiceMax = 200000;
       },
       {}},
      // Three digits in each count, as long as the line gets at any cap.
      {"statistics with a hundred units",
       [](yPlayer& me) {
         army(me, 100);
         me.Destroyed = 123456;
         me.UnitsLost = 123456;
         me.Spice = 999999;
         me.SpiceMax = 999999;
       },
       {}},
      {"spending page",
       [](yPlayer& me) {
         gShowHealth = 1;
         // Seven SpentOn entries at 123456 and the harvested entry at 9999999, all long figures
         // for the page.
         for (int code : {int{kTank}, int{kWindtrap}, int{kSpentOnUnitRepairs}, int{kSpentOnBuildingRepairs},
                          int{kCarryall}, 80, 202})
           me.SpentOn[static_cast<std::size_t>(code)] = 123456;
         me.SpentOn[kSpiceHarvestedEntry] = 9999999;
       },
       {}},
      building("construction yard", kConstructionYard, {kMenuModeSign}),
      building("windtrap", kWindtrap),
      building("refinery", kRefinery, {kMenuModeSign, kMaintainSwitch}),
      building("silo", kSilo),
      {"radar outpost",
       [](yPlayer& me) {
         // Upgrades are indexed by code minus kFirstUpgradeCode, and this is set before openPanel
         // rebuilds the menus.
         me.Upgrades[71 - kFirstUpgradeCode] = 1;  // shows the auto-repair switch
         openPanel(me, kOutpost);
       },
       {kRepairButton, kCancelButton, kAutorepairSwitch, kDefaultRetreatSwitch, kDefaultOrderSwitch,
        kAggressionSwitch, kAutoOrderSwitch}},
      building("barracks", kBarracks),
      building("WOR", kWOR),
      building("light factory", kLightFactory),
      building("heavy factory", kHeavyFactory),
      building("hi-tech factory", kHiTechFactory,
               {kTakeoffsSwitch, kAirStrikesSwitch, kFlyerRepairSwitch, kSupportHarvestersSwitch,
                kSupportUnitsSwitch, kSupportBuildingsSwitch}),
      building("repair facility", kRepairFacility, {kRepairUnitsSwitch}),
      building("House of Qel", kHouseOfQel),
      building("starport", kStarport),
      {"palace with an ally",
       [](yPlayer& me) {
         me.Alliance[1] = 1;
         openPanel(me, kPalace);
       },
       {kRepairButton, kCancelButton, kMenuModeSign}},
      {"trading post",
       [](yPlayer& me) {
         openPanel(me, kTradingPost);
         // Set after openPanel, so after its fRebuildBuildMenus has already run.
         me.MenuTrade = {1, 1, 1};
       },
       panel},
      {"research chosen", [](yPlayer& me) { choose(me, kHouseOfQel, 18); }, chosen},
      {"alliance chosen", [](yPlayer& me) { choose(me, kPalace, 1); }, chosen},
      {"mercenaries chosen",
       [](yPlayer& me) {
         choose(me, kTradingPost, 2);
         me.MenuTrade = {1, 1, 1};
       },
       chosen},
      {"tank chosen", [](yPlayer& me) { choose(me, kHeavyFactory, 0); }, chosen},
      {"carryall chosen", [](yPlayer& me) { choose(me, kHiTechFactory, 0); }, chosen},
      {"windtrap being placed",
       [](yPlayer& me) {
         // The slot given here is the windtrap's code; the expected controls have no cancel
         // button.
         choose(me, kConstructionYard, kWindtrap);
         gLastPointerX = gLastPointerY = 300;
       },
       {kRepairButton, kMenuModeSign}},
      {"group",
       [](yPlayer& me) {
         for (int k = 0; k < 6; ++k) {
           // Six kinds, every second code from kInfantry, side by side on row 20; each is both
           // selected and flagged in MenuSelectedIndex before the order set is recounted once.
           const int code = kInfantry + 2 * k;
           fTakeIntoSelection(*yUnit::CreateIt(code, me.ID, me.Faction, 320 + 16 * k, 320, 320, 320, 0));
           me.MenuSelectedIndex[static_cast<std::size_t>(code)] = 1;
         }
         fRecountOrderSet();
       },
       [] {
         // Every order button, then the formation and retreat-level buttons.
         std::vector<SidebarButton> controls = orderButtons();
         controls.push_back(kFormationButton);
         controls.push_back(kRetreatLevelButton);
         return controls;
       }()},
      {"tips and notices",
       [](yPlayer& me) {
         base(me);
         // Every tip line and five notices carry long texts; the scroll starts at the top.
         for (std::string& line : gTipLines) line = "Windtraps power every building";
         gTipTimer = 1000;
         for (int k = 0; k < 5; ++k)
           fNotice("Heavy Vehicle Factory construction abandoned.  25% returned, and more words after it.");
         gNoticeScroll = 0;
       },
       {}},
  };
}
