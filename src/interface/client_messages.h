// Game messages a network client sends its host for the building side of
// the interface; each body starts with the player's ID.
#pragma once

enum ClientMessage : int {
  kMsgQueueOrder = 30,       // code, cell x, cell y
  kMsgSupportSwitches = 33,  // the seven support and flyer switches
  kMsgPlaceSlab = 35,        // cell x, cell y
  kMsgPlaceBuilding = 36,    // code, faction, world x, world y
  kMsgRepairSwitch = 37,     // unit ID, Repairing
  kMsgRepairUnits = 40,
  kMsgRetreatFlag = 43,  // world x, world y
  kMsgAutorepair = 44,
  kMsgDefaultRetreat = 45,
  kMsgDefaultOrder = 46,
  kMsgHireMercenaries = 47,  // class, destination x, y, entry x, y
  kMsgAggression = 49,
  kMsgAutoOrder = 50,
};
