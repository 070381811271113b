// What the sidebar shows by selection: a building's panel, a group's panel
// with its order buttons and class icons, or the statistics block with the
// hot-key or spending page.
#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "interface/interface_state.h"
#include "interface/orders.h"
#include "interface/selection.h"
#include "interface/sidebar_areas.h"
#include "interface/sidebar_drawing.h"
#include "players/player.h"
#include "world/asset_store.h"
#include "units/unit_drawing.h"
#include "world/game_options.h"
#include "world/world_state.h"

namespace {

// The picture of each order button and the order that lights it.
struct ButtonLook {
  // Path of the button's picture, as fPicture looks it up.
  const char* picture;
  // The order that lights the button; -1 for buttons that never light (repair, cancel queue).
  int order;
};
// Indexed by the button number fOrderButtonAt returns, so the entries must stay in that numbering.
constexpr std::array<ButtonLook, kOrderButtonCount> kButtonLooks{{
    {"pics\\buttonstop.bmp", kOrderStop},
    {"pics\\buttonguard.bmp", kOrderGuard},
    {"pics\\buttonmove.bmp", kOrderMove},
    {"pics\\buttonattack.bmp", kOrderAttack},
    {"pics\\buttonpatrol.bmp", kOrderPatrol},
    {"pics\\buttonprotect.bmp", kOrderProtect},
    {"pics\\buttonretreat.bmp", kOrderRetreat},
    {"pics\\buttonairlift.bmp", kOrderAirlift},
    {"pics\\buttonharvest.bmp", kOrderHarvest},
    {"pics\\buttonreturn.bmp", kOrderReturn},
    {"pics\\buttonlaunch.bmp", kOrderLaunch},
    {"pics\\buttondeploy.bmp", kOrderDeploy},
    {"pics\\buttonrepair.bmp", -1},
    {"pics\\buttoncancelqueue.bmp", -1},
}};

// First marks every order some selected unit is carrying out, then draws the two-column grid of
// the current order set, dimming each button whose order is not marked.
void orderButtons(Screen& s) {
  // An order is lit while a selected unit carries it out.
  std::array<bool, 16> present{};
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();)
    if (u->Order >= 0 && u->Order < static_cast<int>(present.size())) present[static_cast<std::size_t>(u->Order)] = true;
  for (int row = 0; row < kOrderButtonRows; ++row)
    for (int column = 0; column < 2; ++column) {
      const int button = fOrderButtonAt(gSelOrderSet, column, row);
      // A negative number is an empty cell in this order set's layout.
      if (button < 0) continue;
      const ButtonLook& look = kButtonLooks[static_cast<std::size_t>(button)];
      const bool lit = look.order >= 0 && present[static_cast<std::size_t>(look.order)];
      s.setBlend(BlendMode::Mask);  // the pictures leave their cells' margins clear
      // Unlit buttons are drawn at 190 grey rather than full white; the colour goes back to white
      // afterwards because the other sidebar drawing expects it.
      s.setColor(lit ? 255 : 190, lit ? 255 : 190, lit ? 255 : 190);
      s.drawImage(fPicture(look.picture), static_cast<float>(fOrderButtonX(column)),
                  static_cast<float>(fOrderButtonY(row)));
      s.setColor(255, 255, 255);
    }
}

// Shows the title, the count, the order buttons, one half-size icon per selected class with its
// count, the retreat level and the group's formation.
void groupPanel(Screen& s, const yPlayer& p) {
  const int w = gScreenWidth;
  const yUnit* first = SelectedList.first();
  // One unit shows its own description; the null check keeps a stale count from reading an empty
  // list.
  if (gSelCount == 1 && first) {
    fPanelText(first->description, w - 115, 72);
  } else {
    fPanelText("Group Selection", w - 115, 72);
  }
  fPanelText(std::to_string(gSelCount) + " units selected", w - 115, 92);
  orderButtons(s);
  // k counts only the classes present, so the icons pack into the same slots that typeIcons in
  // selection.cpp tests for clicks.
  int k = 0;
  for (int code = 0; code < static_cast<int>(p.MenuSelectedIndex.size()); ++code) {
    const int count = p.MenuSelectedIndex[static_cast<std::size_t>(code)];
    if (count == 0) continue;
    const auto x = static_cast<float>(fSelectionIconX(k)), y = static_cast<float>(fSelectionIconY(k));
    ++k;
    // Pictures are drawn at half size; the scale must be reset before the text.
    s.setScale(0.5f, 0.5f);
    fDrawItemPicture(s, code, x, y);
    s.setScale(1, 1);
    // The count sits 6 pixels left of and 12 below the icon's centre.
    fPanelText(std::to_string(count), static_cast<int>(x) - 6, static_cast<int>(y) + 12);
  }
  fPanelText("retreat:", w - 60, 301);
  const SidebarPictures& pic = fSidebarPictures();
  s.setBlend(BlendMode::Solid);
  s.drawImage(pic.retreatStates, static_cast<float>(kRetreatLevelButton.centreX()), kRetreatLevelButton.y,
              std::clamp(gSelRetreat, 0, 4));
  // Group is -1 after a full cancel, so the formation shows only for groups 0 to 9.
  if (p.Group >= 0 && p.Group < 10)
    s.drawImage(pic.formation, static_cast<float>(kFormationButton.centreX()), kFormationButton.y,
                p.GroupFormation[static_cast<std::size_t>(p.Group)] == 1 ? 1 : 0);
}

// Inclusive range; floats are summed before truncating, so 10.6 + 20.6 gives 31, not the 30 that
// truncating each entry would give.
int sumOf(const yPlayer& p, int from, int to) {
  float sum = 0;
  for (int code = from; code <= to; ++code) sum += p.SpentOn[static_cast<std::size_t>(code)];
  return static_cast<int>(sum);
}

void spendingPage(const yPlayer& p) {
  const int x = gScreenWidth - 112;
  const int flyers = static_cast<int>(p.SpentOn[kCarryall] + p.SpentOn[kOrnithopter]);
  fPanelText("spice usage:", x, 170);
  // Flyer spending is taken out of the units line and shown on its own line below.
  fPanelText("units: " + std::to_string(sumOf(p, kFirstUnitCode, kClassCodeLimit - 1) - flyers), x, 180);
  fPanelText("repairs: " + std::to_string(static_cast<int>(p.SpentOn[kSpentOnUnitRepairs])), x, 190);
  fPanelText("buildings: " + std::to_string(sumOf(p, 0, kFirstUnitCode - 1)), x, 200);
  fPanelText("repairs: " + std::to_string(static_cast<int>(p.SpentOn[kSpentOnBuildingRepairs])), x, 210);
  fPanelText("flyers: " + std::to_string(flyers), x, 220);
  // Research and alliances by the catalogue's own codes.
  fPanelText("research: " + std::to_string(sumOf(p, kFirstUpgradeCode, kFirstUpgradeCode + kUpgradeCount - 1)), x, 230);
  fPanelText("allies: " + std::to_string(sumOf(p, kFirstAllianceCode, kLastAllianceCode)), x, 240);
  fPanelText("harvested: " + std::to_string(static_cast<int>(p.SpentOn[kSpiceHarvestedEntry])), x, 260);
  // Every entry below kSpiceHarvestedEntry, so harvested spice is not part of the total.
  fPanelText("total used: " + std::to_string(sumOf(p, 0, kSpiceHarvestedEntry - 1)), x, 270);
}

// Ten lines from y 170 in steps of 10; a key's line reads "---" until the player has at least one
// of its building.
void hotKeyPage(const yPlayer& p) {
  struct HotKey {
    const char* text;
    int building;
  };
  static constexpr HotKey kKeys[] = {
      {"F1: Conyard", kConstructionYard},      {"F2: Barracks", kBarracks},     {"F3: WOR Facility", kWOR},
      {"F4: Light Factory", kLightFactory},    {"F5: Heavy Factory", kHeavyFactory},
      {"F6: Hi-Tech Factory", kHiTechFactory}, {"F7: Starport", kStarport},     {"F8: House of Qel", kHouseOfQel},
      {"F9: Trading Post", kTradingPost},      {"F10: Palace", kPalace},
  };
  const int x = gScreenWidth - 112;
  int y = 170;
  for (const HotKey& key : kKeys) {
    fPanelText(p.Index[static_cast<std::size_t>(key.building)] > 0 ? key.text : "---", x, y);
    y += 10;
  }
  fPanelText("W: Idle Harvester", x, 280);
  fPanelText("Tab: stats/Unit health", x, 290);
}

std::string powerState(const yPlayer& p) {
  // Without a windtrap no power state is shown.
  if (p.Index[kWindtrap] == 0) return "---";
  const float made = static_cast<float>(p.PowerMade), drain = static_cast<float>(p.PowerDrain);
  // Example: drain 100 and made 120 fails 150 but passes 110, giving adequate; made 105 is neither
  // and not below drain, so critical; made 90 gives shortage.
  if (made > 1.5f * drain) return "Power Surplus";
  if (made > 1.1f * drain) return "power Adequate";
  // The warnings blink, the shortage more slowly than the critical state.
  if (made < drain) return gCycle % 60 > 30 ? "power shortage" : "";
  return gCycle % 60 > 5 ? "power Critical" : "";
}

void statistics(const yPlayer& p) {
  const int x = gScreenWidth - 112;
  // A viewer with no house counts every player's units; the bracketed number adds queued orders.
  if (p.Faction == kNoHouse) {
    int units = 0, orders = 0;
    for (ListWalk<yPlayer> walk(PlayerList); const yPlayer* other = walk.next();) {
      units += other->ListUnit.count();
      orders += other->ListQueue.count();
    }
    fPanelText("units: " + std::to_string(units) + " (" + std::to_string(units + orders) + ")", x, 80);
  } else {
    const int units = p.ListUnit.count();
    fPanelText("units: " + std::to_string(units) + " (" + std::to_string(units + p.ListQueue.count()) + ") /" +
                   std::to_string(gUnitCap),
               x, 80);
  }
  fPanelText("enemy destroyed: " + std::to_string(p.Destroyed), x, 90);
  fPanelText("units lost: " + std::to_string(p.UnitsLost), x, 100);
  std::string spice = "---";
  if (p.SpiceMax > 0) {
    // Full means less than one unit short; the text then vanishes for cycles 45 to 59 of each 60,
    // so a full store blinks.
    const bool full = static_cast<float>(p.SpiceMax) - p.Spice < 1;
    spice = full && gCycle % 60 >= 45 ? "" : std::to_string(static_cast<int>(p.Spice)) + " /" + std::to_string(p.SpiceMax);
  }
  // An empty value means the blink is off, and the label is hidden with it.
  fPanelText(spice.empty() ? "" : "spice: " + spice, x, 115);
  fPanelText(powerState(p), x, 130);
  if (gShowHealth) spendingPage(p);
  else hotKeyPage(p);
}

}  // namespace

// A building's panel wins while a menu is open, then a group's panel, then the statistics block.
void fDrawSelectionPanel(Screen& s, yPlayer& p) {
  if (gMenuMode > 0)
    for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();)
      if (u->category == kBuilding) return fDrawBuildingPanel(s, p, *u);
  if (gSelCount > 0 && SelectedList.first()) return groupPanel(s, p);
  // With units deselected but an order mode still set, nothing is drawn here.
  if (gOrderMode == 0) statistics(p);
}
