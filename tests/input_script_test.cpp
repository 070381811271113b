// Input scripts: every event form, the faults a hand-written file makes
// (each reported with its line), the order events are played in, and how
// they reach the input state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/script.h"
#include "platform/script_player.h"
#include "support.h"

namespace {

// Each case is a one-line script that must give exactly one event at cycle 5 with no errors. The
// cases show that event, button, key and focus names are read in any case ("RIGHT", "MOVE", "IN"),
// that tabs and runs of spaces split words, and that a '#' ends the line. Letter keys come back as
// upper-case codes ('z' gives 'Z'), "kp7" as kKeyPad0 + 7, and "pointer in" as code 1. 16383 is
// the largest X the parser allows.
TEST(InputScriptParse, EveryEventForm) {
  struct Case {
    const char* line;
    ScriptAction action;
    int x, y, code;
  };
  const Case cases[] = {
      {"5 move 10 20", ScriptAction::Move, 10, 20, 0},
      {"5 press left", ScriptAction::Press, 0, 0, kMouseLeft},
      {"5 release RIGHT", ScriptAction::Release, 0, 0, kMouseRight},
      {"5 click middle 3 4", ScriptAction::Click, 3, 4, kMouseMiddle},
      {"5 key f12", ScriptAction::Key, 0, 0, kKeyF12},
      {"5 key F1", ScriptAction::Key, 0, 0, kKeyF1},
      {"5 keydown ctrl", ScriptAction::KeyDown, 0, 0, kKeyControl},
      {"5 keyup z", ScriptAction::KeyUp, 0, 0, 'Z'},
      {"5 key 0", ScriptAction::Key, 0, 0, '0'},
      {"5 key kp7", ScriptAction::Key, 0, 0, kKeyPad0 + 7},
      {"5 key pagedown", ScriptAction::Key, 0, 0, kKeyPageDown},
      {"5 key plus", ScriptAction::Key, 0, 0, kKeyPlus},
      {"5 key esc", ScriptAction::Key, 0, 0, kKeyEscape},
      {"5 wheel -3", ScriptAction::Wheel, 0, 0, -3},
      {"5 focus out", ScriptAction::Focus, 0, 0, 0},
      {"5 pointer IN", ScriptAction::Pointer, 0, 0, 1},
      {"\t5\tMOVE\t16383  0   # trailing comment", ScriptAction::Move, 16383, 0, 0},
  };
  for (const Case& c : cases) {
    InputScript script = fParseInputScript(c.line);
    // The streamed message is only evaluated when the assertion fails, so errors[0] is read only
    // when there is at least one error.
    ASSERT_TRUE(script.errors.empty()) << c.line << ": " << script.errors[0].message;
    ASSERT_EQ(script.events.size(), 1u) << c.line;
    const ScriptEvent& e = script.events[0];
    EXPECT_EQ(e.cycle, 5) << c.line;
    EXPECT_EQ(e.action, c.action) << c.line;
    EXPECT_EQ(e.x, c.x) << c.line;
    EXPECT_EQ(e.y, c.y) << c.line;
    EXPECT_EQ(e.code, c.code) << c.line;
    // Line numbers count from 1.
    EXPECT_EQ(e.line, 1) << c.line;
  }
}

// The text of "type" is everything after the one space that follows the word: the second space
// stays, '#' is kept as text rather than starting a comment, and the closing "\r\n" is dropped.
// The UTF-8 pair at the end decodes to the single code point U+00E9, so the text is compared as a
// sequence of code points.
TEST(InputScriptParse, TypeKeepsTheRestOfTheLineAsText) {
  InputScript script = fParseInputScript("9 type  hello # world \xC3\xA9\r\n");
  ASSERT_TRUE(script.errors.empty()) << script.errors[0].message;
  const std::u32string expected = U" hello # world \u00E9";
  ASSERT_EQ(script.events.size(), 1u);
  EXPECT_EQ(std::u32string(script.events[0].text.begin(), script.events[0].text.end()), expected);
}

TEST(InputScriptParse, BadLinesNameTheirLineAndFault) {
  struct Case {
    const char* line;
    const char* mentions;
  };
  const Case cases[] = {
      {"x move 1 2", "the cycle must be a whole number from 0 to 100000000, not \"x\""},
      {"-1 move 1 2", "the cycle must be"},
      {"100000001 move 1 2", "the cycle must be"},
      {"7", "an event must follow the cycle"},
      {"7 # only a comment", "an event must follow the cycle"},
      {"7 jump", "unknown event \"jump\""},
      {"7 focus away", "\"focus\" takes in or out, not \"away\""},
      {"7 pointer", "\"pointer\" takes 1 value, found 0: pointer in|out"},
      {"7 move 1", "\"move\" takes 2 values, found 1: move X Y"},
      {"7 move 1 2 3", "takes 2 values, found more than 2: move X Y"},
      {"7 move 1 y", "Y must be a whole number from 0 to 16383, not \"y\""},
      {"7 move 16384 0", "X must be"},
      {"7 move 1.5 2", "X must be"},
      {"7 press", "\"press\" takes 1 value, found 0"},
      {"7 press thumb", "unknown mouse button \"thumb\" (left, right or middle)"},
      {"7 click left 1", "takes 3 values"},
      {"7 key", "takes 1 value"},
      {"7 key hyper", "unknown key \"hyper\""},
      {"7 key f13", "unknown key \"f13\""},
      {"7 key f01", "unknown key"},
      {"7 wheel 1001", "N must be a whole number from -1000 to 1000"},
      {"7 type", "\"type\" needs text"},
      {"7 type \xC3", "not valid UTF-8"},
      {"7 type \xC0\xAF", "not valid UTF-8"},    // overlong
      {"7 type \xED\xA0\x80", "not valid UTF-8"},  // surrogate
      {"7 type a\x01z", "control characters"},
      {"7 key \x01\x02", "unknown key \"??\""},
  };
  // Bad lines add no event: the single expected event is the "0 move 1 1" before them.
  for (const Case& c : cases) {
    InputScript script = fParseInputScript(std::string("0 move 1 1\n\n") + c.line + "\n");
    EXPECT_EQ(script.events.size(), 1u) << c.line;
    ASSERT_EQ(script.errors.size(), 1u) << c.line;
    EXPECT_EQ(script.errors[0].line, 3) << c.line;
    EXPECT_NE(script.errors[0].message.find(c.mentions), std::string::npos)
        << c.line << " gave: " << script.errors[0].message;
  }
  // One character past kScriptMaxText is refused, and the message names the limit as 256.
  InputScript tooLong = fParseInputScript("1 type " + std::string(kScriptMaxText + 1, 'a'));
  ASSERT_EQ(tooLong.errors.size(), 1u);
  EXPECT_NE(tooLong.errors[0].message.find("longer than 256"), std::string::npos);
}

TEST(InputScriptParse, EventsPlayByCycleAndKeepFileOrderWithinACycle) {
  InputScript script = fParseInputScript(
      "# a comment\r\n"
      "20 key a\r\n"
      "   \n"
      "10 key b\n"
      "20 key c\n"
      "10 key d");
  ASSERT_TRUE(script.errors.empty());
  std::vector<int> keys, lines;
  for (const ScriptEvent& e : script.events) keys.push_back(e.code), lines.push_back(e.line);
  EXPECT_EQ(keys, (std::vector<int>{'B', 'D', 'A', 'C'}));
  EXPECT_EQ(lines, (std::vector<int>{4, 6, 2, 5}));
}

// The parser keeps all 30 errors, but printing keeps only the first two. Each is printed as
// "file:line: message", followed by one line counting the rest (30 - 2 = 28).
TEST(InputScriptParse, ErrorListIsShortenedForPrinting) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "bad\n";
  InputScript script = fParseInputScript(text);
  EXPECT_EQ(script.errors.size(), 30u);
  const std::string printed = fFormatScriptErrors(script, "play.txt", 2);
  EXPECT_EQ(printed,
            "play.txt:1: the cycle must be a whole number from 0 to 100000000, not \"bad\"\n"
            "play.txt:2: the cycle must be a whole number from 0 to 100000000, not \"bad\"\n"
            "play.txt: 28 more errors\n");
}

TEST(InputScriptParse, HostileFileKeepsABoundedErrorList) {
  std::string text = "0 key a\n";
  for (std::size_t i = 0; i < 50 * kScriptMaxErrors; ++i) text += "0 jump\n";
  InputScript script = fParseInputScript(text);
  EXPECT_EQ(script.events.size(), 1u);
  ASSERT_EQ(script.errors.size(), kScriptMaxErrors + 1);
  // The message for an unknown event lists every event name the parser knows.
  EXPECT_EQ(script.errors[kScriptMaxErrors - 1].message, "unknown event \"jump\" (move, press, release, click, key, "
                                                          "keydown, keyup, type, wheel, focus, pointer)");
  EXPECT_EQ(script.errors.back().line, static_cast<int>(kScriptMaxErrors) + 2);
  EXPECT_NE(script.errors.back().message.find("too many errors"), std::string::npos) << script.errors.back().message;
}

// Each padded line holds two million extra words, about four megabytes. The message must begin
// with the fault (find == 0) and must say "more than" rather than give the real count. This shows
// the parser gives up once the limit is passed instead of keeping every word.
TEST(InputScriptParse, HugeLinesAreRefusedBeforeTheirWordsAreKept) {
  std::string words;
  for (int i = 0; i < 2'000'000; ++i) words += " 1";
  struct Case {
    std::string line;
    const char* mentions;
  };
  const Case cases[] = {
      {"5 click left" + words, "\"click\" takes 3 values, found more than 3"},
      {"5 wheel" + words, "\"wheel\" takes 1 value, found more than 1"},
      {"5 type" + words, "the text to type is longer than 256 characters"},
  };
  for (const Case& c : cases) {
    InputScript script = fParseInputScript("0 key a\n" + c.line + "\n");
    EXPECT_EQ(script.events.size(), 1u) << c.mentions;
    ASSERT_EQ(script.errors.size(), 1u) << c.mentions;
    EXPECT_EQ(script.errors[0].line, 2) << c.mentions;
    EXPECT_EQ(script.errors[0].message.find(c.mentions), 0u) << script.errors[0].message;
  }
}

// Events here go straight into an InputState, with no player deciding when they are due. A click
// moves the pointer and counts one hit, but leaves the button up. A "key" on an editing key counts
// a hit, is not held, and is also queued as a character ahead of the typed "hi", in event order.
// "keydown" leaves the key held.
TEST(InputScriptPlay, ClickIsAHitWithoutAHeldButtonAndEditingKeysAreTyped) {
  InputState in;
  InputScript script = fParseInputScript("0 click right 7 8\n0 key enter\n0 keydown shift\n0 type hi\n0 wheel 2");
  for (const ScriptEvent& e : script.events) fApplyScriptEvent(e, in);
  EXPECT_EQ(in.mouseX(), 7);
  EXPECT_EQ(in.mouseY(), 8);
  EXPECT_FALSE(in.mouseDown(kMouseRight));
  EXPECT_EQ(in.mouseHits(kMouseRight), 1);
  EXPECT_EQ(in.keyHits(kKeyEnter), 1);
  EXPECT_FALSE(in.keyDown(kKeyEnter));
  EXPECT_TRUE(in.keyDown(kKeyShift));
  EXPECT_EQ(in.getChar(), kKeyEnter);
  EXPECT_EQ(in.getChar(), 'h');
  EXPECT_EQ(in.getChar(), 'i');
  EXPECT_EQ(in.mouseWheel(), 2);
}

// The cases act one after another on the same state. Each event changes only its own flag, so
// focus and pointer leave and return independently.
TEST(InputScriptPlay, FocusAndPointerLeaveAndComeBack) {
  InputState in;
  EXPECT_TRUE(in.windowFocused());
  EXPECT_TRUE(in.pointerInWindow());
  struct Case {
    const char* script;
    bool focused, inside;
  };
  const Case cases[] = {
      {"0 focus out", false, true},
      {"0 pointer out", false, false},
      {"0 focus in", true, false},
      {"0 pointer in", true, true},
  };
  for (const Case& c : cases) {
    for (const ScriptEvent& e : fParseInputScript(c.script).events) fApplyScriptEvent(e, in);
    EXPECT_EQ(in.windowFocused(), c.focused) << c.script;
    EXPECT_EQ(in.pointerInWindow(), c.inside) << c.script;
  }
}

// A poll with neither clock set, or with only a screen frame, feeds no game-clock event. At game
// cycle 3, everything due at cycles 0 to 3 is fed, including both copies of "3 key b", so B counts
// 2.
TEST(InputScriptPlay, EachEventIsFedOnceWhenItsCycleComes) {
  ScriptPlayer player(fParseInputScript("0 key a\n3 key b\n3 key b\n5 key c"));
  InputState in;
  player.feed({}, in);  // no game running
  player.feed({.screenFrame = 9}, in);  // nor are game events fed in the menu
  EXPECT_EQ(in.keyHits('A'), 0);
  player.feed({.gameCycle = 3}, in);  // a frame may come late: everything due is fed
  EXPECT_EQ(in.keyHits('A'), 1);
  EXPECT_EQ(in.keyHits('B'), 2);
  player.feed({.gameCycle = 3}, in);  // a second poll in the same cycle
  player.feed({.gameCycle = 4}, in);
  // Zero B hits after the later polls at cycles 3 and 4 shows the cycle-3 events are not fed a
  // second time.
  EXPECT_EQ(in.keyHits('B'), 0);
  EXPECT_FALSE(player.finished());
  player.feed({.gameCycle = 5}, in);
  EXPECT_EQ(in.keyHits('C'), 1);
  EXPECT_TRUE(player.finished());
}

// ScriptedEvents runs the wrapped platform source and then the script events that are due at the
// time the callback returns. Q is therefore pressed on every pump, and W only once the callback
// reports game cycle 2.
TEST(InputScriptPlay, ScriptedEventsFollowThePlatformsOwn) {
  struct Typing final : EventSource {
    void pump(InputState& in) override { in.pressKey('Q'); }
  };
  ScriptTime now;
  ScriptedEvents events(std::make_unique<Typing>(), ScriptPlayer(fParseInputScript("2 key w")),
                        [&now] { return now; });
  InputState in;
  events.pump(in);
  EXPECT_EQ(in.keyHits('Q'), 1);
  EXPECT_EQ(in.keyHits('W'), 0);
  now.gameCycle = 2;
  events.pump(in);
  EXPECT_EQ(in.keyHits('Q'), 1);
  EXPECT_EQ(in.keyHits('W'), 1);
}

// The first event kept is the m3 line and the fourth is a game-clock one, so events are not
// ordered by number alone across the two clocks. Screen frame 5 feeds A and B but none of the
// game's events. Game cycle 2 feeds F and G, and only screen frame 7 feeds C, the last event.
TEST(InputScriptPlay, ScreenFramesAndGameCyclesAreSeparateClocks) {
  // m-times count the menu and lobby frames since the start; plain times
  // the cycles of a game. Written in any order, each plays on its own clock.
  const InputScript script = fParseInputScript("2 key g\nm5 key b\nm3 key a\n0 key f\nM7 key c\n");
  ASSERT_TRUE(script.errors.empty());
  ASSERT_EQ(script.events.size(), 5u);
  EXPECT_EQ(script.events[0].clock, ScriptClock::Screens);
  EXPECT_EQ(script.events[0].cycle, 3);
  EXPECT_EQ(script.events[3].clock, ScriptClock::Game);
  ScriptPlayer player(script);
  InputState in;
  player.feed({.screenFrame = 5}, in);
  EXPECT_EQ(in.keyHits('A') + in.keyHits('B'), 2);
  EXPECT_EQ(in.keyHits('F'), 0) << "the game has not started";
  player.feed({.gameCycle = 2}, in);
  EXPECT_EQ(in.keyHits('F') + in.keyHits('G'), 2);
  EXPECT_EQ(in.keyHits('C'), 0) << "game cycles do not move the screen clock";
  EXPECT_FALSE(player.finished());
  player.feed({.screenFrame = 7}, in);
  EXPECT_EQ(in.keyHits('C'), 1);
  EXPECT_TRUE(player.finished());

  // A bare "m", a negative time and a non-number after "m" are each refused, one error per line.
  const InputScript bad = fParseInputScript("m move 1 1\nm-2 key a\nmx key a\n");
  ASSERT_EQ(bad.errors.size(), 3u);
  EXPECT_NE(bad.errors[0].message.find("screen frame after m"), std::string::npos) << bad.errors[0].message;
}

// Loading fails with the file name in the error. An unreadable file gives "name: cannot read", and
// a bad line gives "name:line: message".
TEST(InputScriptLoad, UnreadableAndBadFilesSayWhereTheFaultIs) {
  ScratchFolder folder;
  InputScript script;
  std::string error;
  EXPECT_FALSE(fLoadInputScript("missing.txt", script, error));
  EXPECT_NE(error.find("missing.txt: cannot read"), std::string::npos) << error;

  fWriteText("play.txt", "1 move 5 5\n2 click left\n");
  EXPECT_FALSE(fLoadInputScript("play.txt", script, error));
  EXPECT_NE(error.find("play.txt:2: \"click\" takes 3 values"), std::string::npos) << error;

  fWriteText("good.txt", "1 move 5 5\n");
  EXPECT_TRUE(fLoadInputScript("good.txt", script, error));
  EXPECT_EQ(script.events.size(), 1u);
}

}  // namespace
