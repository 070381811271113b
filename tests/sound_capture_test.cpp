// The game heard through a real audio device: the sound library's wave
// writer records everything the game plays while a skirmish starts with
// unit messages on, and the announcer's clips are found in the recording,
// whole and in the order the events came.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/embedded_files.h"
#include "platform/sound_decode.h"
#include "support.h"

namespace {

// The samples of a 16-bit mono WAV file as the wave writer leaves it
// (its format chunk may be the extensible kind).
std::vector<std::int16_t> readCapture(const std::filesystem::path& file, int& rate) {
  const std::string bytes = fReadText(file);
  std::vector<std::int16_t> samples;
  auto le32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
  };
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t length = le32(at + 4);
    const std::string id = bytes.substr(at, 4);
    if (id == "fmt ") rate = static_cast<int>(le32(at + 12));
    if (id == "data") {
      // The writer may not know the final length when the program ends.
      const std::size_t end = std::min<std::size_t>(bytes.size(), at + 8 + static_cast<std::size_t>(length));
      for (std::size_t i = at + 8; i + 1 < end; i += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                    static_cast<unsigned char>(bytes[i + 1]) << 8));
      break;
    }
    at += 8 + length;
  }
  return samples;
}

// How alike two stretches are, whatever their loudness: 1 is the same shape.
double likeness(const std::int16_t* a, const std::int16_t* b, std::size_t n, std::size_t step) {
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; i += step) {
    ab += double(a[i]) * b[i];
    aa += double(a[i]) * a[i];
    bb += double(b[i]) * b[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

struct Found {
  std::size_t at = 0;
  double score = 0;
};

// The best place of the clip's sound in the recording from `from` on: a
// coarse search on every fourth sample, then the exact offset nearby.
Found findClip(const std::vector<std::int16_t>& recording, const std::vector<std::int16_t>& clip, std::size_t from) {
  std::size_t start = 0;
  while (start < clip.size() && std::abs(clip[start]) < 500) ++start;  // skip the clip's leading quiet
  const std::size_t n = std::min<std::size_t>(4096, clip.size() - start);
  Found best;
  if (n < 256 || recording.size() < n) return best;
  for (std::size_t at = from; at + n <= recording.size(); at += 4) {
    const double s = likeness(&recording[at], &clip[start], n, 4);
    if (s > best.score) best = {at, s};
  }
  const std::size_t lo = best.at >= 4 ? best.at - 4 : 0;
  for (std::size_t at = lo; at <= best.at + 4 && at + n <= recording.size(); ++at) {
    const double s = likeness(&recording[at], &clip[start], n, 1);
    if (s >= best.score) best = {at, s};
  }
  return best;
}

std::vector<std::int16_t> voiceClip(const std::string& word) {
  DecodedSound sound;
  EXPECT_TRUE(fDecodeWav(fEmbeddedFile("voices\\EN\\v" + word + ".wav"), sound)) << word;
  EXPECT_EQ(sound.rate, 22050);
  EXPECT_EQ(sound.channels, 1);
  return sound.samples;
}

TEST(SoundCapture, TheAnnouncersClipsAreHeardInOrder) {
  ScratchFolder folder;
  const std::filesystem::path capture = std::filesystem::absolute("capture.wav");
  fWriteText("alsoft.conf", "drivers = wave\nfrequency = 22050\nchannels = mono\nsample-type = int16\n"
                            "dither = false\noutput-limiter = false\n[wave]\nfile = " + capture.string() + "\n");
  fWriteText("config.ini", "Verbose,1\r\n");  // unit messages on
  const ScopedEnv conf("ALSOFT_CONF", std::filesystem::absolute("alsoft.conf").c_str());
  const ScopedEnv drivers("ALSOFT_DRIVERS", nullptr);  // the configuration chooses the wave writer
  // Played in real time (the recording runs at the device's pace): five
  // seconds of a skirmish. At its start the local side's units arrive ("Valorne
  // unit deployed", once: the message then cools down) and a spice field is
  // seen ("Spice field located").
  const RunResult r = fRunGame("--headless --skirmish --seed 4 --cycles 150");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("Playing without sound"), std::string::npos) << r.output;
  int rate = 0;
  const std::vector<std::int16_t> recording = readCapture(capture, rate);
  EXPECT_EQ(rate, 22050);
  ASSERT_GT(recording.size(), 22050u * 3) << "seconds of the game were recorded";

  std::size_t from = 0;
  for (const char* word : {"valo", "unit", "deploy", "field", "located"}) {
    const std::vector<std::int16_t> clip = voiceClip(word);
    const Found found = findClip(recording, clip, from);
    EXPECT_GT(found.score, 0.95) << word << " is not in the recording after sample " << from;
    from = found.at + 1;
  }
}

// In a window on a machine without any sound device (no back end of the
// sound library opens: ALSOFT_DRIVERS names none) the game says so once and
// plays silently; it never stops to ask.
TEST(SoundCapture, AWindowedGameWithoutASoundDevicePlaysSilently) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ScratchFolder folder;
  const ScopedEnv drivers("ALSOFT_DRIVERS", "no-such-device");
  // Under the leak checker a windowed run reports two blocks the desktop
  // libraries keep (their stacks end inside the sanitizer, so no suppression
  // can name them); this run is about the sound, so it checks no leaks.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  const ScopedEnv noLeakCheck("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0").c_str());
  const RunResult r = fRunGame("--window 800x600 --skirmish --seed 4 --cycles 60 --fast");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("orkwm: OpenAL audio drivers could not be enabled. Playing without sound."),
            std::string::npos) << r.output;
  EXPECT_NE(r.output.find("60 cycles"), std::string::npos) << r.output;
}

}  // namespace
