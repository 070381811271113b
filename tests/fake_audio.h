// An audio device for tests: records every sound and stream it is asked to
// play, and keeps each channel busy until the test lets it finish.
#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/platform.h"

class FakeAudio final : public Audio {
 public:
  struct Played {
    Channel channel;
    const DecodedSound* sound;  // null for a stream
    std::string path;           // the streamed file
    float volume, pitch;
  };
  std::vector<Played> played;
  std::set<std::string> unplayable;  // streams that fail to open
  std::array<float, kChannelCount> volumes{};

  void play(Channel c, const DecodedSound& sound, float volume, float pitch) override {
    played.push_back({c, &sound, "", volume, pitch});
    busy(c) = true;
  }
  bool stream(Channel c, const std::string& path, float volume) override {
    busy(c) = false;
    if (unplayable.count(path)) return false;
    played.push_back({c, nullptr, path, volume, 1.0f});
    busy(c) = true;
    return true;
  }
  bool playing(Channel c) const override { return mBusy[static_cast<std::size_t>(c)]; }
  void stop(Channel c) override { busy(c) = false; }
  void setVolume(Channel c, float volume) override { volumes[static_cast<std::size_t>(c)] = volume; }
  void update() override {}
  // The sound on the channel has come to its end.
  void finish(Channel c) { busy(c) = false; }

 private:
  bool& busy(Channel c) { return mBusy[static_cast<std::size_t>(c)]; }
  std::array<bool, kChannelCount> mBusy{};
};

// A recording device in the platform's place; the platform owns it.
inline FakeAudio* fInstallFakeAudio() {
  auto fake = std::make_unique<FakeAudio>();
  FakeAudio* audio = fake.get();
  gPlatform.audio = std::move(fake);
  return audio;
}
