// The skirmish lobby driven as a hand would: options stepped both ways with
// their wraps, the map size labels as advice, computer slots stepped
// through houses and difficulties, the local house and colour kept in
// range, buttons held over several frames acting once, the countdown, the
// launch writing the settings first, and the screens pictured at two sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/asset_loading.h"
#include "app/settings.h"
#include "app/world_reset.h"
#include "interface/interface_hooks.h"
#include "interface/lobby.h"
#include "interface/lobby_layout.h"
#include "interface/main_menu.h"
#include "interface/screen_frames.h"
#include "app/game_launch.h"
#include "net/network.h"
#include "platform/local_address.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "players/player.h"
#include "support.h"
#include "world/game_options.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// The screen is 800 x 600: the panel's centre is (400, 300).
constexpr int kCX = 400, kCY = 300;

// The seven slots as the lobby finds them: the local player and five empty seats.
void makeSlots() {
  yPlayer::CreateIt(1, 1, gLocalFaction, gLocalRed, gLocalGreen, gLocalBlue, "Ann");
  for (int id = 2; id <= 6; ++id) yPlayer::CreateIt(id, 0, kNoHouse, 255, 255, 255, "Comp" + std::to_string(id - 1));
  yPlayer::CreateIt(kMercenaryPlayerID, 0, kMercenaries, 128, 128, 128, "Mercs");
}

std::vector<int> gSounds;
std::vector<std::pair<int, int>> gTold;  // sub-code, slot ID (0 for none)

class LobbyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fClearWorld();
    gScreenWidth = 800;
    gScreenHeight = 600;
    gPlatform.input = InputState{};
    gInterfaceHooks = InterfaceHooks{};
    gInterfaceHooks.playSound = [](int sound, int, int) { gSounds.push_back(sound); };
    gSounds.clear();
    gTold.clear();
    fSeedRandom(5);
    gStartCredits = 1500;
    gUnitCap = 100;
    gTechLevel = 8;
    gVictoryMode = 0;
    gStartUnits = 1;
    gDeepDesert = 0;
    gLocalFaction = kValorne;
    gLocalRed = 10, gLocalGreen = 20, gLocalBlue = 200;
    makeSlots();
    lobby = fOpenLobby(kLobbySkirmish);
    lobby.colourArmed = true;
  }
  void TearDown() override {
    fClearWorld();
    gPlatform.input = InputState{};
    gInterfaceHooks = InterfaceHooks{};
    gGameOn = gGameState = 0;  // a launch starts the game
  }
  static InputState& input() { return gPlatform.input; }
  // One lobby frame of input with the button held (or up) at a panel point.
  void frame() {
    fLobbyFollowSlots(lobby);
    fLobbyInput(lobby, input());
    fLobbyCountdownStep(lobby);
  }
  // Press, hold for `frames` frames, let go: a hand's click.
  void click(int dx, int dy, int button = kMouseLeft, int frames = 4) {
    input().moveMouse(kCX + dx, kCY + dy);
    input().pressMouse(button);
    for (int f = 0; f < frames; ++f) frame();
    input().releaseMouse(button);
    frame();
  }
  Lobby lobby;
};

TEST_F(LobbyTest, OptionsStepBothWaysAndComeRoundAtTheirEnds) {
  struct Case {
    const char* option;
    int* value;
    int dx, dy;  // a point inside its box
    int from, button, to;
  };
  const Case cases[] = {
      {"credits", &gStartCredits, 100, -120, 1500, kMouseLeft, 2000},
      {"credits", &gStartCredits, 100, -120, 3000, kMouseLeft, 1000},
      {"credits", &gStartCredits, 100, -120, 1000, kMouseRight, 3000},
      {"credits", &gStartCredits, 100, -120, 2000, kMouseRight, 1500},
      {"unit cap", &gUnitCap, 60, -150, 250, kMouseLeft, 50},
      {"unit cap", &gUnitCap, 60, -150, 50, kMouseRight, 250},
      {"unit cap", &gUnitCap, 60, -150, 100, kMouseLeft, 150},
      {"tech level", &gTechLevel, 80, -90, 8, kMouseLeft, 1},
      {"tech level", &gTechLevel, 80, -90, 1, kMouseRight, 8},
      {"tech level", &gTechLevel, 80, -90, 4, kMouseRight, 3},
      {"victory", &gVictoryMode, 150, -185, 0, kMouseLeft, 1},
      {"victory", &gVictoryMode, 150, -185, 1, kMouseRight, 0},
      {"start units", &gStartUnits, 289, -119, 1, kMouseLeft, 0},
      {"start units", &gStartUnits, 289, -119, 0, kMouseRight, 0},  // the right button leaves switches alone
      {"deep desert", &gDeepDesert, 289, -89, 0, kMouseLeft, 1},
  };
  for (const Case& c : cases) {
    *c.value = c.from;
    click(c.dx, c.dy, c.button, 6);  // held six frames: still one step
    EXPECT_EQ(*c.value, c.to) << c.option << " from " << c.from << " button " << c.button;
  }
  // Beside a box, and on its very edge (bounds are exclusive), nothing happens.
  gStartCredits = 1500;
  click(73, -120);
  click(100, -130);
  click(150, -120);
  EXPECT_EQ(gStartCredits, 1500);
}

TEST_F(LobbyTest, MapSizeLabelsStepRoundAndNameNoMorePlayersThanSeats) {
  const std::vector<std::string> labels = {"64 x 64 (2-4 players)", "96 x 96 (2-6 players)", "128 x 128 (3-6 players)",
                                           "32 x 32 (2 players)", "64 x 64 (2-4 players)"};
  for (const std::string& label : labels) {
    EXPECT_EQ(fMapSizeLabel(lobby), label);
    click(120, -218);
  }
  click(120, -218, kMouseRight);
  EXPECT_EQ(fMapSizeLabel(lobby), "64 x 64 (2-4 players)") << "the right button goes back";
  lobby.mapFileChosen = 1;
  click(120, -218);
  EXPECT_EQ(lobby.mapSize, kDefaultMapSize) << "a chosen map file fixes the size";

  // The label is advice sized to the seats there are.
  struct Case {
    int size, seats;
    const char* label;
  };
  const Case cases[] = {
      {3, 6, "128 x 128 (3-6 players)"}, {3, 4, "128 x 128 (3-4 players)"}, {3, 2, "128 x 128 (2 players)"},
      {2, 3, "96 x 96 (2-3 players)"},   {0, 1, "32 x 32 (1 player)"},      {1, 4, "64 x 64 (2-4 players)"},
  };
  for (const Case& c : cases) EXPECT_EQ(fMapSizeLabel(c.size, c.seats), c.label);
  EXPECT_EQ(fLobbySeats(), 6);
}

TEST_F(LobbyTest, FewerSidesThanTheSizeSuggestsMayStart) {
  lobby.mapSize = 3;  // 128 x 128, suited to three or more
  fPlayerByID(2)->Faction = kDraskar;
  click(262, 214, kMouseLeft, 1);  // the press frame and the one after
  EXPECT_EQ(lobby.countdown, kSkirmishCountdown - 2) << "two sides may start";
  int frames = 2;
  while (lobby.exit == LobbyExit::Stay && frames < 100) {
    frame();
    ++frames;
  }
  EXPECT_EQ(lobby.exit, LobbyExit::Launch);
  EXPECT_EQ(frames, kSkirmishCountdown - 1);
  EXPECT_EQ(gGameState, 2);
  click(223, 170);
  EXPECT_EQ(lobby.exit, LobbyExit::Launch) << "no button acts during the countdown";
}

TEST_F(LobbyTest, ComputerSlotsStepThroughHousesAndDifficulties) {
  // Slot 2 is row 1; its emblem is at x -126.
  const int rowY = 26 * 1 - 204;
  yPlayer* slot = fPlayerByID(2);
  struct Step {
    int faction, difficulty;
  };
  const Step steps[] = {{kValorne, 1}, {kValorne, 2}, {kValorne, 3}, {kDraskar, 1}, {kDraskar, 2}, {kDraskar, 3},
                        {kQirell, 1},  {kQirell, 2},  {kQirell, 3},  {kNoHouse, 1}, {kValorne, 1}};
  for (const Step& s : steps) {
    click(-126 + 13, rowY + 9);  // near the corner of the emblem
    EXPECT_EQ(slot->Faction, s.faction);
    EXPECT_EQ(slot->Difficulty, s.difficulty);
    // The colour is the house's, rolled anew.
    const int own[] = {slot->Blue, slot->Red, slot->Green, 255};
    EXPECT_EQ(own[s.faction], s.faction == kNoHouse ? 255 : 200);
    if (s.faction == kValorne) {
      EXPECT_LE(std::max(slot->Red, slot->Green), 148);
    }
    if (s.faction == kNoHouse) {
      EXPECT_EQ(slot->Red + slot->Green + slot->Blue, 3 * 255);
    }
  }
  EXPECT_EQ(fPlayerByID(3)->Faction, kNoHouse) << "the next row is untouched";
  // The swatch re-rolls the colour only.
  int changed = 0;
  for (int k = 0; k < 5; ++k) {
    const int before = slot->Red * 1000 + slot->Green;
    click(-85, rowY);
    changed += slot->Red * 1000 + slot->Green != before;
    EXPECT_EQ(slot->Faction, kValorne);
    EXPECT_EQ(slot->Blue, 200);
  }
  EXPECT_GT(changed, 3);
  // The local player's own row is not a computer's to step.
  click(-126, -204);
  EXPECT_EQ(fPlayerByID(1)->Faction, kValorne);
  EXPECT_EQ(fPlayerByID(1)->Human, 1);
}

TEST_F(LobbyTest, TheLocalColourStaysWithinTheBarsAndNeverWraps) {
  struct Stored {
    int red, green, blue, faction;
    int wantRed, wantGreen, wantBlue;
  };
  const Stored stored[] = {
      {255, 201, 200, kValorne, 200, 200, 200},  // clamped, not wrapped to 0 or 55
      {0, 0, 0, kValorne, 0, 0, 200},            // black: the house's own colour
      {0, 0, 0, kDraskar, 200, 0, 0},
      {0, 0, 0, kNoHouse, 200, 200, 200},
      {17, 0, 0, kQirell, 17, 0, 0},
  };
  for (const Stored& s : stored) {
    gLocalRed = s.red, gLocalGreen = s.green, gLocalBlue = s.blue, gLocalFaction = s.faction;
    fOpenLobby(kLobbySkirmish);
    EXPECT_EQ(gLocalRed, s.wantRed);
    EXPECT_EQ(gLocalGreen, s.wantGreen);
    EXPECT_EQ(gLocalBlue, s.wantBlue);
  }
  // Held over the red bar the value rises by one a frame and stops at 200.
  gLocalRed = 195, gLocalGreen = 3, gLocalBlue = 100;
  click(240, -23, kMouseLeft, 10);
  EXPECT_EQ(gLocalRed, 200);
  click(240, -15, kMouseRight, 10);  // green falls and stops at 0
  EXPECT_EQ(gLocalGreen, 0);
  click(240, -7, kMouseRight, 7);
  EXPECT_EQ(gLocalBlue, 93);
  frame();
  EXPECT_EQ(fPlayerByID(1)->Red, 200) << "the local slot wears the local colour";
  EXPECT_EQ(fPlayerByID(1)->Blue, 93);
  // A house keeps only its own channel; the house button sounds once.
  click(86, -14);
  EXPECT_EQ(gLocalFaction, kDraskar);
  EXPECT_EQ(gLocalRed, 200);
  EXPECT_EQ(gLocalGreen + gLocalBlue, 0);
  EXPECT_EQ(fPlayerByID(1)->Faction, kDraskar);
  EXPECT_EQ(gSounds, std::vector<int>{501});
}

TEST_F(LobbyTest, AButtonHeldFromTheMenuActsOnlyAfterItIsLetGo) {
  // The menu chose the skirmish with a held button; it is still down (over
  // the red bar, say) when the lobby opens.
  gLocalRed = 50;
  input().moveMouse(kCX + 240, kCY - 23);
  input().pressMouse(kMouseLeft);
  input().flushMouse();
  lobby.colourArmed = false;  // as fRunLobby finds it
  for (int f = 0; f < 5; ++f) frame();
  EXPECT_EQ(gLocalRed, 50);
  input().releaseMouse(kMouseLeft);
  frame();
  click(240, -23, kMouseLeft, 5);
  EXPECT_EQ(gLocalRed, 55) << "a fresh hold paints";
}

TEST_F(LobbyTest, NoHouseAnywhereMeansTheMapMakerWhichCannotStartYet) {
  click(152, -14);  // the local player watches
  EXPECT_EQ(gLocalFaction, kNoHouse);
  EXPECT_EQ(lobby.mapMaker, kMapMakerOn);
  click(262, 214);
  EXPECT_EQ(lobby.countdown, 0);
  EXPECT_NE(lobby.messages[0].find("map maker cannot be started"), std::string::npos) << lobby.messages[0];
  click(-126, 26 - 204);  // a computer takes a house
  EXPECT_EQ(lobby.mapMaker, 0);
  // The map maker button clears every house again, the mercenaries aside.
  click(304, 106);
  EXPECT_EQ(lobby.mapMaker, kMapMakerOn);
  EXPECT_EQ(fPlayerByID(2)->Faction, kNoHouse);
  EXPECT_EQ(fPlayerByID(kMercenaryPlayerID)->Faction, kMercenaries);
  click(223, 170);
  EXPECT_EQ(lobby.exit, LobbyExit::Back);
}

// Sides of one house are allies, so a game needs two houses; the sides
// that count are those that play, not the watching local player.
TEST_F(LobbyTest, LaunchWaitsForTwoHousesAndSaysWhy) {
  struct Case {
    int local;
    std::vector<int> computers;  // the houses of slots 2, 3, ...
    bool starts;
  };
  const Case cases[] = {
      {kValorne, {}, false},
      {kValorne, {kValorne, kValorne}, false},
      {kNoHouse, {kDraskar, kDraskar, kDraskar}, false},
      {kValorne, {kDraskar}, true},
      {kValorne, {kNoHouse, kValorne, kQirell}, true},
      {kNoHouse, {kValorne, kDraskar}, true},  // watching two computer houses
  };
  for (const Case& c : cases) {
    fClearWorld();
    makeSlots();
    gLocalFaction = c.local;
    for (std::size_t k = 0; k < c.computers.size(); ++k) fPlayerByID(2 + static_cast<int>(k))->Faction = c.computers[k];
    lobby = fOpenLobby(kLobbySkirmish);
    gSounds.clear();
    click(262, 214, kMouseLeft, 1);
    const std::string label = "local " + std::to_string(c.local) + ", " + std::to_string(c.computers.size()) + " more";
    EXPECT_EQ(lobby.countdown > 0, c.starts) << label;
    const bool told = lobby.messages[0] == "Sides of one house are allies." &&
                      lobby.messages[1] == "Give a slot a rival house to play.";
    EXPECT_EQ(told, !c.starts) << label << ": " << lobby.messages[0];
    EXPECT_EQ(gSounds == std::vector<int>{kSoundRefused}, !c.starts) << label;
  }
  // A host is held to the same rule and tells its peers nothing.
  fClearWorld();
  makeSlots();
  gLocalFaction = kQirell;
  lobby = fOpenLobby(kLobbyHost);
  lobby.tell = [](int subCode, const yPlayer* slot) { gTold.push_back({subCode, slot ? slot->ID : 0}); };
  click(262, 214);
  EXPECT_EQ(lobby.countdown, 0);
  EXPECT_TRUE(gTold.empty());
}

// Map files cannot be loaded yet: the button says so and the map stays random.
TEST_F(LobbyTest, TheLoadMapButtonSaysMapFilesAreComing) {
  click(304, 70, kMouseLeft, 3);
  EXPECT_EQ(lobby.messages[0], "Map files are coming soon.");
  EXPECT_EQ(lobby.messages[1], gVersionText) << "one line for one click";
  EXPECT_EQ(lobby.mapFileChosen, 0);
  EXPECT_EQ(gSounds, std::vector<int>{kSoundRefused});
}

TEST(LocalAddress, TheLastAddressOthersCouldReachOrTheLoopback) {
  struct Case {
    std::vector<InterfaceAddress> listed;
    const char* shown;
  };
  const Case cases[] = {
      {{}, "127.0.0.1"},
      {{{"127.0.0.1", true, true}}, "127.0.0.1"},
      {{{"127.0.0.1", true, true}, {"192.168.1.20", true, false}}, "192.168.1.20"},
      {{{"10.0.0.5", true, false}, {"192.168.1.20", true, false}, {"127.0.0.1", true, true}}, "192.168.1.20"},
      {{{"10.0.0.5", true, false}, {"172.16.0.9", false, false}}, "10.0.0.5"},  // an interface that is down
  };
  for (const Case& c : cases) EXPECT_EQ(fChooseLocalAddress(c.listed), c.shown) << c.listed.size();
  // This machine's own: four numbers of 0..255 with dots between.
  const std::string mine = fLocalAddress();
  EXPECT_TRUE(std::regex_match(mine, std::regex(R"((25[0-5]|2[0-4]\d|1?\d?\d)(\.(25[0-5]|2[0-4]\d|1?\d?\d)){3})")))
      << mine;
}

TEST_F(LobbyTest, TheMessageAreaOpensWithItsLinesAndScrollsDown) {
  EXPECT_EQ(lobby.messages[0], gVersionText);
  EXPECT_EQ(lobby.messages[1], "Click any option to change settings.");
  EXPECT_EQ(lobby.messages[2], "Skirmish mode enabled.  Network play is disabled.");
  EXPECT_EQ(lobby.messages[4], "Local IP address: " + fLocalAddress());
  EXPECT_EQ(lobby.messages[5], "Type Ctrl-X to exit at any time.");
  for (int k = 1; k <= 12; ++k) fLobbyMessage(lobby, "line " + std::to_string(k));
  EXPECT_EQ(lobby.messages[0], "line 12");
  EXPECT_EQ(lobby.messages[kLobbyMessageLines - 1], "line 4");
}

TEST_F(LobbyTest, AHostWouldTellEveryChangeByItsSubCode) {
  lobby.role = kLobbyHost;
  fPlayerByID(2)->Faction = kDraskar;  // a rival, so that start is not refused
  lobby.tell = [](int subCode, const yPlayer* slot) { gTold.push_back({subCode, slot ? slot->ID : 0}); };
  struct Case {
    int dx, dy;
    std::pair<int, int> told;
  };
  const Case cases[] = {
      {100, -120, {kLobbyCredits, 0}},    {60, -150, {kLobbyUnitCap, 0}},       {80, -90, {kLobbyTechLevel, 0}},
      {120, -218, {kLobbyMapSize, 0}},    {150, -185, {kLobbyVictory, 0}},      {289, -119, {kLobbyStartUnits, 0}},
      {289, -89, {kLobbyDeepDesert, 0}},  {304, 50, {kLobbyMapFile, 0}},        {53, -14, {kLobbySlot, 1}},
      {-126, 26 * 2 - 204, {kLobbySlot, 3}}, {262, 214, {kLobbyCountdown, 0}},
  };
  for (const Case& c : cases) {
    gTold.clear();
    click(c.dx, c.dy);
    ASSERT_EQ(gTold.size(), 1u) << c.dx << "," << c.dy;
    EXPECT_EQ(gTold[0], c.told);
  }
  EXPECT_EQ(lobby.countdown, kHostCountdown - 5) << "counted down through the five frames of the click";
}

// A hand for fNetStart's own loop, counting its frames: on the second it
// steps the credits to 2000, on the third it presses start.
struct StartClick final : EventSource {
  int frames = 0;
  void pump(InputState& in) override {
    if (++frames == 2) {
      in.moveMouse(kCX + 100, kCY - 120);
      in.pressMouse(kMouseLeft);
      in.releaseMouse(kMouseLeft);
    } else if (frames == 3) {
      in.moveMouse(kCX + 262, kCY + 214);
      in.pressMouse(kMouseLeft);
      in.releaseMouse(kMouseLeft);
    }
  }
};

// The launch as fNetStart runs it: an event source clicks start, and the
// settings must be on disk before the map is made.
TEST_F(LobbyTest, TheLaunchWritesTheChosenOptionsBeforeTheGame) {
  ScratchFolder folder;
  fStartPictureScreen(800, 600);
  PlatformStandIns standIns(std::make_unique<StartClick>());
  gScreenFramesPaced = false;
  fPlayerByID(2)->Faction = kDraskar;  // a rival to play against
  static int gameOnAtSave;
  gameOnAtSave = -1;
  gInterfaceHooks.saveSettings = [] {
    gameOnAtSave = gGameOn;
    fSaveSettings();
  };
  gNetMode = kLobbySkirmish;
  gGameOn = 0;
  EXPECT_EQ(fNetStart([] { FAIL() << "nothing quits"; }), 0);
  EXPECT_EQ(gameOnAtSave, 0) << "saved before the game came on";
  EXPECT_EQ(gGameOn, 1);
  EXPECT_EQ(gMapWidth, 64);
  EXPECT_NE(fReadText("config.ini").find("Last Starting Credits,2000\r\n"), std::string::npos);
  fStopPictureScreen();
}

// The lobby counts its pulse and its countdown in frames, so it runs 60 of
// them a second by the clock, whatever the display refreshes at or whether
// there is one: from the first frame to the launch takes as long as that
// many frames at 60 a second.
TEST_F(LobbyTest, TheLobbyRunsSixtyFramesASecondByTheClock) {
  ScratchFolder folder;
  fStartPictureScreen(800, 600);
  auto hand = std::make_unique<StartClick>();
  const StartClick& counted = *hand;
  PlatformStandIns standIns(std::move(hand));
  const FakeClock& fake = standIns.clock();
  fPlayerByID(2)->Faction = kDraskar;
  gNetMode = kLobbySkirmish;
  const std::int64_t start = fake.now;
  ASSERT_EQ(fNetStart([] { FAIL() << "nothing quits"; }), 0);
  const double expected = counted.frames * 1000.0 / kScreenFramesPerSecond;
  EXPECT_NEAR(static_cast<double>(fake.now - start), expected, 1.0) << counted.frames << " frames";
  // Two frames before the start click, whose frame is the countdown's first.
  EXPECT_EQ(counted.frames, 2 + kSkirmishCountdown - 1);
  fStopPictureScreen();
}

TEST(LobbyScreens, MenuOptionsAndLobbyArePicturedAtTwoSizes) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{800, 600}, Size{1280, 1024}}) {
    fClearWorld();
    fStartPictureScreen(size.w, size.h);
    fLoadFonts();
    gLocalName = "Ann";
    gLocalFaction = kDraskar;
    gLocalRed = 180, gLocalGreen = 60, gLocalBlue = 0;
    fSeedRandom(3);
    makeSlots();
    Lobby lobby = fOpenLobby(kLobbySkirmish);
    fLobbyFollowSlots(lobby);
    fLobbyStart(lobby);  // one house: refused, with the reason
    fLobbyLoadMap(lobby);
    fLobbyStepSlot(lobby, *fPlayerByID(2));
    for (int k = 0; k < 5; ++k) fLobbyStepSlot(lobby, *fPlayerByID(3));
    fLobbyStepMapSize(lobby, 1);
    lobby.frame = 40;
    fLobbyFollowSlots(lobby);
    Screen& s = *gPlatform.screen;
    const std::filesystem::path folder = std::filesystem::path(ORKWM_TEST_OUTPUT) /
                                         ("screens-" + std::to_string(size.w) + "x" + std::to_string(size.h));
    std::filesystem::create_directories(folder);
    auto write = [&](const char* name) {
      EXPECT_TRUE(fWritePng((folder / name).string(), s.readPixels(), s.width(), s.height()));
    };
    const int cx = size.w / 2, cy = size.h / 2;
    s.clear();
    fDrawLobby(lobby, s, cx + 262, cy + 214);
    write("lobby.png");
    // The refusal, the map files' line and the address fit the message
    // area at full width (longer lines are drawn squeezed).
    for (const std::size_t k : {0u, 1u, 2u, 7u}) {
      const std::string& line = lobby.messages[k];
      EXPECT_LE(s.textWidth(line), kMessageRight - kMessageX) << line;
    }
    EXPECT_EQ(lobby.messages[7].rfind("Local IP address: ", 0), 0u);
    // The panel fills the middle, the rest stays black; slot 3's swatch
    // shows its Draskar colour.
    const std::vector<std::uint32_t> pixels = s.readPixels();
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * size.w + x)] & 0xFFFFFF; };
    EXPECT_EQ(at(5, 5), 0u);
    EXPECT_NE(at(cx - 200, cy + 180), 0u);
    const yPlayer* draskar = fPlayerByID(3);
    EXPECT_EQ(at(cx - 85, cy + 26 * 2 - 204),
              static_cast<std::uint32_t>(draskar->Red << 16 | draskar->Green << 8 | draskar->Blue));
    MainMenu menu;
    menu.intro = 0;
    s.clear();
    fDrawMainMenu(menu, s, cx, cy + 55);
    write("main-menu.png");
    s.clear();
    fDrawOptions(s, cx + 60, cy + 60);
    write("options.png");
    fStopPictureScreen();
    fClearWorld();
  }
}

}  // namespace
