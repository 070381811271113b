// The platform's sockets on 127.0.0.1: addresses, the three outcomes a
// transfer can have besides moving bytes, and datagrams with their sender.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net_sockets.h"

namespace {

using namespace std::chrono_literals;

const std::uint32_t kLoopback = 0x7F000001u;

// Retries a non-blocking step for at most five seconds.
template <class Step>
bool Within5s(Step step) {
  // A steady clock is used so that changes to the system time cannot shorten or stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (step()) return true;
    // The short sleep keeps the retry loop from spinning. On the deadline the helper returns
    // false, so the ASSERT fails instead of the test hanging.
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

TEST(NetSockets, Addresses) {
  EXPECT_EQ(fLookupIPv4("127.0.0.1"), kLoopback);
  EXPECT_EQ(fLookupIPv4("192.168.1.20"), 0xC0A80114u);
  EXPECT_EQ(fLookupIPv4("localhost"), kLoopback);
  EXPECT_EQ(fLookupIPv4(""), 0u);
  EXPECT_EQ(fDottedIPv4(0xC0A80114u), "192.168.1.20");
}

TEST(NetSockets, AStreamTellsWouldBlockFromClosed) {
  // Port 0 lets the system pick a free port, and port() reports the port it picked.
  TcpListener listener = TcpListener::listen(0);
  ASSERT_TRUE(listener.valid());
  ASSERT_GT(listener.port(), 0);
  EXPECT_FALSE(TcpListener::listen(listener.port()).valid());  // taken
  EXPECT_FALSE(listener.accept().valid());                      // nobody waits: no block

  // The last argument 0 asks for no particular local port. The connect does not block, so it
  // completes later and connectState is polled until Connected.
  TcpStream dialled = TcpStream::connect(kLoopback, listener.port(), 0);
  ASSERT_TRUE(dialled.valid());
  TcpStream accepted;
  ASSERT_TRUE(Within5s([&] { return (accepted = listener.accept()).valid(); }));
  ASSERT_TRUE(Within5s([&] { return dialled.connectState() == TcpStream::ConnectState::Connected; }));
  EXPECT_EQ(accepted.peerAddress(), kLoopback);
  EXPECT_EQ(accepted.peerPort(), dialled.localPort());

  char buffer[16];
  // Nothing has been sent yet, so the result is WouldBlock. That is distinct from Closed, which
  // comes only after the peer goes.
  EXPECT_EQ(accepted.receive(buffer, sizeof buffer).status, SocketStatus::WouldBlock);
  ASSERT_EQ(dialled.send("hello", 5).status, SocketStatus::Done);
  SocketIo got;
  ASSERT_TRUE(Within5s([&] { return (got = accepted.receive(buffer, sizeof buffer)).status == SocketStatus::Done; }));
  EXPECT_EQ(std::string(buffer, got.bytes), "hello");

  // Assigning an empty stream drops the old one, which closes the connection.
  dialled = TcpStream();  // closed
  ASSERT_TRUE(Within5s([&] { return accepted.receive(buffer, sizeof buffer).status == SocketStatus::Closed; }));
  // Writing to a closed peer is a result, not a signal that ends the process.
  ASSERT_TRUE(Within5s([&] { return accepted.send("x", 1).status == SocketStatus::Closed; }));
}

TEST(NetSockets, ATakenLocalPortFallsBackToAnother) {
  TcpListener listener = TcpListener::listen(0);
  TcpStream first = TcpStream::connect(kLoopback, listener.port(), 0);
  ASSERT_TRUE(first.valid());
  const int taken = first.localPort();
  // The local port that the first stream holds is asked for again. Instead of failing, the connect
  // binds some other port.
  TcpStream second = TcpStream::connect(kLoopback, listener.port(), taken);
  ASSERT_TRUE(second.valid());
  EXPECT_NE(second.localPort(), taken);
  // Port 70000 is above 65535, so no stream is made.
  EXPECT_EQ(TcpStream::connect(kLoopback, listener.port(), 70000).valid(), false);
}

TEST(NetSockets, DatagramsCarryTheirSender) {
  UdpSocket a = UdpSocket::bind(0), b = UdpSocket::bind(0);
  ASSERT_TRUE(a.valid() && b.valid());
  Datagram datagram;
  EXPECT_EQ(b.receiveFrom(datagram), SocketStatus::WouldBlock);
  // The length 6 is given explicitly so that the leading zero byte stays part of the payload.
  ASSERT_TRUE(a.sendTo(kLoopback, b.port(), std::string("\0bytes", 6)));
  ASSERT_TRUE(Within5s([&] { return b.receiveFrom(datagram) == SocketStatus::Done; }));
  EXPECT_EQ(datagram.bytes, std::string("\0bytes", 6));
  EXPECT_EQ(datagram.address, kLoopback);
  EXPECT_EQ(datagram.port, a.port());
  // A destination port of 0 is refused, and sendTo returns false.
  EXPECT_FALSE(a.sendTo(kLoopback, 0, "x"));
}

}  // namespace
