// Research at the House of Qel and alliances bought at the Palace: both
// take effect the moment they are paid for.
#include <array>
#include <string>

#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "net/network.h"
#include "players/build_menus.h"
#include "players/player.h"
#include "units/unit_statistics.h"
#include "world/ground_objects.h"
#include "world/notices.h"
#include "world/world_state.h"

namespace {

constexpr int kDetectMasses = 85;
constexpr float kAlliancePrice = 1000;  // per alliance already made: the first is free

const std::array<const char*, kUpgradeCount> kResearchNotices{
    "Upgraded to Automatic Concrete Production.",
    "Buildings now repair themselves as needed.",
    "Windtraps now provide 50% more power.",
    "Light Infantry can now be built in squads.",
    "Heavy Infantry can now be built in squads.",
    "Fast Attack Quad now available for production.",
    "Mobile Tradeposts now available for production.",
    "Mobile Construction Vehicles now available for production.",
    "Rocket Turrets now available for production.",
    "Rocket Launchers now available for production.",
    "Heavy Siege Tanks now available for production.",
    "Ornithopters now available for production.",
    "Sonic Tanks now available for production.",
    "Devastators now available for production.",
    "Deviators now available for production.",
    "Pre-Spice Masses can now be detected.",
    "Dewsuits increase all foot soldier efficiency.",
    "Construction can now begin at further distances.",
    "All harvesters now have automated defenses.",
    "Foot unit weaponry now deals more damage.",
    "Foot units can now take more damage.",
    "Wheeled unit weaponry now deals more damage.",
    "Wheeled units can now take more damage.",
    "Heavy unit weaponry now deals more damage.",
    "Heavy units can now take more damage.",
    "Air unit weaponry now deals more damage.",
    "Air units can now take more damage.",
    "Buildings weaponry now deals more damage.",
    "Buildings can now take more damage.",
    "Mercenary groups are now available.",
};

const std::array<const char*, kAllianceCount> kAllianceNotices{
    "The Emperor gives access to Vorhask and Death Hands.",
    "The Sandborn pledge the loyalty of their water and worms.",
    "The Drift Guild offers Saboteurs and VESHT discounts.",
};

}  // namespace

int yPlayer::Upgrade(int code) {
  if (code < kFirstUpgradeCode || code >= kFirstUpgradeCode + kUpgradeCount) return 0;
  const auto slot = static_cast<std::size_t>(code - kFirstUpgradeCode);
  const auto cost = static_cast<float>(fItemCost(code));
  // Paying twice for one topic, or into debt, is refused here as well as in
  // the menu: a peer's request reaches this without passing the menu.
  if (Upgrades[slot] != 0 || Spice < cost) return 0;
  Upgrades[slot] = 1;
  fPassabilityChanged();  // the improved radar (85) makes units plan round pre-spice masses
  // Units made from now on get the research at creation; these exist already.
  for (ListWalk<yUnit> walk(ListUnit); yUnit* u = walk.next();) fApplyResearch(*u, code);
  fRebuildBuildMenus(*this);  // a topic that opens an item offers it at once
  if (Human == 1) {
    fNotice(kResearchNotices[slot]);
    if (code == kDetectMasses) gDetectPSM = 1;
  }
  Spice -= cost;
  SpentOn[static_cast<std::size_t>(code)] += cost;
  if (gNetMode != 1) fSendGameMessage(kMsgResearch, TNetPack::ZInt(ID) + TNetPack::ZInt(code), 1);
  return 1;
}

int yPlayer::Ally(int code) {
  if (code < kFirstAllianceCode || code >= kFirstAllianceCode + kAllianceCount) return 0;
  const auto chosen = static_cast<std::size_t>(code - kFirstAllianceCode);
  const float price = kAlliancePrice * static_cast<float>(AllyChosen);
  if (Alliance[chosen] != 0 || Spice < price) return 0;
  if (AllyChosen >= 1 && Human == 1) fNotice("You have permanently broken your previous alliance.");
  for (int& a : Alliance)
    if (a == 1) a = -1;
  Alliance[chosen] = 1;
  if (Human == 1) fNotice(kAllianceNotices[chosen]);
  Spice -= price;
  SpentOn[static_cast<std::size_t>(code)] += price;
  ++AllyChosen;
  if (gNetMode != 1) fSendGameMessage(kMsgAlliance, TNetPack::ZInt(ID) + TNetPack::ZInt(code), 1);
  return 1;
}
