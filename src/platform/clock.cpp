// System clock and the frame timer.
#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <thread>

std::int64_t SystemClock::millisecs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::delay(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

FrameTimer::FrameTimer(Clock& clock, int ticksPerSecond)
    : mClock(clock), mPeriodMs(1000.0 / (ticksPerSecond > 0 ? ticksPerSecond : 1)) {
  mNextTickMs = static_cast<double>(mClock.millisecs()) + mPeriodMs;
}

int FrameTimer::wait() {
  double now = static_cast<double>(mClock.millisecs());
  while (now < mNextTickMs) {
    mClock.delay(static_cast<int>(std::ceil(mNextTickMs - now)));
    now = static_cast<double>(mClock.millisecs());
  }
  // Every tick boundary passed since the last wait counts once; the next
  // tick is the first boundary still ahead, so missed ticks are not replayed.
  int passed = 1 + static_cast<int>((now - mNextTickMs) / mPeriodMs);
  mNextTickMs += passed * mPeriodMs;
  mTicks += passed;
  return passed;
}
