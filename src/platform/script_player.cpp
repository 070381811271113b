// Playing input scripts.
#include "platform/script_player.h"

#include "platform/files.h"

namespace {
// Far beyond any hand-written or generated test script.
constexpr std::size_t kMaxScriptBytes = 16u << 20;
}  // namespace

void ScriptPlayer::feed(int now, InputState& input) {
  if (now < 0) return;
  while (mNext < mScript.events.size() && mScript.events[mNext].cycle <= now)
    fApplyScriptEvent(mScript.events[mNext++], input);
}

void ScriptedEvents::pump(InputState& input) {
  if (mInner) mInner->pump(input);
  mPlayer.feed(mNow ? mNow() : -1, input);
}

bool fLoadInputScript(const std::string& path, InputScript& out, std::string& error) {
  std::optional<std::string> text = fReadWholeFile(path, kMaxScriptBytes);
  if (!text) {
    error = path + ": cannot read the script (missing, unreadable or larger than 16 MiB)\n";
    return false;
  }
  out = fParseInputScript(*text);
  if (out.errors.empty()) return true;
  error = fFormatScriptErrors(out, path);
  return false;
}
