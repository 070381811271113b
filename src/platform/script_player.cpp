// Playing input scripts.
#include "platform/script_player.h"

#include "platform/files.h"

namespace {
// Far beyond any hand-written or generated test script.
constexpr std::size_t kMaxScriptBytes = 16u << 20;
}  // namespace

// The events come sorted with screen events first, so the first game event's index splits them:
// mNextScreen runs below mFirstGame, mNextGame from it to the end.
ScriptPlayer::ScriptPlayer(InputScript script) : mScript(std::move(script)) {
  while (mFirstGame < mScript.events.size() && mScript.events[mFirstGame].clock == ScriptClock::Screens) ++mFirstGame;
  mNextGame = mFirstGame;
}

void ScriptPlayer::feed(ScriptTime now, InputState& input) {
  // Each loop applies every event now due, so events of one time go in file order within one call,
  // and a frame the caller skipped catches up on the next call. The indices only move forward, so
  // no event is applied twice.
  while (now.screenFrame >= 0 && mNextScreen < mFirstGame && mScript.events[mNextScreen].cycle <= now.screenFrame)
    fApplyScriptEvent(mScript.events[mNextScreen++], input);
  while (now.gameCycle >= 0 && mNextGame < mScript.events.size() && mScript.events[mNextGame].cycle <= now.gameCycle)
    fApplyScriptEvent(mScript.events[mNextGame++], input);
}

void ScriptedEvents::pump(InputState& input) {
  if (mInner) mInner->pump(input);
  // Platform events go first, then the script's; with no time function the default ScriptTime has
  // both times at -1 and no event is applied.
  mPlayer.feed(mNow ? mNow() : ScriptTime{}, input);
}

bool fLoadInputScript(const std::string& path, InputScript& out, std::string& error) {
  std::optional<std::string> text = fReadWholeFile(path, kMaxScriptBytes);
  if (!text) {
    error = path + ": cannot read the script (missing, unreadable or larger than 16 MiB)\n";
    return false;
  }
  out = fParseInputScript(*text);
  // Any bad line fails the whole load, though `out` still holds the events that parsed.
  if (out.errors.empty()) return true;
  error = fFormatScriptErrors(out, path);
  return false;
}
