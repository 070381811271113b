// Hand-driven links over POSIX sockets on the loopback address.
#include "raw_link.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// TCP_NODELAY sends small frames at once instead of holding them back to merge. Non-blocking mode
// makes the recv and send loops return EAGAIN instead of stalling; poll alone decides how long to
// wait.
void makeNonBlocking(int fd) {
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Clamped to 0..1000 so a poll timeout is never negative and every wait checks the deadline again
// at least once a second; for example, 2500 ms left gives 1000.
int msLeft(SteadyClock::time_point until) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 1000));
}

}  // namespace

RawLink::RawLink(int fd) : mFd(fd) {
  if (mFd >= 0) makeNonBlocking(mFd);
}

// The moved-from link is left with fd -1, so its destructor closes nothing.
RawLink::RawLink(RawLink&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)), mClosed(other.mClosed), mReader(std::move(other.mReader)),
      mFrames(std::move(other.mFrames)) {}

RawLink& RawLink::operator=(RawLink&& other) noexcept {
  if (this != &other) {
    // Closes its own socket before taking the other's, so the old descriptor is not leaked.
    if (mFd >= 0) close(mFd);
    mFd = std::exchange(other.mFd, -1);
    mClosed = other.mClosed;
    mReader = std::move(other.mReader);
    mFrames = std::move(other.mFrames);
  }
  return *this;
}

RawLink::~RawLink() {
  if (mFd >= 0) close(mFd);
}

RawLink RawLink::Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in a = loopback(port);
  // If socket or connect fails, the descriptor is closed and a default link with fd -1 comes back,
  // which valid() reports as false.
  if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
    if (fd >= 0) close(fd);
    return RawLink();
  }
  return RawLink(fd);
}

void RawLink::Receive(std::chrono::milliseconds wait) {
  if (mFd < 0 || mClosed) return;
  pollfd p{mFd, POLLIN, 0};
  // Only the first read waits; on a timeout or poll error nothing changes.
  if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return;
  char buffer[1 << 16];
  // Drains the socket until recv would block. A return of 0 (orderly close), or any error other
  // than EAGAIN, EWOULDBLOCK or EINTR, marks the link closed; EINTR also ends the drain.
  for (;;) {
    const ssize_t n = recv(mFd, buffer, sizeof buffer, 0);
    if (n > 0) {
      mReader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) mClosed = true;
    break;
  }
  // Splits everything fed so far into whole frames. NeedMore stops and leaves the partial bytes in
  // the reader; Broken marks the link closed and stops.
  for (TNetFrame frame;;) {
    const TNetFrameReader::Status status = mReader.Next(frame);
    if (status == TNetFrameReader::Status::Frame) mFrames.push_back(std::move(frame));
    else if (status == TNetFrameReader::Status::Broken) mClosed = true;
    if (status == TNetFrameReader::Status::NeedMore || status == TNetFrameReader::Status::Broken) break;
  }
}

bool RawLink::Send(std::string_view bytes, std::size_t piece) {
  const auto until = SteadyClock::now() + 10s;
  while (!bytes.empty()) {
    if (mFd < 0 || mClosed || SteadyClock::now() >= until) return false;
    // Also polls for input and drains it, so a peer that stops reading until its own replies are
    // read cannot deadlock both sides.
    pollfd p{mFd, POLLOUT | POLLIN, 0};
    // A timeout loops back to the deadline and closed checks at the top.
    if (poll(&p, 1, msLeft(until)) <= 0) continue;
    if (p.revents & POLLIN) Receive(0ms);
    if (!(p.revents & POLLOUT)) continue;
    // MSG_NOSIGNAL stops a write to a closed peer from raising SIGPIPE; the error sets mClosed
    // instead. A partial write only shortens the view.
    const ssize_t n = send(mFd, bytes.data(), std::min(bytes.size(), piece), MSG_NOSIGNAL);
    if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
    else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) mClosed = true;
  }
  return true;
}

bool RawLink::SendFrame(int to, int type, int from, std::string_view body) {
  const std::string frame = fEncodeFrame(to, type, from, body);
  // An empty encoding means no frame could be built, and the short circuit returns false without
  // sending.
  return !frame.empty() && Send(frame);
}

std::optional<TNetFrame> RawLink::Next(std::chrono::milliseconds wait) {
  const auto until = SteadyClock::now() + wait;
  // Frames already queued are handed out without touching the socket, even after the stream has
  // closed.
  while (mFrames.empty() && !mClosed && SteadyClock::now() < until)
    Receive(std::chrono::milliseconds(msLeft(until)));
  if (mFrames.empty()) return std::nullopt;
  TNetFrame frame = std::move(mFrames.front());
  mFrames.pop_front();
  return frame;
}

bool RawLink::WaitForClose(std::chrono::milliseconds wait) {
  const auto until = SteadyClock::now() + wait;
  while (!mClosed && SteadyClock::now() < until) Receive(std::chrono::milliseconds(msLeft(until)));
  return mClosed;
}

RawListener::RawListener() {
  mFd = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in a = loopback(0);
  sockaddr_in bound{};
  socklen_t size = sizeof bound;
  // Binding to port 0 lets the system choose, and getsockname reads the chosen port back. If any
  // step fails, mPort stays 0, and Accept then returns invalid links.
  if (mFd < 0 || bind(mFd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || listen(mFd, 4) != 0 ||
      getsockname(mFd, reinterpret_cast<sockaddr*>(&bound), &size) != 0)
    return;
  mPort = ntohs(bound.sin_port);
}

RawListener::~RawListener() {
  if (mFd >= 0) close(mFd);
}

RawLink RawListener::Accept(std::chrono::milliseconds wait) {
  if (mPort == 0) return RawLink();
  pollfd p{mFd, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return RawLink();
  // A failed accept gives -1, which becomes an invalid link.
  return RawLink(accept(mFd, nullptr, nullptr));
}
