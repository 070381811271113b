// The world reset, in its fixed order.
#include "app/world_reset.h"

#include <algorithm>

#include "app/game_frame.h"
#include "world/camera_jumps.h"
#include "world/cell_changes.h"
#include "world/notices.h"
#include "net/network.h"
#include "platform/platform.h"
#include "players/announcements.h"
#include "players/player.h"
#include "units/effects.h"
#include "units/projectile.h"
#include "units/shot_record.h"
#include "units/order.h"
#include "units/path_regions.h"
#include "units/unit.h"
#include "world/diagnostics.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/ground_objects.h"
#include "world/world_state.h"

void fClearWorld() {
  gWormTimer = 0;
  gSandstorm = kSandstormIdle;
  gMapMaker = 0;
  gGameOn = 0;
  gCameraX = gCameraY = 8;
  gZoom = gZoomTarget = 1.0f;

  fClearCellOccupancy();
  fClearTileUnits();
  fPathRegionsForget();
  // The ring and the cells beyond the map are the generator's neighbours:
  // two machines must see the same values there whatever they played before.
  fResetOutsideCells(gMapWidth, gMapHeight);

  fClearNotices();
  gLocalFaction = std::min<int>(gLocalFaction, kQirell);
  gDetectPSM = 0;
  fClearRevealed();

  fRemoveAllUnitsQuietly();

  PlayerList.clear();
  BulletList.clear();
  BulletGroundList.clear();
  BulletAirList.clear();
  fClearEffects();  // top effects too, so one game's markers never show on the next map
  gWormStrikes = 0;
  gOutShots.clear();
  gOutExplosions.clear();
  gOutQueueEntries.clear();
  gOutQueueTimers.clear();
  gOutCells.clear();
  gOutNewMasses.clear();
  gOutBlownMasses.clear();
  gOutUnitCreations.clear();
  gOutUnitStates.clear();
  RubbleList.clear();
  PSMList.clear();
  QueueList.clear();
  UnitList.clear();
  GroundList.clear();
  BuildingList.clear();
  FlyingList.clear();
  SelectedList.clear();
  JumpList.clear();
  fResetAnnouncements();  // the queued clips and the unit-message cool-downs
  fResetSoundThrottle();
  MercList.clear();
  fClearSpiceAndSlabs();  // the slab and spice lists, with their cell index
  ServerList.clear();
  MessageList.clear();
  CurrentPlayer = nullptr;

  gCycle = 0;
  fResetSpeedFigure();  // else the next game measures from the last one's final cycle
  fLog("World cleared");

  fRemoveServerListing();
  if (Screen* screen = gPlatform.screen.get()) screen->setVirtualResolution(gScreenWidth, gScreenHeight);
  fTerminateSession();
  fCollectGarbage();
}
