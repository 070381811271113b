// A session link's buffers over a non-blocking stream.
#include "net/session_connection.h"

#include <algorithm>

namespace {
// Pump keeps a buffer of this size on the stack for each call.
constexpr std::size_t kReadChunk = 64 * 1024;
}

bool TNetConnection::Queue(std::string_view bytes) {
  // Only the unsent part counts against the cap, and a frame is queued whole or not at all.
  if (mOut.size() - mOutStart + bytes.size() > mSendCap) return false;
  // Compacts once the sent prefix is at least as long as what remains: with 100 bytes and 60 sent,
  // 60 >= 40, so 60 are erased.
  if (mOutStart > 0 && mOutStart >= mOut.size() - mOutStart) {
    mOut.erase(0, mOutStart);
    mOutStart = 0;
  }
  mOut.append(bytes);
  return true;
}

SocketStatus TNetConnection::Flush() {
  while (Unsent()) {
    const SocketIo sent = mStream.send(mOut.data() + mOutStart, mOut.size() - mOutStart);
    if (sent.status != SocketStatus::Done) return sent.status;
    // A send that takes zero bytes counts as WouldBlock, which keeps this loop from spinning.
    if (sent.bytes == 0) return SocketStatus::WouldBlock;
    mOutStart += sent.bytes;
  }
  mOut.clear();
  mOutStart = 0;
  return SocketStatus::Done;
}

TNetConnection::PumpResult TNetConnection::Pump(std::size_t budget, const std::function<bool(TNetFrame&)>& take) {
  PumpResult result;
  char chunk[kReadChunk];
  TNetFrame frame;
  for (;;) {
    // Whole frames already buffered go first, so the reader never holds
    // more than one frame and one chunk.
    switch (mReader.Next(frame)) {
      case TNetFrameReader::Status::Frame:
        if (!take(frame)) return result;
        continue;
      // The reader dropped a frame, and reading goes on with the next one.
      case TNetFrameReader::Status::Skipped:
        continue;
      case TNetFrameReader::Status::Broken:
        result.end = End::Broken;
        return result;
      case TNetFrameReader::Status::NeedMore:
        break;
    }
    // The budget is checked only between reads, and the read below asks for no more than the
    // budget that remains.
    if (result.bytes >= budget) return result;
    const SocketIo got = mStream.receive(chunk, std::min(sizeof chunk, budget - result.bytes));
    if (got.status == SocketStatus::WouldBlock) return result;
    if (got.status == SocketStatus::Closed || got.status == SocketStatus::Failed) {
      result.end = got.status == SocketStatus::Closed ? End::ClosedByPeer : End::Broken;
      return result;
    }
    result.bytes += got.bytes;
    mReader.Feed(std::string_view(chunk, got.bytes));
  }
}
