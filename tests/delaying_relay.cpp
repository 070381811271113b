// The delaying relay: one thread polls every connection.
#include "delaying_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A chunk holds the bytes of one recv together with the earliest time they may be forwarded.
struct Chunk {
  Clock::time_point due;
  std::string bytes;
};

// One direction of a joined pair: bytes read from `from` wait their delay,
// then go to `to` a segment at a time.
struct Direction {
  // Both sockets are non-blocking. The client fd is up.from and down.to, and the target fd is the
  // other two, so each socket is shared by both directions.
  int from = -1, to = -1;
  std::deque<Chunk> waiting;
  bool closed = false;
};

struct Pair {
  Direction up, down;  // client to target, target to client
  // One direction at end of stream with nothing queued ends the pair, even if the other still has
  // bytes waiting.
  bool done() const { return (up.closed && up.waiting.empty()) || (down.closed && down.waiting.empty()); }
};

// Returns -1 on failure. TCP_NODELAY makes each small segment leave at once instead of being
// merged.
int connectTo(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  fcntl(fd, F_SETFL, O_NONBLOCK);
  return fd;
}

// Drains the socket until recv would block. A return of 0 marks end of stream, and a negative
// return just stops reading for this pass.
void readInto(Direction& d, std::chrono::milliseconds delay) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = recv(d.from, buffer, sizeof buffer, 0);
    if (n > 0) {
      d.waiting.push_back({Clock::now() + delay, std::string(buffer, static_cast<std::size_t>(n))});
      continue;
    }
    if (n == 0) d.closed = true;
    return;
  }
}

// Sends due chunks front first, in random slices of 1 to 40 bytes. A 100-byte chunk drawn 40, 40,
// 30 goes out as 40, 40, 20. A partial send leaves the rest at the front, which keeps the byte
// order.
void writeDue(Direction& d, std::mt19937& random) {
  while (!d.waiting.empty() && d.waiting.front().due <= Clock::now()) {
    std::string& bytes = d.waiting.front().bytes;
    const std::size_t segment = std::min<std::size_t>(bytes.size(), std::uniform_int_distribution<std::size_t>(1, 40)(random));
    const ssize_t n = send(d.to, bytes.data(), segment, MSG_NOSIGNAL);
    if (n <= 0) return;  // full for now
    bytes.erase(0, static_cast<std::size_t>(n));
    if (bytes.empty()) d.waiting.pop_front();
  }
}

}  // namespace

// Binding port 0 lets the system choose a free port, read back by getsockname. On any failure the
// constructor returns before starting the thread, leaving mPort at 0.
DelayingRelay::DelayingRelay(int targetPort, std::chrono::milliseconds delay, unsigned seed)
    : mTargetPort(targetPort), mDelay(delay), mSeed(seed) {
  mListener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  if (mListener < 0 || bind(mListener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(mListener, 8) != 0 ||
      getsockname(mListener, reinterpret_cast<sockaddr*>(&a), &size) != 0)
    return;
  fcntl(mListener, F_SETFL, O_NONBLOCK);
  mPort = ntohs(a.sin_port);
  mThread = std::thread([this] { run(); });
}

// The stop flag is set before join, and run sees it within one 1 ms pass.
DelayingRelay::~DelayingRelay() {
  mStop = true;
  if (mThread.joinable()) mThread.join();
  if (mListener >= 0) close(mListener);
}

void DelayingRelay::run() {
  std::mt19937 random(mSeed);
  std::vector<std::unique_ptr<Pair>> pairs;
  while (!mStop) {
    // Accepts every pending client. A client whose target connection fails is closed at once.
    for (int client; (client = accept(mListener, nullptr, nullptr)) >= 0;) {
      const int target = connectTo(mTargetPort);
      if (target < 0) {
        close(client);
        continue;
      }
      const int one = 1;
      setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      fcntl(client, F_SETFL, O_NONBLOCK);
      auto p = std::make_unique<Pair>();
      p->up.from = p->down.to = client;
      p->up.to = p->down.from = target;
      pairs.push_back(std::move(p));
    }
    for (auto& p : pairs) {
      readInto(p->up, mDelay);
      readInto(p->down, mDelay);
      writeDue(p->up, random);
      writeDue(p->down, random);
    }
    // A pair whose one side has closed and has nothing left to pass ends:
    // closing both sockets tells the other side.
    for (auto it = pairs.begin(); it != pairs.end();) {
      if ((*it)->done()) {
        // Each fd is closed once here, through the up direction only.
        close((*it)->up.from);
        close((*it)->up.to);
        it = pairs.erase(it);
      } else {
        ++it;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // At stop, remaining pairs are closed without sending the bytes still waiting.
  for (auto& p : pairs) {
    close(p->up.from);
    close(p->up.to);
  }
}
