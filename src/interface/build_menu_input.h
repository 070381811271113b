// The building side of the input handler: choosing build-menu items,
// placing what they make, buying research and alliances, the buildings'
// switches, repair and cancel, the retreat flag and demolishing.
//   build_menu_input.cpp   item choice, menu clicks, the order button, the wheel
//   placement_input.cpp    map clicks while an item is being placed
//   building_switches.cpp  the switches of the radar outpost, refinery,
//                          hi-tech factory and repair facility
//   building_commands.cpp  repair, cancel, the retreat flag and demolish
#pragma once

struct FrameInput;
struct yPlayer;

// One frame of it, before the order keys and the selection see the input.
void fBuildMenuInput(FrameInput& in);

// Chooses slot `item` of the menu of building class `building`: gMenuMode 2
// with gMenuItem and gPlaceItem set (a construction yard item also sets the
// footprint and clicks). building -1 steps the chosen slot forward, -3 back,
// to the next offered one (the selected building's menu; `item` is then
// unused). With query 1 only the slot it would choose is returned; else -1.
int fSelectBuildItem(int building, int item, int query);

// Menus whose items are placed on the map (yard, factories, starport): the
// wheel steps through them.
bool fMenuPlacesOnMap(int building);

// What a menu item is, by its code.
enum class ItemKind { Building, Slab, MapOrder, Flyer, Research, Alliance, Mercenaries, None };
ItemKind fItemKind(int code);

// The Cancel of the first selected building (Escape or its Cancel button):
// a site is abandoned, a finished factory drops the player's orders of what
// it makes.
void fBuildingCancel(yPlayer& p);

// The hi-tech factory's switches share its panel with a chosen aircraft's
// order button: they are shown, and take clicks, only on its plain menu
// (gMenuMode 1), and Air Strikes only while ornithopters are offered.
bool fHiTechSwitchesShown();
bool fAirStrikesShown(const yPlayer& p);

// The parts, in the order fBuildMenuInput runs them.
void fBuildingKeys(yPlayer& p, const FrameInput& in);
void fBuildingButtons(FrameInput& in);
void fBuildingSwitches(yPlayer& p, FrameInput& in);
void fPlacementInput(yPlayer& p, FrameInput& in);
void fFlagAndDemolishClicks(yPlayer& p, FrameInput& in);
