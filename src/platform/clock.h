// Time as the game sees it: a millisecond clock, a delay, and the 30-per-
// second frame timer. The clock is an interface so tests can drive time.
#pragma once
#include <cstdint>

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t millisecs() = 0;  // since an arbitrary start
  virtual void delay(int ms) = 0;
};

// The steady system clock.
class SystemClock final : public Clock {
 public:
  std::int64_t millisecs() override;
  void delay(int ms) override;
};

// Ticks a fixed number of times per second. wait() blocks until the next
// tick; ticks that passed while the caller was busy are dropped, never made
// up, so a slow machine runs the game slower instead of in bigger steps.
class FrameTimer {
 public:
  FrameTimer(Clock& clock, int ticksPerSecond);
  // Returns how many ticks passed since the previous wait (at least 1).
  int wait();
  std::int64_t ticks() const { return mTicks; }

 private:
  Clock& mClock;
  double mPeriodMs;
  double mNextTickMs;
  std::int64_t mTicks = 0;
};
