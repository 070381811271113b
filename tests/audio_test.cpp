// The OpenAL channels on the sound library's silent device: sounds and
// streamed music play and stop; what is not a readable music file (text,
// a FIFO that would never deliver) is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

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
  const ScopedEnv silentDevice{"ALSOFT_DRIVERS", "null"};
  std::unique_ptr<Audio> audio;
  ScratchFolder folder;
};

// A 16-bit mono WAV file of `frames` samples of a quiet tone.
std::string toneWav(int frames, int rate) {
  auto le = [](std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 255);
  };
  std::string wav = "RIFF";
  le(wav, static_cast<std::uint32_t>(36 + 2 * frames), 4);
  wav += "WAVEfmt ";
  le(wav, 16, 4);
  le(wav, 1, 2);  // PCM
  le(wav, 1, 2);  // mono
  le(wav, static_cast<std::uint32_t>(rate), 4);
  le(wav, static_cast<std::uint32_t>(rate * 2), 4);
  le(wav, 2, 2);
  le(wav, 16, 2);
  wav += "data";
  le(wav, static_cast<std::uint32_t>(2 * frames), 4);
  for (int i = 0; i < frames; ++i) le(wav, static_cast<std::uint16_t>((i % 50 - 25) * 200), 2);
  return wav;
}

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

// A track longer than one buffer is refilled while it plays and, once it
// has played out, the channel is free for the next one.
TEST_F(AudioTest, AStreamedTrackPlaysToItsEndAndFreesTheChannel) {
  fWriteText("short.wav", toneWav(20000, 22050));  // 0.9 s: three buffers' worth
  ASSERT_TRUE(audio->stream(Channel::CombatMusic, "short.wav", 0.5f));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);  // guards a hang only
  int frames = 0;
  while (audio->playing(Channel::CombatMusic) && std::chrono::steady_clock::now() < deadline) {
    audio->update();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ++frames;
  }
  EXPECT_FALSE(audio->playing(Channel::CombatMusic)) << "the track never ended";
  EXPECT_GT(frames, 20) << "the track ended before it could have been heard";
  ASSERT_TRUE(audio->stream(Channel::CombatMusic, "short.wav", 0.5f)) << "the channel takes the next track";
  EXPECT_TRUE(audio->playing(Channel::CombatMusic));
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
