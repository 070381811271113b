// Our door to the system's IPv4 sockets: a TCP listener, TCP streams and a
// UDP socket, all non-blocking, so the frame loop never waits on a peer.
// Every failure is a result value; nothing raises and no call hangs (only
// the name lookup may take a moment). Addresses are 32-bit IPv4 numbers in
// host order (127.0.0.1 is 0x7F000001); ports are plain numbers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Owns one descriptor and closes it; move-only.
class SocketHandle {
 public:
  SocketHandle() = default;
  explicit SocketHandle(int fd) : mFd(fd) {}
  SocketHandle(SocketHandle&& other) noexcept : mFd(other.release()) {}
  SocketHandle& operator=(SocketHandle&& other) noexcept;
  SocketHandle(const SocketHandle&) = delete;
  SocketHandle& operator=(const SocketHandle&) = delete;
  ~SocketHandle() { close(); }
  int fd() const { return mFd; }
  bool valid() const { return mFd >= 0; }
  int release();
  void close();

 private:
  int mFd = -1;
};

enum class SocketStatus {
  Done,        // bytes moved (possibly fewer than asked)
  WouldBlock,  // nothing to do now; try again next frame
  Closed,      // the peer closed or reset the connection
  Failed,      // any other error; the socket is of no further use
};

struct SocketIo {
  SocketStatus status = SocketStatus::Failed;
  std::size_t bytes = 0;
};

// One TCP connection, accepted or dialled.
class TcpStream {
 public:
  enum class ConnectState { Connecting, Connected, Failed };

  TcpStream() = default;
  // Starts connecting without waiting. The local port is tried first (0 =
  // any); when it is taken the system picks one, so several clients on one
  // machine can use the same setting. An invalid stream when the attempt
  // cannot even start.
  static TcpStream connect(std::uint32_t address, int port, int localPort);
  bool valid() const { return mSocket.valid(); }
  // Where a started connect stands; Connected once for an accepted stream.
  ConnectState connectState();
  // Writes as much as the kernel takes now. Never raises SIGPIPE.
  SocketIo send(const char* data, std::size_t size);
  // Reads what has arrived, up to capacity.
  SocketIo receive(char* buffer, std::size_t capacity);
  // No more bytes from this side; the peer reads an orderly end once it
  // has everything sent before.
  void shutdownSending();
  std::uint32_t peerAddress() const { return mPeerAddress; }
  int peerPort() const { return mPeerPort; }
  int localPort() const;

 private:
  friend class TcpListener;
  TcpStream(SocketHandle socket, std::uint32_t peerAddress, int peerPort, bool connected);
  SocketHandle mSocket;
  std::uint32_t mPeerAddress = 0;
  int mPeerPort = 0;
  bool mConnected = false;
};

// A listening TCP socket on every local address.
class TcpListener {
 public:
  TcpListener() = default;
  // Binds (0 = any port, address reuse on) and listens with a backlog of 5;
  // an invalid listener when the port is taken or the system refuses.
  static TcpListener listen(int port);
  bool valid() const { return mSocket.valid(); }
  int port() const { return mPort; }
  // The next waiting connection, non-blocking, with no-delay set; an
  // invalid stream when none waits.
  TcpStream accept();

 private:
  SocketHandle mSocket;
  int mPort = 0;
};

struct Datagram {
  std::string bytes;
  std::uint32_t address = 0;
  int port = 0;
};

class UdpSocket {
 public:
  UdpSocket() = default;
  // Bound to the port on every local address (0 = any); invalid on failure.
  static UdpSocket bind(int port);
  bool valid() const { return mSocket.valid(); }
  int port() const { return mPort; }
  // One datagram; false when the system did not take it whole.
  bool sendTo(std::uint32_t address, int port, std::string_view bytes);
  // The next waiting datagram with its sender; Done, WouldBlock or Failed.
  SocketStatus receiveFrom(Datagram& datagram);

 private:
  SocketHandle mSocket;
  int mPort = 0;
};

// Dotted text or a host name to an address; 0 when it names none. A name
// lookup may block briefly.
std::uint32_t fLookupIPv4(const std::string& text);
std::string fDottedIPv4(std::uint32_t address);
