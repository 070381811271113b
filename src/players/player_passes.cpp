// The owner's per-cycle passes over its buildings, ground units and
// aircraft: visibility, counters, drawing, then each record's own upkeep.
#include "players/announcements.h"
#include "players/player.h"
#include "units/unit_drawing.h"
#include "world/world_state.h"

namespace {

void countDown(int& value) {
  if (value > 0) --value;
}

void drawGroundUnit(yUnit& u) {
  if (!fShouldDraw(u)) return;
  if (u.isFoot()) {
    const PixelOffset at = fFootOffset(u);
    u.DrawUnit(u.Facing + ((u.Frame / 12) % 4) * 8, at.x, at.y);
  } else {
    u.DrawUnit(u.Facing, 0, 0);
  }
}

void drawAircraft(yUnit& u) {
  if (!fShouldDraw(u)) return;
  fDrawUnitImage(u.Index, 1, u.XLoc - gCameraX, u.YLoc - gCameraY, u.Facing, CurrentPlayer->Red,
                 CurrentPlayer->Green, CurrentPlayer->Blue, u.Active, u.Velocity / 10000.0f, 1);
}

}  // namespace

void yPlayer::Buildings() {
  bool radarSource = Faction == kNoHouse || gRevealMap;  // observers always see the minimap
  for (ListWalk<yUnit> walk(ListUnitBuilding); yUnit* b = walk.next();) {
    countDown(b->ROFTimer);
    countDown(b->UnderAttack);
    countDown(b->Attacking);
    if (b->Buildtimer == 0) {
      fUpdateVisibility(*b);
      radarSource |= b->Index == kOutpost && b->Powered == 1;
      b->Decay();
      b->TakeAction();
    }
    if (fShouldDraw(*b)) b->DrawBuilding();
    if (Human == 0) b->AI();
    b->Tabulate();
    b->Catalog();
  }
  updateRadar(radarSource);
}

// The local human's minimap works while a powered outpost stands.
void yPlayer::updateRadar(bool on) {
  if (Human != 1) return;
  const int now = on ? 1 : 0;
  if (now != Radar) {
    fAnnounce(now ? 10 : 11, Faction);  // "Radar activated." / "Radar deactivated."
    if (!now) gZoom = gZoomTarget = 1.0f;
  }
  Radar = now;
}

void yPlayer::Units() {
  IdleHarvies = 0;
  MenuSelectedIndex.fill(0);
  for (ListWalk<yUnit> walk(ListUnitGround); yUnit* u = walk.next();) {
    fUpdateVisibility(*u);
    u->PollOrders();
    if (u->Selected && u->Index >= 0 && u->Index < 50) ++MenuSelectedIndex[u->Index];
    if (Human == 0) u->AI();
    countDown(u->ROFTimer);
    countDown(u->UnderAttack);
    countDown(u->Attacking);
    drawGroundUnit(*u);
    u->Decay();
    u->TakeAction();
    u->Tabulate();
    u->Catalog();
  }
}

void yPlayer::Flyers() {
  for (ListWalk<yUnit> walk(ListUnitFlyer); yUnit* u = walk.next();) {
    countDown(u->UnderAttack);
    countDown(u->Attacking);
    drawAircraft(*u);
    u->Tabulate();
    u->Catalog();
  }
}

// A network client's passes: the state comes from the host; the client
// keeps the counters that fade alarms and firing, sees and draws.
void yPlayer::RemoteBuildings() {
  bool radarSource = Faction == kNoHouse || gRevealMap;
  for (ListWalk<yUnit> walk(ListUnitBuilding); yUnit* b = walk.next();) {
    countDown(b->UnderAttack);
    countDown(b->Attacking);
    fUpdateVisibility(*b);
    radarSource |= b->Buildtimer == 0 && b->Index == kOutpost && b->Powered == 1;
    if (fShouldDraw(*b)) b->DrawBuilding();
  }
  updateRadar(radarSource);
}

void yPlayer::RemoteUnits() {
  for (ListWalk<yUnit> walk(ListUnitGround); yUnit* u = walk.next();) {
    fUpdateVisibility(*u);
    countDown(u->UnderAttack);
    countDown(u->Attacking);
    drawGroundUnit(*u);
  }
}

void yPlayer::RemoteFlyers() {
  for (ListWalk<yUnit> walk(ListUnitFlyer); yUnit* u = walk.next();) {
    countDown(u->UnderAttack);
    countDown(u->Attacking);
    drawAircraft(*u);
  }
}
