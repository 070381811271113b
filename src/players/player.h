// yPlayer: one record per side, seven in every game (IDs 1 to 7; slot 7 the
// mercenaries), kept in PlayerList in creation order. The main loop runs
// each player's passes; their insides land with the economy and units.
#pragma once
#include <string>

#include "world/object_list.h"
#include "world/terrain_drawing.h"

struct yPlayer : Counted {
  ListLink linkAll;
  int ID = 0;
  int Human = 0;    // 1 local human, 0 computer, -1 human at another machine
  int Faction = 3;  // 0 Valorne, 1 Draskar, 2 Qirell, 3 no house, 6 mercenaries
  int Red = 255, Green = 255, Blue = 255;
  std::string Name;
  int Initialized = 0;
  int Combat = 0;
  int Radar = 0;  // 1 while the player's radar works: minimap shown
  ExploredCells rTileExplored{};

  // Makes the record and appends it to PlayerList.
  static yPlayer* CreateIt(int id, int human, int faction, int red, int green, int blue, const std::string& name);

  // Passes of the simulating machine.
  void Tabulate() {}
  void Power() {}
  void Buildings() {}
  void Queues() {}
  void AI() {}
  void Units() {}
  void Flyers() {}
  // Passes of a network client, mirroring the host's state.
  void RemoteTabulate() {}
  void RemoteBuildings() {}
  void RemoteQueues() {}
  void RemoteUnits() {}
  void RemoteFlyers() {}
  // First-cycle set-up: starting position, forces and credits.
  void Init() { Initialized = 1; }
};

extern TList<yPlayer> PlayerList;
extern yPlayer* CurrentPlayer;  // loop variable of every per-player pass
extern int LocalPlayerID;

// Production orders, mercenary groups on their way, voice clips waiting.
struct yQueue : Counted {
  ListLink linkAll;
};
struct yMerc : Counted {
  ListLink linkAll;
  void Calc() {}
};
struct yVoice : Counted {
  ListLink linkAll;
};

extern TList<yQueue> QueueList;
extern TList<yMerc> MercList;
extern TList<yVoice> VoiceList;
