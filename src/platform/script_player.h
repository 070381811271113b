// Plays an input script into the input state: every event whose cycle has
// come is applied once, in order, when the events are pumped.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/input.h"
#include "platform/script.h"

// Where the program is: the frame of the screens outside a game, or the
// cycle of the game; the one not running is negative.
struct ScriptTime {
  int screenFrame = -1;
  int gameCycle = -1;
};

class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script);
  // Applies the screen events up to now.screenFrame and the game events up
  // to now.gameCycle; a negative time applies none of its kind.
  void feed(ScriptTime now, InputState& input);
  bool finished() const { return mNextScreen >= mFirstGame && mNextGame >= mScript.events.size(); }

 private:
  InputScript mScript;
  std::size_t mFirstGame = 0;  // the screen events come first
  std::size_t mNextScreen = 0, mNextGame = 0;
};

// Wraps the platform's event source: its events first, then the script's
// events that are due, so a script drives a windowed game as well.
class ScriptedEvents final : public EventSource {
 public:
  ScriptedEvents(std::unique_ptr<EventSource> inner, ScriptPlayer player, std::function<ScriptTime()> now)
      : mInner(std::move(inner)), mPlayer(std::move(player)), mNow(std::move(now)) {}
  void pump(InputState& input) override;

 private:
  std::unique_ptr<EventSource> mInner;
  ScriptPlayer mPlayer;
  std::function<ScriptTime()> mNow;
};

// Reads and parses a script file. On success the script is in `out`; on an
// unreadable file or any bad line returns false with the messages in `error`.
bool fLoadInputScript(const std::string& path, InputScript& out, std::string& error);
