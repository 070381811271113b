// The real executable from the main menu through the lobby into a game, as
// a player's hands would drive it: the sides and colours chosen in the
// lobby are the ones that play; Ctrl+X leaves and the choices are kept;
// backing out returns to the menu, and a run that starts no game ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support.h"
#include "unit_dump_reader.h"

namespace {

// The headless screen is 800 x 600; the lobby panel is centred on (400, 300).
const std::string kToLobby =
    "m1 key space\n"          // the title stops sliding
    "m3 move 400 355\n"       // the skirmish entry
    "m3 press left\n"         // held: chosen at once, and still down as the lobby opens
    "m5 release left\n";

const std::string kChoices =
    "m8 click left 486 286\n"  // house Draskar: the colour keeps only its red, which is 0
    "m10 move 640 277\n"       // the red bar, held 150 frames
    "m10 press left\n"
    "m160 release left\n"
    "m170 move 640 285\n"      // the green bar, held 30 frames
    "m170 press left\n"
    "m200 release left\n"
    "m210 click left 274 122\n"  // slot 2: Valorne
    "m220 click left 274 148\n"  // slot 3, seven steps: Valorne 1..3, Draskar 1..3, Qirell
    "m222 click left 274 148\n"
    "m224 click left 274 148\n"
    "m226 click left 274 148\n"
    "m228 click left 274 148\n"
    "m230 click left 274 148\n"
    "m232 click left 274 148\n"
    "m240 click left 526 82\n"   // map size 96 ...
    "m242 click right 526 82\n"  // ... and back to 64
    "m244 click left 460 150\n"  // unit cap 150
    "m250 click left 662 514\n";  // start

TEST(LobbyPlay, TheGameRunsWithTheSidesAndColoursChosenInTheLobby) {
  ScratchFolder folder;
  fWriteText("play.txt", kToLobby + kChoices);
  std::filesystem::create_directories(ORKWM_TEST_OUTPUT);
  const std::string shot = std::string(ORKWM_TEST_OUTPUT) + "/lobby-game.png";
  const RunResult r = fRunGame("--headless --fast --seed 11 --script play.txt --cycles 40 --dump-units "
                               "--screenshot " + shot + " --screenshot-at 39");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("40 cycles, map 64x64"), std::string::npos) << r.output;
  const UnitDump dump = fReadUnitDump(r.output);
  const std::vector<DumpedSide>& s = dump.sides;
  ASSERT_EQ(s.size(), 7u) << r.output;
  EXPECT_EQ(s[0].house, 1);
  EXPECT_EQ(s[0].red, 150);
  EXPECT_EQ(s[0].green, 30);
  EXPECT_EQ(s[0].blue, 0);
  EXPECT_EQ(s[1].house, 0);
  EXPECT_EQ(s[1].blue, 200);
  EXPECT_LE(std::max(s[1].red, s[1].green), 148);
  EXPECT_EQ(s[2].house, 2);
  EXPECT_EQ(s[2].green, 200);
  for (int k = 3; k < 6; ++k) EXPECT_EQ(s[static_cast<std::size_t>(k)].house, 3) << "slot " << k + 1 << " stays empty";
  for (int id = 1; id <= 3; ++id) EXPECT_FALSE(dump.unitsOf(id).empty()) << "side " << id << " plays";
  for (int id = 4; id <= 6; ++id) EXPECT_TRUE(dump.unitsOf(id).empty()) << "slot " << id << " has no side";
  const PngPixels picture = fReadPng(shot);
  EXPECT_EQ(picture.width, 800) << "the game's frame was pictured";
  // The options were kept at the launch.
  const std::string settings = fReadText("config.ini");
  for (const char* line : {"Last Faction,1\r\n", "Last Red,150\r\n", "Last Green,30\r\n", "Last Cap,150\r\n"})
    EXPECT_NE(settings.find(line), std::string::npos) << line << settings;
}

TEST(LobbyPlay, CtrlXInTheGameLeavesTheProgram) {
  ScratchFolder folder;
  fWriteText("play.txt", kToLobby + kChoices + "5 keydown ctrl\n5 key x\n");
  const RunResult r = fRunGame("--headless --fast --seed 11 --script play.txt --cycles 300");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Files closed"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("300 cycles"), std::string::npos) << "left before the last cycle: " << r.output;
  EXPECT_NE(fReadText("config.ini").find("Last Faction,1\r\n"), std::string::npos);
}

TEST(LobbyPlay, BackReturnsToTheMenuAndAnIdleRunEnds) {
  ScratchFolder folder;
  // Back from the lobby, then the menu waits until the frame limit.
  fWriteText("play.txt", kToLobby + "m10 click left 662 470\nm12 move 10 10\n");
  const RunResult r = fRunGame("--headless --fast --script play.txt --screen-frames 60 --cycles 10");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("reached their frame limit"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("10 cycles"), std::string::npos) << "no game ran: " << r.output;
  // In the lobby Ctrl+X leaves at once.
  fWriteText("play.txt", kToLobby + "m10 keydown ctrl\nm10 keydown x\n");
  const RunResult x = fRunGame("--headless --fast --script play.txt --screen-frames 60");
  EXPECT_EQ(x.status, 0) << x.output;
  EXPECT_EQ(x.output.find("frame limit"), std::string::npos) << x.output;
}

}  // namespace
