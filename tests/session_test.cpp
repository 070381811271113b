// Sessions over real sockets on 127.0.0.1: a host and its clients live in
// this process on ephemeral ports, time is a fake clock, and every wait for
// a peer has a deadline in real time. Hand-made peers (raw streams) play the
// hostile client and the hostile host.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "net/net_pack.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "support.h"

namespace {

using namespace std::chrono_literals;

// Stands for a game message type wherever the session should pass a message through to the game.
// Other tests use kGame + 1 for a second type and 99 for flush markers, so those three never mix.
constexpr int kGame = 42;  // a game message type

// A stream we drive by hand: whatever bytes we like, and the frames that
// come back.
struct RawPeer {
  // The peer's end of one TCP connection, driven only by Send and Poll, never by a session object.
  TcpStream stream;
  // Keeps partial bytes between polls, so a frame cut across reads is only produced once it is
  // complete.
  TNetFrameReader reader;
  // Every decoded frame, kept for the peer's lifetime and never cleared, so Count totals
  // everything received.
  std::vector<TNetFrame> frames;
  // Latches once a receive reports Closed or Failed. WouldBlock on a later poll does not reset it.
  bool closed = false;

  // Loops until every byte is accepted, sleeping 1 ms on WouldBlock. On any other status it
  // returns with the rest unsent, so a send to a dropped link cannot spin forever.
  void Send(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      const SocketIo sent = stream.send(bytes.data() + at, bytes.size() - at);
      if (sent.status == SocketStatus::Done) at += sent.bytes;
      else if (sent.status == SocketStatus::WouldBlock) std::this_thread::sleep_for(1ms);
      else return;
    }
  }
  // Drains the socket with 64 KiB reads until a read is not Done, then decodes every complete
  // frame now buffered. One poll can therefore yield several frames or none.
  void Poll() {
    char buffer[65536];
    for (;;) {
      const SocketIo got = stream.receive(buffer, sizeof buffer);
      if (got.status != SocketStatus::Done) {
        // OR-ed in so the flag stays set once seen.
        closed = closed || got.status == SocketStatus::Closed || got.status == SocketStatus::Failed;
        break;
      }
      reader.Feed(std::string_view(buffer, got.bytes));
    }
    TNetFrame frame;
    while (reader.Next(frame) == TNetFrameReader::Status::Frame) frames.push_back(frame);
  }
  // Counts by message type over all frames received so far, including those from before an inbox
  // reset elsewhere.
  int Count(int type) const {
    return static_cast<int>(std::count_if(frames.begin(), frames.end(), [type](const TNetFrame& f) { return f.MType == type; }));
  }
};

// Owns one host on an ephemeral port plus any number of clients, all sharing one fake clock. Each
// pump updates them in turn and collects their messages per machine. Clients are held by
// unique_ptr, so references returned by Join stay valid while the vector grows.
class Session : public ::testing::Test {
 protected:
  FakeClock clock;
  TruploNet host{clock};
  std::vector<std::unique_ptr<TruploNet>> clients;
  std::vector<RawPeer*> raws;
  // Messages taken from each session after its updates, keyed by the session's address. Tests
  // clear it to count only what follows.
  std::map<const TruploNet*, std::vector<TNetMessage>> inbox;
  // A paused session is skipped by PumpOnce: it neither reads, answers pings nor sends. Raw peers
  // are still polled.
  std::vector<const TruploNet*> paused;  // not updated: silent peers

  // Port 0 lets the system pick the port. ListenPort reports it to joiners.
  void SetUp() override { ASSERT_TRUE(host.HostTCP(0)); }

  // One round: each unpaused session updates and its messages move into inbox, host first, then
  // the raw peers poll. A single round need not carry a message end to end, so waits go through
  // PumpUntil.
  void PumpOnce() {
    for (TruploNet* net : Nets()) {
      if (std::find(paused.begin(), paused.end(), net) != paused.end()) continue;
      net->Update();
      for (TNetMessage& m : net->TakeAll()) inbox[net].push_back(std::move(m));
    }
    for (RawPeer* raw : raws) raw->Poll();
  }
  // Built anew each call, so clients joined mid-test are pumped too.
  std::vector<TruploNet*> Nets() {
    std::vector<TruploNet*> nets{&host};
    for (auto& c : clients) nets.push_back(c.get());
    return nets;
  }
  // Pumps until the condition holds, for at most five real seconds.
  template <class Condition>
  bool PumpUntil(Condition done) {
    // The deadline uses real time. Pumping never moves the fake clock, so session time-outs only
    // fire when a test advances clock.now.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
      PumpOnce();
      // The condition is checked after each round. After five real seconds the helper returns
      // false and the caller's ASSERT or EXPECT reports it.
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  // Creates a client on the shared clock and starts its join. It then pumps everyone until the
  // join settles, and expects the client online, printing the host's refusal reason if not.
  TruploNet& Join(const std::string& name, int localPort = 0) {
    clients.push_back(std::make_unique<TruploNet>(clock));
    TruploNet& client = *clients.back();
    client.Name = name;
    EXPECT_TRUE(client.JoinStartTCP("127.0.0.1", host.ListenPort(), localPort));
    EXPECT_TRUE(PumpUntil([&] { return !client.Joining(); }));
    EXPECT_TRUE(client.Online()) << client.ReasonNotAllowed;
    return client;
  }
  // A raw stream admitted by the host as a client; returns its ID.
  int RawJoin(RawPeer& raw, const std::string& name) {
    // Connects as a plain socket rather than a session, so every byte it sends is chosen by the
    // test.
    raw.stream = TcpStream::connect(fLookupIPv4("127.0.0.1"), host.ListenPort(), 0);
    raws.push_back(&raw);
    EXPECT_TRUE(PumpUntil([&] { return raw.stream.connectState() == TcpStream::ConnectState::Connected; }));
    raw.Send(fEncodeFrame(1, TruploNet::MSG_NewClient, -1, fPackJoinRequest({name, ""})));
    EXPECT_TRUE(PumpUntil([&] { return !raw.frames.empty(); }));
    // The ID is read from the type of the host's first reply frame, which is where the join answer
    // puts it. If no reply came it falls back to 0.
    const int id = raw.frames.empty() ? 0 : raw.frames.front().MType;
    // Every client has heard of it before the test goes on.
    EXPECT_TRUE(PumpUntil([&] {
      // Offline clients are skipped, since they can no longer learn of the newcomer.
      return std::all_of(clients.begin(), clients.end(), [&](auto& c) { return !c->Online() || c->GetbyID(id); });
    }));
    return id;
  }

  // operator[] makes an empty inbox for a session that has received nothing yet.
  std::vector<TNetMessage>& Box(const TruploNet& net) { return inbox[&net]; }
  // -1000 is the sentinel for any sender.
  int Count(const TruploNet& net, int type, int from = -1000) {
    const auto& box = inbox[&net];
    return static_cast<int>(std::count_if(box.begin(), box.end(), [&](const TNetMessage& m) {
      return m.MType == type && (from == -1000 || m.From == from);
    }));
  }
  bool Has(const TruploNet& net, int type, const std::string& body) {
    const auto& box = inbox[&net];
    return std::any_of(box.begin(), box.end(), [&](const TNetMessage& m) { return m.MType == type && m.Data == body; });
  }
  // Sends a marker after earlier messages and waits until it arrives: what
  // was sent before it on the same path has arrived or never will.
  void Flushed(TruploNet& from, TruploNet& to, int type = 99) {
    // Counts markers already present, so Flushed can be called repeatedly on the same pair.
    const int before = Count(to, type);
    // An empty marker addressed to the receiver's own ID. Because frames on one path arrive in
    // order, its arrival bounds everything sent earlier.
    ASSERT_TRUE(from.TCPMessage(type, "", to.MyID(), 0));
    ASSERT_TRUE(PumpUntil([&] { return Count(to, type) > before; }));
  }
};

// The host holds ID 1, and joiners get the following IDs in join order.
TEST_F(Session, JoinersGetIdsAndLearnOfEachOther) {
  TruploNet& a = Join("alpha");
  TruploNet& b = Join("beta");
  // With no name the client is called by its ID: here ID 4 gives "T-net User 4", as the host's
  // notices show.
  TruploNet& c = Join("");  // no name: the default, then numbered
  EXPECT_EQ(a.MyID(), 2);
  EXPECT_EQ(b.MyID(), 3);
  EXPECT_EQ(c.MyID(), 4);
  ASSERT_TRUE(PumpUntil([&] { return Count(host, TruploNet::PUBLIC_MSG_NewClient) == 3 && Count(a, -3) == 2; }));
  EXPECT_TRUE(Has(host, -3, "alpha"));
  EXPECT_TRUE(Has(host, -3, "T-net User 4"));
  EXPECT_TRUE(Has(a, -3, "beta"));
  EXPECT_EQ(Count(c, -3), 0);  // it learnt the others from the answer
  ASSERT_NE(c.GetbyID(2), nullptr);
  EXPECT_EQ(c.GetbyID(2)->Name, "alpha");
  // The host's name carries trailing spaces, and peers see it exactly so.
  EXPECT_EQ(c.GetbyID(1)->Name, "TNet_Host   ");
  EXPECT_EQ(c.Clients().size(), 4u);
  EXPECT_EQ(host.GetbyID(3)->String_IP, "127.0.0.1");
}

// Each case builds its own host, so a refusal setting never reaches the fixture's host. The loop
// drives the host and the join by hand: JoinUpdateTCP returns 0 while pending and -1 on refusal.
// The host must end with only itself listed and no messages for its game.
TEST_F(Session, RefusedJoinsFailWithTheHostsReason) {
  struct Case { const char* what; void (*set)(TruploNet&); std::string reason; };
  const Case cases[] = {
      {"full", [](TruploNet& h) { h.Max_Allowed_Clients = 0; }, "2. Can't join - Host don't allow more clients!"},
      {"banned", [](TruploNet& h) { h.BanList = {fLookupIPv4("127.0.0.1")}; }, "1. You are Banned by host! You cannot join!"},
      {"closed", [](TruploNet& h) { h.AllowNewClients = 0; h.ReasonNotAllowed = "Game under way"; }, "Game under way"},
  };
  for (const Case& c : cases) {
    TruploNet fresh(clock);
    ASSERT_TRUE(fresh.HostTCP(0));
    c.set(fresh);
    TruploNet joiner(clock);
    ASSERT_TRUE(joiner.JoinStartTCP("127.0.0.1", fresh.ListenPort(), 0));
    int state = 0;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (state == 0 && std::chrono::steady_clock::now() < deadline) {
      fresh.Update();
      state = joiner.JoinUpdateTCP();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(state, -1) << c.what;
    EXPECT_EQ(joiner.ReasonNotAllowed, c.reason);
    EXPECT_FALSE(joiner.Online());
    EXPECT_EQ(fresh.Clients().size(), 1u);
    EXPECT_TRUE(fresh.TakeAll().empty());
  }
}

// TCPMessage takes type, body, an addressee ID (0 for everyone) and an ID to leave out. After all
// four sends, markers flush every path the messages travel, so absent messages can be asserted.
TEST_F(Session, MessagesReachTheirAddresseesOnce) {
  TruploNet& a = Join("a");  // 2
  TruploNet& b = Join("b");  // 3
  TruploNet& c = Join("c");  // 4
  inbox.clear();
  // Public from client 3: every other machine once, the host's game too.
  ASSERT_TRUE(b.TCPMessage(kGame, "public", 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return Count(a, kGame) && Count(c, kGame) && Count(host, kGame); }));
  // Private 2 -> 3: relayed by the host, not given to its game.
  ASSERT_TRUE(a.TCPMessage(kGame, "private", 3, 0));
  // Protected from the host, all but 2; from client 2, all but 4.
  ASSERT_TRUE(host.TCPMessage(kGame, "not to 2", 0, 2));
  ASSERT_TRUE(a.TCPMessage(kGame, "not to 4", 0, 4));
  // From the host to each client, then from a to everyone, covering the host's protected send and
  // a's relayed ones.
  for (TruploNet* to : {&a, &b, &c}) Flushed(host, *to);
  Flushed(a, host);
  Flushed(a, b);
  Flushed(a, c);

  struct Expect { TruploNet* net; const char* body; int count; int from; };
  // The sender column only matters where a message is expected. A relayed message keeps its
  // original sender, so client 3's public message shows From 3 at client 2.
  const Expect expected[] = {
      {&a, "public", 1, 3},   {&c, "public", 1, 3},   {&host, "public", 1, 3}, {&b, "public", 0, 0},
      {&b, "private", 1, 2},  {&host, "private", 0, 0}, {&c, "private", 0, 0},
      {&b, "not to 2", 1, 1}, {&c, "not to 2", 1, 1}, {&a, "not to 2", 0, 0},
      {&host, "not to 4", 1, 2}, {&b, "not to 4", 1, 2}, {&c, "not to 4", 0, 0},
  };
  for (const Expect& e : expected) {
    const auto& box = Box(*e.net);
    const auto n = std::count_if(box.begin(), box.end(), [&](const TNetMessage& m) { return m.Data == e.body; });
    EXPECT_EQ(n, e.count) << e.body << " at " << e.net->MyID();
    for (const TNetMessage& m : box) {
      if (m.Data == e.body) {
        EXPECT_EQ(m.From, e.from) << e.body;
      }
    }
  }
  // An unknown addressee is refused when sending, not dropped later.
  EXPECT_FALSE(a.TCPMessage(kGame, "", 77, 0));  // nobody with that ID
}

// A batch's frames wait in the host's links, updates paused, until it
// closes; then they arrive in order, and later frames leave at once again.
TEST_F(Session, ABatchLeavesWhenItCloses) {
  TruploNet& a = Join("a");
  TruploNet& b = Join("b");
  inbox.clear();
  // The host stays paused to the end, so any delivery below must come from CloseBatch or
  // TCPMessage themselves, not from the host's Update.
  paused = {&host};
  host.OpenBatch();
  for (const char* body : {"one", "two", "three"}) ASSERT_TRUE(host.TCPMessage(kGame, body, 0, 0));
  // Twenty rounds give the clients a chance to receive anything that leaked out early.
  for (int i = 0; i < 20; ++i) {
    PumpOnce();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(Count(a, kGame) + Count(b, kGame), 0) << "sent before the batch closed";
  host.CloseBatch();
  ASSERT_TRUE(PumpUntil([&] { return Count(a, kGame) == 3 && Count(b, kGame) == 3; }));
  for (TruploNet* net : {&a, &b}) {
    std::vector<std::string> bodies;
    for (const TNetMessage& m : Box(*net)) bodies.push_back(m.Data);
    EXPECT_EQ(bodies, (std::vector<std::string>{"one", "two", "three"}));
  }
  // Sent outside a batch while the host is still paused, so its arrival shows an unbatched send
  // leaves at once.
  ASSERT_TRUE(host.TCPMessage(kGame, "four", a.MyID(), 0));
  EXPECT_TRUE(PumpUntil([&] { return Count(a, kGame) == 4; }));
}

TEST_F(Session, TheRelayFilterHoldsBackTypes) {
  TruploNet& a = Join("a");
  TruploNet& b = Join("b");
  // A false result stops that type from being relayed to other clients. Here kGame is held back
  // for public and private messages alike.
  host.RelayFilter = [](int type) { return type != kGame; };
  inbox.clear();
  ASSERT_TRUE(a.TCPMessage(kGame, "held", 0, 0));
  ASSERT_TRUE(a.TCPMessage(kGame, "held private", 3, 0));
  ASSERT_TRUE(a.TCPMessage(kGame + 1, "passed", 0, 0));
  // a's frames reach the host in order, so once b holds the passed message, both held ones have
  // already been dealt with.
  ASSERT_TRUE(PumpUntil([&] { return Count(b, kGame + 1) == 1; }));
  EXPECT_EQ(Count(b, kGame), 0);
  // Only the public message counts here; the private one is addressed to 3 and would not reach the
  // host's game anyway.
  EXPECT_EQ(Count(host, kGame), 1);  // the host's own game still hears it
}

TEST_F(Session, LargeFramesArriveWholeAndOverlongOnesAreRefused) {
  TruploNet& a = Join("a");
  TruploNet& b = Join("b");
  // kMaxFrameLength - 3 is the largest body these checks expect to get through.
  std::string body(kMaxFrameLength - 3, 'x');
  // Each byte is i * 7 truncated to char, so the body covers every byte value, zeros included. A
  // whole arrival therefore shows the frames are binary-safe.
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(a.TCPMessage(kGame, body, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return Count(b, kGame) == 1; }));
  EXPECT_EQ(Box(b).back().Data, body);
  // One byte more is refused at send time, by a client and by the host alike.
  EXPECT_FALSE(a.TCPMessage(kGame, body + "y", 0, 0));
  EXPECT_FALSE(host.TCPMessage(kGame, body + "y", 2, 0));
  TruploNet idle(clock);
  // A session never hosted nor joined refuses to send.
  EXPECT_FALSE(idle.TCPMessage(kGame, "no session", 0, 0));
}

// Every forged frame below claims to come from the host (ID 1). Only the marker decides when to
// look.
TEST_F(Session, AClientsClaimsAboutItselfAndOthersAreNotBelieved) {
  TruploNet& b = Join("b");  // 2
  RawPeer raw;
  const int rawID = RawJoin(raw, "mallory");
  // b holds ID 2, so the raw client is third.
  ASSERT_EQ(rawID, 3);
  inbox.clear();
  // A game message posing as the host, then every host-only command and a
  // notice of its own making.
  raw.Send(fEncodeFrame(0, kGame, 1, "forged"));
  raw.Send(fEncodeFrame(2, TruploNet::MSG_ClientKicked, 1, ""));
  raw.Send(fEncodeFrame(0, TruploNet::MSG_NewHost, 1, ""));
  raw.Send(fEncodeFrame(0, TruploNet::MSG_Disconnect, 1, TNetPack::ZInt(2)));
  raw.Send(fEncodeFrame(0, TruploNet::PUBLIC_MSG_Disconnect, 1, "b"));
  // A second join and a made-up new client.
  raw.Send(fEncodeFrame(1, TruploNet::MSG_NewClient, -1, fPackJoinRequest({"again", ""})));
  raw.Send(fEncodeFrame(0, TruploNet::MSG_NewClient, 1, fPackClientEntry({9, 1, 1, "ghost", ""})));
  raw.Send(fEncodeFrame(2, 99, 1, "marker"));
  // The marker travels the same path after all the forgeries, so they have been handled by the
  // time b sees it.
  ASSERT_TRUE(PumpUntil([&] { return Count(b, 99) == 1; }));

  // The forged game message is still relayed once, but stamped with the raw client's real ID.
  ASSERT_EQ(Count(b, kGame), 1);
  EXPECT_EQ(Box(b).front().From, rawID);
  EXPECT_EQ(Count(host, kGame, rawID), 1);
  EXPECT_TRUE(b.Online());
  // Three entries: host, b and the raw client. No ghost 9, and b was not dropped by the forged
  // disconnect.
  EXPECT_EQ(b.Clients().size(), 3u);
  EXPECT_EQ(b.GetbyID(9), nullptr);
  EXPECT_EQ(host.Clients().size(), 3u);
  // No join, leave or disconnect notices arose at either machine from the forged commands.
  for (const TruploNet* net : {static_cast<const TruploNet*>(&b), static_cast<const TruploNet*>(&host)})
    for (int notice = -4; notice <= -1; ++notice) EXPECT_EQ(Count(*net, notice), 0) << notice;
}

// Each case opens a fresh connection whose first frame is wrong, or absent. The host must close it
// without a reply frame and without listing it. Only the silent case advances fake time (5001 ms),
// since only it has to wait for the deadline.
TEST_F(Session, ANewConnectionMustAskToJoinFirstAndInTime) {
  struct Case { const char* what; std::string first; std::int64_t wait; };
  const Case cases[] = {
      {"a game message", fEncodeFrame(1, kGame, 1, "hi"), 0},
      {"a join to someone else", fEncodeFrame(0, TruploNet::MSG_NewClient, -1, fPackJoinRequest({"x", ""})), 0},
      {"a join that does not read", fEncodeFrame(1, TruploNet::MSG_NewClient, -1, TNetPack::ZInt(90)), 0},
      {"a zero length", std::string("\0\2", 2), 0},
      {"nothing at all", "", 5001},
  };
  for (const Case& c : cases) {
    RawPeer raw;
    raw.stream = TcpStream::connect(fLookupIPv4("127.0.0.1"), host.ListenPort(), 0);
    // Replaced, not appended: the previous iteration's RawPeer no longer exists, and PumpOnce must
    // not poll it.
    raws = {&raw};
    ASSERT_TRUE(PumpUntil([&] { return raw.stream.connectState() == TcpStream::ConnectState::Connected; }));
    raw.Send(c.first);
    // One round before the clock moves, so the host has taken the connection in while the old time
    // is still current.
    PumpOnce();  // the host takes the connection in
    clock.now += c.wait;
    EXPECT_TRUE(PumpUntil([&] { return raw.closed; })) << c.what;
    EXPECT_TRUE(raw.frames.empty()) << c.what;
    EXPECT_EQ(host.Clients().size(), 1u);
  }
  // raw is gone once the loop ends, so no pointer to it may remain for later pumps.
  raws.clear();
}

// A client already admitted that then sends a malformed frame is closed at once. The host reports
// a disconnect from its ID with a -4 notice carrying its name, and the other client b hears of it
// too.
TEST_F(Session, BrokenFramesFromAClientCloseItsLinkAtOnce) {
  TruploNet& b = Join("b");
  // Each malformed byte string gets its own raw client, so every case has a fresh ID.
  for (const std::string& bad : {std::string("\0\2", 2), std::string("\0\3", 2), std::string("\0\4xy", 4)}) {
    RawPeer raw;
    const int id = RawJoin(raw, "broken");
    inbox.clear();
    raw.Send(bad);
    EXPECT_TRUE(PumpUntil([&] { return raw.closed && Count(host, TruploNet::PUBLIC_MSG_Disconnect, id) == 1; }));
    EXPECT_TRUE(Has(host, -4, "broken"));
    EXPECT_TRUE(PumpUntil([&] { return Count(b, TruploNet::PUBLIC_MSG_Disconnect, id) == 1; }));
    // raw dies at the end of this iteration.
    raws.clear();
  }
}

TEST_F(Session, AFrameCutIntoPiecesIsDeliveredOnceWhole) {
  TruploNet& b = Join("b");
  RawPeer raw;
  const int id = RawJoin(raw, "slow");
  inbox.clear();
  const std::string frame = fEncodeFrame(0, kGame, id, "in two segments");
  // Cut after 7 bytes. Five rounds with half a frame must deliver nothing.
  raw.Send(frame.substr(0, 7));
  for (int i = 0; i < 5; ++i) PumpOnce();
  EXPECT_EQ(Count(b, kGame), 0);
  raw.Send(frame.substr(7));
  ASSERT_TRUE(PumpUntil([&] { return Count(b, kGame) == 1 && Count(host, kGame) == 1; }));

  const std::string bytewise = fEncodeFrame(0, kGame, id, "byte by byte");
  // One byte per send with a round after each, so the host's reader sees the frame grow one byte
  // at a time.
  for (char c : bytewise) {
    raw.Send(std::string(1, c));
    PumpOnce();
  }
  ASSERT_TRUE(PumpUntil([&] { return Count(b, kGame) == 2; }));
  EXPECT_TRUE(Has(b, kGame, "byte by byte"));
  EXPECT_TRUE(Has(host, kGame, "in two segments"));
}

// a is paused and so never answers the host's pings, while b is pumped and keeps answering. After
// eleven fake seconds only a is dropped: the host reports a disconnect with an "alpha" notice, and
// b removes a from its list.
TEST_F(Session, ASilentClientIsPingedThenDropped) {
  TruploNet& a = Join("alpha");
  TruploNet& b = Join("beta");
  paused = {&a};
  inbox.clear();
  // Ten seconds and a bit of fake time, in steps, while b keeps answering.
  for (int second = 1; second <= 11; ++second) {
    clock.now += 1000;
    PumpOnce();
    // The result is not checked. The wait only lets b's answer reach the host before the next
    // second passes.
    PumpUntil([&] { return !host.GetbyID(3)->WaitingPing; });
  }
  ASSERT_TRUE(PumpUntil([&] { return Count(host, TruploNet::PUBLIC_MSG_Disconnect) == 1; }));
  EXPECT_TRUE(Has(host, -4, "alpha"));
  // a's drop is the last thing the host's game heard.
  EXPECT_EQ(Box(host).back().From, 2);
  EXPECT_EQ(host.GetbyID(2), nullptr);
  EXPECT_NE(host.GetbyID(3), nullptr);  // the one that answered stays
  ASSERT_TRUE(PumpUntil([&] { return Count(b, TruploNet::PUBLIC_MSG_Disconnect, 2) == 1; }));
  EXPECT_EQ(b.GetbyID(2), nullptr);
}

// With the host paused, a hears nothing. After eleven fake seconds it reports the host (ID 1)
// disconnected, with a notice in the host's name, and goes offline. One round per second is enough
// because the client's own time-out decides.
TEST_F(Session, AClientWhoseHostFallsSilentEndsItsSession) {
  TruploNet& a = Join("a");
  paused = {&host};
  for (int second = 1; second <= 11; ++second) {
    clock.now += 1000;
    PumpOnce();
  }
  EXPECT_EQ(Count(a, TruploNet::PUBLIC_MSG_Disconnect, 1), 1);
  EXPECT_TRUE(Has(a, -4, "TNet_Host   "));
  EXPECT_FALSE(a.Online());
}

// The leave, the raw client's lost link, the kick and the host's own ending are each seen without
// advancing the fake clock. The checks expect -1 for an announced leave or kick and -4 for a link
// lost without a word.
TEST_F(Session, LeavesKicksAndLostLinksAreNoticedAtOnce) {
  TruploNet& a = Join("alpha");
  TruploNet& b = Join("beta");
  TruploNet& c = Join("gamma");
  RawPeer raw;
  const int rawID = RawJoin(raw, "crash");
  inbox.clear();
  // No fake time passes: none of this waits for the time-out.
  a.TerminateSession();
  ASSERT_TRUE(PumpUntil([&] { return Count(host, -1, 2) == 1 && Count(b, -1, 2) == 1; }));
  EXPECT_TRUE(Has(host, -1, "alpha"));

  raw.stream = TcpStream();  // gone without a word
  ASSERT_TRUE(PumpUntil([&] { return Count(host, -4, rawID) == 1 && Count(b, -4, rawID) == 1; }));

  ASSERT_TRUE(host.Kick(4));
  ASSERT_TRUE(PumpUntil([&] { return !c.Online() && Count(b, -1, 4) == 1; }));
  // The kicked client hears its end from the host, ID 1.
  EXPECT_EQ(Count(c, -1, 1), 1);
  EXPECT_TRUE(Has(host, -1, "gamma"));

  host.TerminateSession();
  ASSERT_TRUE(PumpUntil([&] { return !b.Online(); }));
  EXPECT_EQ(Count(b, -1, 1), 1);
  EXPECT_TRUE(Has(b, -1, "TNet_Host   "));
  raws.clear();
}

// A datagram from a stranger's port names client 2 as leaving. The host must ignore it, because it
// does not come from the address the client joined from.
TEST_F(Session, ALeaveDatagramCountsOnlyFromThePeersOwnAddress) {
  TruploNet& a = Join("a");
  UdpSocket stranger = UdpSocket::bind(0);
  const std::string leave = TNetPack::ZInt(1) + TNetPack::ZInt(TruploNet::MSG_ClientLeft) + TNetPack::ZInt(2) +
                            TNetPack::ZInt(0);
  ASSERT_TRUE(stranger.sendTo(fLookupIPv4("127.0.0.1"), host.ListenPort(), leave));
  // The marker and ten more rounds give the host ample chance to act on the datagram.
  Flushed(a, host);
  for (int i = 0; i < 10; ++i) PumpOnce();
  EXPECT_NE(host.GetbyID(2), nullptr);
  EXPECT_EQ(Count(host, -1), 0);
}

// A leave datagram can overtake the stream on its way: what the peer sent
// before it left is still read, and only the time a closing link is given
// ends the wait for the stream's own leave.
TEST_F(Session, ALeaveDatagramWaitsForWhatTheStreamStillHolds) {
  RawPeer raw;
  const int id = RawJoin(raw, "leaving");
  // Bound to the same local port as the raw stream, so the datagram comes from the client's own
  // address and is accepted as genuine.
  UdpSocket udp = UdpSocket::bind(raw.stream.localPort());
  ASSERT_TRUE(udp.valid());
  const std::string leave = TNetPack::ZInt(1) + TNetPack::ZInt(TruploNet::MSG_ClientLeft) + TNetPack::ZInt(id) +
                            TNetPack::ZInt(0);
  ASSERT_TRUE(udp.sendTo(fLookupIPv4("127.0.0.1"), host.ListenPort(), leave));
  // Twenty rounds: the leave alone must not drop the client while its stream may still hold
  // frames.
  for (int i = 0; i < 20; ++i) {
    PumpOnce();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_NE(host.GetbyID(id), nullptr) << "dropped before its stream was read";
  raw.Send(fEncodeFrame(1, kGame, id, "last words"));
  ASSERT_TRUE(PumpUntil([&] { return Count(host, kGame, id) == 1; }));
  // Only after LastWordsTime and one more millisecond of fake time does the host give up waiting
  // and report the client as left.
  clock.now += host.LastWordsTime + 1;
  ASSERT_TRUE(PumpUntil([&] { return Count(host, TruploNet::PUBLIC_MSG_ClientLeft, id) == 1; }));
  EXPECT_EQ(host.GetbyID(id), nullptr);
  raws.clear();
}

// The raw client is never polled again, so the host's data for it piles up. 256 * 1024 is 262144
// bytes, a little more than four 60000-byte chunks, on top of what the system buffers hold. The
// loop sends until the host drops the client or 2000 chunks have gone.
TEST_F(Session, APeerThatNeverReadsIsDroppedWhenItsBufferFills) {
  TruploNet& b = Join("b");
  host.SendBufferCap = 256 * 1024;
  RawPeer raw;
  const int id = RawJoin(raw, "deaf");
  raws.clear();  // it reads nothing from now on
  const std::string chunk(60000, 'z');
  bool dropped = false;
  for (int sent = 0; sent < 2000 && !dropped; ++sent) {
    // The result is ignored, since a send may be refused once the drop has happened.
    host.TCPMessage(kGame, chunk, id, 0);
    PumpOnce();
    dropped = host.GetbyID(id) == nullptr;
  }
  EXPECT_TRUE(dropped);
  EXPECT_EQ(Count(host, TruploNet::PUBLIC_MSG_Disconnect, id), 1);
  EXPECT_TRUE(PumpUntil([&] { return Count(b, TruploNet::PUBLIC_MSG_Disconnect, id) == 1; }));
  // Once dropped, the ID is unknown and sends to it are refused.
  EXPECT_FALSE(host.TCPMessage(kGame, "late", id, 0));
}

// Pumping does not move the fake clock, so each measured round trip equals the step made between
// ping and answer. Pings of 30 and 50 ms give one-way times of 15 and 25. Ping keeps the latest
// (25), and Latency is their mean, (15 + 25) / 2 = 20.
TEST_F(Session, PingsMeasureHalfTheRoundTripAndLatencyIsTheirMean) {
  TruploNet& a = Join("a");
  TruploNet& b = Join("b");
  const auto hostsViewOfA = [&] { return host.GetbyID(2); };
  for (int roundTrip : {30, 50}) {
    // Just over a second of fake time, enough for the host's next Update to send a ping.
    clock.now += 1001;
    host.Update();  // pings a
    ASSERT_TRUE(hostsViewOfA()->WaitingPing);
    clock.now += roundTrip;
    ASSERT_TRUE(PumpUntil([&] { return !hostsViewOfA()->WaitingPing; }));
  }
  EXPECT_EQ(hostsViewOfA()->Ping, 25);
  EXPECT_DOUBLE_EQ(hostsViewOfA()->Latency, 20.0);
  EXPECT_EQ(hostsViewOfA()->PingsReturnedBy, 2);

  // From client to client through the host.
  ASSERT_TRUE(a.RoutePing(3));
  clock.now += 40;
  ASSERT_TRUE(PumpUntil([&] { return !a.GetbyID(3)->WaitingRoutedPing; }));
  EXPECT_EQ(a.GetbyID(3)->Ping, 20);
  EXPECT_FALSE(a.RoutePing(a.MyID()));
  (void)b;
}

// a's join request counts as a message, so three game messages make four sent. The host's
// per-client figures must equal a's own totals in both directions.
TEST_F(Session, TrafficFiguresAgreeOnBothEnds) {
  TruploNet& a = Join("a");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(a.TCPMessage(kGame, std::string(100, 'p'), 1, 0));
  ASSERT_TRUE(host.TCPMessage(kGame, "back", 2, 0));
  ASSERT_TRUE(PumpUntil([&] { return Count(host, kGame) == 3 && Count(a, kGame) == 1; }));
  const TNetClient& seenByHost = *host.GetbyID(2);
  EXPECT_EQ(seenByHost.BytesReceivedFrom, a.Traffic().BytesSent);
  EXPECT_EQ(seenByHost.MessagesFrom, a.Traffic().MessagesSent);  // the join request and three
  EXPECT_EQ(a.Traffic().MessagesSent, 4);
  EXPECT_EQ(seenByHost.BytesSentTo, a.Traffic().BytesReceived);
  EXPECT_EQ(a.GetbyID(1)->MessagesToo, 4);
  const std::int64_t sent = a.Traffic().BytesSent;
  clock.now += 2000;
  PumpOnce();
  // Measured over the 2000 ms just passed and rounded up: for example 501 bytes gives (501 + 1) /
  // 2 = 251.
  EXPECT_EQ(a.Traffic().BytesSentLastSec, (sent + 1) / 2);
  EXPECT_EQ(a.Traffic().MostBytesSentSec, a.Traffic().BytesSentLastSec);
}

TEST_F(Session, ClientsOnOneMachineShareALocalPortSetting) {
  // The listener is a temporary, closed again at the end of this statement. That leaves a port
  // that was free a moment ago.
  const int port = TcpListener::listen(0).port();  // free a moment ago
  TruploNet& a = Join("a", port);
  TruploNet& b = Join("b", port);
  EXPECT_TRUE(a.Online() && b.Online());
  // Both clients ask for the same local port, yet both come online and the host records different
  // UDP ports for them.
  EXPECT_NE(host.GetbyID(2)->UDP_Port, host.GetbyID(3)->UDP_Port);
}

// Nobody listens on the port just freed. The join may fail at the start or while pending, and
// either way it must end offline.
TEST_F(Session, JoiningNowhereFails) {
  const int port = TcpListener::listen(0).port();
  TruploNet joiner(clock);
  if (joiner.JoinStartTCP("127.0.0.1", port, 0)) {
    int state = 0;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (state == 0 && std::chrono::steady_clock::now() < deadline) {
      state = joiner.JoinUpdateTCP();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(state, -1);
  }
  EXPECT_FALSE(joiner.Online());
  // An empty address is refused at once with the reason below.
  EXPECT_FALSE(joiner.JoinStartTCP("", port, 0));
  EXPECT_EQ(joiner.ReasonNotAllowed, "Invalid IP : ");
}

// A host of our own making answers the join with whatever we like.
class HostileHost : public ::testing::Test {
 protected:
  FakeClock clock;
  TcpListener listener = TcpListener::listen(0);

  // Joins, hands the raw host's stream to `answer`, and returns the join's
  // outcome.
  template <class Answer>
  int JoinWith(TruploNet& client, Answer answer) {
    // The join is driven by hand. The host's side accepts once, polls, and calls answer exactly
    // once, on the first frame it receives, which is the join request.
    EXPECT_TRUE(client.JoinStartTCP("127.0.0.1", listener.port(), 0));
    RawPeer host;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    int state = 0;
    bool answered = false;
    while (state == 0 && std::chrono::steady_clock::now() < deadline) {
      if (!host.stream.valid()) host.stream = listener.accept();
      state = client.JoinUpdateTCP();
      host.Poll();
      if (!answered && !host.frames.empty()) {
        answer(host);
        answered = true;
      }
      std::this_thread::sleep_for(1ms);
    }
    // The host's stream is handed out before the local RawPeer dies, so a successful join can be
    // continued by the caller.
    hostStream = std::move(host.stream);
    return state;
  }
  TcpStream hostStream;
};

TEST_F(HostileHost, BadAnswersFailTheJoin) {
  const std::string list = fPackClientList({{1, 1, 1, "h", ""}});
  struct Answer { std::string bytes; bool hangUp; };
  // The good answer, used later, is a type-3 frame from ID 1 whose body is "CCC" and a packed
  // client list. Each entry here departs from that shape: type 0, type 5000, sender 2, a body that
  // is no client list, no "CCC" prefix, a bare short frame, an unfinished frame followed by a
  // hang-up, and a hang-up with nothing sent.
  const Answer answers[] = {
      {fEncodeFrame(0, 0, 1, "CCC" + list), false},
      {fEncodeFrame(0, 5000, 1, "CCC" + list), false},
      {fEncodeFrame(0, 3, 2, "CCC" + list), false},
      {fEncodeFrame(0, 3, 1, "CCC" + TNetPack::ZInt(1000)), false},
      {fEncodeFrame(0, 3, 1, "no mark"), false},
      {std::string("\0\1", 2), false},
      {std::string("\xff\xff", 2) + "never finished", true},
      {"", true},
  };
  for (const Answer& a : answers) {
    TruploNet client(clock);
    EXPECT_EQ(JoinWith(client, [&](RawPeer& host) {
      host.Send(a.bytes);
      if (a.hangUp) host.stream = TcpStream();
    }), -1) << a.bytes.size();
    EXPECT_FALSE(client.Online());
  }
}

TEST_F(HostileHost, OddCommandsAfterTheJoinAreSkipped) {
  TruploNet client(clock);
  const std::string list = fPackClientList({{1, 1, 1, "h", ""}, {2, 1, 1, "other", ""}});
  // Type 3 assigns this client ID 3, and the list brings in host 1 and client 2.
  ASSERT_EQ(JoinWith(client, [&](RawPeer& host) { host.Send(fEncodeFrame(3, 3, 1, "CCC" + list)); }), 1);
  RawPeer host;
  host.stream = std::move(hostStream);
  host.Send(fEncodeFrame(0, TruploNet::MSG_NewClient, 1, fPackClientEntry({3, 1, 1, "me again", ""})));
  host.Send(fEncodeFrame(0, TruploNet::MSG_NewClient, 1, fPackClientEntry({2, 1, 1, "twice", ""})));
  host.Send(fEncodeFrame(0, TruploNet::MSG_NewClient, 1, "garbage"));
  host.Send(fEncodeFrame(0, TruploNet::MSG_Disconnect, 1, TNetPack::ZInt(999)));
  host.Send(fEncodeFrame(0, TruploNet::MSG_ClientLeft, 1, ""));
  host.Send(fEncodeFrame(0, -50, 1, "unknown"));
  // Session commands stamped with a client's ID: a client relayed by the
  // host, never the host itself.
  host.Send(fEncodeFrame(0, TruploNet::MSG_Disconnect, 2, TNetPack::ZInt(2)));
  host.Send(fEncodeFrame(0, TruploNet::MSG_ClientLeft, 2, TNetPack::ZInt(1)));
  host.Send(fEncodeFrame(3, TruploNet::MSG_ClientKicked, 2, ""));
  host.Send(fEncodeFrame(0, TruploNet::MSG_NewHost, 2, ""));
  host.Send(fEncodeFrame(0, TruploNet::MSG_NewClient, 2, fPackClientEntry({5, 1, 1, "planted", ""})));
  host.Send(fEncodeFrame(7, kGame, 1, "for someone else"));
  host.Send(fEncodeFrame(0, kGame, 1, "last"));
  // The host's frames arrive in order on one stream, so once "last" is the first message
  // delivered, every odd command before it was read and skipped.
  std::vector<TNetMessage> got;
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (got.empty() && std::chrono::steady_clock::now() < deadline) {
    client.Update();
    for (TNetMessage& m : client.TakeAll()) got.push_back(std::move(m));
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Data, "last");
  EXPECT_TRUE(client.Online());
  // Host, "other" and this client itself: neither the repeated IDs nor the planted client were
  // added, and client 2 kept its name.
  EXPECT_EQ(client.Clients().size(), 3u);
  EXPECT_EQ(client.GetbyID(2)->Name, "other");
}

// The game's calls, on the global session.
// The host's leave datagram likewise waits for the host's last frames.
TEST_F(HostileHost, ItsLeaveDatagramWaitsForWhatTheStreamStillHolds) {
  TruploNet client(clock);
  const std::string list = fPackClientList({{1, 1, 1, "h", ""}});
  // Type 2 makes this client ID 2, alone with the host.
  ASSERT_EQ(JoinWith(client, [&](RawPeer& host) { host.Send(fEncodeFrame(2, 2, 1, "CCC" + list)); }), 1);
  RawPeer host;
  host.stream = std::move(hostStream);
  // Bound to the listener's port, so the leave datagram comes from the host's own address.
  UdpSocket udp = UdpSocket::bind(listener.port());
  ASSERT_TRUE(udp.valid());
  const std::string leave = TNetPack::ZInt(2) + TNetPack::ZInt(TruploNet::MSG_ClientLeft) + TNetPack::ZInt(1) +
                            TNetPack::ZInt(0) + TNetPack::ZInt(1);
  // Sent to the UDP port the client lists for the host, the first entry in its list.
  ASSERT_TRUE(udp.sendTo(fLookupIPv4("127.0.0.1"), client.Clients().front()->UDP_Port, leave));
  std::vector<TNetMessage> got;
  auto updateFor = [&](std::chrono::milliseconds time, auto done) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      client.Update();
      for (TNetMessage& m : client.TakeAll()) got.push_back(std::move(m));
      std::this_thread::sleep_for(1ms);
    }
  };
  // Fifty real milliseconds of updates with no way out, just to show the leave alone does not end
  // the session.
  updateFor(50ms, [] { return false; });
  EXPECT_TRUE(client.Online()) << "ended before the host's stream was read";
  host.Send(fEncodeFrame(0, kGame, 1, "last words"));
  updateFor(5s, [&] { return !got.empty(); });
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Data, "last words");
  // Past LastWordsTime the client stops waiting and ends the session, reporting the host as left
  // after the last words.
  clock.now += client.LastWordsTime + 1;
  updateFor(5s, [&] { return !client.Online(); });
  EXPECT_FALSE(client.Online());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].MType, TruploNet::PUBLIC_MSG_ClientLeft);
}

// Uses the global session TNet through the game's call functions, with the real system clock on
// the client.
TEST(SessionCalls, HostJoinSendAndTake) {
  // Before hosting, sends fail and nothing can be taken.
  EXPECT_FALSE(fNetSend(kGame, "nobody", 0, 0));
  EXPECT_EQ(fNetGet(kGame), 0);
  ASSERT_EQ(fNetHostTCP(0), 1);
  SystemClock clock;
  TruploNet client(clock);
  ASSERT_TRUE(client.JoinStartTCP("127.0.0.1", TNet.ListenPort(), 0));
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // The conditions take what they test for: each is asked once a round.
  const auto pumpUntil = [&](auto done) {
    while (std::chrono::steady_clock::now() < deadline) {
      fNetUpdate();
      client.Update();
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  };
  ASSERT_TRUE(pumpUntil([&] { return client.Online(); }));
  ASSERT_TRUE(pumpUntil([] { return fNetNewClient(); }));
  // Once fNetNewClient has reported the join, TNet.ID holds the newcomer's ID.
  EXPECT_EQ(TNet.ID, 2);
  client.TCPMessage(kGame, "one", 0, 0);
  client.TCPMessage(kGame + 1, "two", 0, 0);
  client.TCPMessage(kGame, "three", 0, 0);
  // Picks the kGame + 1 message ahead of the older kGame one and puts its body in TNet.Data. The
  // other two stay queued, in order, for fNetTakeAll.
  ASSERT_TRUE(pumpUntil([] { return fNetGet(kGame + 1) == 2; }));
  EXPECT_EQ(TNet.Data, "two");
  const std::vector<TNetMessage> rest = fNetTakeAll();
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0].Data, "one");
  EXPECT_EQ(rest[1].Data, "three");
  EXPECT_TRUE(fNetSend(kGame, "to you", 2, 0));
  ASSERT_TRUE(pumpUntil([&] { return client.Get(kGame) == 1; }));
  client.TerminateSession();
  ASSERT_TRUE(pumpUntil([] { return fNetClientLeft(); }));
  // Shuts the global session down so later tests find it offline.
  fNetShutdown();
  EXPECT_FALSE(TNet.Online());
}

TEST(SessionCalls, JoiningWithAndWithoutWaiting) {
  SystemClock clock;
  TruploNet host(clock);
  ASSERT_TRUE(host.HostTCP(0));
  // Without waiting: the frame loop finishes the join.
  ASSERT_EQ(fNetJoinTCP("127.0.0.1", host.ListenPort(), 0, 0, 5), 1);
  int state = 0;
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (state == 0 && std::chrono::steady_clock::now() < deadline) {
    host.Update();
    state = fNetJoinUpdate();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(state, 1);
  EXPECT_EQ(TNet.MyID(), 2);

  // Waiting: the host answers from another thread meanwhile.
  std::atomic<bool> stop = false;
  // With waiting, fNetJoinTCP blocks this thread, so the host has to be updated from another one.
  // stop is atomic because both threads read or write it.
  std::thread hosting([&] {
    while (!stop) {
      host.Update();
      std::this_thread::sleep_for(1ms);
    }
  });
  const int joined = fNetJoinTCP("127.0.0.1", host.ListenPort(), 0, 1, 5);
  // Read before fNetShutdown, which takes the session offline.
  const bool online = TNet.Online();
  fNetShutdown();
  stop = true;
  hosting.join();
  EXPECT_EQ(joined, 1);
  EXPECT_TRUE(online);

  // A host that admits nobody makes the waiting join return 0. The refusal reason is copied into
  // TNet.
  host.Max_Allowed_Clients = 0;
  stop = false;
  std::thread refusing([&] {
    while (!stop) {
      host.Update();
      std::this_thread::sleep_for(1ms);
    }
  });
  EXPECT_EQ(fNetJoinTCP("127.0.0.1", host.ListenPort(), 0, 1, 5), 0);
  stop = true;
  refusing.join();
  EXPECT_EQ(TNet.ReasonNotAllowed, host.ReasonNotAllow_Full);
}

}  // namespace
