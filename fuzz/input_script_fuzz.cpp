// Fuzzes the input-script reader with arbitrary file contents, and plays
// whatever it accepts into an input state.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input.h"
#include "platform/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const InputScript script = fParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
  // Every accepted event keeps to the documented limits: the screens'
  // events first, then the game's, each in time order.
  if (!std::is_sorted(script.events.begin(), script.events.end(), [](const ScriptEvent& a, const ScriptEvent& b) {
        return a.clock != b.clock ? a.clock == ScriptClock::Screens : a.cycle < b.cycle;
      }))
    __builtin_trap();
  InputState input;
  for (const ScriptEvent& e : script.events) {
    if (e.cycle < 0 || e.cycle > kScriptMaxCycle || e.x < 0 || e.x > kScriptMaxCoordinate || e.y < 0 ||
        e.y > kScriptMaxCoordinate || e.text.size() > kScriptMaxText || e.line < 1)
      __builtin_trap();
    fApplyScriptEvent(e, input);
  }
  for (const ScriptError& error : script.errors)
    if (error.line < 1 || error.message.empty()) __builtin_trap();
  return static_cast<int>(fFormatScriptErrors(script, "fuzz").size() & 0);
}
