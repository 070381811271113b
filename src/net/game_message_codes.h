// The numbers of the game messages peers exchange. The host tells every
// client what changed (2..19, 64); a client asks its host to act for its
// side (30..50); chat goes both ways (63); the session's notices of a peer
// that left become 198 and 199 on the machine that saw it go.
#pragma once

enum GameMessage : int {
  kMsgLobby = 1,  // sub-code and fields: the lobby's own

  // Host to everybody.
  kMsgCells = 2,              // repeated x, y, terrain, tile, spice, slab, built
  kMsgUnitStates = 3,         // repeated ID, owner, packed change fields
  kMsgUnitCreations = 4,      // repeated ID, code, owner, faction, x, y, target x, target y
  kMsgNewMasses = 6,          // repeated X, Y, sprite, TTL
  kMsgBlownMasses = 7,        // repeated X, Y
  kMsgShots = 8,              // repeated shot records
  kMsgWormTimer = 9,          // the worm timer as decimal text
  kMsgSandstorm = 10,         // empty
  kMsgExplosions = 11,        // repeated ID, owner
  kMsgPlayerStatistics = 14,  // player, packed change fields
  kMsgQueueEntries = 15,      // repeated player, code, cell x, cell y
  kMsgQueueTimers = 16,       // repeated player, X, Y, timer
  kMsgSpending = 17,          // player, then one value per spending entry
  kMsgConversions = 18,       // repeated new owner, unit ID
  kMsgMercenaryEntry = 19,    // repeated entry X, Y

  // A client to its host; every body names the client's player.
  kMsgQueueOrder = 30,       // repeated player, code, cell x, cell y
  kMsgRetreatLevel = 31,     // repeated player, unit ID, level
  kMsgReturnBuilding = 32,   // repeated player, building ID (abandon or demolish)
  kMsgSupportSwitches = 33,  // repeated player and the seven support and flyer switches
  kMsgUnitOrder = 34,        // repeated unit ID, player, order, x, y, add
  kMsgPlaceSlab = 35,        // player, cell x, cell y
  kMsgPlaceBuilding = 36,    // repeated player, code, faction, world x, world y
  kMsgRepairSwitch = 37,     // repeated player, building ID, Repairing
  kMsgCancelOrder = 38,      // repeated player, X, Y of the production order
  kMsgResearch = 39,         // repeated player, upgrade code
  kMsgRepairUnits = 40,      // repeated player, switch
  kMsgGroupFormation = 41,   // repeated player, group, formation
  kMsgGroupMembers = 42,     // player, group, packed unit IDs
  kMsgRetreatFlag = 43,      // player, world x, world y
  kMsgAutorepair = 44,       // player, switch
  kMsgDefaultRetreat = 45,   // player, level
  kMsgDefaultOrder = 46,     // player, order
  kMsgHireMercenaries = 47,  // player, class, destination x, y, entry x, y
  kMsgAlliance = 48,         // player, alliance code
  kMsgAggression = 49,       // player, switch
  kMsgAutoOrder = 50,        // player, order

  kMsgChat = 63,    // faction, name, own-side flag, text
  kMsgGameOn = 64,  // empty: the clients' game frames begin

  // Made by the machine whose session saw a peer go: left, or timed out.
  kMsgPeerLeft = 198,
  kMsgPeerTimedOut = 199,
};

// The client ID a network game's host has in its own session.
inline constexpr int kHostClientID = 1;
