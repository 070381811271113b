// A relay for network tests: listens on a port of 127.0.0.1 and joins each
// connection to a target port, passing the bytes both ways after a delay
// and in small segments of random size, as a slow, choppy line would.
#pragma once
#include <atomic>
#include <chrono>
#include <thread>

class DelayingRelay {
 public:
  DelayingRelay(int targetPort, std::chrono::milliseconds delay, unsigned seed);
  ~DelayingRelay();
  DelayingRelay(const DelayingRelay&) = delete;
  DelayingRelay& operator=(const DelayingRelay&) = delete;
  int port() const { return mPort; }  // 0 when it could not listen

 private:
  void run();
  int mListener = -1, mPort = 0, mTargetPort;
  std::chrono::milliseconds mDelay;
  unsigned mSeed;
  std::atomic<bool> mStop{false};
  std::thread mThread;
};
