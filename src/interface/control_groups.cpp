// Control groups.
#include "interface/control_groups.h"

#include <string>

#include "interface/interface_hooks.h"
#include "interface/interface_state.h"
#include "interface/selection.h"
#include "interface/sidebar_areas.h"
#include "interface/view_control.h"
#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "players/player.h"
#include "players/player_commands.h"
#include "world/world_state.h"

namespace {

// Every net mode but 1 counts as a client and reports group changes to the host.
bool networkClient() { return gNetMode != 1; }

bool validGroup(int g) { return fValidGroup(g); }

// Group numbers index the per-group arrays, so callers must check validGroup first.
std::size_t at(int g) { return static_cast<std::size_t>(g); }

// Toggles the formation of the current group, which the caller has already checked. Any value
// other than 1 becomes 1.
void flipFormation(yPlayer& p) {
  int& formation = p.GroupFormation[at(p.Group)];
  formation = formation == 1 ? 0 : 1;
  if (networkClient())
    fSendToHost(kMsgGroupFormation, TNetPack::ZInt(p.ID) + TNetPack::ZInt(p.Group) + TNetPack::ZInt(formation), true);
}

// The retreat level (0..3) of the first selected unit steps on, and the
// whole selection takes it.
void stepRetreat(yPlayer& p) {
  // The new level comes from the first selected unit, so a mixed selection all take one level. A
  // level of 3 wraps to 0.
  yUnit* first = SelectedList.first();
  if (!first) return;
  const int level = (first->Retreat + 1) % 4;
  // One triple per unit (player ID, unit ID, level), all sent in a single message.
  std::string body;
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) {
    u->Retreat = level;
    body += TNetPack::ZInt(p.ID) + TNetPack::ZInt(u->ID) + TNetPack::ZInt(level);
  }
  gSelRetreat = level;
  if (networkClient()) fSendToHost(kMsgRetreatLevel, body, true);
}

}  // namespace

// fRegroup's predicate also gathers the IDs of the selected units. The formation resets to 0 only
// when fRegroup reports an assignment.
void fAssignGroup(int g) {
  yPlayer* p = CurrentPlayer;
  if (!p || !validGroup(g)) return;
  std::string ids;
  const bool assigned = fRegroup(*p, g, [&ids](const yUnit& u) {
    if (u.Selected) ids += TNetPack::ZInt(u.ID);
    return u.Selected != 0;
  });
  if (assigned) fSetGroupFormation(*p, g, 0);
  if (networkClient()) {
    const std::string head = TNetPack::ZInt(p->ID) + TNetPack::ZInt(g);
    // The members travel as one packed string after the group.
    if (!ids.empty()) fSendToHost(kMsgGroupMembers, head + TNetPack::ZString(ids));
    // The formation is sent even when no unit joined the group.
    fSendToHost(kMsgGroupFormation, head + TNetPack::ZInt(p->GroupFormation[at(g)]), true);
  }
  fInterfaceSound(kSoundClick);
}

void fRecallGroup(int g) {
  yPlayer* p = CurrentPlayer;
  if (!p || !validGroup(g)) return;
  // Recalling the current group again only centres the view. The selection centroid is in cells,
  // and multiplying by 16 gives world pixels.
  if (g == p->Group) {
    fCentreView(gSelCentroidX * 16.0f, gSelCentroidY * 16.0f);
    fInterfaceSound(kSoundClick);
    return;
  }
  fClearSelection();
  bool any = false;
  for (ListWalk<yUnit> walk(p->ListUnitGround); yUnit* u = walk.next();) {
    // Units that are already selected, in another group or retreating are left out, and so are
    // sonic tanks without power.
    if (u->Selected || u->Group != g || u->Order == kOrderRetreat) continue;
    if (u->Index == kSonicTank && u->Powered <= 0) continue;
    fTakeIntoSelection(*u);
    // The current group changes only when a unit joins. With no members the selection is left
    // empty and the old group number stays.
    p->Group = g;
    u->GroupSpeed = p->GroupSpeed[at(g)];
    any = true;
  }
  // The order set is recounted even when nothing was taken, because the selection was cleared.
  fRecountOrderSet();
  if (!any) return;
  fInterfaceSound(kSoundClick);
  gOrderMode = 1;
}

void fGroupButtons(FrameInput& in) {
  yPlayer* p = CurrentPlayer;
  // Both buttons belong to the group panel, shown while units (not a
  // building's menu) are selected.
  if (!p || !in.leftClick || in.clickTaken || SelectedList.empty() || gMenuMode != 0) return;
  // The formation button needs a valid current group. The else-if lets one click act on at most
  // one of the two buttons.
  if (validGroup(p->Group) && kFormationButton.hit(in.x, in.y)) {
    in.clickTaken = true;
    flipFormation(*p);
  } else if (kRetreatLevelButton.hit(in.x, in.y)) {
    in.clickTaken = true;
    stepRetreat(*p);
  }
}
