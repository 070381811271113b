// Ogg Vorbis through libvorbisfile reading from memory; WAV by walking its
// chunks with every length checked against the data.
#include "platform/sound_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace {

// A cursor over the caller's bytes for libvorbisfile's callbacks. at stays within 0..size, because
// reads clamp and seeks outside are refused.
struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

size_t readMemory(void* into, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  std::size_t wanted = size * count;
  std::size_t n = std::min(wanted, r->bytes.size() - r->at);
  std::memcpy(into, r->bytes.data() + r->at, n);
  r->at += n;
  // Reports whole items only: with size 4, count 3 and 10 bytes left, it copies 10 bytes but
  // returns 2.
  return size ? n / size : 0;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at)
                                                                  : static_cast<ogg_int64_t>(r->bytes.size());
  ogg_int64_t to = base + offset;
  // With 100 bytes, SEEK_END with −10 lands at 90, while +1 fails.
  if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
  r->at = static_cast<std::size_t>(to);
  return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }

// Little-endian: bytes 0x10 0x00 0x00 0x00 give 16.
std::uint32_t le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::size_t kMaxSamples = 64u << 20;  // far beyond any sound of the game

}  // namespace

bool fDecodeOgg(std::span<const std::uint8_t> bytes, DecodedSound& out) {
  MemoryReader reader{bytes};
  OggVorbis_File file;
  // No close callback, since the bytes belong to the caller.
  ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return false;
  vorbis_info* info = ov_info(&file, -1);
  out = DecodedSound{};
  bool ok = info && info->channels > 0;
  if (ok) {
    out.rate = static_cast<int>(info->rate);
    out.channels = info->channels;
  }
  char buffer[8192];
  int section = 0;
  while (ok) {
    // Asks for little-endian (0), 16-bit (2), signed (1) samples. n counts bytes, so n / 2
    // interleaved samples are appended.
    long n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n == 0) break;
    // The limit is checked before appending, so output can pass it by one buffer. On failure, out
    // may keep the samples decoded so far.
    if (n < 0 || out.samples.size() > kMaxSamples) {
      ok = false;
      break;
    }
    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
    out.samples.insert(out.samples.end(), samples, samples + n / 2);
  }
  ov_clear(&file);
  return ok && !out.samples.empty();
}

bool fDecodeWav(std::span<const std::uint8_t> bytes, DecodedSound& out) {
  const std::uint8_t* d = bytes.data();
  const std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return false;
  int channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  // Walks the chunks while a full 8-byte header fits.
  for (std::size_t at = 12; at + 8 <= size;) {
    std::uint32_t length = le32(d + at + 4);
    const std::uint8_t* body = d + at + 8;
    // The length is checked against the bytes left before the body is read.
    if (length > size - at - 8) return false;
    if (std::memcmp(d + at, "fmt ", 4) == 0 && length >= 16) {
      if (le16(body) != 1) return false;  // PCM only
      channels = le16(body + 2);
      rate = static_cast<int>(le32(body + 4));
      bits = le16(body + 14);
      haveFormat = channels > 0 && channels <= 8 && rate > 0 && (bits == 8 || bits == 16);
      if (!haveFormat) return false;
    } else if (std::memcmp(d + at, "data", 4) == 0 && haveFormat) {
      out = DecodedSound{};
      out.rate = rate;
      out.channels = channels;
      // For 16-bit data, an odd trailing byte is dropped.
      std::size_t count = bits == 16 ? length / 2 : length;
      out.samples.resize(count);
      for (std::size_t i = 0; i < count; ++i)
        out.samples[i] = bits == 16 ? static_cast<std::int16_t>(le16(body + 2 * i))
                                    : static_cast<std::int16_t>((body[i] - 128) << 8);
      return !out.samples.empty();
    }
    at += 8 + length + (length & 1);  // chunks are padded to even lengths
  }
  // Also false when no data chunk follows a valid fmt.
  return false;
}
