// orkwm: parse the command line, start up, and run the main loop until the
// game quits.
#include <cstdio>
#include <string>
#include <vector>

#include "app/asset_sheet.h"
#include "app/command_line.h"
#include "app/program.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  // A bad command line exits with status 2, apart from the 1 a failed asset sheet or start-up
  // gives.
  if (!fParseCommandLine(args, gCommandLine, error)) {
    std::fprintf(stderr, "orkwm: %s\n", error.c_str());
    return 2;
  }
  if (gCommandLine.help) {
    std::fputs(fCommandLineHelp().c_str(), stdout);
    return 0;
  }
  // An asset sheet request starts only a headless platform, writes the sheet, stops the platform
  // and exits without starting the game.
  if (!gCommandLine.assetSheetFile.empty()) {
    fStartHeadlessPlatform();
    bool written = fWriteAssetSheet(gCommandLine.assetSheetFile);
    fStopPlatform();
    if (!written) std::fprintf(stderr, "orkwm: could not write %s\n", gCommandLine.assetSheetFile.c_str());
    return written ? 0 : 1;
  }
  if (!fStartUp()) return 1;
  // The loop has no exit of its own; the process ends from inside a pass, through std::exit.
  for (;;) fMainLoopPass();
}
