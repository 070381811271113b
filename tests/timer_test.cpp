// The frame timer on a fake clock: it waits for the next tick and never
// makes up ticks missed while a frame was slow.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support.h"

TEST(FrameTimer, WaitsForTheNextTick) {
  FakeClock clock;
  FrameTimer timer(clock, 30);
  clock.now += 5;  // a quick frame
  EXPECT_EQ(timer.wait(), 1);
  EXPECT_EQ(clock.now, 1034);  // first tick at 1000 + 33.3 ms
}

TEST(FrameTimer, MissedTicksAreNotMadeUp) {
  FakeClock clock;
  FrameTimer timer(clock, 30);
  timer.wait();            // t = 1034
  clock.now += 100;        // a frame three ticks long
  EXPECT_EQ(timer.wait(), 3);  // returns at once, reporting the ticks it skipped
  std::int64_t afterSlowFrame = clock.now;
  EXPECT_EQ(afterSlowFrame, 1134);
  // The next frame waits for the next tick boundary instead of running
  // the skipped frames back to back.
  EXPECT_EQ(timer.wait(), 1);
  EXPECT_GT(clock.now, afterSlowFrame);
  EXPECT_EQ(clock.now, 1167);
  EXPECT_EQ(timer.ticks(), 5);
}

TEST(FrameTimer, ThirtyTicksTakeOneSecond) {
  FakeClock clock;
  FrameTimer timer(clock, 30);
  for (int i = 0; i < 30; ++i) timer.wait();
  EXPECT_EQ(clock.now, 2000);
}
