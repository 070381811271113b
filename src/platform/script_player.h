// Plays an input script into the input state: every event whose cycle has
// come is applied once, in order, when the events are pumped.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/input.h"
#include "platform/script.h"

class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script) : mScript(std::move(script)) {}
  // Applies the events of every cycle up to `now`; a negative `now` (no
  // game running) applies nothing.
  void feed(int now, InputState& input);
  bool finished() const { return mNext >= mScript.events.size(); }

 private:
  InputScript mScript;
  std::size_t mNext = 0;
};

// Wraps the platform's event source: its events first, then the script's
// events that are due, so a script drives a windowed game as well.
class ScriptedEvents final : public EventSource {
 public:
  ScriptedEvents(std::unique_ptr<EventSource> inner, ScriptPlayer player, std::function<int()> now)
      : mInner(std::move(inner)), mPlayer(std::move(player)), mNow(std::move(now)) {}
  void pump(InputState& input) override;

 private:
  std::unique_ptr<EventSource> mInner;
  ScriptPlayer mPlayer;
  std::function<int()> mNow;
};

// Reads and parses a script file. On success the script is in `out`; on an
// unreadable file or any bad line returns false with the messages in `error`.
bool fLoadInputScript(const std::string& path, InputScript& out, std::string& error);
