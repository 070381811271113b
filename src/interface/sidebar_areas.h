// The sidebar's buttons and switches: each defined once, where the status
// display draws it and where a click on it acts. Positions are the centre,
// counted from the right edge of the screen (x = gScreenWidth - fromRight).
#pragma once
#include <cstdlib>

#include "world/world_state.h"

struct SidebarButton {
  int fromRight, y, halfWidth, halfHeight;
  int centreX() const { return gScreenWidth - fromRight; }
  bool hit(int px, int py) const {
    return std::abs(px - centreX()) <= halfWidth && std::abs(py - y) <= halfHeight;
  }
};

// Building panel.
inline constexpr SidebarButton kRepairButton{87, 142, 29, 6};
inline constexpr SidebarButton kCancelButton{30, 136, 29, 12};
// The yard's, refinery's and palace's sign of the menu mode ("build it",
// "place it"): drawn only, it takes no clicks.
inline constexpr SidebarButton kMenuModeSign{61, 167, 24, 4};
// The order button of items bought or ordered from the sidebar (research,
// alliances, flyers).
inline constexpr SidebarButton kItemOrderButton{61, 300, 29, 24};
// Group panel: the control group's formation switch and the selection's
// retreat level.
inline constexpr SidebarButton kFormationButton{100, 320, 11, 11};
inline constexpr SidebarButton kRetreatLevelButton{40, 320, 16, 12};
// Top bar: selects an idle harvester while there is one.
inline constexpr SidebarButton kIdleHarvesterButton{173, 51, 16, 12};
// Top right of the sidebar.
inline constexpr SidebarButton kRetreatFlagButton{17, 51, 16, 16};
inline constexpr SidebarButton kDemolishButton{50, 51, 16, 12};

// Radar outpost switches, tested in this order (the first hit acts).
inline constexpr SidebarButton kAutorepairSwitch{25, 230, 8, 8};
inline constexpr SidebarButton kDefaultRetreatSwitch{25, 180, 18, 12};
inline constexpr SidebarButton kDefaultOrderSwitch{25, 210, 8, 8};
inline constexpr SidebarButton kAggressionSwitch{25, 250, 8, 8};
inline constexpr SidebarButton kAutoOrderSwitch{25, 270, 8, 8};
// Refinery and repair facility.
inline constexpr SidebarButton kMaintainSwitch{105, 295, 8, 8};
inline constexpr SidebarButton kRepairUnitsSwitch{105, 295, 8, 8};
// Hi-tech factory.
inline constexpr SidebarButton kTakeoffsSwitch{105, 240, 8, 8};
inline constexpr SidebarButton kAirStrikesSwitch{105, 255, 8, 8};
inline constexpr SidebarButton kFlyerRepairSwitch{105, 270, 8, 8};
inline constexpr SidebarButton kSupportHarvestersSwitch{105, 300, 8, 8};
inline constexpr SidebarButton kSupportUnitsSwitch{105, 315, 8, 8};
inline constexpr SidebarButton kSupportBuildingsSwitch{105, 330, 8, 8};
