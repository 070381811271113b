// The command line: quick games for players, and the switches every test
// and benchmark uses to run the real game without a display.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Sides in a game, the mercenaries aside: with this many computer sides the
// local player's slot is a computer's too.
inline constexpr std::size_t kMaxSides = 6;
// The port a host listens on unless told otherwise.
inline constexpr int kDefaultHostPort = 10191;

struct CommandLine {
  bool headless = false;
  bool skirmish = false;
  std::optional<unsigned long long> seed;
  std::optional<int> mapSize;
  int cycles = -1;  // leave after this many cycles; -1 = play on
  int screenFrames = -1;  // leave after this many frames of the screens outside a game; -1 = stay
  bool fast = false;
  bool battleLog = false;
  bool reveal = false;
  std::vector<int> sides;  // houses of the computer sides (up to kMaxSides); the local player watches
  int level = 1;           // the computer sides' difficulty in a --skirmish, 1..3
  bool spiceRace = false;  // a --skirmish is won by the spice goal instead of by conquest
  bool untilWinner = false;  // leave (as at the --cycles exit) once a side has won
  std::optional<int> windowWidth, windowHeight;
  std::string screenshotFile;
  std::string assetSheetFile;
  int screenshotAt = -1;
  std::string scriptFile;  // timed input events fed into the game (see platform/script.h)
  bool dumpUnits = false;  // testing: print every unit at the --cycles exit
  bool drawAll = false;    // testing: a headless game draws every frame, not only those a picture is taken of
  bool help = false;
  // A network game without the lobby: this machine hosts (on `port`, until
  // `clients` have joined) or joins the host at `joinAddress` (on `port`).
  bool host = false;
  std::string joinAddress;
  int clients = 1;
  int port = kDefaultHostPort;
  std::optional<int> house;  // the local player's house for this run; the settings' otherwise
  bool joins() const { return !joinAddress.empty(); }
  bool networkGame() const { return host || joins(); }
};

// Parses the arguments after the program name. On a bad option or value
// returns false with a message in `error`.
bool fParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
std::string fCommandLineHelp();

extern CommandLine gCommandLine;
