// Start-up sequence, main loop states and the exit routine.
#include "app/program.h"

#include <cstdio>
#include <cstdlib>

#include "app/asset_loading.h"
#include "app/audio_setup.h"
#include "app/command_line.h"
#include "app/configurator.h"
#include "app/game_frame.h"
#include "app/game_launch.h"
#include "app/game_summary.h"
#include "app/network_launch.h"
#include "app/settings.h"
#include "app/unit_dump.h"
#include "app/world_reset.h"
#include "interface/game_input.h"
#include "interface/interface_hooks.h"
#include "interface/main_menu.h"
#include "interface/screen_frames.h"
#include "interface/status_display.h"
#include "net/game_message_codes.h"
#include "net/network.h"
#include "net/session_calls.h"
#include "platform/files.h"
#include "platform/leave_signals.h"
#include "platform/platform.h"
#include "platform/script_player.h"
#include "players/announcements.h"
#include "players/music.h"
#include "players/player.h"
#include "players/victory.h"
#include "sync/net_pump.h"
#include "units/unit.h"
#include "units/unit_catalogue.h"
#include "world/diagnostics.h"
#include "world/game_options.h"
#include "world/grid.h"
#include "world/random.h"
#include "world/terrain_drawing.h"
#include "world/world_state.h"

std::unique_ptr<FrameTimer> gFrameTimer;

namespace {

const char* const kWindowTitle = "Orrun 2: Tessalind";
// Frames a headless menu and lobby may show before the run gives up.
constexpr int kHeadlessScreenFrames = 3000;
std::int64_t gRunStartMs = 0;

void quitNow() { fQuit(); }

// --script: the file's events join the platform's, each at its game cycle
// or its frame of the screens outside a game.
bool startInputScript(const std::string& path) {
  InputScript script;
  std::string error;
  if (!fLoadInputScript(path, script, error)) {
    std::fprintf(stderr, "orkwm: the input script cannot be played:\n%s", error.c_str());
    return false;
  }
  auto now = [] {
    ScriptTime t;
    if (gGameState == 2 && gGameOn == 1) t.gameCycle = gCycle;
    else if (gGameState != 2) t.screenFrame = gScreenFrame;
    return t;
  };
  gPlatform.events = std::make_unique<ScriptedEvents>(std::move(gPlatform.events), ScriptPlayer(std::move(script)), now);
  return true;
}

void connectInterface() {
  TNet.LogLine = [](std::string_view text, int value) { fLog(text, value); };
  gInterfaceHooks.quit = quitNow;
  gInterfaceHooks.saveSettings = [] { fSaveSettings(); };
  // A client's commands are for its host, never for everybody; a direct one
  // goes at once rather than with the frame's queue.
  gInterfaceHooks.sendGameMessage = [](int code, const std::string& body, bool direct) {
    if (direct) fNetSend(code, body, kHostClientID, 0);
    else fSendGameMessage(code, body, kHostClientID);
  };
  // The interface marks unplaced sounds kNoPosition; the sound effects take (0, 0).
  gInterfaceHooks.playSound = [](int sound, int x, int y) {
    x == kNoPosition ? fPlaySound(sound, 0, 0) : fPlaySound(sound, x, y);
  };
  gInterfaceHooks.setMusicVolume = fSetMusicVolume;
}

// The chosen screen, else a window of that size, else the default window.
// --window plays in a window this once; the stored choice is saved as it was.
bool openScreen() {
  struct Attempt { int w, h; bool fullscreen; };
  const bool fullscreen = gFullscreen != 0 && !gCommandLine.windowWidth;
  const Attempt attempts[] = {{gScreenWidth, gScreenHeight, fullscreen},
                              {gScreenWidth, gScreenHeight, false},
                              {800, 600, false}};
  for (const Attempt& a : attempts) {
    if ((gPlatform.screen = gPlatform.ui->openScreen(kWindowTitle, a.w, a.h, a.fullscreen))) {
      if (a.w != gScreenWidth || a.h != gScreenHeight) fSetScreenSize(a.w, a.h);
      return true;
    }
  }
  return false;
}

// The houses of the computer sides: those --sides lists or, in a skirmish
// started from the command line without it, one of each house other than
// the local player's, so there is someone to play against.
std::vector<int> computerHouses() {
  if (!gCommandLine.sides.empty() || !gCommandLine.skirmish) return gCommandLine.sides;
  std::vector<int> houses;
  for (int house = kValorne; house <= kQirell; ++house)
    if (house != gLocalFaction) houses.push_back(house);
  return houses;
}

void createPlayerSlots() {
  const int human = (gNetMode == 1 || gNetMode == 4) ? 1 : -1;
  std::vector<int> houses = computerHouses();
  // With --sides the local player watches as an observer; with six houses
  // there is no seat left and slot 1 is a computer side too: the local
  // machine watches without a side of its own.
  if (houses.size() == kMaxSides) {
    LocalPlayerID = 0;  // no side speaks to this machine
    yPlayer::CreateIt(1, 0, houses.front(), 0, 0, 0, "Comp0");
    houses.erase(houses.begin());
  } else {
    // A host plays its own side beside the computer sides it asked for.
    const int localFaction = gCommandLine.sides.empty() || gCommandLine.host ? gLocalFaction : kNoHouse;
    yPlayer::CreateIt(1, human, localFaction, gLocalRed, gLocalGreen, gLocalBlue, gLocalName);
  }
  for (int id = 2; id <= kMercenaryPlayerID - 1; ++id) {
    const std::size_t slot = static_cast<std::size_t>(id - 2);
    const int faction = slot < houses.size() ? houses[slot] : kNoHouse;
    yPlayer::CreateIt(id, 0, faction, 255, 255, 255, "Comp" + std::to_string(id - 1));
  }
  // Without the lobby the command line sets the computer sides' level.
  if (gCommandLine.skirmish || gCommandLine.host)
    for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
      if (p->Human == 0 && p->Faction < kNoHouse) p->Difficulty = gCommandLine.level;
  yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
}

// The test switch --reveal: the local player has seen every cell.
void revealMap() {
  fPassabilityChanged();
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->Human == 1) {
      for (auto& column : p->rTileExplored)
        for (auto& cell : column) cell = 1;
      p->Radar = 1;
    }
  for (auto& column : rRevealed)
    for (auto& block : column) block = 1;
}

void prepareGame() {
  // Until the camera follows the starting base, a game opens on the map centre.
  gCameraX = gCameraTargetX = 8.0f * gMapWidth + 8;
  gCameraY = gCameraTargetY = 8.0f * gMapHeight + 8;
  gRevealMap = gCommandLine.reveal ? 1 : 0;
  if (gRevealMap) revealMap();
  fResetGameInput();
  fResetStatusDisplay();
  fClampCamera();
  if (gNetMode == 4) gNetMode = 1;
  gZoomMin = (gScreenHeight - 64.0f) / (16.0f * gMapHeight);
  gDrawMinX = gDrawMinY = 1;
  gDrawMaxX = gMapWidth;
  gDrawMaxY = gMapHeight;
  for (ListWalk<yPlayer> walk(PlayerList); yPlayer* p = walk.next();)
    if (p->Human == 1) fDrawMinimapOverlay(p->rTileExplored, p->Radar);  // units join at the next refresh
  if (Screen* s = gPlatform.screen.get()) {
    s->setOrigin(gViewOriginX, gViewOriginY);
    s->setRotation(0);
    s->setScale(1, 1);
  }
}

int startGame() {
  const CommandLine& cl = gCommandLine;
  if (cl.host) return fHostAtOnce(quitNow);
  if (cl.joins()) return fJoinAtOnce(quitNow);
  return cl.skirmish ? fStartSkirmishAtOnce() : fNetStart(quitNow);
}

void lobbyState() {
  createPlayerSlots();
  if (gCommandLine.skirmish || gCommandLine.host) gVictoryMode = gCommandLine.spiceRace ? 1 : 0;
  const int result = startGame();
  // A network game the command line asked for and could not start.
  if (result == 2 && gCommandLine.networkGame()) fQuitWithStatus(1);
  if (result == 2) {
    gGameState = 0;
    gNetMode = 0;
  } else if (gGameState == 2) {
    prepareGame();
  }
}

void printSummary() {
  double ms = static_cast<double>(gPlatform.clock->millisecs() - gRunStartMs);
  std::printf("orkwm: %d cycles, map %dx%d, %d players, %d units, %.2f ms per cycle\n", gCycle, gMapWidth,
              gMapHeight, PlayerList.count(), UnitList.count(), gCycle > 0 ? ms / gCycle : 0.0);
  fPrintSideTable(stdout);
}

// How long a leaving host waits for its clients to have its last frame.
constexpr int kLastWordsMs = 5000;

// --cycles: leave once they are played; 0 plays none. --until-winner: once
// a side has won (decided where the world is simulated).
bool runOver() {
  const bool cyclesPlayed = gCommandLine.cycles >= 0 && gCycle >= gCommandLine.cycles;
  return cyclesPlayed || (gCommandLine.untilWinner && gNetMode == 1 && fWinner());
}

void leaveGame() {
  if (gNetHost == 1) fNetFinish(kLastWordsMs);
  if (fInNetworkGame()) fPrintNetworkSummary(stdout, gCycle);
  printSummary();
  if (gCommandLine.dumpUnits) fDumpUnits(stdout);
  fQuit();
}

// A client whose host has gone: --join leaves with it; a game joined from
// the menu returns there (the notice is already in the message log).
void hostGone() {
  if (gCommandLine.joins()) leaveGame();
  fTerminateSession();
  gGameState = 0;
  gGameOn = 0;
}

void gameState() {
  // The host and a single game leave before the next wait; a client after
  // taking the host's messages, when its world is the host's at that cycle.
  if (gGameOn == 1 && gNetClient == 0 && runOver()) leaveGame();
  if (!gCommandLine.fast) gFrameTimer->wait();
  fPollEvents();
  if (fInNetworkGame() && gMultiThreading == 0) fNetPump();
  if (fInNetworkGame()) fNetProcess();
  if (gNetClient == 1 && gGameOn == 1 && runOver()) leaveGame();
  if (gNetClient == 1 && fHostGone()) return hostGone();
  if (gGameOn == 0) return;
  fGameFrame();
}

}  // namespace

bool fStartUp() {
  const CommandLine& cl = gCommandLine;
  fCatchLeaveSignals();
  if (cl.headless) {
    fStartHeadlessPlatform();
  } else if (!fStartDesktopPlatform()) {
    std::fprintf(stderr, "orkwm: no display could be opened; use --headless to play without one\n");
    return false;
  }
  if (!cl.scriptFile.empty() && !startInputScript(cl.scriptFile)) return false;
  gDrawEveryFrame = !cl.headless || cl.drawAll;
  // Nobody can close a headless menu or lobby: their frames are bounded, so
  // a script that starts no game still ends.
  gScreenFrameLimit = cl.screenFrames >= 0 ? cl.screenFrames : (cl.headless ? kHeadlessScreenFrames : -1);
  gScreenFramesPaced = !cl.fast;
  connectInterface();
  fSeedRandom(cl.seed ? *cl.seed : static_cast<std::uint64_t>(gPlatform.clock->millisecs()));
  fClearRevealed();
  fOpenBattleLogs();
  for (const char* folder : {"music", "music/ambient (add your own)", "music/combat (add your own)"})
    fCreateFolder(folder);
  fClearCellOccupancy();
  fResetOutsideCells(gMapWidth, gMapHeight);
  fLoadSettings();

  if (cl.mapSize) gMapWidth = gMapHeight = *cl.mapSize;
  if (cl.house) gLocalFaction = *cl.house;
  if (cl.windowWidth) {
    fSetScreenSize(*cl.windowWidth, *cl.windowHeight);
  } else if (!cl.headless) {
    fRunConfigurator(quitNow);
  }
  if (!openScreen()) {
    gPlatform.ui->askYesNo(kWindowTitle, "The game screen could not be opened.");
    std::fprintf(stderr, "orkwm: the game screen could not be opened\n");
    return false;
  }
  gCameraX = gCameraTargetX = 8.0f * gMapWidth + gViewOriginX;
  gCameraY = gCameraTargetY = 8.0f * gMapHeight + gViewOriginY;
  gFrameTimer = std::make_unique<FrameTimer>(*gPlatform.clock, 30);

  fSetUpAudio(kWindowTitle, quitNow);
  fLoadSoundsAndVoices();
  fPrint("Sounds and voices loaded");
  fLoadFonts();
  fLoadPictures();
  fPrint("Images loaded");
  fPrint("Types declared");
  fFillCatalogue();

  gPlatform.input.flushKeys();
  gPlatform.input.flushMouse();
  gGameState = 0;
  gBattleLog = cl.battleLog ? 1 : 0;
  gRunStartMs = gPlatform.clock->millisecs();
  return true;
}

void fMainLoopPass() {
  switch (gGameState) {
    case 0:
      fClearWorld();
      gNetMode = gCommandLine.skirmish ? 4 : gCommandLine.host ? 1 : gCommandLine.joins() ? 2 : fMainMenu(gNetMode, quitNow);
      gGameState = 1;
      break;
    case 1:
      lobbyState();
      break;
    default:
      gameState();
      break;
  }
  if (gPlatform.input.closeRequested()) fQuit();
}

void fQuit() { fQuitWithStatus(0); }

void fQuitWithStatus(int status) {
  if (fHostingNetworkGame()) fRemoveServerListing();
  fSaveSettings();
  fTerminateSession();
  fUnloadScreenAssets();
  fStopPlatform();
  fCloseBattleLogs();
  fPrint("Files closed");
  std::exit(status);
}
