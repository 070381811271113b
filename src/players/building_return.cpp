// Abandoning and demolishing buildings.
#include "players/building_return.h"

#include <string>

#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "net/network.h"
#include "players/player.h"
#include "units/unit.h"
#include "world/notices.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {


// Marked records have negative currentstrength, so they fail here and are never refunded twice.
// Demolishing accepts any finished or unfinished building, while abandoning accepts only
// unfinished non-yard ones.
bool returnable(const yPlayer& p, const yUnit& b, BuildingReturn how) {
  if (b.owner != p.ID || b.category != kBuilding || b.currentstrength <= 0 || b.strength <= 0) return false;
  // A yard under construction stays: it is the base's only way to build.
  return how == BuildingReturn::Demolish || (b.Buildtimer != 0 && b.Index != kConstructionYard);
}

}  // namespace

int fReturnBuilding(yPlayer& p, yUnit& b, BuildingReturn how) {
  if (!returnable(p, b, how)) return 0;
  // The health fraction is taken before currentstrength is overwritten by a mark below.
  const double health = static_cast<double>(b.currentstrength) / b.strength;
  if (p.Human == 1) {
    const char* what = how == BuildingReturn::Abandon ? " construction abandoned.  " : " demolished.  ";
    fNotice(b.description + what + std::to_string(Int(health * 25)) + "% returned.");
  }
  // Outside net mode 1 the request goes out as a message, and nothing is refunded or marked here.
  if (gNetMode != 1) {
    fSendGameMessage(kMsgReturnBuilding, TNetPack::ZInt(p.ID) + TNetPack::ZInt(b.ID), 1);
    return 1;
  }
  // For example, Buildtime 100, Buildtimer 40, BuildCost 8 and health 0.5 give 60 x 8 x 0.5 / 4 =
  // 60 spice.
  p.Spice += static_cast<float>((b.Buildtime - b.Buildtimer) * static_cast<double>(b.BuildCost) * health / 4);
  b.currentstrength = how == BuildingReturn::Abandon ? kAbandonedMark : kDemolishedMark;
  return 1;
}
