// The in-game frame. The order of the steps is the contract every
// subsystem plugs into; drawing order equals update order.
#include "app/game_frame.h"

#include <cstdlib>

#include "app/command_line.h"
#include "app/program.h"
#include "app/sandstorm.h"
#include "interface/game_input.h"
#include "interface/interface_state.h"
#include "interface/main_menu.h"
#include "interface/status_display.h"
#include "net/game_message_codes.h"
#include "net/network.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "players/announcements.h"
#include "players/music.h"
#include "players/player.h"
#include "units/effects.h"
#include "units/projectile.h"
#include "units/unit.h"
#include "world/diagnostics.h"
#include "world/game_options.h"
#include "world/ground_objects.h"
#include "world/random.h"
#include "world/terrain_drawing.h"
#include "world/view.h"
#include "world/world_state.h"

std::int64_t gFrameStart = 0;
int gRealtime = 0;
std::int64_t gRealtimeLastStart = 0;
int gRealtimeLastCycle = 0;
int gMouseViewX = 0, gMouseViewY = 0;
bool gDrawEveryFrame = true;

namespace {

// A side whose combat timer reached this is in battle: combat music.
constexpr int kCombatMusicLevel = 1200;

template <class T, class Fn> void forEach(TList<T>& list, Fn fn) {
  for (ListWalk<T> walk(list); T* item = walk.next();) fn(*item);
}

void forEachPlayer(const char* profileLabel, void (*pass)(yPlayer&)) {
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* player = walk.next();) {
    CurrentPlayer = player;
    fProfile(std::string(profileLabel) + std::to_string(player->ID));
    pass(*player);
  }
}

void buildingPass(yPlayer& p) {
  if (gNetMode == 1) {
    p.Tabulate();
    if (gCycle % fCycles(60) == p.ID) p.Power();  // once a second, staggered by ID
    p.Buildings();
    p.Queues();
    if (p.Human == 0) p.AI();
  } else {
    p.RemoteTabulate();
    p.RemoteBuildings();
    p.RemoteQueues();
  }
}

void unitPass(yPlayer& p) { gNetMode == 1 ? p.Units() : p.RemoteUnits(); }
void flyerPass(yPlayer& p) { gNetMode == 1 ? p.Flyers() : p.RemoteFlyers(); }

void renderPass(yPlayer& p) {
  if (p.Human != 1) return;
  fDrawFog(p.rTileExplored);
  for (ListWalk<yUnit> walk(SelectedList); yUnit* u = walk.next();) u->DrawWaypoints();
  fViewTransform(0);
  fDrawSidebar();
  fMusic(p.Combat >= kCombatMusicLevel ? kCombatMusic : kAmbientMusic);
  fAnnounce(kAnnounceVoicePump, p.Faction);
  fGameInput();
}

void alphaBlending() {
  if (Screen* s = gPlatform.screen.get()) s->setBlend(BlendMode::Alpha);
}

bool gClientScreenshotTaken = false;

// A client's clock follows the host's marks, which may step two cycles in
// one frame: it takes its picture at the first frame at or past the cycle.
bool screenshotDue() {
  if (gCommandLine.screenshotFile.empty()) return false;
  if (gNetClient == 1) return !gClientScreenshotTaken && gCycle >= gCommandLine.screenshotAt;
  return gCycle == gCommandLine.screenshotAt;
}

void writeScreenshot() {
  Screen* s = gPlatform.screen.get();
  if (!s || !screenshotDue()) return;
  if (gNetClient == 1) gClientScreenshotTaken = true;
  if (!fWritePng(gCommandLine.screenshotFile, s->readPixels(), s->width(), s->height())) {
    std::fprintf(stderr, "orkwm: could not write %s\n", gCommandLine.screenshotFile.c_str());
    fQuitWithStatus(1);  // the run was for that picture: a script must see it failed
  }
}

}  // namespace

bool fSpiceBlowDue() {
  // Evaluated in this order; the random draw happens only when all the
  // conditions before it hold, so every machine draws the same numbers.
  return gCycle > 7200 && gWormTimer < 1 && gNetMode == 1 && gCycle % fCycles(300) == 0 && Rand(1, 15) == 1 &&
         gMapMaker == 0;
}

void fSandwormTimerStep() {
  if (gCycle % fCycles(60) != 20 || gNetMode != 1) return;
  if (gWormTimer == 0) {
    gWormTimer = Rand(-300, -180);
  } else if (gWormTimer < 0) {
    ++gWormTimer;
    if (gWormTimer == -10) fAnnounce(kAnnounceWormApproaching, gLocalFaction);
    if (gWormTimer == 0) {
      fAnnounce(kAnnounceWormsign, gLocalFaction);
      gWormTimer = Rand(60, 120);
    }
  } else {
    --gWormTimer;
    if (gWormTimer == 0) fAnnounce(kAnnounceWormGone, gLocalFaction);
  }
  if (fHostingNetworkGame()) fSendGameMessage(kMsgWormTimer, std::to_string(gWormTimer), 0);
}

void fSpeedDisplayStep() {
  if (gBattleLog != 1) return;
  double elapsed = static_cast<double>(gFrameStart - gRealtimeLastStart) * (60 / gCycleStep);
  double advanced = static_cast<double>(gCycle - gRealtimeLastCycle) * 100000.0;
  // A clock that did not move gives no figure rather than a division by zero.
  if (gCycle % fCycles(300) == 0 && elapsed > 0) gRealtime = Int(advanced / elapsed);
  // White: the dark text colour is lost on the dark top bar.
  fText(gVersionText + " (" + std::to_string(gRealtime) + "% realtime)", 400, 25, 1);
  gRealtimeLastStart = gFrameStart;
  gRealtimeLastCycle = gCycle;
}

void fResetSpeedFigure() {
  gRealtime = 0;
  gRealtimeLastStart = 0;
  gRealtimeLastCycle = 0;
}

// Steps still to come from their subsystems plug in at their places:
// path-finding buffers before the unit pass, waypoints, voices and input in
// the local render pass, the sandstorm after the sandworm timer.
void fGameFrame() {
  Screen* screen = gPlatform.screen.get();
  if (screen) {
    screen->setDrawing(gDrawEveryFrame || screenshotDue());
    screen->clear();
  }
  gFrameStart = std::llabs(gPlatform.clock->millisecs());
  fClampCamera();
  gMouseViewX = static_cast<int>(gPlatform.input.mouseX() - gViewOriginX);
  gMouseViewY = static_cast<int>(gPlatform.input.mouseY() - gViewOriginY);
  if (gItemInfoTimer > 0) --gItemInfoTimer;
  fViewTransform(1);

  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->Human == 1) {
      CurrentPlayer = p;
      fDrawTerrain(p->rTileExplored);
    }
  forEach(PSMList, [](yPSM& m) { m.Draw(); m.Calc(); });
  if (gNetMode == 1) forEach(MercList, [](yMerc& m) { m.Calc(); });
  if (fSpiceBlowDue()) fSpawnSpiceBlow();
  forEach(RubbleList, [](yRubble& r) { r.Calc(); });
  forEach(SpriteGroundList, [](ySprite& s) { s.Draw(); s.Calc(); });

  forEachPlayer("Buildings: P", buildingPass);
  forEachPlayer("Units: P", unitPass);
  forEach(BulletList, [](yBullet& b) { b.Draw(); b.Calc(); });
  alphaBlending();
  forEach(SpriteAirList, [](ySprite& s) { s.Draw(); s.Calc(); });
  forEachPlayer("Flyers: P", flyerPass);
  forEachPlayer("Render: P", renderPass);
  alphaBlending();
  forEach(SpriteTopList, [](ySprite& s) { s.Draw(); s.Calc(); });

  fSandwormTimerStep();
  if (gMapMaker == 0) fSandstorm();
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->Initialized == 0) p->Init();  // after the first upkeep passes
  fSpeedDisplayStep();

  writeScreenshot();
  if (screen) screen->flip();
  // A client's clock is the host's: the host's cycle mark sets it.
  if (gNetClient == 0) ++gCycle;
  fCollectGarbage();
}
