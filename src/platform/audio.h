// The game's sound output: eleven channels, each playing one sound held in
// memory or one music file streamed from disk at a time, with its own
// volume and pitch. Built on OpenAL; absent (null) when no device opened.
#pragma once
#include <memory>
#include <string>

struct DecodedSound;

enum class Channel : int {
  Weapon1, Weapon2, Weapon3, Weapon4,
  Voice,
  Explosion, Ambient, Acknowledgement, Interface,
  AmbientMusic, CombatMusic,
};
inline constexpr int kChannelCount = 11;

class Audio {
 public:
  virtual ~Audio() = default;
  // Plays the sound on the channel once, replacing whatever it played. The
  // sound must outlive its playing (the game's sounds live for the run).
  virtual void play(Channel channel, const DecodedSound& sound, float volume, float pitch) = 0;
  // Streams an Ogg Vorbis or FLAC file from disk once; false when it cannot
  // be opened or read.
  virtual bool stream(Channel channel, const std::string& path, float volume) = 0;
  virtual bool playing(Channel channel) const = 0;
  virtual void stop(Channel channel) = 0;
  virtual void setVolume(Channel channel, float volume) = 0;
  // Keeps the streams fed: called once a frame.
  virtual void update() = 0;
};

// The result of opening the sound device: the audio, or null and the line
// that says what failed: no device opened at all, or one opened that
// could not be set up.
struct AudioStart {
  std::unique_ptr<Audio> audio;
  std::string failure;
  bool noDevice = false;
};

// Opens the system's default sound device. Headless runs use the sound
// library's silent back end (its "null" driver) unless the environment
// chooses one (ALSOFT_DRIVERS or ALSOFT_CONF, as the tests do to record).
AudioStart fStartAudio(bool headless);

// The sound library and its version, for the main menu's credit lines.
std::string fAudioLibraryLine();
