// The OpenAL channels on the sound library's silent device: sounds and
// streamed music play and stop; what is not a readable music file (text,
// a FIFO that would never deliver) is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "platform/audio.h"
#include "platform/embedded_files.h"
#include "platform/sound_decode.h"
#include "support.h"

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioStart start = fStartAudio(true);
    if (!start.audio) GTEST_SKIP() << start.failure;
    audio = std::move(start.audio);
  }
  std::unique_ptr<Audio> audio;
  ScratchFolder folder;
};

TEST_F(AudioTest, MusicStreamsAndStops) {
  const auto theme = fEmbeddedFile("music\\vventai.ogg");
  ASSERT_FALSE(theme.empty());
  fWriteText("theme.ogg", std::string(reinterpret_cast<const char*>(theme.data()), theme.size()));
  ASSERT_TRUE(audio->stream(Channel::AmbientMusic, "theme.ogg", 0.5f));
  audio->update();
  EXPECT_TRUE(audio->playing(Channel::AmbientMusic));
  EXPECT_FALSE(audio->playing(Channel::CombatMusic));
  audio->stop(Channel::AmbientMusic);
  EXPECT_FALSE(audio->playing(Channel::AmbientMusic));
}

TEST_F(AudioTest, WhatIsNotAMusicFileIsRefusedAtOnce) {
  fWriteText("notes.ogg", "just words");
  ASSERT_EQ(mkfifo("pipe.ogg", 0600), 0);
  auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
  };
  const auto before = openFiles();
  for (const char* path : {"notes.ogg", "pipe.ogg", "missing.flac"}) {
    EXPECT_FALSE(audio->stream(Channel::CombatMusic, path, 0.5f)) << path;
    EXPECT_FALSE(audio->playing(Channel::CombatMusic)) << path;
  }
  EXPECT_EQ(openFiles(), before) << "a refused file stays open";
}

TEST_F(AudioTest, ASoundPlaysOnItsChannel) {
  DecodedSound sound;
  ASSERT_TRUE(fDecodeOgg(fEmbeddedFile("sounds\\crumble.ogg"), sound));
  audio->play(Channel::Explosion, sound, 0.5f, 1.03f);
  EXPECT_TRUE(audio->playing(Channel::Explosion));
  audio->play(Channel::Explosion, sound, 0.5f, 0.97f);  // replaces the first
  EXPECT_TRUE(audio->playing(Channel::Explosion));
  audio->stop(Channel::Explosion);
  EXPECT_FALSE(audio->playing(Channel::Explosion));
}

}  // namespace
