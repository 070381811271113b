// The switches some buildings show beside their menu: the radar outpost's
// standing orders, the refinery's harvester upkeep, the hi-tech factory's
// flyer duties and the repair facility's unit repairs.
#include <string>

#include "interface/build_menu_input.h"
#include "interface/build_menu_layout.h"
#include "net/game_message_codes.h"
#include "interface/frame_input.h"
#include "interface/interface_hooks.h"
#include "interface/sidebar_areas.h"
#include "net/net_pack.h"
#include "players/player.h"
#include "players/player_commands.h"
#include "world/world_state.h"

namespace {

// The upgrade that lets the outpost's Auto-Repair switch take clicks; the panel draws that switch
// under the same upgrade test.
constexpr int kSelfRepairResearch = 71;
// Index into the player's MenuHTF; the Air Strikes switch is shown and takes clicks only while
// this entry is 1.
constexpr std::size_t kOrnithopterSlot = 1;  // of the hi-tech factory's menu

// Any value other than 1 becomes 1, so 0 goes to 1, 1 to 0 and 2 to 1.
template <typename T>
void flip(T& value) {
  value = value == 1 ? 0 : 1;
}
// Standing orders alternate between Move and Attack.
void moveOrAttack(int& order) { order = order == kOrderMove ? kOrderAttack : kOrderMove; }

// Same rule as flip, but it returns the value for the switches whose fields change through the
// player's setters.
int flipped(int value) { return value == 1 ? 0 : 1; }
void autorepair(yPlayer& p) { fSetAutorepair(p, flipped(p.Autorepair)); }
void takeoffs(yPlayer& p) { fSetTakeoffs(p, flipped(p.Takeoffs)); }
void airStrikes(yPlayer& p) { fSetOpenBays(p, flipped(p.OpenBays)); }
// Ignores the player; it only has to match the signature of Switch::shown.
bool hiTechShown(const yPlayer&) { return fHiTechSwitchesShown(); }
bool airStrikesShown(const yPlayer& p) { return fHiTechSwitchesShown() && fAirStrikesShown(p); }

// One clickable switch: the building whose menu must be shown, its area, how a click changes the
// player and which message tells the host.
struct Switch {
  int building;
  SidebarButton area;
  void (*change)(yPlayer&);
  int message;
  // The value a one-value message carries; none for the support switches,
  // whose message carries all seven.
  int (*value)(const yPlayer&) = nullptr;
  // Null means the switch takes clicks whenever its building's menu is shown. Otherwise this test
  // must pass, and it mirrors the condition under which the panel draws the switch.
  bool (*shown)(const yPlayer&) = nullptr;
};

// Tested in this order; the first hit acts.
const Switch kSwitches[] = {
    {kOutpost, kAutorepairSwitch, autorepair, kMsgAutorepair, [](const yPlayer& p) { return p.Autorepair; },
     [](const yPlayer& p) { return fHasUpgrade(p.Upgrades, kSelfRepairResearch); }},
    {kOutpost, kDefaultRetreatSwitch, [](yPlayer& p) { p.DefaultRetreat = (p.DefaultRetreat + 1) % 4; },
     kMsgDefaultRetreat, [](const yPlayer& p) { return p.DefaultRetreat; }},
    {kOutpost, kDefaultOrderSwitch, [](yPlayer& p) { moveOrAttack(p.DefaultOrder); }, kMsgDefaultOrder,
     [](const yPlayer& p) { return p.DefaultOrder; }},
    {kOutpost, kAggressionSwitch, [](yPlayer& p) { flip(p.DefaultAggression); }, kMsgAggression,
     [](const yPlayer& p) { return p.DefaultAggression; }},
    {kOutpost, kAutoOrderSwitch, [](yPlayer& p) { moveOrAttack(p.DefaultAutoOrder); }, kMsgAutoOrder,
     [](const yPlayer& p) { return p.DefaultAutoOrder; }},
    // The host keeps its own harvesters topped up, so it must hear of Maintain too.
    {kRefinery, kMaintainSwitch, [](yPlayer& p) { flip(p.Maintain); }, kMsgSupportSwitches},
    {kHiTechFactory, kTakeoffsSwitch, takeoffs, kMsgSupportSwitches, nullptr, hiTechShown},
    {kHiTechFactory, kAirStrikesSwitch, airStrikes, kMsgSupportSwitches, nullptr, airStrikesShown},
    {kHiTechFactory, kFlyerRepairSwitch, [](yPlayer& p) { flip(p.FlyerRepair); }, kMsgSupportSwitches, nullptr,
     hiTechShown},
    {kHiTechFactory, kSupportHarvestersSwitch, [](yPlayer& p) { flip(p.SupportHarvies); }, kMsgSupportSwitches,
     nullptr, hiTechShown},
    {kHiTechFactory, kSupportUnitsSwitch, [](yPlayer& p) { flip(p.SupportUnits); }, kMsgSupportSwitches, nullptr,
     hiTechShown},
    {kHiTechFactory, kSupportBuildingsSwitch, [](yPlayer& p) { flip(p.SupportBuildings); }, kMsgSupportSwitches,
     nullptr, hiTechShown},
    {kRepairFacility, kRepairUnitsSwitch, [](yPlayer& p) { flip(p.RepairUnits); }, kMsgRepairUnits,
     [](const yPlayer& p) { return p.RepairUnits; }},
};

// The body is the player's ID followed by either the switch's one value or all seven support
// values. For example, the Aggression switch sends ID then DefaultAggression.
void tellHost(const yPlayer& p, const Switch& s) {
  std::string body = TNetPack::ZInt(p.ID);
  if (s.value) {
    body += TNetPack::ZInt(s.value(p));
  } else {
    // The order of this list is the message's layout. Braces turn each field into a plain int, so
    // the list is one std::initializer_list<int>.
    for (int v : {p.SupportHarvies, p.SupportUnits, p.SupportBuildings, int{p.FlyerRepair}, p.Maintain,
                  int{p.OpenBays}, int{p.Takeoffs}})
      body += TNetPack::ZInt(v);
  }
  fSendToHost(s.message, body);
}

}  // namespace

// The hi-tech factory's switches count as shown only in menu mode 1, the same test the panel draws
// them with.
bool fHiTechSwitchesShown() { return gMenuMode == 1; }
bool fAirStrikesShown(const yPlayer& p) { return p.MenuHTF[kOrnithopterSlot] == 1; }

// Acts only on a left click that no earlier handler has taken, and only while a building's menu is
// shown.
void fBuildingSwitches(yPlayer& p, FrameInput& in) {
  if (!in.leftClick || in.clickTaken) return;
  const yUnit* shown = fShownMenuBuilding(p);
  if (!shown) return;
  for (const Switch& s : kSwitches) {
    // Rows for other buildings, missed areas and hidden switches are skipped, so a click on a
    // hidden switch's empty area falls through to later handlers.
    if (s.building != shown->Index || !s.area.hit(in.x, in.y) || (s.shown && !s.shown(p))) continue;
    // Marking the click taken keeps the build menu, orders and selection from acting on it in the
    // same frame.
    in.clickTaken = true;
    s.change(p);
    fInterfaceSound(kSoundClick);
    // In every net mode but 1 the change also goes to the host.
    if (gNetMode != 1) tellHost(p, s);
    return;
  }
}
