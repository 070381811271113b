// Victory: outcomes, the local announcement and the network's word of it.
#include "players/victory.h"

#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "net/network.h"
#include "net/percent_encoding.h"
#include "players/announcements.h"
#include "players/player.h"
#include "world/game_options.h"
#include "world/map_generator.h"
#include "world/notices.h"
#include "world/world_state.h"

namespace {

constexpr int kSystemSenderFaction = 3;  // the message log's colour for the game's own lines

// Tells the peers (and this machine's log) who won.
void announceWinner(const std::string& winnerName) {
  const std::string text = winnerName + " has won the game.";
  fPostMessage(text, kSystemSenderFaction, 0);
  fSendGameMessage(kMsgChat,
                   TNetPack::ZInt(kSystemSenderFaction) + TNetPack::ZString("VICTORY") + TNetPack::ZInt(0) +
                       TNetPack::ZString(text),
                   0);
}

}  // namespace

void fVictory(int winnerID) {
  const yPlayer* winner = fPlayerByID(winnerID);
  const std::string winnerName = winner ? winner->Name : "";
  const int winnerHouse = winner ? winner->Faction : kNoHouse;
  // A conquest is the house's: its allies still standing win with it.
  const bool houseWins = gVictoryMode != kSpiceRace && winnerHouse < kNoHouse;
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
    const bool won = p->ID == winnerID || (houseWins && p->Faction == winnerHouse && p->Lost == 0);
    // Sides beaten earlier keep the cycle they fell.
    if (p->Lost == 0 || won) p->DecidedAt = gCycle;
    p->Lost = won ? 2 : 1;
    if (p->Human == 1) fAnnounce(won ? kAnnounceVictory : kAnnounceDefeat, p->Faction);
  }
  // The host tells the server list and its peers, from its own world (a
  // client never gets here: only the simulating machine tests for a winner).
  if (!fHostingNetworkGame()) return;
  fReportResult(fResultReportPath(gLocalName));
  announceWinner(winnerName);
}

const yPlayer* fWinner() {
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->Lost == 2) return p;
  return nullptr;
}

std::string fResultReportPath(std::string_view serverName) {
  std::string path = "/vexhall.php?action=addresult&servername=" + fPercentEncode(serverName);
  int i = 0;
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();) {
    if (p->ID < 1 || p->ID > 6) continue;
    const std::string n = "&p" + std::to_string(++i);
    path += n + "=" + fPercentEncode(p->Name) + n + "k=" + std::to_string(p->Destroyed) + n + "l=" +
            std::to_string(p->UnitsLost) + n + "f=" + std::to_string(p->Faction) + n + "v=" + std::to_string(p->Lost);
  }
  return path + "&map=" + fPercentEncode(gMapName) + "&size=" + std::to_string(gMapWidth) + "x" +
         std::to_string(gMapHeight);
}
