// A session link driven by hand, for the tests that play a hostile peer
// against the real executable: a TCP stream on 127.0.0.1 that sends
// whatever bytes it is given, whole frames or not, and collects the whole
// frames that come back. Every wait has a deadline.
#pragma once
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "net/session_wire.h"

class RawLink {
 public:
  RawLink() = default;
  explicit RawLink(int fd);
  RawLink(RawLink&& other) noexcept;
  RawLink& operator=(RawLink&& other) noexcept;
  RawLink(const RawLink&) = delete;
  RawLink& operator=(const RawLink&) = delete;
  ~RawLink();

  // Connects to 127.0.0.1 on the port; an invalid link when nobody answers.
  static RawLink Connect(int port);
  bool valid() const { return mFd >= 0; }
  // True once the peer has closed or reset the stream (or sent bytes that
  // are no frame).
  bool closed() const { return mClosed; }

  // Writes every byte, at most `piece` per write, reading what arrives
  // meanwhile so that neither side's buffers fill; false when the peer
  // closed or ten seconds passed.
  bool Send(std::string_view bytes, std::size_t piece = 1 << 16);
  // One whole frame; false also when it would not fit a frame.
  bool SendFrame(int to, int type, int from, std::string_view body);
  // The next whole frame, waiting up to `wait` for it; nothing when none
  // came in time or the stream has closed.
  std::optional<TNetFrame> Next(std::chrono::milliseconds wait);
  // Waits up to `wait` for the peer to close, keeping the frames that come
  // first; true once closed.
  bool WaitForClose(std::chrono::milliseconds wait);

 private:
  // Reads what has arrived, waiting up to `wait` for the first bytes.
  void Receive(std::chrono::milliseconds wait);
  int mFd = -1;
  bool mClosed = false;
  TNetFrameReader mReader;
  std::deque<TNetFrame> mFrames;
};

// A listening socket on 127.0.0.1 only, on a port the system picks.
class RawListener {
 public:
  RawListener();
  RawListener(const RawListener&) = delete;
  RawListener& operator=(const RawListener&) = delete;
  ~RawListener();
  int port() const { return mPort; }  // 0 when it could not listen
  // The next connection, waiting up to `wait`; an invalid link when none came.
  RawLink Accept(std::chrono::milliseconds wait);

 private:
  int mFd = -1, mPort = 0;
};
