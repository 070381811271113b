// Fuzzes the readers of packed values with arbitrary bytes from a peer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/net_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string packed(reinterpret_cast<const char*>(data), size);
  std::size_t checksum = 0;
  // Read mixed values until nothing more can be read; every read either
  // consumes characters or leaves the string as it was.
  for (int step = 0; !packed.empty() && step < 10000; ++step) {
    const std::size_t before = packed.size();
    switch (step % 3) {
      case 0: checksum += static_cast<std::size_t>(TNetPack::XInt(packed)); break;
      case 1: checksum += static_cast<std::size_t>(TNetPack::XFloat(packed) != 0); break;
      default: checksum += TNetPack::XString(packed).size(); break;
    }
    if (packed.size() > before) __builtin_trap();
    if (packed.size() == before && TNetPack::VarLenStrLen(packed) > 0) __builtin_trap();
    if (packed.size() == before) break;
  }
  // Packing what was read must decode to the same value.
  std::string again = TNetPack::ZInt(static_cast<std::int32_t>(checksum));
  if (TNetPack::XInt(again) != static_cast<std::int32_t>(checksum) || !again.empty()) __builtin_trap();
  return 0;
}
