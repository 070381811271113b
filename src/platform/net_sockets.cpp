// Non-blocking IPv4 sockets over the POSIX calls.
#include "platform/net_sockets.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The host-order address and port are converted to network order. The port is cut to 16 bits, so
// callers check its range first.
sockaddr_in socketAddress(std::uint32_t address, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(address);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  return a;
}

bool bindTo(int fd, int port) {
  const sockaddr_in a = socketAddress(INADDR_ANY, port);
  return ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
}

// Reads back the port actually bound, which is how a request for port 0 learns the system's pick;
// 0 on failure.
int boundPort(int fd) {
  sockaddr_in a{};
  socklen_t length = sizeof a;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) return 0;
  return ntohs(a.sin_port);
}

// Turns off Nagle batching so small messages leave at once; a failure is ignored.
void setNoDelay(int fd) {
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// 0 is accepted here because binding to port 0 means any port.
bool validPort(int port) { return port >= 0 && port <= 65535; }

// A transfer's return value as a status; interrupted calls are retried by
// the callers.
SocketIo transferResult(ssize_t n) {
  // Zero bytes counts as Done here; receive() catches an orderly end before calling this.
  if (n >= 0) return {SocketStatus::Done, static_cast<std::size_t>(n)};
  if (errno == EAGAIN || errno == EWOULDBLOCK) return {SocketStatus::WouldBlock, 0};
  if (errno == EPIPE || errno == ECONNRESET || errno == ENOTCONN) return {SocketStatus::Closed, 0};
  return {SocketStatus::Failed, 0};
}

}  // namespace

// The self-move check keeps close() from shutting the descriptor that would then be kept.
SocketHandle& SocketHandle::operator=(SocketHandle&& other) noexcept {
  if (this != &other) {
    close();
    mFd = other.release();
  }
  return *this;
}

// Gives up ownership without closing; the handle becomes invalid.
int SocketHandle::release() {
  const int fd = mFd;
  mFd = -1;
  return fd;
}

void SocketHandle::close() {
  if (mFd >= 0) ::close(mFd);
  mFd = -1;
}

TcpStream::TcpStream(SocketHandle socket, std::uint32_t peerAddress, int peerPort, bool connected)
    : mSocket(std::move(socket)), mPeerAddress(peerAddress), mPeerPort(peerPort), mConnected(connected) {}

TcpStream TcpStream::connect(std::uint32_t address, int port, int localPort) {
  // A remote port of 0 is refused, while a local port of 0 skips the bind entirely.
  if (address == 0 || port <= 0 || port > 65535 || !validPort(localPort)) return {};
  SocketHandle socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return {};
  // A taken local port (another client on this machine, or one still
  // closing) falls back to any port; no address reuse, so the fallback
  // happens instead of a clash at connect time.
  if (localPort > 0 && !bindTo(socket.fd(), localPort) && !bindTo(socket.fd(), 0)) return {};
  setNoDelay(socket.fd());
  const sockaddr_in to = socketAddress(address, port);
  int result;
  do {
    result = ::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&to), sizeof to);
  } while (result != 0 && errno == EINTR);
  // EINPROGRESS is the normal start of a non-blocking connect. A result of 0 means it finished at
  // once, so the stream starts as connected.
  if (result != 0 && errno != EINPROGRESS) return {};
  return TcpStream(std::move(socket), address, port, result == 0);
}

// A zero-timeout poll checks for writability, which means the connect has ended, either way;
// SO_ERROR tells which. Success is cached in mConnected, and an interrupted poll counts as still
// connecting.
TcpStream::ConnectState TcpStream::connectState() {
  if (!valid()) return ConnectState::Failed;
  if (mConnected) return ConnectState::Connected;
  pollfd p{mSocket.fd(), POLLOUT, 0};
  const int ready = ::poll(&p, 1, 0);
  if (ready < 0) return errno == EINTR ? ConnectState::Connecting : ConnectState::Failed;
  if (ready == 0) return ConnectState::Connecting;
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(mSocket.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
    return ConnectState::Failed;
  mConnected = true;
  return ConnectState::Connected;
}

// MSG_NOSIGNAL turns a closed peer into EPIPE, which becomes Closed. A partial write is Done with
// fewer bytes, and the caller sends the rest.
SocketIo TcpStream::send(const char* data, std::size_t size) {
  if (!valid()) return {};
  ssize_t n;
  do {
    n = ::send(mSocket.fd(), data, size, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return transferResult(n);
}

SocketIo TcpStream::receive(char* buffer, std::size_t capacity) {
  if (!valid()) return {};
  ssize_t n;
  do {
    n = ::recv(mSocket.fd(), buffer, capacity, 0);
  } while (n < 0 && errno == EINTR);
  // A zero-byte read with room to spare is the peer's orderly end; with a capacity of 0, zero
  // bytes is just Done.
  if (n == 0 && capacity > 0) return {SocketStatus::Closed, 0};
  return transferResult(n);
}

void TcpStream::shutdownSending() {
  // Half-closes the connection: receiving still works.
  if (valid()) ::shutdown(mSocket.fd(), SHUT_WR);
}

int TcpStream::localPort() const { return valid() ? boundPort(mSocket.fd()) : 0; }

TcpListener TcpListener::listen(int port) {
  if (!validPort(port)) return {};
  SocketHandle socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return {};
  const int on = 1;
  // Lets the port be bound again while earlier connections on it are still closing; a failure here
  // is ignored.
  setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (!bindTo(socket.fd(), port) || ::listen(socket.fd(), 5) != 0) return {};
  setNoDelay(socket.fd());
  TcpListener listener;
  listener.mPort = boundPort(socket.fd());
  listener.mSocket = std::move(socket);
  return listener;
}

// With nothing waiting, accept4 fails with EAGAIN. That and every other error give the same
// invalid stream.
TcpStream TcpListener::accept() {
  if (!valid()) return {};
  sockaddr_in from{};
  socklen_t length = sizeof from;
  int fd;
  do {
    fd = ::accept4(mSocket.fd(), reinterpret_cast<sockaddr*>(&from), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {};
  setNoDelay(fd);
  // An accepted connection is already established, so the stream is marked connected.
  return TcpStream(SocketHandle(fd), ntohl(from.sin_addr.s_addr), ntohs(from.sin_port), true);
}

UdpSocket UdpSocket::bind(int port) {
  if (!validPort(port)) return {};
  SocketHandle socket(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.valid() || !bindTo(socket.fd(), port)) return {};
  UdpSocket udp;
  udp.mPort = boundPort(socket.fd());
  udp.mSocket = std::move(socket);
  return udp;
}

bool UdpSocket::sendTo(std::uint32_t address, int port, std::string_view bytes) {
  if (!valid() || address == 0 || port <= 0 || port > 65535) return false;
  const sockaddr_in to = socketAddress(address, port);
  ssize_t n;
  do {
    n = ::sendto(mSocket.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to),
                 sizeof to);
  } while (n < 0 && errno == EINTR);
  // A datagram taken only in part counts as a failure.
  return n == static_cast<ssize_t>(bytes.size());
}

SocketStatus UdpSocket::receiveFrom(Datagram& datagram) {
  if (!valid()) return SocketStatus::Failed;
  // The buffer is at least as large as any IPv4 UDP datagram, so none is cut short.
  char buffer[65536];
  sockaddr_in from{};
  socklen_t length = sizeof from;
  ssize_t n;
  do {
    n = ::recvfrom(mSocket.fd(), buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    // An earlier datagram's "port unreachable" shows up here; it says
    // nothing about this socket.
    if (errno == ECONNREFUSED) return SocketStatus::WouldBlock;
    // EAGAIN becomes WouldBlock; every other error, including what transferResult would call
    // Closed, becomes Failed.
    return transferResult(n).status == SocketStatus::WouldBlock ? SocketStatus::WouldBlock : SocketStatus::Failed;
  }
  // The datagram's fields change only on success.
  datagram.bytes.assign(buffer, static_cast<std::size_t>(n));
  datagram.address = ntohl(from.sin_addr.s_addr);
  datagram.port = ntohs(from.sin_port);
  return SocketStatus::Done;
}

std::uint32_t fLookupIPv4(const std::string& text) {
  in_addr parsed{};
  if (inet_pton(AF_INET, text.c_str(), &parsed) == 1) return ntohl(parsed.s_addr);
  if (text.empty()) return 0;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0 || !found) return 0;
  std::uint32_t address = 0;
  // The loop stops at the first IPv4 result.
  for (const addrinfo* a = found; a && address == 0; a = a->ai_next)
    if (a->ai_family == AF_INET) address = ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
  freeaddrinfo(found);
  return address;
}

std::string fDottedIPv4(std::uint32_t address) {
  in_addr a{};
  a.s_addr = htonl(address);
  char text[INET_ADDRSTRLEN] = {};
  if (!inet_ntop(AF_INET, &a, text, sizeof text)) return {};
  return text;
}
