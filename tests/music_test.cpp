// The music: the track lists read from the two folders (every entry counts
// and is logged, only lower-case .ogg and .flac endings are tracks, past a
// hundred entries are ignored), the house themes, and the rule that picks
// calm or combat music frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fake_audio.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "players/music.h"
#include "support.h"
#include "units/codes.h"
#include "world/diagnostics.h"
#include "world/game_options.h"

namespace {

// Every line sent to the trace sink during one test lands here; SetUp empties it and TearDown
// unhooks the sink, so logged() sees only the current test's lines.
std::vector<std::string> gTrace;

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gTrace.clear();
    fSetTraceSink([](const std::string& line) { gTrace.push_back(line); });
    // Only a raw pointer is kept; it is used between SetUp and TearDown, and TearDown resets
    // gPlatform.audio.
    audio = fInstallFakeAudio();
    gMusicOn = 1;
    gMusicVolume = 0.7f;
    // The folders exist but stay empty, so a test that writes no file sees a fresh installation.
    for (const char* folder : {kMusicFolder, kAmbientFolder, kCombatFolder}) fCreateFolder(folder);
  }
  void TearDown() override {
    fSetTraceSink(nullptr);
    gPlatform.audio.reset();
    // The track arrays are globals that outlive a test; without emptying them the next test's
    // tracks() would report leftovers.
    gAmbientTracks.fill("");
    gCombatTracks.fill("");
    gMusicOn = 1;
  }
  // The listing judges entries by name only, so any text content will do for a track.
  static void put(const std::string& path) { fWriteText(path, "not really music"); }
  static bool logged(const std::string& text) {
    return std::any_of(gTrace.begin(), gTrace.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  // Drops empty slots and sorts, so comparisons ignore which slot each track took; slot positions
  // are checked separately.
  static std::vector<std::string> tracks(const std::array<std::string, kMusicTrackSlots>& list) {
    std::vector<std::string> out;
    for (const std::string& t : list)
      if (!t.empty()) out.push_back(t);
    std::sort(out.begin(), out.end());
    return out;
  }
  ScratchFolder folder;
  FakeAudio* audio = nullptr;
};

TEST_F(MusicTest, AFreshInstallationHasNoMusic) {
  // Empty folders make the listing return false and fall back to the older files, which the log
  // shows.
  EXPECT_FALSE(fListMusicTracks());
  EXPECT_TRUE(logged("Loading old music files"));
  EXPECT_TRUE(tracks(gAmbientTracks).empty());
}

TEST_F(MusicTest, EveryEntryCountsButOnlyLowerCaseMusicEndingsAreTracks) {
  // Four entries: only march.ogg and storm.flac become tracks, yet all four are logged, and
  // LOUD.OGG fails on its upper-case ending.
  for (const char* name : {"march.ogg", "LOUD.OGG", "storm.flac", "notes.txt"}) put(std::string(kCombatFolder) + "/" + name);
  put(std::string(kAmbientFolder) + "/dunes.ogg");
  EXPECT_TRUE(fListMusicTracks());
  EXPECT_EQ(tracks(gCombatTracks), (std::vector<std::string>{"music/combat (add your own)/march.ogg",
                                                             "music/combat (add your own)/storm.flac"}));
  EXPECT_EQ(tracks(gAmbientTracks), (std::vector<std::string>{"music/ambient (add your own)/dunes.ogg"}));
  // Each track keeps the place of its entry in the listing.
  const std::vector<std::string> listed = fListFolder(kCombatFolder);
  // Slot k of gCombatTracks pairs with entry k of the listing, so notes.txt and LOUD.OGG leave
  // empty gaps where they stand.
  for (std::size_t k = 0; k < listed.size(); ++k) {
    const bool music = listed[k] == "march.ogg" || listed[k] == "storm.flac";
    EXPECT_EQ(gCombatTracks[k].empty(), !music) << listed[k];
  }
  for (const char* name : {"march.ogg", "LOUD.OGG", "storm.flac", "notes.txt"})
    EXPECT_TRUE(logged(std::string("Loading: music/combat (add your own)/") + name)) << name;
  EXPECT_FALSE(logged("Loading old music files"));
}

TEST_F(MusicTest, ATextFileAloneSwitchesMusicOnWithoutATrack) {
  put(std::string(kCombatFolder) + "/readme.txt");
  // An entry exists, so the listing returns true, yet neither kind has a track; both fMusic calls
  // must return without playing anything.
  EXPECT_TRUE(fListMusicTracks());
  EXPECT_TRUE(tracks(gCombatTracks).empty());
  fMusic(kCombatMusic);
  fMusic(kAmbientMusic);
  EXPECT_TRUE(audio->played.empty()) << "no track to play, and no endless search for one";
}

TEST_F(MusicTest, EntriesPastAHundredAreIgnored) {
  // 105 files written: only the first 100 entries are looked at, and exactly 100 loading lines
  // appear.
  for (int i = 0; i < 105; ++i) put(std::string(kAmbientFolder) + "/t" + std::to_string(i) + ".ogg");
  EXPECT_TRUE(fListMusicTracks());
  EXPECT_EQ(tracks(gAmbientTracks).size(), 100u);
  EXPECT_EQ(std::count_if(gTrace.begin(), gTrace.end(),
                          [](const std::string& l) { return l.find("Loading: music/ambient") != std::string::npos; }),
            100);
}

TEST_F(MusicTest, AHouseThemeKeepsMusicOnForTheMenu) {
  put("music/dventai.ogg");
  EXPECT_TRUE(fListMusicTracks());
  // The theme for house 1 is the file written just above, started on the ambient channel at
  // gMusicVolume.
  fPlayTheme(1);
  ASSERT_EQ(audio->played.size(), 1u);
  EXPECT_EQ(audio->played[0].channel, Channel::AmbientMusic);
  EXPECT_EQ(audio->played[0].path, "music/dventai.ogg");
  EXPECT_FLOAT_EQ(audio->played[0].volume, 0.7f);
  // The menu theme plays to its end before calm music takes over.
  fMusic(kAmbientMusic);
  EXPECT_EQ(audio->played.size(), 1u);
}

// Whatever the game played stops as the menu opens, also after a game
// watched without a house, which has no theme to replace it.
TEST_F(MusicTest, TheGamesMusicStopsAsTheMenuOpens) {
  put(std::string(kAmbientFolder) + "/calm.ogg");
  put(std::string(kCombatFolder) + "/fight.ogg");
  put("music/vventai.ogg");
  ASSERT_TRUE(fListMusicTracks());
  struct Case {
    int kind, house;
    std::size_t plays;  // streams started by the menu
  };
  // With no house neither kind is followed by a stream; in the Valorne case one stream starts,
  // which can only be the single theme file written here.
  const Case cases[] = {{kCombatMusic, kNoHouse, 0}, {kAmbientMusic, kNoHouse, 0}, {kCombatMusic, kValorne, 1}};
  for (const Case& c : cases) {
    fMusic(c.kind);
    const std::size_t before = audio->played.size();
    fPlayTheme(c.house);
    EXPECT_FALSE(audio->playing(Channel::CombatMusic)) << c.kind << " " << c.house;
    EXPECT_EQ(audio->playing(Channel::AmbientMusic), c.plays > 0) << c.kind << " " << c.house;
    EXPECT_EQ(audio->played.size() - before, c.plays);
    // Silences the ambient channel so the next case starts from quiet.
    audio->stop(Channel::AmbientMusic);
  }
}

TEST_F(MusicTest, CombatMusicCutsInAndCalmMusicWaitsForItsEnd) {
  put(std::string(kAmbientFolder) + "/calm.ogg");
  put(std::string(kCombatFolder) + "/fight.ogg");
  ASSERT_TRUE(fListMusicTracks());
  // The sequence: calm starts, a repeated calm request changes nothing, combat starts and stops
  // calm, calm waits through combat, then resumes as the third stream once combat finishes.
  fMusic(kAmbientMusic);
  ASSERT_EQ(audio->played.size(), 1u);
  EXPECT_EQ(audio->played[0].path, "music/ambient (add your own)/calm.ogg");
  fMusic(kAmbientMusic);
  EXPECT_EQ(audio->played.size(), 1u) << "a playing track is left alone";
  fMusic(kCombatMusic);
  ASSERT_EQ(audio->played.size(), 2u);
  EXPECT_EQ(audio->played[1].channel, Channel::CombatMusic);
  EXPECT_FALSE(audio->playing(Channel::AmbientMusic)) << "combat music cuts the calm track off";
  fMusic(kAmbientMusic);
  EXPECT_EQ(audio->played.size(), 2u) << "the combat track plays to its end";
  audio->finish(Channel::CombatMusic);
  fMusic(kAmbientMusic);
  ASSERT_EQ(audio->played.size(), 3u);
  EXPECT_EQ(audio->played[2].channel, Channel::AmbientMusic);
}

TEST_F(MusicTest, AKindWithoutTracksPlaysTheOtherKindAndABrokenTrackLeavesItsList) {
  put(std::string(kAmbientFolder) + "/calm.ogg");
  put(std::string(kAmbientFolder) + "/broken.ogg");
  ASSERT_TRUE(fListMusicTracks());
  audio->unplayable.insert("music/ambient (add your own)/broken.ogg");
  // Frame after frame in battle, each track ending at once: every pick is a calm track.
  for (int frame = 0; frame < 50; ++frame) {
    fMusic(kCombatMusic);
    audio->finish(Channel::AmbientMusic);
  }
  ASSERT_FALSE(audio->played.empty()) << "battle with only calm tracks plays calm ones";
  for (const FakeAudio::Played& p : audio->played) {
    EXPECT_EQ(p.path, "music/ambient (add your own)/calm.ogg");
    EXPECT_EQ(p.channel, Channel::AmbientMusic);
  }
  // After the failures only calm.ogg remains listed.
  EXPECT_EQ(tracks(gAmbientTracks), (std::vector<std::string>{"music/ambient (add your own)/calm.ogg"}))
      << "a track that cannot be played is not tried again";
}

TEST_F(MusicTest, TheVolumeBarReachesBothMusicChannels) {
  put(std::string(kCombatFolder) + "/fight.ogg");
  ASSERT_TRUE(fListMusicTracks());
  fMusic(kCombatMusic);
  // Set while combat plays; both channel volumes follow.
  fSetMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(audio->volumes[static_cast<std::size_t>(Channel::CombatMusic)], 0.25f) << "in battle too";
  EXPECT_FLOAT_EQ(audio->volumes[static_cast<std::size_t>(Channel::AmbientMusic)], 0.25f);
}

TEST_F(MusicTest, MusicOffPlaysNothingAndAMissingThemeIsNotFatal) {
  put(std::string(kAmbientFolder) + "/calm.ogg");
  ASSERT_TRUE(fListMusicTracks());
  // With music off neither the calm request nor the theme starts a stream.
  gMusicOn = 0;
  fMusic(kAmbientMusic);
  fPlayTheme(0);
  EXPECT_TRUE(audio->played.empty());
  gMusicOn = 1;
  // The theme for house 0 is made unplayable to show fPlayTheme returns without playing or
  // stopping the test.
  audio->unplayable.insert("music/vventai.ogg");
  fPlayTheme(0);  // only a line; the menu goes on silently
  EXPECT_TRUE(audio->played.empty());
}

}  // namespace
