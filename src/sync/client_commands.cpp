// A client's requests as its host acts on them (messages 30..50). Every
// body names the client's player, which must be the slot the sender plays;
// the units, buildings, orders and groups named must be that player's, and
// every code and value must lie in its range. The host then applies the
// same rules the local player's interface applies (players/player_commands,
// the production and research rules), so a request passes exactly where a
// click on the host would.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "players/build_menus.h"
#include "players/building_return.h"
#include "players/player.h"
#include "players/player_commands.h"
#include "players/production_queue.h"
#include "sync/message_handlers.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"

namespace {

constexpr int kSelfRepairResearch = 71;
constexpr std::size_t kMostValues = 8;
using Values = std::array<int, kMostValues>;

bool isSwitch(int v) { return v == 0 || v == 1; }
bool isStandingOrder(int v) { return v == kOrderMove || v == kOrderAttack; }
bool isRetreatLevel(int v) { return v >= 0 && v <= 3; }

template <class List>
yUnit* findIn(List& list, int id) {
  for (ListWalk<yUnit> walk(list); yUnit* u = walk.next();)
    if (u->ID == id) return u;
  return nullptr;
}
yUnit* ownGround(yPlayer& p, int id) { return findIn(p.ListUnitGround, id); }
yUnit* ownBuilding(yPlayer& p, int id) { return findIn(p.ListUnitBuilding, id); }

struct Command {
  int index;
  int values;       // packed integers in one record
  int playerAt;     // which of them names the player
  bool repeated;    // records back to back, or exactly one
  // Whether a record names the player's own things and values in range.
  bool (*valid)(yPlayer& p, const Values& v);
  // Acts on one record, with the checks that depend on the world as it is
  // now; false when refused, having changed nothing.
  bool (*act)(yPlayer& p, const Values& v);
};

bool always(yPlayer&, const Values&) { return true; }

const Command kCommands[] = {
    {kMsgQueueOrder, 4, 0, true, [](yPlayer&, const Values& v) { return fCellOnMap(v[2], v[3]); },
     [](yPlayer& p, const Values& v) { return fQueueRequest(p.ID, v[1], v[2], v[3]) != nullptr; }},
    {kMsgRetreatLevel, 3, 0, true,
     [](yPlayer& p, const Values& v) { return ownGround(p, v[1]) && isRetreatLevel(v[2]); },
     [](yPlayer& p, const Values& v) {
       ownGround(p, v[1])->Retreat = v[2];
       return true;
     }},
    // Abandoning and demolishing send the same request; both end the building.
    {kMsgReturnBuilding, 2, 0, true, [](yPlayer& p, const Values& v) { return ownBuilding(p, v[1]) != nullptr; },
     [](yPlayer& p, const Values& v) {
       return fReturnBuilding(p, *ownBuilding(p, v[1]), BuildingReturn::Demolish) == 1;
     }},
    {kMsgSupportSwitches, 8, 0, true,
     [](yPlayer&, const Values& v) {
       for (std::size_t i = 1; i < 8; ++i)
         if (!isSwitch(v[i])) return false;
       return true;
     },
     [](yPlayer& p, const Values& v) {
       p.SupportHarvies = v[1];
       p.SupportUnits = v[2];
       p.SupportBuildings = v[3];
       p.FlyerRepair = static_cast<std::uint8_t>(v[4]);
       p.Maintain = v[5];
       fSetOpenBays(p, v[6]);
       fSetTakeoffs(p, v[7]);
       return true;
     }},
    {kMsgUnitOrder, 6, 1, true,
     [](yPlayer& p, const Values& v) {
       return ownGround(p, v[0]) && v[2] >= kOrderStop && v[2] <= kOrderAirlift && fPixelOnGrid(v[3], v[4]) &&
              isSwitch(v[5]);
     },
     [](yPlayer& p, const Values& v) {
       ownGround(p, v[0])->MakeOrder(v[2], v[3], v[4], v[5]);
       return true;
     }},
    {kMsgPlaceSlab, 3, 0, false, always,
     [](yPlayer& p, const Values& v) {
       if (!fMayLaySlab(p, v[1], v[2])) return false;
       fLaySlab(p, v[1], v[2]);
       return true;
     }},
    // The house is the slot's own, whatever the body says.
    {kMsgPlaceBuilding, 5, 0, true, [](yPlayer&, const Values& v) { return v[3] >= 0 && v[4] >= 0; },
     [](yPlayer& p, const Values& v) {
       const int cx = v[3] / 16, cy = v[4] / 16;
       return fMayPlaceBuilding(p, v[1], cx, cy) && yUnit::CreateIt(v[1], p.ID, p.Faction, cx * 16, cy * 16, 0, 0, 0);
     }},
    {kMsgRepairSwitch, 3, 0, true,
     [](yPlayer& p, const Values& v) {
       const yUnit* b = ownBuilding(p, v[1]);
       return b && b->Buildtimer == 0 && isSwitch(v[2]);
     },
     [](yPlayer& p, const Values& v) {
       ownBuilding(p, v[1])->Repairing = v[2];
       return true;
     }},
    {kMsgCancelOrder, 3, 0, true, always,
     [](yPlayer& p, const Values& v) { return fQueueCancelRequest(p.ID, v[1], v[2]); }},
    {kMsgResearch, 2, 0, true, [](yPlayer&, const Values& v) { return isResearchCode(v[1]); },
     [](yPlayer& p, const Values& v) { return fOnOffer(p, v[1]) && p.Upgrade(v[1]) == 1; }},
    {kMsgRepairUnits, 2, 0, true, [](yPlayer&, const Values& v) { return isSwitch(v[1]); },
     [](yPlayer& p, const Values& v) {
       p.RepairUnits = v[1];
       return true;
     }},
    {kMsgGroupFormation, 3, 0, true, [](yPlayer&, const Values& v) { return fValidGroup(v[1]) && isSwitch(v[2]); },
     [](yPlayer& p, const Values& v) {
       fSetGroupFormation(p, v[1], v[2]);
       return true;
     }},
    {kMsgRetreatFlag, 3, 0, false, always,
     [](yPlayer& p, const Values& v) { return v[1] >= 0 && v[2] >= 0 && fPlaceRetreatFlag(p, v[1] / 16, v[2] / 16); }},
    {kMsgAutorepair, 2, 0, false, [](yPlayer&, const Values& v) { return isSwitch(v[1]); },
     [](yPlayer& p, const Values& v) {
       if (!fHasUpgrade(p.Upgrades, kSelfRepairResearch)) return false;
       fSetAutorepair(p, v[1]);
       return true;
     }},
    {kMsgDefaultRetreat, 2, 0, false, [](yPlayer&, const Values& v) { return isRetreatLevel(v[1]); },
     [](yPlayer& p, const Values& v) {
       p.DefaultRetreat = v[1];
       return true;
     }},
    {kMsgDefaultOrder, 2, 0, false, [](yPlayer&, const Values& v) { return isStandingOrder(v[1]); },
     [](yPlayer& p, const Values& v) {
       p.DefaultOrder = v[1];
       return true;
     }},
    // The entry edge is worked out here from the destination; the body's is not used.
    {kMsgHireMercenaries, 6, 0, false, [](yPlayer&, const Values& v) { return fPixelOnMap(v[2], v[3]); },
     [](yPlayer& p, const Values& v) { return fHireMercenaries(p, v[1], v[2], v[3]) == HireResult::Hired; }},
    {kMsgAlliance, 2, 0, false,
     [](yPlayer&, const Values& v) { return v[1] >= kFirstAllianceCode && v[1] <= kLastAllianceCode; },
     [](yPlayer& p, const Values& v) { return fOnOffer(p, v[1]) && p.Ally(v[1]) == 1; }},
    {kMsgAggression, 2, 0, false, [](yPlayer&, const Values& v) { return isSwitch(v[1]); },
     [](yPlayer& p, const Values& v) {
       p.DefaultAggression = v[1];
       return true;
     }},
    // The right button's order is the client's own business: checked, kept nowhere.
    {kMsgAutoOrder, 2, 0, false, [](yPlayer&, const Values& v) { return isStandingOrder(v[1]); },
     [](yPlayer&, const Values&) { return true; }},
};

// The player a request names, when it is the sender's own slot: a human at
// another machine whose session is the sender.
yPlayer* senderSlot(int playerID, int sender) {
  yPlayer* p = fPlayerByID(playerID);
  return p && p->Human == -1 && p->Client == sender && sender != kHostClientID ? p : nullptr;
}

// Group members (42): the player, the group and the members' IDs packed
// as one string.
bool applyGroupMembers(int sender, BodyReader body) {
  int playerID = 0, g = 0;
  std::string packed;
  if (!body.read({&playerID, &g}) || !body.readString(packed, body.left()) || !body.empty()) return false;
  yPlayer* p = senderSlot(playerID, sender);
  if (!p || !fValidGroup(g)) return false;
  std::vector<int> ids;
  BodyReader members(packed);
  while (!members.empty()) {
    int id = 0;
    if (!members.read(id) || !ownGround(*p, id)) return false;
    ids.push_back(id);
  }
  auto listed = [&ids](const yUnit& u) { return std::find(ids.begin(), ids.end(), u.ID) != ids.end(); };
  if (fRegroup(*p, g, listed)) fSetGroupFormation(*p, g, p->GroupFormation[static_cast<std::size_t>(g)]);
  return true;
}

}  // namespace

bool fApplyClientCommand(int index, int sender, BodyReader body) {
  if (index == kMsgGroupMembers) return applyGroupMembers(sender, body);
  const Command* command = nullptr;
  for (const Command& c : kCommands)
    if (c.index == index) command = &c;
  if (!command) return false;
  // Read every record and check whose it is before anything acts.
  std::vector<Values> records;
  yPlayer* p = nullptr;
  const bool read = fReadRecords(body, records, [&](BodyReader& b, Values& v) {
    bool whole = true;
    for (int i = 0; i < command->values && whole; ++i) whole = b.read(v[static_cast<std::size_t>(i)]);
    if (!whole) return false;
    yPlayer* named = senderSlot(v[static_cast<std::size_t>(command->playerAt)], sender);
    if (!named || (p && named != p)) return false;
    p = named;
    return command->valid(*p, v);
  });
  if (!read || records.empty() || (!command->repeated && records.size() != 1)) return false;
  bool allActed = true;
  for (const Values& v : records) allActed = command->act(*p, v) && allActed;
  return allActed;
}
