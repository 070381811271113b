// The audio channels on OpenAL: one source per channel, one buffer per
// sound the first time it plays, and a ring of small buffers for each
// streamed music file, refilled from libsndfile (which reads both Ogg
// Vorbis and FLAC) once a frame. Music shares the device and mixer of the
// effects, so one library opens one output and every channel's volume is a
// source gain.
#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/sound_decode.h"

namespace {

constexpr int kStreamBuffers = 4;
constexpr sf_count_t kStreamFrames = 8192;  // per buffer: about 0.2 s at 44100 Hz

std::string gLibraryLine = "Sound: OpenAL (no device)";

float clampVolume(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The file for reading, or -1 unless it is a regular file (links to one
// are fine: music folders often hold them). A FIFO or a device in a music
// folder would otherwise stop the game waiting on it.
int openRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A music file being played: its decoder and the buffers it cycles.
struct Stream {
  SNDFILE* file = nullptr;
  SF_INFO info{};
  std::array<ALuint, kStreamBuffers> buffers{};
  std::vector<short> samples;
  bool exhausted = false;

  ~Stream() {
    if (file) sf_close(file);
  }
  // Decodes the next piece into `buffer`; false at the end of the file.
  bool fill(ALuint buffer) {
    if (exhausted) return false;
    const sf_count_t frames = sf_readf_short(file, samples.data(), kStreamFrames);
    if (frames <= 0) {
      exhausted = true;
      return false;
    }
    const ALenum format = info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alGetError();  // forget any earlier error: the check below is about this call
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(frames * info.channels * sizeof(short)),
                 info.samplerate);
    return alGetError() == AL_NO_ERROR;
  }
};

class OpenAlAudio final : public Audio {
 public:
  OpenAlAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alGenSources(kChannelCount, sources_.data());
    for (ALuint s : sources_) {
      alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // the game places sounds by volume, not in space
      alSource3f(s, AL_POSITION, 0, 0, 0);
      alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    }
  }
  ~OpenAlAudio() override {
    for (int c = 0; c < kChannelCount; ++c) stop(static_cast<Channel>(c));
    alDeleteSources(kChannelCount, sources_.data());
    for (auto& [sound, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  void play(Channel channel, const DecodedSound& sound, float volume, float pitch) override {
    const ALuint buffer = bufferOf(sound);
    if (buffer == 0) return;
    const ALuint s = source(channel);
    stop(channel);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(s, AL_GAIN, clampVolume(volume));
    alSourcef(s, AL_PITCH, pitch > 0 ? pitch : 1);
    alSourcePlay(s);
  }

  bool stream(Channel channel, const std::string& path, float volume) override {
    stop(channel);
    auto music = std::make_unique<Stream>();
    const int fd = openRegularFile(path);
    if (fd < 0) return false;
    music->file = sf_open_fd(fd, SFM_READ, &music->info, SF_TRUE);
    if (!music->file || music->info.channels < 1 || music->info.channels > 2 || music->info.samplerate <= 0)
      return false;
    music->samples.resize(static_cast<std::size_t>(kStreamFrames * music->info.channels));
    alGetError();
    alGenBuffers(kStreamBuffers, music->buffers.data());
    if (alGetError() != AL_NO_ERROR) return false;
    const ALuint s = source(channel);
    int queued = 0;
    for (ALuint b : music->buffers) {
      if (!music->fill(b)) break;
      alSourceQueueBuffers(s, 1, &b);
      ++queued;
    }
    streams_[index(channel)] = std::move(music);
    if (queued == 0) {
      stop(channel);
      return false;
    }
    alSourcef(s, AL_GAIN, clampVolume(volume));
    alSourcef(s, AL_PITCH, 1);
    alSourcePlay(s);
    return true;
  }

  bool playing(Channel channel) const override {
    ALint state = 0;
    alGetSourcei(source(channel), AL_SOURCE_STATE, &state);
    const Stream* music = streams_[index(channel)].get();
    return state == AL_PLAYING || (music && !music->exhausted);
  }

  void stop(Channel channel) override {
    const ALuint s = source(channel);
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);  // also unqueues a stream's buffers
    if (auto& music = streams_[index(channel)]) {
      alDeleteBuffers(kStreamBuffers, music->buffers.data());
      music.reset();
    }
  }

  void setVolume(Channel channel, float volume) override { alSourcef(source(channel), AL_GAIN, clampVolume(volume)); }

  void update() override {
    for (int c = 0; c < kChannelCount; ++c) {
      Stream* music = streams_[static_cast<std::size_t>(c)].get();
      if (!music) continue;
      const ALuint s = sources_[static_cast<std::size_t>(c)];
      ALint processed = 0;
      alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
      while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(s, 1, &b);
        if (music->fill(b)) alSourceQueueBuffers(s, 1, &b);
      }
      ALint state = 0, queued = 0;
      alGetSourcei(s, AL_SOURCE_STATE, &state);
      alGetSourcei(s, AL_BUFFERS_QUEUED, &queued);
      // A slow frame can drain the queue: the source stops and must be restarted.
      if (state != AL_PLAYING && queued > 0) alSourcePlay(s);
      if (queued == 0) stop(static_cast<Channel>(c));  // the track has ended
    }
  }

 private:
  static std::size_t index(Channel c) { return static_cast<std::size_t>(c); }
  ALuint source(Channel c) const { return sources_[index(c)]; }

  ALuint bufferOf(const DecodedSound& sound) {
    if (auto found = buffers_.find(&sound); found != buffers_.end()) return found->second;
    ALuint buffer = 0;
    if (sound.samples.empty() || sound.rate <= 0 || (sound.channels != 1 && sound.channels != 2)) return 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.rate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers_.emplace(&sound, buffer);
    return buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::array<ALuint, kChannelCount> sources_{};
  std::array<std::unique_ptr<Stream>, kChannelCount> streams_;
  std::unordered_map<const DecodedSound*, ALuint> buffers_;
};

}  // namespace

AudioStart fStartAudio(bool headless) {
  if (headless && !std::getenv("ALSOFT_DRIVERS") && !std::getenv("ALSOFT_CONF")) setenv("ALSOFT_DRIVERS", "null", 1);
  AudioStart start;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    start.failure = "OpenAL audio drivers could not be enabled.";
    start.noDevice = true;
    return start;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    start.failure = "OpenAL audio drivers could not be set.";
    return start;
  }
  const char* version = alGetString(AL_VERSION);
  gLibraryLine = std::string("Sound: OpenAL ") + (version ? version : "");
  start.audio = std::make_unique<OpenAlAudio>(device, context);
  return start;
}

std::string fAudioLibraryLine() { return gLibraryLine; }
