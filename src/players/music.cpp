#include "players/music.h"

#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "world/diagnostics.h"
#include "world/game_options.h"
#include "world/random.h"

std::array<std::string, kMusicTrackSlots> gAmbientTracks, gCombatTracks;
std::array<std::string, 3> gThemeTracks;

namespace {

bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Fills `tracks` from the folder; true when it had any entry at all.
bool listFolder(const std::string& folder, std::array<std::string, kMusicTrackSlots>& tracks) {
  tracks.fill("");
  if (!fFolderExists(folder)) return false;
  const std::vector<std::string> names = fListFolder(folder);
  for (std::size_t k = 0; k < names.size() && k < tracks.size(); ++k) {
    const std::string path = folder + "/" + names[k];
    if (endsWith(names[k], ".ogg") || endsWith(names[k], ".flac")) tracks[k] = path;
    fLog("Loading: " + path);
  }
  return !names.empty();
}

bool hasTrack(const std::array<std::string, kMusicTrackSlots>& tracks) {
  for (const std::string& t : tracks)
    if (!t.empty()) return true;
  return false;
}

// Every filled entry equally likely; -1 when there is none.
int pickTrack(const std::array<std::string, kMusicTrackSlots>& tracks) {
  std::array<int, kMusicTrackSlots> filled{};
  int n = 0;
  for (int k = 0; k < kMusicTrackSlots; ++k)
    if (!tracks[static_cast<std::size_t>(k)].empty()) filled[static_cast<std::size_t>(n++)] = k;
  return n == 0 ? -1 : filled[static_cast<std::size_t>(RandLook(0, n - 1))];
}

// Starts a track of the list on the channel. A track that cannot be played
// leaves the list, so it is not tried again every frame.
void startTrack(Audio& audio, Channel channel, std::array<std::string, kMusicTrackSlots>& tracks) {
  const int k = pickTrack(tracks);
  if (k < 0) return;
  std::string& track = tracks[static_cast<std::size_t>(k)];
  if (!audio.stream(channel, track, gMusicVolume)) {
    fLog("Cannot play: " + track);
    track.clear();
  }
}

}  // namespace

bool fListMusicTracks() {
  for (std::size_t h = 0; h < gThemeTracks.size(); ++h) gThemeTracks[h] = kThemeFiles[h];
  bool found = false;
  if (fFolderExists(kMusicFolder)) {
    found = listFolder(kCombatFolder, gCombatTracks);
    found = listFolder(kAmbientFolder, gAmbientTracks) || found;
    if (!found) fLog("Loading old music files");
  }
  for (const std::string& theme : gThemeTracks) found = found || fFileExists(theme);
  return found;
}

void fMusic(int kind) {
  Audio* audio = gPlatform.audio.get();
  if (gMusicOn != 1 || !audio) return;
  if (kind == kCombatMusic && !hasTrack(gCombatTracks)) kind = kAmbientMusic;
  if (kind == kCombatMusic) {
    if (audio->playing(Channel::CombatMusic)) return;
    audio->stop(Channel::AmbientMusic);
    startTrack(*audio, Channel::CombatMusic, gCombatTracks);
    return;
  }
  if (audio->playing(Channel::AmbientMusic) || audio->playing(Channel::CombatMusic)) return;
  audio->stop(Channel::CombatMusic);
  startTrack(*audio, Channel::AmbientMusic, hasTrack(gAmbientTracks) ? gAmbientTracks : gCombatTracks);
}

void fPlayTheme(int house) {
  Audio* audio = gPlatform.audio.get();
  if (gMusicOn != 1 || !audio) return;
  // The game's music ends as the menu opens, theme or not: an observer
  // comes back with no house and so with no theme.
  audio->stop(Channel::AmbientMusic);
  audio->stop(Channel::CombatMusic);
  if (house < 0 || house >= static_cast<int>(gThemeTracks.size())) return;
  // A damaged or missing theme costs the menu its music, not the game.
  if (!audio->stream(Channel::AmbientMusic, gThemeTracks[static_cast<std::size_t>(house)], gMusicVolume))
    fPrint("Could not queue music");
}

void fSetMusicVolume(float volume) {
  Audio* audio = gPlatform.audio.get();
  if (!audio) return;
  audio->setVolume(Channel::AmbientMusic, volume);
  audio->setVolume(Channel::CombatMusic, volume);
}
