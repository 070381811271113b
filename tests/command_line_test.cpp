// Command-line parsing, and the real executable run headless: a quick
// game, a screenshot, bad options.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "support.h"

namespace {

// The same CommandLine is reused for each parse, so the checks after the second call only pass if
// a parse resets level, spiceRace and untilWinner instead of keeping the values from the first
// call.
TEST(CommandLineParse, GoodOptions) {
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(fParseCommandLine({"--headless", "--skirmish", "--seed", "7", "--map-size", "128", "--cycles", "300",
                                 "--fast", "--window", "1024x768", "--screenshot", "a.png", "--screenshot-at", "5",
                                 "--script", "play.txt", "--dump-units", "--screen-frames", "90", "--level", "3",
                                 "--spice-race", "--until-winner"},
                                cl, error))
      << error;
  EXPECT_TRUE(cl.headless && cl.skirmish && cl.fast);
  // seed, mapSize and the window sizes are dereferenced, so each is an optional value that this
  // parse must have set; cycles, screenshotAt, screenFrames and level are read as plain values.
  EXPECT_EQ(*cl.seed, 7u);
  EXPECT_EQ(*cl.mapSize, 128);
  EXPECT_EQ(cl.cycles, 300);
  // "1024x768" is split at the x into windowWidth 1024 and windowHeight 768.
  EXPECT_EQ(*cl.windowWidth, 1024);
  EXPECT_EQ(*cl.windowHeight, 768);
  EXPECT_EQ(cl.screenshotFile, "a.png");
  EXPECT_EQ(cl.screenshotAt, 5);
  EXPECT_EQ(cl.scriptFile, "play.txt");
  EXPECT_TRUE(cl.dumpUnits);
  EXPECT_EQ(cl.screenFrames, 90);
  EXPECT_EQ(cl.level, 3);
  EXPECT_TRUE(cl.spiceRace && cl.untilWinner);
  ASSERT_TRUE(fParseCommandLine({"--skirmish"}, cl, error)) << error;
  EXPECT_EQ(cl.level, 1);  // the lobby's first level
  EXPECT_FALSE(cl.spiceRace || cl.untilWinner);
  // Headless with a script (which may play the menu), or only drawing the asset sheet.
  EXPECT_TRUE(fParseCommandLine({"--headless", "--script", "play.txt"}, cl, error)) << error;
  EXPECT_TRUE(fParseCommandLine({"--headless", "--asset-sheet", "sheet.png"}, cl, error)) << error;
}

// Each case must fail to parse, and its error must contain the quoted text. For example,
// --screenshot-at 5 with --cycles 5 is refused because only cycles 0 to 4 are drawn, so the
// requested picture would never be taken.
TEST(CommandLineParse, BadOptionsSayWhatIsWrong) {
  struct Case { std::vector<std::string> args; const char* mentions; };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--map-size", "50"}, "32, 64, 96 or 128"},
      {{"--map-size"}, "needs a value"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--cycles", "many"}, "--cycles"},
      {{"--screen-frames", "0"}, "--screen-frames needs a count of 1 or more"},
      {{"--window", "1024"}, "WIDTHxHEIGHT"},
      {{"--window", "10x10"}, "WIDTHxHEIGHT"},
      {{"--screenshot-at", "5"}, "--screenshot FILE"},
      {{"--screenshot", "a.png", "--screenshot-at", "5", "--cycles", "5"}, "--cycles 5 draws cycles 0 to 4"},
      {{"--cycles", "0", "--screenshot", "a.png"}, "--cycles 0 draws no cycle"},
      {{"--script"}, "needs a value"},
      {{"--script", ""}, "--script needs a file name"},
      {{"--sides", "0,1,2,0,1,2,0"}, "up to six houses"},
      {{"--sides", "0,3"}, "up to six houses"},
      {{"--level", "0"}, "--level must be 1, 2 or 3"},
      {{"--level", "4"}, "--level must be 1, 2 or 3"},
      {{"--level"}, "needs a value"},
      // A network game: the host chooses, a joiner takes what it is sent.
      {{"--host", "--join", "127.0.0.1"}, "exclude each other"},
      {{"--skirmish", "--host"}, "leave it out with --host or --join"},
      {{"--join", ""}, "--join needs the host's address"},
      {{"--join"}, "needs a value"},
      {{"--clients", "2"}, "--clients needs --host"},
      {{"--host", "--clients", "0"}, "--clients must be 1 to 5"},
      {{"--host", "--clients", "6"}, "--clients must be 1 to 5"},
      {{"--port", "10191"}, "--port needs --host or --join"},
      {{"--host", "--port", "-1"}, "--port must be 0 to 65535"},
      {{"--host", "--port", "65536"}, "--port must be 0 to 65535"},
      {{"--join", "h", "--port", "0"}, "the host's own port"},
      {{"--house", "4"}, "--house must be 0, 1, 2 or 3"},
      {{"--join", "h", "--sides", "0"}, "--sides is the host's to choose"},
      {{"--join", "h", "--map-size", "32"}, "--map-size is the host's to choose"},
      {{"--join", "h", "--seed", "3"}, "--seed is the host's to choose"},
      {{"--host", "--sides", "0,1,2,0", "--clients", "2"}, "six seats"},
      // Headless, only a game started at once or a script can get anywhere.
      {{"--headless"}, "--headless needs --skirmish or --script"},
      {{"--headless", "--cycles", "100", "--seed", "3"}, "--headless needs --skirmish or --script"},
  };
  for (const Case& c : cases) {
    CommandLine cl;
    std::string error;
    // Every case has at least one argument, so c.args[0] can name the failing case; a case with an
    // empty argument list would make this index undefined.
    EXPECT_FALSE(fParseCommandLine(c.args, cl, error)) << c.args[0];
    // A substring match lets an error message carry more text than the part the test pins down.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

// A host keeps the given client count, port and house. A later parse of a --join line must bring
// the port back to kDefaultHostPort and the client count back to 1, which also shows the host
// values are not carried over.
TEST(CommandLine, NetworkGameOptions) {
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(fParseCommandLine({"--headless", "--host", "--clients", "2", "--port", "20000", "--sides", "1,2", "--house", "0"},
                                cl, error))
      << error;
  EXPECT_TRUE(cl.host);
  EXPECT_TRUE(cl.networkGame());
  EXPECT_EQ(cl.clients, 2);
  EXPECT_EQ(cl.port, 20000);
  EXPECT_EQ(cl.house, 0);
  ASSERT_TRUE(fParseCommandLine({"--headless", "--join", "127.0.0.1", "--cycles", "90"}, cl, error)) << error;
  EXPECT_TRUE(cl.joins());
  EXPECT_EQ(cl.joinAddress, "127.0.0.1");
  EXPECT_EQ(cl.port, kDefaultHostPort);
  EXPECT_EQ(cl.clients, 1);
}

// The real executable runs inside a scratch folder, so the files it creates on first run
// (settings, two logs, the music folders) can be checked and do not leak between tests.
TEST(Executable, HeadlessSkirmishRunsAndSummarises) {
  ScratchFolder folder;
  RunResult r = fRunGame("--headless --skirmish --cycles 300 --fast --seed 7");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("orkwm: 300 cycles"), std::string::npos) << r.output;
  std::size_t loaded = r.output.find("Sounds and voices loaded");
  std::size_t images = r.output.find("Images loaded");
  std::size_t types = r.output.find("Types declared");
  std::size_t closed = r.output.find("Files closed");
  // Comparing the positions returned by find checks that the sound, image, type and closing
  // messages appear in this order.
  EXPECT_TRUE(loaded < images && images < types && types < closed) << r.output;
  EXPECT_TRUE(std::filesystem::exists("config.ini"));
  EXPECT_TRUE(std::filesystem::exists("ORKWM1.log"));
  EXPECT_TRUE(std::filesystem::exists("ORKWM2.log"));
  EXPECT_TRUE(std::filesystem::is_directory("music/ambient (add your own)"));
  EXPECT_TRUE(std::filesystem::is_directory("music/combat (add your own)"));
}

// A PNG starts with one byte and then "PNG". Bytes 16 to 19 hold the image width, big-endian, so a
// 640-pixel width gives png[18] = 0x02 and png[19] = 0x80, and 2 << 8 | 128 = 640. The size check
// makes sure those bytes exist.
TEST(Executable, ScreenshotOfTheRequestedCycle) {
  ScratchFolder folder;
  RunResult r = fRunGame("--headless --skirmish --window 640x480 --screenshot shot.png --screenshot-at 3 --cycles 4 --fast");
  EXPECT_EQ(r.status, 0) << r.output;
  std::string png = fReadText("shot.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ((static_cast<unsigned char>(png[18]) << 8) | static_cast<unsigned char>(png[19]), 640);
}

// The scratch folder has no "missing" directory, so saving the picture fails. The run must end
// with status 1, which is kept apart from the status 2 for bad options, and it must stop before
// printing its cycle summary.
TEST(Executable, UnwritableScreenshotFailsTheRun) {
  ScratchFolder folder;
  RunResult r = fRunGame("--headless --skirmish --screenshot missing/shot.png --screenshot-at 1 --cycles 3 --fast");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("could not write missing/shot.png"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("orkwm: 3 cycles"), std::string::npos) << "the run stops at the failed picture";
}

// --cycles 0 sets the game up and leaves before its first cycle, as --help says.
TEST(Executable, ZeroCyclesPlaysNoCycle) {
  // --battle-log is on, yet ORKWM1.log must stay empty: any played cycle would write to it, so an
  // empty log proves that no cycle ran.
  ScratchFolder folder;
  RunResult r = fRunGame("--headless --skirmish --cycles 0 --fast --battle-log");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("orkwm: 0 cycles"), std::string::npos) << r.output;
  EXPECT_EQ(fReadText("ORKWM1.log"), "") << "a frame would have logged its passes";
  EXPECT_NE(fRunGame("--help").output.find("0: set the game up and leave before its first cycle"), std::string::npos);
}

// The stored settings use CRLF line ends. After a run with --window, the Fullscreen and Name lines
// must still be in the saved file, found as whole lines.
TEST(Executable, WindowOptionKeepsTheStoredFullscreenChoice) {
  ScratchFolder folder;
  fWriteText("config.ini", "Name,Ana\r\nFullscreen,1\r\n");
  RunResult r = fRunGame("--headless --skirmish --window 640x480 --cycles 1 --fast");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string saved = fReadText("config.ini");
  const std::vector<std::string> lines = fSplitLines(saved);
  auto has = [&](const char* line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("Fullscreen,1")) << saved;
  EXPECT_TRUE(has("Name,Ana")) << saved;  // the file read is the file written
}

// --asset-sheet needs no --headless. Any "missing" in the output means a picture could not be
// found for the sheet.
TEST(Executable, AssetSheetShowsEveryPicture) {
  ScratchFolder folder;
  RunResult r = fRunGame("--asset-sheet sheet.png");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("missing"), std::string::npos) << r.output;
  std::string png = fReadText("sheet.png");
  ASSERT_GT(png.size(), 100000u);  // hundreds of pictures, not an empty page
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

// Each argument set is refused: an unknown option, a bad map size, --cycles with no value, a
// screenshot at cycle 9 when only 0 to 8 are drawn, and --headless alone. Each must print exactly
// one line that carries "orkwm:" and exit with status 2.
TEST(Executable, BadOptionsExitWithStatusTwo) {
  ScratchFolder folder;  // a run that wrongly starts writes its files there
  for (const char* args : {"--bogus", "--map-size 50", "--cycles", "--screenshot s.png --screenshot-at 9 --cycles 9",
                           "--headless"}) {
    RunResult r = fRunGame(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.output.find("orkwm:"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line: " << r.output;
  }
  RunResult help = fRunGame("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

// SIGTERM (a desktop logging out, `kill`) and SIGINT leave as the close
// button does: the settings changed in the game are saved and the logs
// closed, with status 0. The game opens its options panel and turns
// Verbose on, then pictures a later cycle: the sign that it is time.
TEST(Executable, ALeavingSignalSavesTheSettingsAndClosesTheLogs) {
  // Each signal gets its own scratch folder, so the config.ini checked afterwards comes only from
  // that run.
  for (const int signal : {SIGTERM, SIGINT}) {
    ScratchFolder folder;
    fWriteText("play.txt",
               "1 click left 140 8\n"    // the options tab
               "10 click left 180 50\n"  // Verbose on
               "15 move 400 300\n");
    RunningGame game({"--headless", "--skirmish", "--seed", "3", "--script", "play.txt", "--screenshot", "ready.png",
                      "--screenshot-at", "20"},
                     "output.txt");
    ASSERT_TRUE(game.started());
    // The signal is sent only once the cycle-20 picture exists, so the script's clicks at cycles 1
    // and 10 have already turned Verbose on. Up to 60 seconds are allowed for the game to get
    // there.
    ASSERT_TRUE(fWaitForFile("ready.png", std::chrono::seconds(60))) << fReadText("output.txt");
    game.signal(signal);
    // A status of -1 means the process was still running when the 30 seconds ran out.
    const int status = game.waitForEnd(std::chrono::seconds(30));
    const std::string output = fReadText("output.txt");
    ASSERT_NE(status, -1) << "still running after the signal " << signal << "\n" << output;
    // WIFEXITED is false if the signal's default action killed the process, so this checks that
    // the game caught the signal and exited by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << signal << "\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("Files closed"), std::string::npos) << output;
    const std::vector<std::string> settings = fSplitLines(fReadText("config.ini"));
    EXPECT_NE(std::find(settings.begin(), settings.end(), "Verbose,1"), settings.end()) << "signal " << signal;
  }
}

// The rows of the table of sides printed at the --cycles exit: ID and house.
std::vector<std::pair<int, std::string>> sideRows(const std::string& output) {
  // Each line from fSplitLines is split again at any '\n' inside it. A row counts only if it
  // starts with a space and reads as a number and two more words, so " 1 Qirell 1000" gives (1,
  // "Qirell"). The "  ID  house" header starts with a space but fails at "ID", and empty lines
  // never enter the loop.
  std::vector<std::pair<int, std::string>> rows;
  for (const std::string& line : fSplitLines(output))
    for (std::size_t start = 0, end; start < line.size(); start = end + 1) {
      end = line.find('\n', start);
      if (end == std::string::npos) end = line.size();
      std::istringstream words(line.substr(start, end - start));
      int id = 0;
      std::string house, credits;
      if (line[start] == ' ' && words >> id >> house >> credits) rows.emplace_back(id, house);
    }
  return rows;
}

// Without --sides a skirmish is against one computer side of each house
// the local player does not lead.
TEST(Executable, ASkirmishIsAgainstTheOtherTwoHouses) {
  ScratchFolder folder;
  // The stored "Last Faction,2" is the local player's choice. With it, the table must list exactly
  // these three sides in ID order.
  fWriteText("config.ini", "Last Faction,2\r\n");
  const RunResult r = fRunGame("--headless --skirmish --map-size 64 --cycles 30 --fast --seed 3");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::vector<std::pair<int, std::string>> expected = {{1, "Qirell"}, {2, "Valorne"}, {3, "Draskar"}};
  EXPECT_EQ(sideRows(r.output), expected) << r.output;
  // 30 cycles must end with the no-winner report.
  EXPECT_NE(r.output.find("orkwm: no winner"), std::string::npos) << r.output;
}

// Six computer sides fill every seat, the local one too, and play twenty
// game minutes by themselves to the table of how each fared.
TEST(Executable, SixComputerSidesPlayAGameAlone) {
  ScratchFolder folder;
  // Twenty game minutes are 36000 cycles, which is 30 cycles a second. The --sides codes 0, 1 and
  // 2 come out in the table as Valorne, Draskar and Qirell, repeated for IDs 4 to 6.
  const RunResult r = fRunGame("--headless --skirmish --sides 0,1,2,0,1,2 --map-size 128 --cycles 36000 --fast --seed 5");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("orkwm: 36000 cycles, map 128x128"), std::string::npos) << r.output;
  const std::vector<std::pair<int, std::string>> expected = {{1, "Valorne"}, {2, "Draskar"}, {3, "Qirell"},
                                                             {4, "Valorne"}, {5, "Draskar"}, {6, "Qirell"}};
  EXPECT_EQ(sideRows(r.output), expected) << r.output;
  // Either ending is accepted; the run only has to report one of them.
  const bool told = r.output.find("orkwm: winner: side ") != std::string::npos ||
                    r.output.find("orkwm: no winner") != std::string::npos;
  EXPECT_TRUE(told) << r.output;
  // Each row: ID, house, credits, built, lost, buildings, aircraft, ...
  int aircraft = 0;
  // The table is read from its header on. After skipping the header, at most six rows are read,
  // and the seventh column of each is summed as aircraft; a row that does not parse adds nothing.
  std::istringstream table(r.output.substr(r.output.find("  ID  house")));
  std::string line;
  std::getline(table, line);  // the header
  for (int row = 0; row < 6 && std::getline(table, line); ++row) {
    std::istringstream words(line);
    int id = 0, credits = 0, built = 0, lost = 0, buildings = 0, flyers = 0;
    std::string house;
    if (words >> id >> house >> credits >> built >> lost >> buildings >> flyers) aircraft += flyers;
  }
  EXPECT_GT(aircraft, 0) << "the sides' carryalls and ornithopters are in the table\n" << r.output;
}

}  // namespace

// What the game does never depends on what is drawn: a skirmish with every
// frame drawn, with none drawn, and at two window sizes ends with the same units.
TEST(Executable, SameGameWhateverIsDrawn) {
  ScratchFolder folder;
  // Every run shares the same skirmish and seed and adds only the given drawing options. Only the
  // lines that begin with "unit " are kept from the dump, in their printed order.
  auto unitLines = [](const std::string& args) {
    RunResult r = fRunGame("--headless --skirmish --sides 0,1,2 --map-size 64 --seed 9 --cycles 900 --fast --dump-units " +
                           args);
    EXPECT_EQ(r.status, 0) << r.output;
    std::string units;
    for (const std::string& line : fSplitLines(r.output))
      for (std::size_t start = 0, end; start < line.size(); start = end + 1) {
        end = line.find('\n', start);
        if (end == std::string::npos) end = line.size();
        if (line.compare(start, 5, "unit ") == 0) units += line.substr(start, end - start) + "\n";
      }
    return units;
  };
  const std::string drawn = unitLines("--draw-all");
  // The dump must be larger than 100 bytes, so the equal results below compare real unit lists
  // rather than two empty strings.
  EXPECT_GT(drawn.size(), 100u);
  // The four runs cover drawing every frame, the default, and two window sizes, with and without
  // --draw-all; all must end with the same units.
  EXPECT_EQ(unitLines(""), drawn);
  EXPECT_EQ(unitLines("--draw-all --window 1024x768"), drawn);
  EXPECT_EQ(unitLines("--window 640x480"), drawn);
}
