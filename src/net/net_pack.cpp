// Value packing.
#include "net/net_pack.h"

#include <cstring>

namespace {
// Five 7-bit groups hold 35 bits, enough for any 32-bit zig-zag value; VarLenStrLen also gives up
// after this many characters.
constexpr int kMaxGroups = 5;

// Reverses the byte order of the float's bits so that low bytes, often zero, become high bytes and
// the packed integer is shorter: 1.0f is 0x3F800000 (5 groups), but reversed it is 0x0000803F,
// zig-zag 65662, which takes 3 groups.
std::uint32_t floatBitsReversed(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return (bits >> 24) | ((bits >> 8) & 0xFF00u) | ((bits << 8) & 0xFF0000u) | (bits << 24);
}
}  // namespace

std::string TNetPack::ZInt(std::int32_t value) {
  // Zig-zag: n >= 0 becomes 2n, and a negative n becomes 2(-n)-1, so -1 gives 1 and -3 gives 5,
  // and small magnitudes of either sign stay short.
  const std::uint32_t z = value >= 0 ? static_cast<std::uint32_t>(value) << 1
                                     : (~static_cast<std::uint32_t>(value) << 1) | 1u;
  // Counts the 7-bit groups needed, with at least one: z = 128 needs 2 groups.
  int groups = 1;
  while (groups < kMaxGroups && (z >> (7 * groups)) != 0) ++groups;
  std::string out;
  for (int g = groups - 1; g >= 0; --g) {
    unsigned char c = static_cast<unsigned char>((z >> (7 * g)) & 0x7Fu);
    // Only the final, least significant group carries the +128 marker, so a reader stops at the
    // first character >= 128.
    if (g == 0) c = static_cast<unsigned char>(c + 128);
    out.push_back(static_cast<char>(c));
  }
  return out;
}

int TNetPack::VarLenStrLen(std::string_view packed) {
  for (std::size_t i = 0; i < packed.size() && i < kMaxGroups; ++i)
    if (static_cast<unsigned char>(packed[i]) >= 128) return static_cast<int>(i) + 1;
  return -1;
}

std::int32_t TNetPack::XInt(std::string& packed) {
  const int length = VarLenStrLen(packed);
  // No complete integer within the limit: nothing is consumed and the result is 0.
  if (length <= 0) return 0;
  std::uint32_t z = 0;
  for (int i = 0; i < length; ++i) z = (z << 7) | (static_cast<unsigned char>(packed[i]) & 0x7Fu);
  packed.erase(0, static_cast<std::size_t>(length));
  // Undoes the zig-zag: z = 5 has its low bit set, so the result is ~2 = -3.
  return static_cast<std::int32_t>((z & 1u) ? ~(z >> 1) : (z >> 1));
}

std::string TNetPack::ZFloat(float value) { return ZInt(static_cast<std::int32_t>(floatBitsReversed(value))); }

float TNetPack::XFloat(std::string& packed) {
  if (VarLenStrLen(packed) < 1) return 0.0f;
  const std::uint32_t reversed = static_cast<std::uint32_t>(XInt(packed));
  // The same byte swap as floatBitsReversed; applying it twice restores the original bits.
  const std::uint32_t bits = (reversed >> 24) | ((reversed >> 8) & 0xFF00u) | ((reversed << 8) & 0xFF0000u) |
                             (reversed << 24);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string TNetPack::ZString(std::string_view text) {
  return ZInt(static_cast<std::int32_t>(text.size())) + std::string(text);
}

std::string TNetPack::XString(std::string& packed) {
  const std::int32_t length = XInt(packed);
  // A length from outside may be negative or longer than what is left.
  if (length <= 0) return {};
  // Clamps the length to the bytes left, so a truncated string yields what is there and empties
  // the buffer.
  const std::size_t take = std::min(static_cast<std::size_t>(length), packed.size());
  std::string text = packed.substr(0, take);
  packed.erase(0, take);
  return text;
}
