// The panel of the selected building: picture, name, health, repair and
// cancel buttons, the building's own lines and switches, its build menu
// with each icon's progress and queue count, and the chosen item's details.
#include <algorithm>
#include <string>
#include <string_view>

#include "interface/build_menu_input.h"
#include "interface/build_menu_layout.h"
#include "interface/interface_state.h"
#include "interface/sidebar_areas.h"
#include "interface/sidebar_drawing.h"
#include "players/player.h"
#include "players/production_queue.h"
#include "units/unit_catalogue.h"
#include "units/placement.h"
#include "units/unit_drawing.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

std::string percent(float ratio) { return std::to_string(static_cast<int>(ratio)) + "%"; }

// The two lines under the building's picture, above the cancel button.
constexpr int kPanelLine1 = 109, kPanelLine2 = 119;
// Room kept between a label and its value or switch.
constexpr int kLabelGap = 4;

float healthRatio(const yUnit& u) {
  return u.strength > 0 ? static_cast<float>(u.currentstrength) / static_cast<float>(u.strength) : 0.0f;
}

void healthBar(Screen& s, const yUnit& u) {
  const float ratio = std::clamp(healthRatio(u), 0.0f, 1.0f);
  const int w = gScreenWidth;
  s.setBlend(BlendMode::Solid);
  s.drawImage(fSidebarPictures().healthBar, static_cast<float>(w - 55), 88);
  const Rgb c = ratio >= 0.5f ? Rgb{0, 255, 80} : ratio >= 0.25f ? Rgb{255, 255, 32} : Rgb{192, 0, 0};
  fPanelRect(s, static_cast<float>(w - 79), 80, 48 * ratio, 17, c.r, c.g, c.b);
  fPanelText("dmg", w - 26, 86);
}

void switchBox(Screen& s, const SidebarButton& b, bool on) {
  s.setBlend(BlendMode::Solid);
  s.drawImage(fSidebarPictures().switchBox, static_cast<float>(b.centreX()), static_cast<float>(b.y), on ? 1 : 0);
}

// Buttons are masked: the cancel and repair pictures leave their cells'
// margins clear.
void button(Screen& s, const Image* picture, const SidebarButton& b, int grey = 255) {
  s.setBlend(BlendMode::Mask);
  s.setColor(grey, grey, grey);
  s.drawImage(picture, static_cast<float>(b.centreX()), static_cast<float>(b.y));
  s.setColor(255, 255, 255);
}

// The mode button of the yard and refinery: "build it" while choosing,
// "place it" while an item waits for its place on the map.
void modeButton(Screen& s) {
  const SidebarPictures& pic = fSidebarPictures();
  s.setBlend(BlendMode::Mask);
  s.drawImage(gMenuMode == 2 ? pic.textPlaceIt : pic.textBuildIt, static_cast<float>(kMenuModeSign.centreX()),
              static_cast<float>(kMenuModeSign.y));
}

void windtrapLines(const yPlayer& p, const yUnit& u) {
  const int w = gScreenWidth;
  const float full = fHasUpgrade(p.Upgrades, 72) ? 150.0f : 100.0f;
  fPanelText("POWER: " + percent(std::clamp(healthRatio(u), 0.0f, 1.0f) * full), w - 115, kPanelLine1);
  // No complete windtrap: nothing to share the demand between.
  const int windtraps = p.Index[kWindtrap];
  fPanelText("requested: " + (windtraps > 0 ? percent(static_cast<float>(p.PowerNeeds) / windtraps) : "---"), w - 115,
             kPanelLine2);
}

void storageLines(Screen& s, yPlayer& p, const yUnit& u) {
  const int w = gScreenWidth;
  const int stores = p.Index[kRefinery] + 2 * p.Index[kSilo];
  const std::string share =
      stores > 0 ? std::to_string(static_cast<int>(p.Spice / static_cast<float>(stores))) : std::string("---");
  // The values close to the right of the well, clear of their labels.
  fPanelValue(share + (u.Index == kRefinery ? "/1000" : "/2000"), fPanelText("holdings:", w - 115, 109) + kLabelGap,
              109);
  fPanelValue(std::to_string(p.SpiceMax), fPanelText("limit:", w - 95, 118) + kLabelGap, 118);
  if (u.Index != kRefinery) return;
  fPanelText("maintain", w - 95, 290);
  fPanelText("operations", w - 95, 300);
  switchBox(s, kMaintainSwitch, p.Maintain == 1);
}

// A switch's label: from the left of the well up to the switch.
void switchLabel(std::string_view text, const SidebarButton& b) {
  fPanelText(text, gScreenWidth - 122, b.y, b.centreX() - b.halfWidth - kLabelGap);
}

void outpostSwitches(Screen& s, const yPlayer& p) {
  switchLabel("Default Retreat", kDefaultRetreatSwitch);
  s.setBlend(BlendMode::Solid);
  s.drawImage(fSidebarPictures().retreatStates, static_cast<float>(kDefaultRetreatSwitch.centreX()),
              static_cast<float>(kDefaultRetreatSwitch.y), std::clamp(p.DefaultRetreat, 0, 3));
  switchLabel("Default to Attack", kDefaultOrderSwitch);
  switchBox(s, kDefaultOrderSwitch, p.DefaultOrder == kOrderAttack);
  if (fHasUpgrade(p.Upgrades, 71)) {
    switchLabel("Auto-Repair", kAutorepairSwitch);
    switchBox(s, kAutorepairSwitch, p.Autorepair == 1);
  }
  switchLabel("Aggressive Units", kAggressionSwitch);
  switchBox(s, kAggressionSwitch, p.DefaultAggression == 1);
  switchLabel("RMB Attack/Move", kAutoOrderSwitch);
  switchBox(s, kAutoOrderSwitch, p.DefaultAutoOrder == kOrderAttack);
}

void hiTechSwitches(Screen& s, const yPlayer& p) {
  const int w = gScreenWidth;
  fPanelText("Takeoffs", w - 90, 240);
  switchBox(s, kTakeoffsSwitch, p.Takeoffs == 1);
  if (fAirStrikesShown(p)) {
    fPanelText("Air Strikes", w - 90, 255);
    switchBox(s, kAirStrikesSwitch, p.OpenBays == 1);
  }
  fPanelText("Repair hold", w - 90, 270);
  switchBox(s, kFlyerRepairSwitch, p.FlyerRepair == 1);
  fPanelText("assist:", w - 75, 285);
  fPanelText("Harvesters", w - 90, 300);
  switchBox(s, kSupportHarvestersSwitch, p.SupportHarvies == 1);
  fPanelText("Combat units", w - 90, 315);
  switchBox(s, kSupportUnitsSwitch, p.SupportUnits == 1);
  fPanelText("Buildings", w - 90, 330);
  switchBox(s, kSupportBuildingsSwitch, p.SupportBuildings == 1);
}

// The two words a line apart, the ally's picture between the health bar
// and the cancel button.
void palaceLines(Screen& s, const yPlayer& p) {
  const int w = gScreenWidth;
  fPanelText("current", w - 110, 113);
  fPanelText("ally:", w - 105, 123);
  for (int k = 0; k < 3; ++k)
    if (p.Alliance[static_cast<std::size_t>(k)] == 1) {
      s.setBlend(BlendMode::Solid);
      s.drawImage(fSidebarPictures().allies[k], static_cast<float>(w - 35), 112);
      return;
    }
  fPanelText("none", w - 50, 119);
}

// Orders of one item code: how many wait and how far the furthest is.
struct ItemQueue {
  int count = 0;
  float progress = 0;
};
ItemQueue queueOf(yPlayer& p, int code) {
  ItemQueue q;
  for (ListWalk<yQueue> walk(p.ListQueue); yQueue* entry = walk.next();)
    if (entry->Index == code) {
      ++q.count;
      q.progress = std::max(q.progress, entry->Progress());
    }
  return q;
}

void drawMenu(Screen& s, yPlayer& p, const BuildMenu& menu) {
  int built = 0, queued = 0;
  for (int slot = 0; slot < menu.size(); ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    const int code = menu.items[k];
    const bool unit = code >= kFirstUnitCode && code < kFirstUpgradeCode;
    if (unit) built += p.Index[static_cast<std::size_t>(code)];
    const ItemQueue q = unit ? queueOf(p, code) : ItemQueue{};
    queued += q.count;
    if (menu.x[k] == 0 && menu.y[k] == 0) continue;
    const auto x = static_cast<float>(menu.x[k]), y = static_cast<float>(menu.y[k]);
    fDrawItemPicture(s, code, x, y);
    if (q.count > 0) {
      // Progress of the furthest order along the icon's foot, and the count.
      fPanelRect(s, x - 16, y + 9, 32, 3, 0, 0, 0, 0.7f);
      fPanelRect(s, x - 16, y + 9, 32 * q.progress, 3, 214, 176, 104);
      fPanelText(std::to_string(q.count), static_cast<int>(x) - 14, static_cast<int>(y) - 6);
    }
    if (gMenuMode == 2 && slot == gMenuItem) {
      s.setBlend(BlendMode::Alpha);
      s.setAlpha(0.5f);
      s.setColor(255, 255, 255);
      fPanelRect(s, x - 16, y - 12, 32, 24, 255, 255, 255, 0.35f);
      s.setAlpha(1);
    }
  }
  if (menu.building == kConstructionYard || menu.building == kHouseOfQel || menu.building == kPalace ||
      menu.building == kTradingPost)
    return;
  // Under the factory's picture; the refinery's storage lines are there, so
  // its counts stand beside its one icon.
  const bool refinery = menu.building == kRefinery;
  const int x = gScreenWidth - (refinery ? 75 : 115);
  fPanelText("Built:   " + std::to_string(built), x, refinery ? 181 : kPanelLine1);
  fPanelText("Queued: " + std::to_string(queued), x, refinery ? 191 : kPanelLine2);
}

bool placedOnMap(int code) { return code < kFirstUpgradeCode && code != kCarryall && code != kOrnithopter; }

// The chosen item's name, price, time and picture, the name from (x, y)
// and the picture at the right of the room up to `end`; research, purchases
// and groups cost their whole price, an alliance a thousand per alliance
// made.
void itemLines(Screen& s, const yPlayer& p, int code, int x, int y, int end) {
  constexpr int kPictureWidth = 2 * kMenuIconHalfWidth;  // an item's picture is its menu icon
  fPanelText(fItemName(code), x, y, end);
  int cost = fItemCost(code) * fItemTime(code);
  if (code >= kFirstUpgradeCode) cost = fItemCost(code);
  if (isAllianceCode(code)) cost = p.AllyChosen * 1000;
  const int linesEnd = end - kPictureWidth - kLabelGap;
  fPanelText("Cost: " + std::to_string(cost), x, y + 12, linesEnd);
  fPanelText("Time: " + std::to_string(fItemTime(code) / 6), x, y + 24, linesEnd);
  fDrawItemPicture(s, code, static_cast<float>(end - kPictureWidth / 2), static_cast<float>(y + 19));
}

void itemInformation(Screen& s, const yPlayer& p) {
  if (gMenuMode != 2 || gPlaceItem < 0) return;
  const int w = gScreenWidth;
  const bool building = gPlaceItem < kFirstUnitCode;
  if (building) return;  // a building's details follow the pointer while it is placed
  if (gItemInfoTimer > 0) {
    // Inside the menu's well, over the icons.
    fPanelRect(s, static_cast<float>(w - 119), 206, 110, 48, 24, 20, 14, 0.9f);
    itemLines(s, p, gPlaceItem, w - 115, 221, w - 12);
  }
  const SidebarPictures& pic = fSidebarPictures();
  if (isResearchCode(gPlaceItem)) button(s, pic.researchButton, kItemOrderButton);
  else if (isAllianceCode(gPlaceItem)) button(s, pic.allyButton, kItemOrderButton);
  else if (!placedOnMap(gPlaceItem)) button(s, pic.flyerButton, kItemOrderButton);
}

}  // namespace

void fDrawBuildingPanel(Screen& s, yPlayer& p, const yUnit& u) {
  const int w = gScreenWidth;
  fDrawItemPicture(s, u.Index, static_cast<float>(w - 99), 90);
  fPanelText(u.description, w - 115, 72);
  healthBar(s, u);
  const bool complete = u.Buildtimer == 0;
  const SidebarPictures& pic = fSidebarPictures();
  if (complete) button(s, pic.repairButton, kRepairButton, u.Repairing == 1 ? 128 : 255);
  if (gMenuMode == 1) button(s, pic.cancelButton, kCancelButton);
  switch (u.Index) {
    case kConstructionYard:
      if (complete) modeButton(s);
      break;
    case kWindtrap: windtrapLines(p, u); break;
    case kRefinery:
      if (complete) modeButton(s);
      storageLines(s, p, u);
      break;
    case kSilo: storageLines(s, p, u); break;
    case kOutpost:
      if (complete) outpostSwitches(s, p);
      break;
    case kHiTechFactory:
      if (fHiTechSwitchesShown()) hiTechSwitches(s, p);
      break;
    case kRepairFacility:
      fPanelText("repair", w - 95, 290);
      fPanelText("services", w - 95, 300);
      switchBox(s, kRepairUnitsSwitch, p.RepairUnits == 1);
      break;
    case kPalace:
      if (gMenuMode == 1) {
        modeButton(s);
        palaceLines(s, p);
      }
      break;
    default: break;
  }
  const BuildMenu menu = fShownBuildMenu(p);
  if (!menu.empty()) drawMenu(s, p, menu);
  itemInformation(s, p);
}

void fDrawPlacementPreview(Screen& s, const yPlayer& p) {
  if (gMenuMode != 2 || gPlaceItem < 0 || gPlaceItem >= kFirstUnitCode || !fShownMenuBuilding(p)) return;
  // The details follow the pointer, the footprint shows under it.
  const int cx = gPointerCellX, cy = gPointerCellY;
  const FootprintShape shape = fFootprintShape(gPlaceItem);
  const int footprint = fFootprint(gPlaceItem);
  const bool allowed = fCanPlace(p, footprint, cx, cy, 0) > 0;
  fViewTransform(1);
  const float x = static_cast<float>(cx * kTileSize) - gCameraX, y = static_cast<float>(cy * kTileSize) - gCameraY;
  const int columns = std::max(shape.columns, 1), rows = std::max(shape.rows, 1);
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j)
      fPanelRect(s, (x + 16 * i - 8) * gZoom, (y + 16 * j - 8) * gZoom, 15 * gZoom, 15 * gZoom, allowed ? 255 : 200,
                 allowed ? 255 : 0, allowed ? 255 : 0, 0.3f);
  if (gPlaceItem != kConcreteSlab)
    fDrawBuildingImage(gPlaceItem, 0.75f, x, y, p.Red, p.Green, p.Blue, 1, 0, allowed ? 0 : -1, 0);
  fViewTransform(0);
  const int px = std::min(gLastPointerX + 55, gScreenWidth - kSidebarWidth - 110);
  const int py = std::clamp(gLastPointerY, kTopBarHeight + 12, gScreenHeight - 60);
  fPanelRect(s, static_cast<float>(px - 4), static_cast<float>(py - 12), 112, 62, 24, 20, 14, 0.8f);
  const int end = px + 104;
  itemLines(s, p, gPlaceItem, px, py, end);
  fPanelText("Power: " + fItemPower(gPlaceItem), px, py + 36, end);
  fPanelText(fItemRole(gPlaceItem), px, py + 48, end);
}
