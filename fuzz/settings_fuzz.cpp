// Fuzzes the settings-file reader with arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/settings.h"
#include "world/game_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fApplySettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
  // Use the results so nothing is optimised away, and check the limits hold.
  if (gLocalFaction < 0 || gLocalFaction > 2 || gUnitCap < 50 || gUnitCap > 250 || gSoundVolume < 0 ||
      gSoundVolume > 1 || (gServerListURL != kDefaultServerListURL && !fIsServerListURL(gServerListURL)))
    __builtin_trap();
  return static_cast<int>(fSettingsText().size() & 0);
}
