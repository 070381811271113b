// Mercenaries: a group hired at a trading post waits 600 cycles, then its
// units enter for the mercenary side at the map edge nearest the point the
// buyer chose, and attack there. A trading post offers groups once the
// research allows it, bigger ones the farther the base's yard lies from it.
#include <algorithm>
#include <vector>

#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "net/network.h"
#include "players/announcements.h"
#include "players/player.h"
#include "units/codes.h"
#include "units/path_cells.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/grid.h"
#include "world/world_state.h"

namespace {

constexpr int kArrivalCycles = 600;
constexpr int kMercenaryResearch = 99;

// The farthest yard any trading post of the player saw this pass.
float gFarthestYard = 0;

struct Squad {
  int code, count;
};

std::vector<Squad> groupOf(int code) {
  switch (code) {
    case kLightMercGroup: return {{kInfantry, 6}, {kTrike, 2}, {kQuad, 1}};
    case kMediumMercGroup: return {{kTrooper, 6}, {kTank, 4}};
    case kHeavyMercGroup: return {{kSiegeTank, 4}, {kRocketLauncher, 2}};
    default: return {};
  }
}

}  // namespace

void fResetMercenaryReach() { gFarthestYard = 0; }

void yPlayer::Mercs(int x, int y) {
  MenuTrade[0] = MenuTrade[1] = MenuTrade[2] = 0;
  if (!fHasUpgrade(Upgrades, kMercenaryResearch)) return;
  for (ListWalk<yUnit> walk(ListUnitBuilding); yUnit* b = walk.next();)
    if (b->Index == kConstructionYard && b->Buildtimer == 0)
      gFarthestYard = std::max(gFarthestYard, fDistance(x, y, b->XCell, b->YCell));
  MenuTrade[0] = gFarthestYard > 200;
  MenuTrade[1] = gFarthestYard > 400;
  MenuTrade[2] = gFarthestYard > 600;
}

yMerc* yMerc::CreateIt(int code, int x, int y) {
  Ref<yMerc> m = fNew<yMerc>();
  m->Class = code;
  m->X = x;
  m->Y = y;
  m->Timer = kArrivalCycles;
  // The nearest edge, quadrant by quadrant; a point on a quadrant's border
  // belongs to the bottom or right one.
  const int width = gMapWidth * 16, height = gMapHeight * 16;
  const bool left = x < width / 2, top = y < height / 2;
  bool horizontalEdge;  // top or bottom
  if (left && top) horizontalEdge = y < x;
  else if (!left && top) horizontalEdge = y < width - x;
  else if (left) horizontalEdge = height - y < x;
  else horizontalEdge = x < y;
  m->SX = horizontalEdge ? x : (left ? 16 : width);
  m->SY = horizontalEdge ? (top ? 16 : height) : y;
  gMercEntryX = m->SX;
  gMercEntryY = m->SY;
  fAnnounce(kAnnounceMercenaries, 0);
  if (fHostingNetworkGame())
    fSendGameMessage(kMsgMercenaryEntry, TNetPack::ZInt(m->SX) + TNetPack::ZInt(m->SY), 0);
  MercList.addLast(m.get(), m->linkAll);
  return m.get();
}

void yMerc::Calc() {
  if (Timer <= 0) return;
  if (--Timer == 0) Dispatch();
}

void yMerc::Dispatch() {
  Ref<yMerc> self(this);
  linkAll.unlink();
  yPlayer* mercs = fPlayerByID(kMercenaryPlayerID);
  if (!mercs || gNetMode != 1) return;
  yPlayer* before = CurrentPlayer;
  CurrentPlayer = mercs;  // the free cells are searched as the mercenaries see them
  for (const Squad& s : groupOf(Class))
    for (int i = 0; i < s.count; ++i)
      if (fScatter(SX / 16, SY / 16, 0, kFoot, 0, 0))
        yUnit::CreateIt(s.code, mercs->ID, mercs->Faction, gScatterX, gScatterY, X, Y, 0);
  CurrentPlayer = before;
}
