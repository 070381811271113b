// Player records and the economy's world lists.
#include "players/player.h"

TList<yPlayer> PlayerList;
yPlayer* CurrentPlayer = nullptr;
int LocalPlayerID = 1;
TList<yQueue> QueueList;
TList<yMerc> MercList;
TList<yVoice> VoiceList;

yPlayer* yPlayer::CreateIt(int id, int human, int faction, int red, int green, int blue, const std::string& name) {
  Ref<yPlayer> player = fNew<yPlayer>();
  player->ID = id;
  player->Human = human;
  player->Faction = faction;
  player->Red = red;
  player->Green = green;
  player->Blue = blue;
  player->Name = name;
  PlayerList.addLast(player.get(), player->linkAll);
  return player.get();
}
