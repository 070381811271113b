// One TCP link of a session: the stream, the frames coming in and the bytes
// waiting to go out. Both directions are bounded: a peer that stops reading
// fills the send buffer up to its cap and is then given up by the session.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "net/session_wire.h"
#include "platform/net_sockets.h"

class TNetConnection {
 public:
  enum class End { Open, ClosedByPeer, Broken };
  struct PumpResult {
    End end = End::Open;
    std::size_t bytes = 0;  // read from the socket this time
  };

  TNetConnection(TcpStream stream, std::size_t sendCap) : mStream(std::move(stream)), mSendCap(sendCap) {}
  TcpStream& Stream() { return mStream; }
  // Appends a whole frame; false (nothing queued) when it would pass the cap.
  bool Queue(std::string_view bytes);
  // Writes what the socket takes now: Done when all went out, WouldBlock
  // when some waits, Closed or Failed when the link is gone.
  SocketStatus Flush();
  bool Unsent() const { return mOutStart < mOut.size(); }
  // Reads at most `budget` bytes and hands every whole frame to `take` in
  // order, stopping early when `take` returns false.
  PumpResult Pump(std::size_t budget, const std::function<bool(TNetFrame&)>& take);

 private:
  TcpStream mStream;
  TNetFrameReader mReader;
  std::string mOut;
  std::size_t mOutStart = 0;
  std::size_t mSendCap;
};
