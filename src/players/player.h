// yPlayer: one record per side, seven in every game (IDs 1 to 7; slot 7 the
// mercenaries), kept in PlayerList in creation order. A player owns its
// per-player lists, credits, power, upgrades, menus and exploration; units
// name their owner by ID and are found through these lists.
#pragma once
#include <array>
#include <string>

#include "players/production_queue.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/object_list.h"
#include "world/terrain_drawing.h"

struct yBullet;

using MenuSlots = std::array<int, 20>;

// Entries of yPlayer::SpentOn past the item codes.
inline constexpr int kSpentOnUnitRepairs = 444, kSpentOnBuildingRepairs = 455, kSpiceHarvestedEntry = 466;

struct yPlayer : Counted {
  int Client = 0;
  ListLink linkAll;
  TList<yQueue> ListQueue, ListQueueUnit, ListQueueStarport, ListQueueFlyer, ListQueueHarvester;
  TList<yUnit> ListUnit, ListUnitGround, ListUnitBuilding, ListUnitFlyer, ListUnitHarvester;
  TList<yUnit> ListPickupCombat, ListPickupHarvest, ListShootHim;
  std::array<int, 8> rAllies{};
  // Build menus: availability per slot and each slot's icon position.
  MenuSlots MenuConyard{}, MenuConYardX{}, MenuConYardY{};
  MenuSlots MenuBarracks{}, MenuBarracksX{}, MenuBarracksY{};
  MenuSlots MenuWOR{}, MenuWORX{}, MenuWORY{};
  MenuSlots MenuLVF{}, MenuLVFX{}, MenuLVFY{};
  MenuSlots MenuHVF{}, MenuHVFX{}, MenuHVFY{};
  MenuSlots MenuHTF{}, MenuHTFX{}, MenuHTFY{};
  MenuSlots MenuRef{}, MenuRefX{}, MenuRefY{};
  MenuSlots MenuStarport{}, MenuStarportX{}, MenuStarportY{};
  std::array<int, kUpgradeCount> MenuQel{}, MenuQelX{}, MenuQelY{};
  MenuSlots MenuPalace{}, MenuPalaceX{}, MenuPalaceY{};
  MenuSlots MenuTrade{}, MenuTradeX{}, MenuTradeY{};
  std::array<int, kClassCodeLimit> MenuSelectedIndex{};  // selected units by class code
  int Initialized = 0;
  int tMixer = 0, Mixer = 50;
  int Group = -1;
  std::array<int, 10> GroupSpeed{}, GroupFormation{}, GroupRetreat{};
  ExploredCells rTileExplored{};
  int MCVX = 0, MCVY = 0;  // base point in world pixels
  int Human = -1;          // 1 local human, 0 computer, -1 human at another machine
  int Difficulty = 1;
  int ID = 0;
  std::string Name;
  int Faction = kValorne;  // one of the three houses, kNoHouse or kMercenaries
  int Red = 0, Green = 0, Blue = 0;
  std::array<int, kAllianceCount> Alliance{};  // by alliance code - 201: 0 open, 1 allied, -1 broken for good
  int AllyChosen = 0;              // alliances made so far; the next costs 1000 each
  std::array<int, 500> Index{};   // completed units and buildings by class code
  std::array<int, 500> TIndex{};  // production capacity this cycle by building code
  std::array<int, 500> BIndex{};  // buildings under construction by class code
  int Destroyed = 0, UnitsLost = 0;
  int UnitsBuilt = 0;  // units its factories and starport delivered
  int HasBuilt = 0;    // 1 once a building of its own has stood, finished or not
  UpgradeFlags Upgrades{};  // by upgrade code - 70: 0 open, 1 researched or barred, 2 barred for the house
  int PowerMade = 0, PowerNeeds = 0, PowerDrain = 0;
  int Radar = 0;
  int Combat = 0;
  int IdleHarvies = 0, Harvesters = 0, QueuedUnits = 0, QHarvesters = 0, QCarryalls = 0, QOrnithopters = 0;
  int UnderAttack = 0;
  int SupportHarvies = 1, SupportUnits = 1, SupportBuildings = 1;
  std::uint8_t FlyerRepair = 1;
  int Maintain = 1;
  std::uint8_t OpenBays = 1, Takeoffs = 1;
  int Autorepair = 1;
  int DefaultOrder = kOrderMove, DefaultRetreat = 0, DefaultAggression = 1, DefaultAutoOrder = kOrderAttack;
  int RepairUnits = 1;
  int RetreatX = 0, RetreatY = 0;
  std::array<float, 500> SpentOn{};  // credits by item code, and the entries above
  int SpiceFound = 0, SpiceMax = 0;
  float Spice = 0;  // credits
  int SpiceContainers = 0;
  int Cargo = 0;
  int Harvested = 0;
  std::uint8_t Lost = 0;  // 1 defeated, 2 won
  int DecidedAt = 0;      // the cycle Lost was set: when the side was beaten or won
  float LastSpice = 0;
  int LastPowerMade = 0, LastPowerNeeds = 0, LastPowerDrain = 0, LastUnitsLost = 0, LastDestroyed = 0;

  // Makes the record, appends it to PlayerList and makes it CurrentPlayer.
  // A computer gets its house's colour instead of the one given; a human
  // given black (the settings' default) plays in the pure house colour.
  static yPlayer* CreateIt(int id, int human, int faction, int red, int green, int blue, const std::string& name);
  // First-cycle set-up: credits, starting position, construction vehicle,
  // exploration, computer handicaps, starting units.
  void Init();
  // Per-cycle bookkeeping with the victory and defeat tests.
  void Tabulate();
  void RemoteTabulate();
  // Clears the player's lists and leaves PlayerList.
  void Remove();
  void CancelPickups();
  void CancelShootHims();
  // The player's projectile factory.
  yBullet* Bullet(int air, int bulletClass, float speed, float angle, float x, float y, int dx, int dy, int damage,
                  int secondary, int secondaryDamage, int ttl, int ownerID, int spriteArg, int target, int aoe);

  // The owner's passes over its records: each record is updated and drawn
  // in turn, with capacity, menus, repairs and radar kept on the way.
  void Buildings();
  void Units();
  void Flyers();
  void RemoteBuildings();
  void updateRadar(bool on);
  void RemoteUnits();
  void RemoteFlyers();
  // Every 30 cycles: adds up the power made and needed and switches off
  // consumers, largest first, until the demand fits.
  void Power();
  // Production orders: counted, advanced, drawn and sent to clients.
  void Queues();
  void RemoteQueues();
  // The computer opponent (players/computer_opponent.cpp): wave attacks and
  // base building, every cycle for a side with Human 0.
  void AI();
  // Research (70..99) and alliances (201..203), paid at once. Each refuses
  // (returns 0, changes nothing) a code out of range, one already settled
  // (researched, barred, allied or broken) and one the player cannot pay.
  // A network client also sends the purchase to the host.
  int Upgrade(int code);
  int Ally(int code);
  // The trading post's mercenary offers (every 900 cycles) arrive with
  // mercenary trade; they fill MenuTrade and clear it themselves.
  void Mercs(int x, int y);  // which groups a trading post at (x, y) offers
};

extern TList<yPlayer> PlayerList;
extern yPlayer* CurrentPlayer;  // loop variable of every per-player pass
extern int LocalPlayerID;

// The player with this ID, or null.
yPlayer* fPlayerByID(int id);
// The house name for notices: "Valorne", "Draskar", "Qirell", or empty.
std::string fHouseName(int faction);
// The pure colour the lobby gives a house: Valorne blue, Draskar red,
// Qirell green, white for no house.
struct HouseColour { int red, green, blue; };
HouseColour fHouseColour(int faction);
// A computer side's colour: its house's channel at 200, the other two
// rolled in 0..148; white for no house. Draws from the game's generator.
HouseColour fRollHouseColour(int faction);

// Mercenary groups on their way, voice clips waiting.
// A mercenary group on its way: it enters at the map edge nearest its
// destination once its timer runs out (players/mercenaries.cpp).
struct yMerc : Counted {
  ListLink linkAll;
  int Timer = 0;       // cycles until it arrives
  int Class = 0;       // mercenary group code
  int X = 0, Y = 0;    // destination, world pixels
  int SX = 0, SY = 0;  // entry point on the map edge, world pixels

  // A group hired for the destination (world pixels); announces its edge.
  static yMerc* CreateIt(int code, int x, int y);
  void Calc();
  void Dispatch();
};
extern TList<yMerc> MercList;
// Forgets the farthest yard the trading posts measured (each buildings pass).
void fResetMercenaryReach();
// Where the latest mercenary group entered the map (world pixels), for the
// announcement that names the edge.
extern int gMercEntryX, gMercEntryY;
