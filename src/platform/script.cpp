// Input-script parsing and the key-name table.
#include "platform/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "platform/input.h"

namespace {

struct NamedKey {
  std::string_view name;
  int code;
};
// Looked up after lowercasing; "return" and "esc" are second names for enter and escape. Letters,
// digits, f1..f12 and kp0..kp9 never reach this table: fScriptKeyCode maps them first.
constexpr std::array<NamedKey, 23> kNamedKeys{{
    {"enter", kKeyEnter},       {"escape", kKeyEscape},   {"space", kKeySpace},     {"tab", kKeyTab},
    {"backspace", kKeyBackspace}, {"shift", kKeyShift},   {"ctrl", kKeyControl},    {"alt", kKeyAlt},
    {"pause", kKeyPause},       {"pageup", kKeyPageUp},   {"pagedown", kKeyPageDown}, {"home", kKeyHome},
    {"end", kKeyEnd},           {"insert", kKeyInsert},   {"delete", kKeyDelete},   {"up", kKeyUp},
    {"down", kKeyDown},         {"left", kKeyLeft},       {"right", kKeyRight},     {"plus", kKeyPlus},
    {"minus", kKeyMinus},       {"return", kKeyEnter},    {"esc", kKeyEscape},
}};

struct NamedAction {
  std::string_view name;
  ScriptAction action;
  std::string_view usage;  // the values it takes, for messages
};
// Searched by parseLine after lowercasing the event word; the usage text ends the message when the
// count of values is wrong.
constexpr std::array<NamedAction, 11> kActions{{
    {"move", ScriptAction::Move, "move X Y"},
    {"press", ScriptAction::Press, "press left|right|middle"},
    {"release", ScriptAction::Release, "release left|right|middle"},
    {"click", ScriptAction::Click, "click left|right|middle X Y"},
    {"key", ScriptAction::Key, "key NAME"},
    {"keydown", ScriptAction::KeyDown, "keydown NAME"},
    {"keyup", ScriptAction::KeyUp, "keyup NAME"},
    {"type", ScriptAction::Type, "type TEXT"},
    {"wheel", ScriptAction::Wheel, "wheel N"},
    {"focus", ScriptAction::Focus, "focus in|out"},
    {"pointer", ScriptAction::Pointer, "pointer in|out"},
}};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string lower(std::string_view word) {
  std::string out(word);
  // Goes through unsigned char so a byte above 127 reaches std::tolower as a non-negative value.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A word as it may appear in a message: printable and short.
std::string shown(std::string_view word) {
  constexpr std::size_t kMax = 24;
  std::string out;
  for (std::size_t i = 0; i < word.size() && i < kMax; ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    // Each byte outside printable ASCII becomes '?', and only the first 24 bytes are kept: a
    // 30-byte word shows its first 24 bytes, then "...", all in quotes.
    out += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
  }
  if (word.size() > kMax) out += "...";
  return std::string("\"") + out + "\"";
}

bool parseInt(std::string_view word, int low, int high, int& out) {
  long long value = 0;
  // The whole word must be a number: from_chars takes an optional minus sign but no plus sign or
  // blanks, and a leftover byte fails the end check, so "12x" is refused. Parsing into long long
  // lets an out-of-range word such as "99999999999" fail the range check as well.
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || word.empty() || value < low || value > high)
    return false;
  out = static_cast<int>(value);
  return true;
}

std::string rangeMessage(std::string_view what, int low, int high, std::string_view word) {
  return std::string(what) + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
         ", not " + shown(word);
}

// Strict UTF-8: no overlong forms, surrogates or values past U+10FFFF.
// Stops after `most` + 1 code points: the caller refuses that many anyway.
bool decodeUtf8(std::string_view text, std::size_t most, std::vector<int>& out) {
  std::size_t i = 0;
  // Stops once out holds most + 1 code points, so a huge text costs only that much decoding; the
  // caller sees the size past its limit and reports the length.
  while (i < text.size() && out.size() <= most) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0, code = 0, least = 0;
    // The lead byte gives the count of continuation bytes and the least value that length may
    // hold: 0xC2 0xA9 has one extra byte, code 0x02, then (0x02 << 6) | 0x29 = 0xA9, which is at
    // least 0x80 and kept. A lone continuation byte or a lead of 0xF8 and above is refused.
    if (lead < 0x80) code = lead;
    else if ((lead & 0xE0) == 0xC0) extra = 1, code = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) extra = 2, code = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) extra = 3, code = lead & 0x07, least = 0x10000;
    else return false;
    // The sequence needs `extra` bytes after the lead; one cut short at the end of the text fails
    // here.
    if (text.size() - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The overlong 0xC0 0x80 decodes to 0, below its least of 0x80, and is refused; UTF-16
    // surrogate values and anything past U+10FFFF are refused too.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    out.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// Skips blanks, takes the word up to the next blank and leaves `rest` starting at that blank; an
// empty word means the line has no words left.
std::string_view nextWord(std::string_view& rest) {
  std::size_t start = 0;
  while (start < rest.size() && isBlank(rest[start])) ++start;
  std::size_t end = start;
  while (end < rest.size() && !isBlank(rest[end])) ++end;
  std::string_view word = rest.substr(start, end - start);
  rest = rest.substr(end);
  return word;
}

// The words up to the end of the line or a word starting with #, but no
// more than `most` + 1: a hostile line may hold millions.
std::vector<std::string_view> valueWords(std::string_view rest, std::size_t most) {
  std::vector<std::string_view> words;
  // Stops at the end, at a word starting with #, or once most + 1 words are held, so the caller
  // can tell "too many" from "exactly enough".
  for (std::string_view w = nextWord(rest); !w.empty() && w[0] != '#' && words.size() <= most; w = nextWord(rest))
    words.push_back(w);
  return words;
}

bool parseButton(std::string_view word, int& button) {
  const std::string name = lower(word);
  if (name == "left") button = kMouseLeft;
  else if (name == "right") button = kMouseRight;
  else if (name == "middle") button = kMouseMiddle;
  else return false;
  return true;
}

// Fills the event's values from the words after the event name; returns an
// error message, empty when the line is good.
std::string parseValues(const NamedAction& named, std::string_view rest, ScriptEvent& event) {
  if (named.action == ScriptAction::Type) {
    // The text is everything after one separator, spaces included.
    std::string_view text = rest.empty() ? rest : rest.substr(1);
    if (text.empty()) return "\"type\" needs text: type TEXT";
    if (!decodeUtf8(text, kScriptMaxText, event.text)) return "the text to type is not valid UTF-8";
    // decodeUtf8 stops after kScriptMaxText + 1 code points, so a text over the limit shows up in
    // this size check.
    if (event.text.size() > kScriptMaxText)
      return "the text to type is longer than " + std::to_string(kScriptMaxText) + " characters";
    for (int c : event.text)
      if (c < 32 || c == 127) return "the text to type may not hold control characters";
    return {};
  }
  // Move takes X Y, Click takes a button then X Y; every other action takes one value.
  std::size_t wanted = 1;
  if (named.action == ScriptAction::Move) wanted = 2;
  if (named.action == ScriptAction::Click) wanted = 3;
  const std::vector<std::string_view> words = valueWords(rest, wanted);
  // "move 5" gives "\"move\" takes 2 values, found 1: move X Y"; "move 1 2 3" stops at three words
  // and gives "found more than 2".
  if (words.size() != wanted)
    return std::string("\"") + std::string(named.name) + "\" takes " + std::to_string(wanted) +
           (wanted == 1 ? " value" : " values") + ", found " + (words.size() > wanted ? "more than " : "") +
           std::to_string(std::min(words.size(), wanted)) + ": " + std::string(named.usage);
  std::size_t at = 0;
  switch (named.action) {
    case ScriptAction::Press:
    case ScriptAction::Release:
    case ScriptAction::Click:
      // The button is the first value; Press and Release end here, while Click falls through with
      // `at` = 1 to read X and Y from the second and third words.
      if (!parseButton(words[at], event.code)) return std::string("unknown mouse button ") + shown(words[at]) + " (left, right or middle)";
      ++at;
      if (named.action != ScriptAction::Click) return {};
      [[fallthrough]];
    case ScriptAction::Move:
      // Coordinates run from 0 to kScriptMaxCoordinate; a negative one fails the range check.
      if (!parseInt(words[at], 0, kScriptMaxCoordinate, event.x)) return rangeMessage("X", 0, kScriptMaxCoordinate, words[at]);
      if (!parseInt(words[at + 1], 0, kScriptMaxCoordinate, event.y))
        return rangeMessage("Y", 0, kScriptMaxCoordinate, words[at + 1]);
      return {};
    case ScriptAction::Key:
    case ScriptAction::KeyDown:
    case ScriptAction::KeyUp:
      // fScriptKeyCode returns 0 for a name it does not know.
      event.code = fScriptKeyCode(words[0]);
      if (event.code == 0) return std::string("unknown key ") + shown(words[0]) + " (see the key names in the README)";
      return {};
    case ScriptAction::Wheel:
      // The wheel steps go in `code` and may be negative.
      if (!parseInt(words[0], -kScriptMaxWheel, kScriptMaxWheel, event.code))
        return rangeMessage("N", -kScriptMaxWheel, kScriptMaxWheel, words[0]);
      return {};
    case ScriptAction::Focus:
    case ScriptAction::Pointer: {
      const std::string side = lower(words[0]);
      if (side != "in" && side != "out")
        return std::string("\"") + std::string(named.name) + "\" takes in or out, not " + shown(words[0]);
      // The header's rule for `code`: 1 for in, 0 for out.
      event.code = side == "in" ? 1 : 0;
      return {};
    }
    // Type returns at the top of the function; this case only lets the switch cover every action.
    case ScriptAction::Type:
      break;
  }
  return {};
}

std::string parseLine(std::string_view line, ScriptEvent& event) {
  std::string_view rest = line;
  std::string_view cycleWord = nextWord(rest);
  // A leading m or M puts the time on the screens' clock and reads the rest as the frame: "m12"
  // gives frame 12, while a bare "m" leaves an empty word and fails.
  if (!cycleWord.empty() && (cycleWord[0] == 'm' || cycleWord[0] == 'M')) {
    event.clock = ScriptClock::Screens;
    if (!parseInt(cycleWord.substr(1), 0, kScriptMaxCycle, event.cycle))
      return rangeMessage("the screen frame after m", 0, kScriptMaxCycle, cycleWord.substr(1));
  } else if (!parseInt(cycleWord, 0, kScriptMaxCycle, event.cycle)) {
    return rangeMessage("the cycle", 0, kScriptMaxCycle, cycleWord);
  }
  const std::string_view actionWord = nextWord(rest);
  // A line holding only a time, or a time then a comment, has no event and is an error.
  if (actionWord.empty() || actionWord[0] == '#') return "an event must follow the cycle";
  const std::string name = lower(actionWord);
  for (const NamedAction& named : kActions)
    if (named.name == name) {
      event.action = named.action;
      return parseValues(named, rest, event);
    }
  return std::string("unknown event ") + shown(actionWord) +
         " (move, press, release, click, key, keydown, keyup, type, wheel, focus, pointer)";
}

std::string tooMany(const char* what, std::size_t most) {
  return std::string("too many ") + what + " (at most " + std::to_string(most) + "); the rest of the file is ignored";
}

}  // namespace

int fScriptKeyCode(std::string_view name) {
  const std::string key = lower(name);
  // A single letter or digit maps by its offset from kKeyA or kKey0: "c" gives kKeyA + 2, "7"
  // gives kKey0 + 7.
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return kKeyA + (key[0] - 'a');
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return kKey0 + (key[0] - '0');
  int number = 0;
  // "f1" to "f12"; the key[1] check refuses "f01", which parseInt alone would take as 1.
  if (key.size() >= 2 && key[0] == 'f' && parseInt(std::string_view(key).substr(1), 1, 12, number) && key[1] != '0')
    return kKeyF1 + number - 1;
  // Exactly "kp" and one digit: "kp5" gives kKeyPad0 + 5.
  if (key.size() == 3 && key.starts_with("kp") && key[2] >= '0' && key[2] <= '9') return kKeyPad0 + (key[2] - '0');
  for (const NamedKey& k : kNamedKeys)
    if (k.name == key) return k.code;
  return 0;
}

InputScript fParseInputScript(std::string_view text) {
  InputScript script;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // The last line counts even without a final newline; start = end + 1 then runs past the size
    // and ends the loop.
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Drops the \r of a CRLF line end, so Windows files parse alike.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    // Blank and comment lines are skipped but still counted, so messages keep the file's line
    // numbers.
    if (first == line.size() || line[first] == '#') continue;
    // Once kScriptMaxEvents good events are held, the next non-blank line adds one "too many
    // events" error and ends the reading.
    if (script.events.size() >= kScriptMaxEvents) {
      script.errors.push_back({lineNumber, tooMany("events", kScriptMaxEvents)});
      break;
    }
    ScriptEvent event;
    event.line = lineNumber;
    std::string message = parseLine(line.substr(first), event);
    if (message.empty()) {
      script.events.push_back(std::move(event));
    } else if (script.errors.size() >= kScriptMaxErrors) {
      script.errors.push_back({lineNumber, tooMany("errors", kScriptMaxErrors)});
      break;
    } else {
      script.errors.push_back({lineNumber, std::move(message)});
    }
  }
  // Screen events come before game events, each kind ordered by time; the stable sort keeps file
  // order within one time. "5 key a", "m3 key b", "2 key c" become m3 b, 2 c, 5 a.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) {
                     return a.clock != b.clock ? a.clock == ScriptClock::Screens : a.cycle < b.cycle;
                   });
  return script;
}

void fApplyScriptEvent(const ScriptEvent& event, InputState& input) {
  // Editing keys also reach the typed-character queue, as on the desktop.
  auto typeEditingKey = [&](int key) {
    // Enter, Backspace, Escape and Tab are also queued as typed characters, with the key code
    // itself as the character.
    if (key == kKeyEnter || key == kKeyBackspace || key == kKeyEscape || key == kKeyTab) input.typeChar(key);
  };
  switch (event.action) {
    case ScriptAction::Move: input.moveMouse(event.x, event.y); break;
    case ScriptAction::Press: input.pressMouse(event.code); break;
    case ScriptAction::Release: input.releaseMouse(event.code); break;
    case ScriptAction::Click:
      // Move, press and release all happen in this one call, so the click lands within one input
      // read.
      input.moveMouse(event.x, event.y);
      input.pressMouse(event.code);
      input.releaseMouse(event.code);
      break;
    case ScriptAction::Key:
      // Press, typed character and release all happen in this one call.
      input.pressKey(event.code);
      typeEditingKey(event.code);
      input.releaseKey(event.code);
      break;
    case ScriptAction::KeyDown:
      input.pressKey(event.code);
      typeEditingKey(event.code);
      break;
    case ScriptAction::KeyUp: input.releaseKey(event.code); break;
    case ScriptAction::Type:
      for (int c : event.text) input.typeChar(c);
      break;
    case ScriptAction::Wheel: input.scrollWheel(event.code); break;
    case ScriptAction::Focus: input.setWindowFocused(event.code != 0); break;
    case ScriptAction::Pointer: input.setPointerInWindow(event.code != 0); break;
  }
}

std::string fFormatScriptErrors(const InputScript& script, std::string_view name, std::size_t limit) {
  std::string out;
  // 25 errors with the default limit of 20 give 20 message lines, then "name: 5 more errors"; a
  // limit of 0 gives only the count line.
  const std::size_t shownCount = std::min(limit, script.errors.size());
  for (std::size_t i = 0; i < shownCount; ++i)
    out += std::string(name) + ":" + std::to_string(script.errors[i].line) + ": " + script.errors[i].message + "\n";
  if (script.errors.size() > shownCount)
    out += std::string(name) + ": " + std::to_string(script.errors.size() - shownCount) + " more errors\n";
  return out;
}
