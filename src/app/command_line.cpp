// Command-line parsing.
#include "app/command_line.h"

#include <charconv>

#include "units/codes.h"

// Filled by the caller from fParseCommandLine and read by the rest of the program.
CommandLine gCommandLine;

namespace {

// Succeeds only if the whole text is one number: "12a" stops at 'a' and fails. An empty string, a
// leading '+' or space, and a value out of range for T also fail. For an unsigned T a leading '-'
// fails too.
template <class T> bool parseNumber(const std::string& text, T& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Splits at the first 'x'. "1024x768" gives 1024 and 768, while "1024X768" and "800x600x2" fail.
// Both sides must be within 320..8192 wide and 240..8192 high.
bool parseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= 320 && h >= 240 &&
         w <= 8192 && h <= 8192;
}

}  // namespace

// The defaults quoted in this text are written out by hand: port 10191, level 1 and headless
// screen frames 3000.
std::string fCommandLineHelp() {
  return "Usage: orkwm [options]\n"
         "  --headless            run without a window (tests, benchmarks), together with\n"
         "                        --skirmish, --script or --asset-sheet; sound goes to the\n"
         "                        sound library's silent device unless ALSOFT_DRIVERS or\n"
         "                        ALSOFT_CONF choose another\n"
         "  --skirmish            skip the menu and lobby and start a skirmish; without\n"
         "                        --sides, against one computer side of each other house\n"
         "  --seed N              seed the random generator with N\n"
         "  --map-size 32|64|96|128  map size in cells\n"
         "  --cycles N            leave after N game cycles with a one-line summary and a\n"
         "                        table of the sides (credits, units built and lost,\n"
         "                        buildings standing, aircraft, enemies destroyed,\n"
         "                        outcome)\n"
         "                        (0: set the game up and leave before its first cycle)\n"
         "  --fast                run game cycles and the menu's and lobby's frames back to\n"
         "                        back, not 30 and 60 a second\n"
         "  --screen-frames N     leave once the menu, options and lobby have shown N frames\n"
         "                        since the start and no game runs (headless default 3000)\n"
         "  --battle-log          start with the battle log (F12) on: pass timings and speed\n"
         "  --sides H,H,...       computer sides of these houses (0 Valorne, 1 Draskar, 2 Qirell)\n"
         "                        in slots 2..6; the local player watches as an observer.\n"
         "                        Six houses fill slot 1 as well: the game only plays itself\n"
         "  --level 1|2|3         the computer sides' difficulty in a --skirmish (default 1)\n"
         "  --spice-race          a --skirmish is won by the first side holding more than\n"
         "                        10,000 credits, not by destroying every enemy\n"
         "  --until-winner        leave as at the --cycles exit as soon as a side has won\n"
         "  --reveal              testing: the local player sees the whole map\n"
         "  --window WxH          skip the configurator and play in a window of this size;\n"
         "                        the saved full-screen choice is kept for the next start\n"
         "  --screenshot FILE     write the frame drawn at --screenshot-at as a PNG\n"
         "  --screenshot-at N     the cycle of that frame (default 0), below the --cycles count\n"
         "  --asset-sheet FILE    draw every picture of the game on one PNG and exit\n"
         "  --script FILE         play the timed keyboard and mouse events of FILE (see README)\n"
         "  --draw-all            testing: draw every frame of a headless game (by default only\n"
         "                        the frame of --screenshot is drawn)\n"
         "  --dump-units          testing: at the --cycles exit print the camera, one line per\n"
         "                        side (ID, credits, power made and drained, production orders,\n"
         "                        house, red, green, blue, who plays it: 1 here, 0 the\n"
         "                        computer, -1 a player at another machine), the ground's\n"
         "                        fingerprint (cells),\n"
         "                        the icons of the open build menu (item, x, y), one per\n"
         "                        production order (owner, item, destination x, y, steps\n"
         "                        left) and one per unit (ID, owner, class, position, cell,\n"
         "                        selected, order, build timer, strength)\n"
         "  --host                host a network game without the lobby: the other flags\n"
         "                        set it up (--sides adds computer sides); it starts once\n"
         "                        --clients players have joined\n"
         "  --clients N           players the host waits for (1 to 5, default 1)\n"
         "  --join ADDRESS        join the network game hosted at ADDRESS and play the slot\n"
         "                        it gives; leave with the host\n"
         "  --port N              the host's port (default 10191; 0 hosts on any free port,\n"
         "                        which the host prints)\n"
         "  --house 0|1|2|3       your house for this run (3 watches); the settings' otherwise\n"
         "  --help                show this text\n";
}

namespace {

// Compares each raw argument exactly. This tells whether an option was typed at all, even when its
// value equals the default, as "--clients 1" does.
bool given(const std::vector<std::string>& args, const char* option) {
  for (const std::string& a : args)
    if (a == option) return true;
  return false;
}

// The host decides the game; a joining machine takes what it is sent.
bool networkOptionsFit(const std::vector<std::string>& args, const CommandLine& out, std::string& error) {
  // Each check sets error and yields false through the comma operator, so the first conflict found
  // is the one reported.
  if (out.host && out.joins()) return error = "--host and --join exclude each other", false;
  if (out.skirmish && out.networkGame())
    return error = "--skirmish plays on this machine alone; leave it out with --host or --join", false;
  if (given(args, "--clients") && !out.host) return error = "--clients needs --host", false;
  if (given(args, "--port") && !out.networkGame()) return error = "--port needs --host or --join", false;
  // Port 0 lets a host pick any free port, which gives a joining machine nothing to connect to.
  if (out.joins() && out.port == 0) return error = "--join needs the host's own port, not 0", false;
  if (out.joins())
    for (const char* hostOnly : {"--sides", "--map-size", "--level", "--spice-race", "--seed"})
      if (given(args, hostOnly)) return error = std::string(hostOnly) + " is the host's to choose, not --join's", false;
  // The host's seats are its computer sides, the host itself and its clients. With --sides 0,1,2
  // and --clients 3 that is 3 + 1 + 3 = 7, more than six, so it is rejected. A joining machine is
  // not counted here.
  const std::size_t seats = out.sides.size() + 1 + static_cast<std::size_t>(out.clients);
  if (out.host && seats > kMaxSides)
    return error = "--host has six seats: itself, " + std::to_string(out.sides.size()) + " computer sides and " +
                   std::to_string(out.clients) + " clients do not fit",
           false;
  return true;
}

}  // namespace

bool fParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  // Resets every field first, so nothing from an earlier parse into the same object survives.
  out = CommandLine{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the value and advances i past it, so the loop does not read it as
    // an option. The next argument is taken even if it looks like an option: "--screenshot --fast"
    // names the file "--fast".
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string v;
    // Flags may be repeated. For options with values, the last occurrence wins, except --sides,
    // which is cleared and refilled.
    if (arg == "--headless") out.headless = true;
    else if (arg == "--skirmish") out.skirmish = true;
    else if (arg == "--fast") out.fast = true;
    else if (arg == "--battle-log") out.battleLog = true;
    else if (arg == "--reveal") out.reveal = true;
    else if (arg == "--spice-race") out.spiceRace = true;
    else if (arg == "--until-winner") out.untilWinner = true;
    else if (arg == "--dump-units") out.dumpUnits = true;
    else if (arg == "--draw-all") out.drawAll = true;
    else if (arg == "--help" || arg == "-h") out.help = true;
    else if (arg == "--seed") {
      // Read as unsigned, so "--seed -5" is rejected rather than wrapped.
      unsigned long long seed = 0;
      if (!value(v)) return false;
      if (!parseNumber(v, seed)) return error = "--seed needs a whole number, not \"" + v + "\"", false;
      out.seed = seed;
    } else if (arg == "--map-size") {
      int size = 0;
      if (!value(v)) return false;
      if (!parseNumber(v, size) || (size != 32 && size != 64 && size != 96 && size != 128))
        return error = "--map-size must be 32, 64, 96 or 128, not \"" + v + "\"", false;
      out.mapSize = size;
    } else if (arg == "--level") {
      if (!value(v)) return false;
      // Parses straight into out.level. A value with trailing characters can still be written
      // there, but the error return follows anyway.
      if (!parseNumber(v, out.level) || out.level < 1 || out.level > 3)
        return error = "--level must be 1, 2 or 3, not \"" + v + "\"", false;
    } else if (arg == "--screen-frames") {
      int frames = 0;
      if (!value(v)) return false;
      if (!parseNumber(v, frames) || frames < 1)
        return error = "--screen-frames needs a count of 1 or more, not \"" + v + "\"", false;
      out.screenFrames = frames;
    } else if (arg == "--cycles") {
      int cycles = 0;
      if (!value(v)) return false;
      if (!parseNumber(v, cycles) || cycles < 0) return error = "--cycles needs a count of 0 or more, not \"" + v + "\"", false;
      out.cycles = cycles;
    } else if (arg == "--window") {
      int w = 0, h = 0;
      if (!value(v)) return false;
      if (!parseSize(v, w, h)) return error = "--window needs WIDTHxHEIGHT (at least 320x240), not \"" + v + "\"", false;
      out.windowWidth = w;
      out.windowHeight = h;
    } else if (arg == "--screenshot") {
      if (!value(out.screenshotFile)) return false;
      if (out.screenshotFile.empty()) return error = "--screenshot needs a file name", false;
    } else if (arg == "--sides") {
      if (!value(v)) return false;
      // Cleared so a second --sides replaces the list instead of adding to it.
      out.sides.clear();
      std::size_t start = 0;
      // Running while start <= size means a trailing or doubled comma produces an empty item,
      // which fails to parse. "0,2" gives houses 0 and 2, while "0,", "0,,1" and "" are errors.
      // The size check before each push rejects a seventh house.
      while (start <= v.size()) {
        std::size_t comma = v.find(',', start);
        std::string item = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int house = -1;
        if (!parseNumber(item, house) || house < kValorne || house > kQirell || out.sides.size() >= kMaxSides)
          return error = "--sides needs up to six houses 0, 1 or 2 separated by commas, not \"" + v + "\"", false;
        out.sides.push_back(house);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    } else if (arg == "--asset-sheet") {
      if (!value(out.assetSheetFile)) return false;
      if (out.assetSheetFile.empty()) return error = "--asset-sheet needs a file name", false;
    } else if (arg == "--script") {
      if (!value(out.scriptFile)) return false;
      if (out.scriptFile.empty()) return error = "--script needs a file name", false;
    } else if (arg == "--screenshot-at") {
      int at = 0;
      if (!value(v)) return false;
      if (!parseNumber(v, at) || at < 0) return error = "--screenshot-at needs a cycle of 0 or more, not \"" + v + "\"", false;
      out.screenshotAt = at;
    } else if (arg == "--host") {
      out.host = true;
    } else if (arg == "--join") {
      if (!value(out.joinAddress)) return false;
      if (out.joinAddress.empty()) return error = "--join needs the host's address", false;
    } else if (arg == "--clients") {
      if (!value(v)) return false;
      // The upper bound is kMaxSides - 1, that is 5, because the host fills one seat itself.
      if (!parseNumber(v, out.clients) || out.clients < 1 || out.clients > static_cast<int>(kMaxSides) - 1)
        return error = "--clients must be 1 to 5, not \"" + v + "\"", false;
    } else if (arg == "--port") {
      if (!value(v)) return false;
      if (!parseNumber(v, out.port) || out.port < 0 || out.port > 65535)
        return error = "--port must be 0 to 65535, not \"" + v + "\"", false;
    } else if (arg == "--house") {
      int house = -1;
      if (!value(v)) return false;
      // Accepts every value from kValorne up to kNoHouse inclusive; 3 means watching, as the help
      // text says.
      if (!parseNumber(v, house) || house < kValorne || house > kNoHouse)
        return error = "--house must be 0, 1, 2 or 3, not \"" + v + "\"", false;
      out.house = house;
    } else {
      error = "unknown option \"" + arg + "\" (see --help)";
      return false;
    }
  }
  // The network checks run after every argument is read, so the order of the options on the
  // command line does not matter.
  if (!networkOptionsFit(args, out, error)) return false;
  // Nobody can click through a menu without a window: a headless run needs
  // a game to start at once or a script to play the screens.
  const bool playsTheMenu =
      !out.skirmish && !out.networkGame() && out.scriptFile.empty() && out.assetSheetFile.empty() && !out.help;
  // Besides --skirmish and --script, a network game, --asset-sheet or --help also lets a headless
  // run go ahead.
  if (out.headless && playsTheMenu) {
    error = "--headless needs --skirmish or --script: without a window nobody can play the menu";
    return false;
  }
  // screenshotAt is still -1 only if --screenshot-at was not given, so any explicit value, 0
  // included, needs a file.
  if (out.screenshotAt >= 0 && out.screenshotFile.empty()) {
    error = "--screenshot-at needs --screenshot FILE";
    return false;
  }
  // The default of cycle 0 is applied only after the check above, so it cannot trigger that error
  // itself.
  if (!out.screenshotFile.empty() && out.screenshotAt < 0) out.screenshotAt = 0;
  // Cycles of -1 (play on) skips this check. With --cycles 100 --screenshot-at 100 the run fails
  // with "draws cycles 0 to 99". With --cycles 0, any screenshot fails, since no cycle is drawn.
  if (!out.screenshotFile.empty() && out.cycles >= 0 && out.screenshotAt >= out.cycles) {
    const std::string drawn = out.cycles == 0 ? "no cycle" : "cycles 0 to " + std::to_string(out.cycles - 1);
    error = "--screenshot-at " + std::to_string(out.screenshotAt) + " is never drawn: --cycles " +
            std::to_string(out.cycles) + " draws " + drawn;
    return false;
  }
  return true;
}
