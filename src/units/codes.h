// Names for the game's codes: class codes of buildings and units, item
// codes, order codes, unit categories, order sets, houses, projectile kinds
// and effect kinds. The values are the game's own numbers (stored in
// records, menus, map files and network messages), so they never change;
// code compares against these names, never against bare numbers.
#pragma once

// Class codes (`Index`): 0..19 buildings, 20..46 units (45 unused). A
// building's per-cell mark (rBuildingCode) is its class code + 100.
enum ClassCode : int {
  kConstructionYard = 0,
  kConcreteSlab = 1,  // an item of the yard's menu, never a unit record
  kGuardTurret = 2,
  kWall = 3,
  kWindtrap = 4,
  kRefinery = 5,
  kSilo = 6,
  kOutpost = 7,
  kTradingPost = 8,
  kLightFactory = 9,
  kBarracks = 10,
  kWOR = 11,
  kGunTurret = 12,
  kHeavyFactory = 13,
  kHiTechFactory = 14,
  kRepairFacility = 15,
  kRocketTurret = 16,
  kHouseOfQel = 17,
  kStarport = 18,
  kPalace = 19,
  kInfantry = 20,
  kInfantrySquad = 21,  // squad items yield three units of the code one lower
  kTrooper = 22,
  kTrooperSquad = 23,
  kTrike = 24,
  kRaider = 25,
  kQuad = 26,
  kFlakTrike = 27,
  kMTP = 28,
  kTank = 29,
  kSiegeTank = 30,
  kRocketLauncher = 31,
  kHarvester = 32,
  kMCV = 33,
  kDevastator = 34,
  kDeviator = 35,
  kSonicTank = 36,
  kCarryall = 37,
  kOrnithopter = 38,
  kSaboteur = 39,
  kVorhaskInfantry = 40,
  kVorhaskSquad = 41,
  kWarrior = 42,
  kWarriorSquad = 43,
  kDeathHand = 44,
  kArmedHarvester = 46,
};
inline constexpr int kFirstUnitCode = 20;          // codes below are buildings
inline constexpr int kClassCodeLimit = 50;         // every class code lies below this; arrays by class hold this many
inline constexpr int kBuildingCellCodeOffset = 100;  // rBuildingCode = class code + this
inline constexpr int kStarportCodeOffset = 100;      // a starport purchase is the unit's code + this

// Item codes (menus, production orders, research and purchases): the class
// codes, then 70..99 upgrades, 120..133 starport purchases, 201..203
// alliances and 301..303 mercenary groups. An item's kind is read from the
// block its code falls in (research 70..119, starport 120..199, alliances
// 201..299, mercenary groups above 300); the items fill only the start of
// each block. Code that indexes a table by item uses the exact ranges.
inline constexpr int kFirstUpgradeCode = 70;
inline constexpr int kUpgradeCount = 30;
inline constexpr int kFirstStarportCode = kFirstUnitCode + kStarportCodeOffset;
inline constexpr int kAllianceCodeBlock = 200;   // no item itself
inline constexpr int kMercenaryCodeBlock = 300;  // no item itself
enum PurchaseCode : int {
  kAllianceTavaris = 201,
  kAllianceSandborn = 202,
  kAllianceDriftGuild = 203,
  kLightMercGroup = 301,
  kMediumMercGroup = 302,
  kHeavyMercGroup = 303,
};
inline constexpr int kFirstAllianceCode = kAllianceTavaris;
inline constexpr int kAllianceCount = 3;
inline constexpr int kLastAllianceCode = kFirstAllianceCode + kAllianceCount - 1;
inline constexpr int kFirstMercenaryCode = kLightMercGroup;
inline constexpr int kMercenaryGroupCount = 3;

constexpr bool isResearchCode(int code) { return code >= kFirstUpgradeCode && code < kFirstStarportCode; }
constexpr bool isStarportCode(int code) { return code >= kFirstStarportCode && code < kAllianceCodeBlock; }
constexpr bool isAllianceCode(int code) { return code > kAllianceCodeBlock && code < kMercenaryCodeBlock; }
constexpr bool isMercenaryCode(int code) { return code > kMercenaryCodeBlock; }

// Order codes (`Order`, waypoints, pending orders).
enum OrderCode : int {
  kOrderStop = 0,
  kOrderGuard = 1,
  kOrderMove = 2,
  kOrderAttack = 3,
  kOrderPatrol = 4,
  kOrderProtect = 5,
  kOrderHarvest = 6,
  kOrderDestruct = 7,
  kOrderLaunch = 8,
  kOrderRetreat = 9,
  kOrderDeploy = 10,
  kOrderReturn = 11,
  kOrderAirlift = 12,
};

// Unit categories (the field `category`).
enum UnitCategory : int { kBuilding = 0, kFoot = 1, kLightVehicle = 2, kHeavyVehicle = 3, kAircraft = 4 };

// Which commands a class takes (`OrderSet`).
enum OrderSetCode : int {
  kOrderSetCombat = 1,
  kOrderSetFoot = 2,
  kOrderSetHarvester = 4,
  kOrderSetDeployer = 5,  // MCV and MTP
  kOrderSetDeathHand = 6,
};

// Houses (`Faction` of a player, `faction` of a record).
enum FactionCode : int {
  kValorne = 0,
  kDraskar = 1,
  kQirell = 2,
  kNoHouse = 3,  // empty slot, observer, map maker
  kVorhask = 4,  // unit houses only
  kSandborn = 5,
  kMercenaries = 6,
};
inline constexpr int kMercenaryPlayerID = 7;

// Projectile kinds (`Weapon` of a shooter, `Class` of a yBullet).
enum ShotKind : int {
  kShotNone = 0,
  kShotMachineGun = 1,      // Trike, Quad
  kShotSmallMissile = 2,    // Raider, Vorhask, WOR, Palace
  kShotCannon = 3,          // Tank, Siege Tank
  kShotRocket = 4,          // Rocket Turret
  kShotLauncherRocket = 5,  // Rocket Launcher: wobbles
  kShotSonic = 6,           // Sonic Tank: passes through, strikes every cycle
  kShotPlasma = 7,          // Devastator
  kShotGas = 8,             // Deviator: wobbles, turns or stuns its victims
  kShotFlak = 9,            // Flak Trike: bursts among aircraft
  kShotDeathHand = 10,      // the missile: area blast
  kShotRifle = 11,          // foot soldiers
  kShotHomingRocketAA = 13,   // a rocket turret's homing shot at an aircraft (from 4)
  kShotTurretCannon = 14,     // Construction Yard, Gun Turret
  kShotTurretGun = 15,        // Guard Turret, Outpost, Barracks, Armed Harvester
  kShotAirMissile = 16,       // Ornithopter
  kShotHomingMissileAA = 17,  // a homing small missile at an aircraft (from 16)
  kShotWormStrike = 20,       // a sandworm: travels on sand, swallows units
};
