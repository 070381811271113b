// Build menu rules by building class, the tech-level gate and the item
// codes of every menu slot.
#include "players/build_menus.h"

#include <algorithm>
#include <span>

#include "players/player.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/game_options.h"

namespace {

// At this level or above, fClearBarredByTechLevel returns at once and no slot is barred.
constexpr int kTopTechLevel = 8;
// offerResearch offers research slots below this index first and the rest only once all of them
// are settled.
constexpr int kResearchBasic = 19;  // research slots 0..18 come before the rest

// The Alliance array is indexed from kFirstAllianceCode, and only an entry of exactly 1 counts as
// allied.
bool allied(const yPlayer& p, PurchaseCode alliance) { return p.Alliance[alliance - kFirstAllianceCode] == 1; }
bool upg(const yPlayer& p, int code) { return fHasUpgrade(p.Upgrades, code); }
// A palace, starport or House of Qel is offered only while none stands or is being built.
bool noneYet(const yPlayer& p, int code) { return p.Index[code] + p.BIndex[code] == 0; }

// Each menu's item codes in slot order.
constexpr int kConyardItems[] = {kConstructionYard, kConcreteSlab, kGuardTurret, kWall,        kWindtrap,
                                 kRefinery,         kSilo,         kOutpost,     kTradingPost, kLightFactory,
                                 kBarracks,         kWOR,          kGunTurret,   kHeavyFactory, kHiTechFactory,
                                 kRepairFacility,   kRocketTurret, kHouseOfQel,  kStarport,    kPalace};
// Slot k holds upgrade code kFirstUpgradeCode + k, which lets fOnOffer find an upgrade's MenuQel
// slot by subtraction instead of a search.
constexpr auto kResearchItems = [] {
  std::array<int, kUpgradeCount> codes{};
  for (int k = 0; k < kUpgradeCount; ++k) codes[static_cast<std::size_t>(k)] = kFirstUpgradeCode + k;
  return codes;
}();
constexpr int kBarracksItems[] = {kInfantry, kInfantrySquad, kSaboteur, kWarrior, kWarriorSquad};
constexpr int kWORItems[] = {kTrooper, kTrooperSquad, kVorhaskInfantry, kVorhaskSquad};
constexpr int kLVFItems[] = {kTrike, kRaider, kQuad, kFlakTrike, kMTP};
constexpr int kHVFItems[] = {kTank, kSiegeTank, kRocketLauncher, kArmedHarvester, kMCV,
                             kDevastator, kDeviator, kSonicTank, kDeathHand};
constexpr int kHTFItems[] = {kCarryall, kOrnithopter};
constexpr int kRefineryItems[] = {kHarvester, kArmedHarvester};
// A starport purchase carries the unit code shifted by kStarportCodeOffset, so it differs from the
// same unit bought at a factory.
constexpr int starportCode(int unit) { return unit + kStarportCodeOffset; }
constexpr int kStarportItems[] = {
    starportCode(kInfantrySquad), starportCode(kTrooperSquad), starportCode(kTrike),     starportCode(kQuad),
    starportCode(kFlakTrike),     starportCode(kMTP),          starportCode(kTank),      starportCode(kSiegeTank),
    starportCode(kRocketLauncher), starportCode(kMCV)};
constexpr int kPalaceItems[] = {kAllianceTavaris, kAllianceSandborn, kAllianceDriftGuild};
constexpr int kTradeItems[] = {kLightMercGroup, kMediumMercGroup, kHeavyMercGroup};

// A pointer to member lets one loop in fOnOffer read the same menu of any player.
struct MenuItems {
  MenuSlots yPlayer::*menu;
  std::span<const int> items;
};
// fOnOffer searches these menus for codes that are neither buildings nor upgrades; the
// construction yard and House of Qel menus are left out because they are looked up by index.
const MenuItems kMenus[] = {
    {&yPlayer::MenuBarracks, kBarracksItems}, {&yPlayer::MenuWOR, kWORItems},
    {&yPlayer::MenuLVF, kLVFItems},           {&yPlayer::MenuHVF, kHVFItems},
    {&yPlayer::MenuHTF, kHTFItems},           {&yPlayer::MenuRef, kRefineryItems},
    {&yPlayer::MenuStarport, kStarportItems}, {&yPlayer::MenuPalace, kPalaceItems},
    {&yPlayer::MenuTrade, kTradeItems},
};

// MenuConyard is indexed by the building's class code, and fOnOffer reads it the same way.
void offerConyard(yPlayer& p, std::initializer_list<int> slots) {
  for (int s : slots) p.MenuConyard[s] = 1;
}

// An Upgrades entry of 0 counts as unsettled. For example, if any of entries 0..18 is still 0,
// only the unsettled ones among 0..18 are offered; once all are nonzero, the unsettled ones from
// 19 up are offered instead.
void offerResearch(yPlayer& p) {
  // The weapon and armour research opens once every basic topic is settled.
  const bool basicsSettled = std::none_of(p.Upgrades.begin(), p.Upgrades.begin() + kResearchBasic,
                                          [](int entry) { return entry == 0; });
  const int from = basicsSettled ? kResearchBasic : 0;
  const int to = basicsSettled ? kUpgradeCount : kResearchBasic;
  for (int slot = from; slot < to; ++slot)
    if (p.Upgrades[slot] == 0) p.MenuQel[slot] = 1;
}

// Slot numbers follow kStarportItems. Draskar lose slots 0, 2 and 6 (infantry squad, trike, tank),
// Valorne lose slot 1 (trooper squad) and Qirell lose slot 7 (siege tank); slots 3, 4, 5, 8 and 9
// go to every house.
void offerStarport(yPlayer& p) {
  MenuSlots& m = p.MenuStarport;
  if (p.Faction != kDraskar) m[0] = m[2] = m[6] = 1;
  if (p.Faction != kValorne) m[1] = 1;
  if (p.Faction != kQirell) m[7] = 1;
  for (int s : {3, 4, 5, 8, 9}) m[s] = 1;
}

// This only clears slots and never sets one. A slot whose level in the table is above gTechLevel
// becomes 0, even if a building offered it.
template <std::size_t N>
void clearAbove(std::array<int, N>& menu, const TechTable& levels) {
  for (std::size_t slot = 0; slot < N; ++slot)
    if (fTechLevel(levels, static_cast<int>(slot)) > gTechLevel) menu[slot] = 0;
}

}  // namespace

// Everything is zeroed so that the offers below, which only set slots, can rebuild the menus.
// MenuTrade is not in the list and keeps its contents.
void fClearBuildMenus(yPlayer& p) {
  for (MenuSlots* m : {&p.MenuConyard, &p.MenuBarracks, &p.MenuWOR, &p.MenuLVF, &p.MenuHVF, &p.MenuHTF, &p.MenuRef,
                       &p.MenuStarport, &p.MenuPalace})
    m->fill(0);
  p.MenuQel.fill(0);
}

// Each case only sets slots to 1, so the menus end up as the union of every completed building's
// offers, whatever order the buildings are visited in.
void fOfferBuildingMenu(yPlayer& p, const yUnit& b) {
  // Power matters only to the House of Qel and the palace; every other building offers its slots
  // while unpowered.
  const bool on = b.Powered == 1;
  switch (b.Index) {
    case kConstructionYard:
      offerConyard(p, {kConcreteSlab, kWindtrap});
      if (noneYet(p, kPalace)) offerConyard(p, {kPalace});
      break;
    case kWindtrap:
      offerConyard(p, {kRefinery, kOutpost});
      if (noneYet(p, kHouseOfQel)) offerConyard(p, {kHouseOfQel});
      break;
    case kRefinery:
      // Once upgrade 88 is held, the offer moves from slot 0 (harvester) to slot 1 (armed
      // harvester).
      p.MenuRef[upg(p, 88) ? 1 : 0] = 1;
      // Draskar always get the WOR from a refinery, but get barracks only through a Sandborn or
      // Drift Guild alliance.
      if (p.Faction == kDraskar) {
        if (allied(p, kAllianceSandborn) || allied(p, kAllianceDriftGuild)) offerConyard(p, {kBarracks});
        offerConyard(p, {kWOR});
      } else {
        offerConyard(p, {kBarracks});
      }
      offerConyard(p, {kSilo, kLightFactory});
      break;
    case kOutpost:
      offerConyard(p, {kGuardTurret, kWall, kGunTurret, kHiTechFactory});
      if (noneYet(p, kStarport)) offerConyard(p, {kStarport});
      if (upg(p, 78)) offerConyard(p, {kRocketTurret});
      break;
    case kLightFactory:
      // By kLVFItems, slot 1 is the raider (Qirell only) and slot 0 the trike (Valorne and
      // Qirell). Slot 3, the flak trike, goes to every house, and the quad and MTP wait on
      // upgrades.
      if (p.Faction == kQirell) p.MenuLVF[1] = 1;
      if (p.Faction == kValorne || p.Faction == kQirell) p.MenuLVF[0] = 1;
      p.MenuLVF[3] = 1;
      if (upg(p, 75)) p.MenuLVF[2] = 1;
      if (upg(p, 76)) p.MenuLVF[4] = 1;
      offerConyard(p, {kHeavyFactory, kRepairFacility});
      break;
    case kBarracks:
      if (p.Faction != kDraskar) {
        p.MenuBarracks[0] = 1;
        if (upg(p, 73)) p.MenuBarracks[1] = 1;
      }
      // Valorne get the WOR from barracks only when allied with Tavaris.
      if (p.Faction != kValorne || allied(p, kAllianceTavaris)) offerConyard(p, {kWOR});
      // The Drift Guild alliance is checked first, so a side allied with both Drift Guild and
      // Sandborn gets the saboteur but no warriors.
      if (allied(p, kAllianceDriftGuild)) {
        p.MenuBarracks[2] = 1;
      } else if (allied(p, kAllianceSandborn)) {
        p.MenuBarracks[3] = 1;
        if (upg(p, 73)) p.MenuBarracks[4] = 1;
      }
      break;
    case kWOR:
      if (p.Faction != kValorne) {
        p.MenuWOR[0] = 1;
        if (upg(p, 74)) p.MenuWOR[1] = 1;
      }
      if (allied(p, kAllianceTavaris)) {
        p.MenuWOR[2] = 1;
        if (upg(p, 74)) p.MenuWOR[3] = 1;
      }
      break;
    case kHeavyFactory: {
      // Slots follow kHVFItems. Slot 8, the Death Hand, comes only through the Tavaris alliance
      // and needs no upgrade.
      MenuSlots& m = p.MenuHVF;
      if (p.Faction != kDraskar) m[0] = 1;
      if (upg(p, 77)) m[4] = 1;
      if (upg(p, 79)) m[2] = 1;
      if (upg(p, 80)) m[1] = 1;
      if (upg(p, 82)) m[7] = 1;
      if (upg(p, 83)) m[5] = 1;
      if (upg(p, 84)) m[6] = 1;
      if (allied(p, kAllianceTavaris)) m[8] = 1;
      break;
    }
    case kHiTechFactory:
      p.MenuHTF[0] = 1;
      if (upg(p, 81)) p.MenuHTF[1] = 1;
      break;
    case kHouseOfQel:
      if (on) offerResearch(p);
      break;
    case kStarport: offerStarport(p); break;
    case kPalace:
      // Each alliance not yet entered is offered, matching the MenuPalace slot to the Alliance
      // index in kPalaceItems order.
      if (on)
        for (int k = 0; k < kAllianceCount; ++k)
          if (p.Alliance[k] == 0) p.MenuPalace[k] = 1;
      break;
    default: break;
  }
}

void fClearBarredByTechLevel(yPlayer& p) {
  if (gTechLevel >= kTopTechLevel) return;
  clearAbove(p.MenuConyard, rTechConyard);
  clearAbove(p.MenuPalace, rTechPalace);
  clearAbove(p.MenuWOR, rTechWOR);
  clearAbove(p.MenuBarracks, rTechBarracks);
  clearAbove(p.MenuHTF, rTechHTF);
  clearAbove(p.MenuHVF, rTechHVF);
  clearAbove(p.MenuLVF, rTechLVF);
  clearAbove(p.MenuStarport, rTechStarport);
  clearAbove(p.MenuQel, rTechQel);
}

// The spans point into the player's own arrays and stay valid only while p lives. Each is cut to
// the shorter of the slot array and the item list; for example, a light-factory array longer than
// the five entries of kLVFItems gives five-slot spans.
BuildMenu fBuildMenuOf(yPlayer& p, int building) {
  auto view = [building](auto& slots, auto& x, auto& y, std::span<const int> items) {
    const std::size_t n = std::min(slots.size(), items.size());
    return BuildMenu{building, std::span<int>(slots.data(), n), std::span<int>(x.data(), n),
                     std::span<int>(y.data(), n), items.first(n)};
  };
  switch (building) {
    case kConstructionYard: return view(p.MenuConyard, p.MenuConYardX, p.MenuConYardY, kConyardItems);
    case kRefinery: return view(p.MenuRef, p.MenuRefX, p.MenuRefY, kRefineryItems);
    case kTradingPost: return view(p.MenuTrade, p.MenuTradeX, p.MenuTradeY, kTradeItems);
    case kLightFactory: return view(p.MenuLVF, p.MenuLVFX, p.MenuLVFY, kLVFItems);
    case kBarracks: return view(p.MenuBarracks, p.MenuBarracksX, p.MenuBarracksY, kBarracksItems);
    case kWOR: return view(p.MenuWOR, p.MenuWORX, p.MenuWORY, kWORItems);
    case kHeavyFactory: return view(p.MenuHVF, p.MenuHVFX, p.MenuHVFY, kHVFItems);
    case kHiTechFactory: return view(p.MenuHTF, p.MenuHTFX, p.MenuHTFY, kHTFItems);
    case kHouseOfQel: return view(p.MenuQel, p.MenuQelX, p.MenuQelY, kResearchItems);
    case kStarport: return view(p.MenuStarport, p.MenuStarportX, p.MenuStarportY, kStarportItems);
    case kPalace: return view(p.MenuPalace, p.MenuPalaceX, p.MenuPalaceY, kPalaceItems);
    // Any other code gets a default BuildMenu, whose empty() is true.
    default: return {};
  }
}

// A code held in several menus counts if any of its slots is offered. For example, kArmedHarvester
// sits in both the heavy factory and the refinery menus.
bool fOnOffer(const yPlayer& p, int code) {
  if (code >= kConstructionYard && code < kFirstUnitCode) return p.MenuConyard[code] == 1;
  if (code >= kFirstUpgradeCode && code < kFirstUpgradeCode + kUpgradeCount)
    return p.MenuQel[code - kFirstUpgradeCode] == 1;
  for (const MenuItems& m : kMenus)
    for (std::size_t slot = 0; slot < m.items.size(); ++slot)
      if (m.items[slot] == code && (p.*m.menu)[slot] == 1) return true;
  return false;
}

// The order matters. Clearing first stops old offers from surviving, only buildings with
// Buildtimer 0 offer slots, and the tech gate runs last so that it overrides every offer.
void fRebuildBuildMenus(yPlayer& p) {
  fClearBuildMenus(p);
  for (ListWalk<yUnit> walk(p.ListUnitBuilding); const yUnit* b = walk.next();)
    if (b->Buildtimer == 0) fOfferBuildingMenu(p, *b);
  fClearBarredByTechLevel(p);
}
