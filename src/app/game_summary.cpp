// The end-of-run table of the sides.
#include "app/game_summary.h"

#include <string>

#include "players/player.h"
#include "players/victory.h"

namespace {

// Lost 0 reads "alive" and 2 "won at" its cycle; every other value counts as beaten, so a side
// with Lost 1 and DecidedAt 31234 reads "beaten at 31234".
std::string outcome(const yPlayer& p) {
  switch (p.Lost) {
    case 0: return "alive";
    case 2: return "won at " + std::to_string(p.DecidedAt);
    default: return "beaten at " + std::to_string(p.DecidedAt);
  }
}

}  // namespace

void fPrintSideTable(std::FILE* out) {
  // The header widths match the row format below, so the columns line up under their names.
  std::fprintf(out, "%4s  %-8s %8s %6s %6s %10s %9s %10s  %s\n", "ID", "house", "credits", "built", "lost",
               "buildings", "aircraft", "destroyed", "outcome");
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
    if (p->Faction >= kNoHouse) continue;  // empty slots, observers and the mercenaries take no part
    std::fprintf(out, "%4d  %-8s %8d %6d %6d %10d %9d %10d  %s\n", p->ID, fHouseName(p->Faction).c_str(),
                 static_cast<int>(p->Spice), p->UnitsBuilt, p->UnitsLost, p->ListUnitBuilding.count(),
                 p->ListUnitFlyer.count(), p->Destroyed, outcome(*p).c_str());
  }
  // When fWinner gives no side, the table ends with "orkwm: no winner" instead.
  if (const yPlayer* winner = fWinner())
    std::fprintf(out, "orkwm: winner: side %d (%s) at cycle %d\n", winner->ID, fHouseName(winner->Faction).c_str(),
                 winner->DecidedAt);
  else
    std::fprintf(out, "orkwm: no winner\n");
}
