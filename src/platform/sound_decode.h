// Decoding sound files held in memory (Ogg Vorbis and WAV) into 16-bit
// samples for the audio layer.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

struct DecodedSound {
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved
  double seconds() const {
    return rate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / rate : 0.0;
  }
};

// False when the bytes are not a readable file of that kind.
bool fDecodeOgg(std::span<const std::uint8_t> bytes, DecodedSound& out);
// PCM WAV, 8- or 16-bit; false for anything else or a damaged file.
bool fDecodeWav(std::span<const std::uint8_t> bytes, DecodedSound& out);
