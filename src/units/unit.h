// yUnit: one record class for every building, ground unit and aircraft,
// the world lists that hold units and the per-cell lists of occupants.
// Fields keep the game's own names so each rule can be checked against
// the game's design; what reads each group is noted beside it.
#pragma once
#include <string>

#include "platform/graphics.h"
#include "units/codes.h"
#include "world/grid.h"
#include "world/object_list.h"

struct yPlayer;

// Marks a record to be removed quietly at the end of its cycle.
inline constexpr int kRemoveQuietly = -88888;

struct yWaypoint : Counted {
  ListLink link;
  int Order = kOrderStop;
  int X = 0, Y = 0;  // target, world pixels
  int ID = 0;        // identifies the waypoint while it is carried out
};

// The spice a harvester carries home at once: a full load.
inline constexpr float kHarvesterFullLoad = 700;

// A spice cell found by yUnit::SpiceFinder, in world pixels; (-1, -1) when
// there is none.
struct SpiceSpot {
  int x = -1, y = -1;
  bool found() const { return x > 0 && y > 0; }
};

struct yUnit : Counted {
  // World lists.
  ListLink linkAll, linkGround, linkBuilding, linkFlying, linkSelected;
  // The owner's lists.
  ListLink linkPlayer, linkPlayerGround, linkPlayerBuilding, linkPlayerFlyer, linkPlayerHarvester;
  // Pick-up, group, target and carrier lists; the cell it stands in.
  ListLink linkPickup, linkGroup, linkShootMe, linkTile, linkCargo;
  TList<yUnit> listCargo;
  TList<yWaypoint> listWaypoint;

  // Values last sent to network peers (the change record).
  float LastXLoc = 0, LastYLoc = 0;
  int LastCurrentStrength = 0, LastOrder = 0, LastFacing = 0, LastFrame = 0, LastTurretFacing = 0, LastAttacking = 0,
      LastCellPosPic = 0, LastHarvesting = 0, LastPowered = 0, LastBuildTimer = 0, LastStartedRolling = 0;
  int LastFlying = 0, LastRepairing = 0, LastVelocity = 0, LastCellPos = 0;
  float LastHarvested = 0;
  int LastParent = 0, LastOwner = 0, LastActive = 0;

  int ID = 0;  // owner ID x 100000 + a running number
  float XLoc = 0, YLoc = 0;
  int XCell = 0, YCell = 0;  // world pixel of its cell (a building's top-left cell)
  int XTo = 0, Yto = 0, XFrom = 0, YFrom = 0;
  int MoveTargetXb = 0, MoveTargetYb = 0, MoveTargetX = 0, MoveTargetY = 0;
  float MoveDistance = 0;
  std::uint8_t StartedRolling = 0, EnteredCell = 0, Stopping = 0;
  int Moving = 0;
  int Facing = 0;  // 0..7 on the ground (0 right, counter-clockwise), degrees in the air
  int Frame = 0;  // a soldier's walk: counts cycles, its picture steps every kCyclesPerWalkStep
  int Intention = 0;
  int TurretType = 0, TurretTimer = 0, TurretFacing = 0, TurretIntention = 0;
  int PatrolX = 0, PatrolY = 0, ReturnX = 0, ReturnY = 0, RetreatX = 0, RetreatY = 0, Retreat = 0;
  int TimeDelays = 0;
  int Order = kOrderStop, OrderID = 0, OrderSet = 0;  // OrderCode; OrderSetCode
  int DeployInto = -1;
  int owner = 0;    // ID of the owning player
  int faction = 0;  // FactionCode
  int Index = 0;    // ClassCode
  std::string name, description;
  int category = 0;  // UnitCategory
  int speed = 0;
  float SpeedTimer = 0, SpeedDial = 0;
  int Velocity = 0, motility = 0;
  int sight = 0, Size = 0, CellSize = 0;
  int CellPos = 0, CellPosPic = 0;  // foot soldiers: position 1..3 held in the cell, and the one drawn
  int Repairing = 0;
  int Buildtime = 0, Buildtimer = 0, BuildCost = 0;
  int Defended = 0;
  int Selected = 0;
  int armor = 0;
  int strength = 0, currentstrength = 0;
  int Invisible = 0, Visible = 0;
  int harvest = 0;
  float harvested = 0;
  int Harvesting = 0;
  int rotation = 0, TurnTimer = 0;
  int Weapon = kShotNone;
  float WeaponAcc = 0;
  int WeaponBallistic = 0, WeaponSpeed = 0, WeaponDamage = 0, WeaponRange = 0, WeaponMin = 0, WeaponAA = 0,
      WeaponPower = 0, WeaponAOE = 0, WeaponSecondary = -1, WeaponSecondaryDamage = 0, SDRadius = 0, SDDamage = 0;
  int Attacking = 0, ROF = 0, ROFTimer = 0, AttackTarget = 0, AttackTargetX = 0, AttackTargetY = 0;
  int Group = -1, GroupSpeed = 0;
  int PowerMade = 0, Powered = 1, PowerDrain = 0;
  int UnderAttack = 0;
  int Flying = 0;  // ground units: 2 while carried; a carryall: ID of the unit it will lift
  int Cargo = 0;
  int Active = 0;
  int Parent = 0;
  float repair = 0;
  int DecayRate = 0;
  int Carryalls = 0, Ornithopters = 0;

  // Creates a record on the cell at world pixel (x, y) for a player; id < 1
  // allocates one (-1 also puts a new ground unit on guard). Returns the
  // record, or null when the owner or class code is not valid.
  static yUnit* CreateIt(int code, int ownerID, int faction, int x, int y, int targetX, int targetY, int id);
  void CreateLinks(yPlayer& player);
  void RemoveLinks();
  // Cell occupancy; x, y are world pixels of the cell.
  void EnterCell(int x, int y);
  void ClearCell(int x, int y);
  void SelectMe();
  void CancelSelectMe();
  // Adds to currentstrength (negative: damage; positive: building, repair).
  void Hit(int amount);
  void TakeOrder(int order, int x, int y, int add);
  // Orders: pending orders become waypoints, waypoints are started in turn.
  void PollOrders();
  void MakeOrder(int order, int x, int y, int add);
  void StartOrder(int order, int x, int y);
  void ClearOrder();
  // One cycle of behaviour by category and order.
  void TakeAction();
  // The Airlift order, when started and every cycle after: a vehicle whose
  // side has a carryall free to fly asks for a lift to an explored goal
  // elsewhere and waits for it; otherwise the order becomes a Move.
  void AirliftOrDrive();
  // A computer owner's decisions: formation release, production, standing orders.
  void AI();
  // Targeting and firing: choose the nearest enemy in range, aim, shoot.
  void FindTarget(int minimumDistance, int mode);
  void Fire(int homing, int air, int aimOffset);
  void FireBullet(int homing, int air, int aimOffset);
  // Aircraft (units/flyers.cpp): a carryall's or ornithopter's cycle, one
  // flight step toward (x, y), a ground unit asking for a lift, and a
  // carried unit set down at (x, y).
  void FlyerAction();
  int Soar(int x, int y);
  int Hitchhike();
  int Dropoff(int x, int y);
  // Called on a record just hit: may put the attacker on the owner's list
  // of targets for its ornithopters.
  void Aggro(int attackerID);
  // Harvesting (units/harvesting.cpp). The best spice cell within `radius`
  // pixels of this record that its owner has explored and no unit stands
  // on, nearer and richer first; for a computer owner with no such cell,
  // the nearest pre-spice mass, so its harvesters go and set it off.
  // Harvesters look around with 256; the computer's refineries and idle
  // harvesters with 2048.
  SpiceSpot SpiceFinder(int radius) const;
  // The Harvest order's step: take spice, find more, go home when full.
  void HarvestStep();
  // The Return order's step: bind to a free refinery, dock and unload.
  void RefineryStep();
  // Frees the refinery this harvester is bound to, if any.
  void LeaveRefinery();
  // Called at every step on the simulating machine: while worms are about,
  // a step on sand or dunes may bring a strike (units/sandworm.cpp).
  void WormSign();
  // Movement: decide, step cell to cell, turn body and turret, arrive.
  void PlanMove();
  void Move();
  void StartRolling();
  void KeepRolling();
  void StopRolling();
  void ChangeFacing();
  void ChangeTurretFacing();
  void MoveDefault();
  // Path finding toward the move target (0) or the detour (1): the first
  // step's facing, -1 no route, -2 the search gave up.
  int PathFinder(int useDetour);
  // Finds a reachable detour near the move target.
  void AltGen();
  // Explores around the unit for every player of its house; e widens sight.
  void SightFinder(int e);
  // End-of-cycle book-keeping, run by the owner's pass.
  void Tabulate();
  void Decay();
  // A building's construction is finished (its Buildtimer reached 0 here or
  // on the host): counted as complete, sight, storage for a refinery or
  // silo, the owner's notice; the simulating machine also orders a
  // refinery's free harvester.
  void Complete(yPlayer& owner);
  void DeathCheck();
  void Explode();
  // Destroys the record: leaves every list and cell, with its announcements.
  void Remove();
  // Hands the record to another player.
  void Convert(int playerID);
  // The changes since the last call as a packed change string (tags and
  // values), updating the Last copies; empty when nothing changed.
  std::string ChangeRecord();
  // On the host: queues the change record for the peers; then removes a
  // record marked kRemoveQuietly.
  void Catalog();
  // Drawing on the map view (frame and the foot soldier's sub-position offset).
  void DrawUnit(int frame, int dx, int dy);
  void DrawBuilding();
  void DrawWaypoints();

  bool isFoot() const { return category == kFoot; }
  // Which of a soldier's four walking pictures its frame count shows.
  static constexpr int kCyclesPerWalkStep = 12;
  int WalkPicture() const { return (Frame / kCyclesPerWalkStep) % 4; }
  bool isHarvester() const { return Index == kHarvester || Index == kArmedHarvester; }
};

// A pixel offset from a record's position.
struct PixelOffset {
  int x = 0, y = 0;
};
// A foot soldier stands at a sub-position of its cell (CellPosPic 1 upper
// left, 2 upper right, 3 below); every other record at its position.
PixelOffset fFootOffset(const yUnit& unit);
// The point inside a building's footprint that aims and is aimed at.
PixelOffset fBuildingCentre(const yUnit& building);

extern TList<yUnit> UnitList;
extern TList<yUnit> GroundList;    // harvesters at the front, others at the back
extern TList<yUnit> BuildingList;
extern TList<yUnit> FlyingList;
extern TList<yUnit> SelectedList;  // the local player's selection
extern TList<yUnit> rTileUnits[kGridSize][kGridSize];

extern int gUnitCounter;  // numbers new records; 0 at the start of a game
extern int gWaypointCounter;  // numbers waypoints from 1, so 0 always means "no current order"
extern int gSelCount;     // records selected by the local player
extern int gOrderMode;    // the order the interface waits to place; 0 none
// The interface's build-menu state, kept here because a selected building
// that is destroyed closes its menu.
extern int gMenuMode;  // 0 none, 1 a building's menu is shown, 2 an item is being placed
extern int gMercFlag;  // a mercenary group is being placed
// Packed records for the peers when hosting: unit creations (eight packed
// integers each) and unit state changes (ID, owner, change string).
extern std::string gOutUnitCreations, gOutUnitStates;

// The unit with this ID, or null.
yUnit* fUnitByID(int id);
// The building with this ID (a cell's rBuildingID), or null.
yUnit* fBuildingByID(int id);
// Removes every unit without announcements, replacement orders or refunds
// (the world is being reset).
void fRemoveAllUnitsQuietly();
// Empties the occupant list of every cell.
void fClearTileUnits();
