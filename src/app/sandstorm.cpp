#include "app/sandstorm.h"

#include "net/game_message_codes.h"
#include "net/network.h"
#include "players/announcements.h"
#include "players/player.h"
#include "units/unit.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/notices.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

constexpr int kStormSixtieths = 39600, kDeepDesertSixtieths = 14400;  // the mean wait between storms
constexpr int kWindFrame = 40;  // timer value at which the wind is heard
constexpr int kSoundWind = 59;

// The height of the storm: the local humans forget what they explored, and
// what the local side's finished buildings and ground units see returns.
void wipeExploration() {
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->Human == 1)
      for (auto& column : p->rTileExplored)
        for (auto& cell : column) cell = 0;
  for (auto& column : rRevealed)
    for (auto& block : column) block = 0;
  fPassabilityChanged();  // the path finder counts unexplored ground as open
  for (ListWalk<yUnit> walk(UnitList); yUnit* u = walk.next();)
    if (u->faction == gLocalFaction && u->Flying < 2 && u->category < kAircraft && u->Buildtimer == 0)
      u->SightFinder(0);
}

}  // namespace

int fSandstormOdds() { return Int((kStormSixtieths - kDeepDesertSixtieths * gDeepDesert) / gCycleStep); }

void fSandstorm() {
  if (gNetMode == 1 && (gSandstorm == kSandstormIdle || gSandstorm == kSandstormFromHost)) {
    if (gSandstorm == kSandstormFromHost || Rand(1, fSandstormOdds()) == 1) {
      if (fHostingNetworkGame()) fSendGameMessage(kMsgSandstorm, "", 0);
      gSandstorm = kSandstormStart;
    }
  }
  if (gNetMode == 2 && gSandstorm == kSandstormFromHost) gSandstorm = kSandstormStart;
  if (gSandstorm == 0 && gLocalFaction != kNoHouse) wipeExploration();
  if (gSandstorm > kSandstormIdle) --gSandstorm;
  if (gSandstorm == kSandstormIdle + 1) fNotice("A sandstorm has passed.");
  if (gSandstorm == kWindFrame) fPlaySound(kSoundWind, 0, 0);
}
