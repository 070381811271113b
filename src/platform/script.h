// Input scripts: text files of timed keyboard and mouse events that drive
// the real game as a player would (end-to-end tests, demonstrations).
//
// One event per line: the time, the event and its values, separated by
// spaces or tabs. The time is a game cycle (0 is the first frame of a
// game), or m and a frame of the screens outside a game (main menu,
// options screen, lobby; "m1" is the first such frame since the program
// started), so a script can also choose the game it plays. Blank lines and lines starting with # are skipped; a
// word starting with # ends the line (except in `type`, which keeps the
// rest of the line as typed text).
//
//   <cycle> move X Y                      pointer to screen pixel (X, Y)
//   <cycle> press left|right|middle       button goes down
//   <cycle> release left|right|middle     button goes up
//   <cycle> click left|right|middle X Y   move, press and release
//   <cycle> key NAME                      one press and release of a key
//   <cycle> keydown NAME                  key goes down (held)
//   <cycle> keyup NAME                    key goes up
//   <cycle> type TEXT                     characters, as typed (UTF-8)
//   <cycle> wheel N                       wheel steps, positive away from the user
//   <cycle> focus in|out                  the window gains or loses the keyboard focus
//   <cycle> pointer in|out                the pointer enters or leaves the window
//
// Key names (any case): a..z, 0..9, f1..f12, kp0..kp9, enter, escape,
// space, tab, backspace, shift, ctrl, alt, pause, pageup, pagedown, home,
// end, insert, delete, up, down, left, right, plus, minus.
//
// Events of one cycle are applied in file order before that cycle's input
// is read. The file is outside input: every fault is reported with its line
// number and the event is dropped, never a crash.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class InputState;

enum class ScriptAction { Move, Press, Release, Click, Key, KeyDown, KeyUp, Type, Wheel, Focus, Pointer };

// Which count an event's time is written in.
enum class ScriptClock { Screens, Game };

struct ScriptEvent {
  ScriptClock clock = ScriptClock::Game;
  int cycle = 0;           // the game cycle, or the screen frame
  ScriptAction action = ScriptAction::Move;
  int x = 0, y = 0;        // Move, Click: screen pixel
  int code = 0;            // Press, Release, Click: mouse button; Key...: key code; Wheel: steps;
                           // Focus, Pointer: 1 in, 0 out
  std::vector<int> text;   // Type: code points
  int line = 0;            // where it was written, for messages
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct InputScript {
  std::vector<ScriptEvent> events;  // screen events, then game events; each by time, file order within a time
  std::vector<ScriptError> errors;  // in line order
};

// Limits that keep a hostile or mistaken file from exhausting memory.
inline constexpr int kScriptMaxCycle = 100000000;
inline constexpr int kScriptMaxCoordinate = 16383;
inline constexpr int kScriptMaxWheel = 1000;
inline constexpr std::size_t kScriptMaxText = 256;  // code points per `type`
inline constexpr std::size_t kScriptMaxEvents = 1000000;
inline constexpr std::size_t kScriptMaxErrors = 1000;  // then the next bad line ends the reading

InputScript fParseInputScript(std::string_view text);
// The key code of a script key name (any case), 0 when unknown.
int fScriptKeyCode(std::string_view name);
// Applies one event to the input state, as the window system would report it.
void fApplyScriptEvent(const ScriptEvent& event, InputState& input);
// "name:line: message" lines for the first `limit` errors, then a count of
// the rest.
std::string fFormatScriptErrors(const InputScript& script, std::string_view name, std::size_t limit = 20);
