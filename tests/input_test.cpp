// Input bookkeeping: hits are counted until asked for, flushes, the typed
// queue, and values outside the key range are ignored.
#include <gtest/gtest.h>

#include "platform/input.h"

// Two presses count as two hits even with a release between them. The first keyHits call returns
// the count and clears it, so the second returns 0, while keyDown still reports the key as held.
TEST(Input, KeyHitsCountUntilAskedThenReset) {
  InputState in;
  in.pressKey(kKeyF12);
  in.releaseKey(kKeyF12);
  in.pressKey(kKeyF12);
  EXPECT_TRUE(in.keyDown(kKeyF12));
  EXPECT_EQ(in.keyHits(kKeyF12), 2);
  EXPECT_EQ(in.keyHits(kKeyF12), 0);
  EXPECT_TRUE(in.keyDown(kKeyF12));
}

TEST(Input, MouseAndWheel) {
  InputState in;
  in.moveMouse(10, 20);
  in.pressMouse(kMouseRight);
  in.scrollWheel(2);
  // Wheel movements add up: 2 plus -1 leaves mouseWheel at 1.
  in.scrollWheel(-1);
  EXPECT_EQ(in.mouseX(), 10);
  EXPECT_EQ(in.mouseY(), 20);
  EXPECT_EQ(in.mouseHits(kMouseRight), 1);
  EXPECT_TRUE(in.mouseDown(kMouseRight));
  EXPECT_EQ(in.mouseWheel(), 1);
  // flushMouse also clears the held state of a button that was never released.
  in.flushMouse();
  EXPECT_FALSE(in.mouseDown(kMouseRight));
}

TEST(Input, TypedCharactersQueueAndFlush) {
  InputState in;
  in.typeChar('a');
  in.typeChar('b');
  EXPECT_EQ(in.getChar(), 'a');
  in.pressKey('Q');
  in.flushKeys();
  EXPECT_EQ(in.getChar(), 0);
  EXPECT_EQ(in.keyHits('Q'), 0);
  // A thousand typed characters leave only 256 in the queue, so the queue holds at most 256.
  for (int i = 0; i < 1000; ++i) in.typeChar('x');
  int queued = 0;
  while (in.getChar()) ++queued;
  EXPECT_EQ(queued, 256);
}

TEST(Input, HeldKeysSurviveAFlush) {
  InputState in;
  in.pressKey(kKeyLeft);
  in.pressKey('Q');
  in.releaseKey('Q');
  // A flush clears pending hits but not the held state: the left key stays down until it is
  // released, and 'Q' was already up.
  in.flushKeys();
  EXPECT_TRUE(in.keyDown(kKeyLeft));
  EXPECT_FALSE(in.keyDown('Q'));
  EXPECT_EQ(in.keyHits(kKeyLeft), 0);
  in.releaseKey(kKeyLeft);
  EXPECT_FALSE(in.keyDown(kKeyLeft));
}

TEST(Input, OutOfRangeCodesAreIgnored) {
  InputState in;
  // 0 and kKeyCount itself fall outside the key range, as do negatives and large values.
  for (int bad : {-1, 0, static_cast<int>(kKeyCount), 100000}) {
    in.pressKey(bad);
    EXPECT_EQ(in.keyHits(bad), 0);
    EXPECT_FALSE(in.keyDown(bad));
  }
  // Button 9 is outside the mouse button range, so pressing it records no hit.
  in.pressMouse(9);
  EXPECT_EQ(in.mouseHits(9), 0);
}
