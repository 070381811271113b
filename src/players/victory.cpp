// Victory: outcomes and the local announcement.
#include "players/victory.h"

#include "players/announcements.h"
#include "players/player.h"
#include "world/world_state.h"

void fVictory(int winnerID) {
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
    const bool won = p->ID == winnerID;
    // Sides beaten earlier keep the cycle they fell.
    if (p->Lost == 0 || won) p->DecidedAt = gCycle;
    p->Lost = won ? 2 : 1;
    if (p->Human == 1) fAnnounce(won ? kAnnounceVictory : kAnnounceDefeat, p->Faction);
  }
}
