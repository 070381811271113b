#include "app/audio_setup.h"

#include <string>
#include <vector>

#include "app/asset_catalogue.h"
#include "platform/embedded_files.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "players/music.h"
#include "world/diagnostics.h"
#include "world/game_options.h"

namespace {

// A failed device: headless runs and machines without any sound device go
// on silently after one line; a device that opened but cannot be set up
// asks the player.
void goOnSilently(const std::string& failure, bool mayAsk, const char* title, void (*quit)()) {
  if (mayAsk) {
    const std::string question = failure + "\rPlease visit the OpenAL download page of your system's vendor." +
                                 "\rContinue with sound disabled?";
    if (!gPlatform.ui->askYesNo(title, question)) quit();
  } else {
    fPrint("orkwm: " + failure + " Playing without sound.");
  }
  gSoundOn = gMusicOn = 0;
}

// The themes the game carries, written where the player's music folder
// lacks them, so the menu has music from the first start.
void writeMissingThemes() {
  const std::vector<std::string>& carried = fMusicCatalogue();
  for (std::size_t h = 0; h < kThemeFiles.size() && h < carried.size(); ++h) {
    const std::string path = kThemeFiles[h];
    if (fFileExists(path) || fPathIsUnusable(path)) continue;
    const auto bytes = fEmbeddedFile(carried[h]);
    if (bytes.empty()) continue;
    fWriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
}

}  // namespace

void fSetUpAudio(const char* title, void (*quit)()) {
  if (gSoundOn != 1 && gMusicOn != 1) return;  // both volumes turned down: no device needed
  AudioStart start = fStartAudio(gPlatform.headless);
  if (!start.audio) {
    goOnSilently(start.failure, !gPlatform.headless && !start.noDevice, title, quit);
    return;
  }
  gPlatform.audio = std::move(start.audio);
  if (gMusicOn != 1) return;
  writeMissingThemes();
  if (!fListMusicTracks()) gMusicOn = 0;
  fPrint("Title prepared");
}
