// The session: joins, relays, pings, time-outs and leaving.
#include "net/session.h"

#include <algorithm>
#include <numeric>

#include "net/net_pack.h"

namespace {

// Caps the bytes a single Pump call may take from one link.
constexpr std::size_t kReadBudget = 1u << 20;  // per link and update
// Bounds how many datagrams ReadDatagrams drains in one Update.
constexpr int kDatagramsPerUpdate = 64;
// AcceptConnections stops calling accept once this many connections are waiting to send their join
// request.
constexpr std::size_t kPendingJoinsCap = 16;
// The number of recent ping results averaged into Latency.
constexpr std::size_t kLatencySamples = 10;
// The statistics window; UpdateRates halves the window's totals, which treats it as two seconds.
constexpr std::int64_t kRateWindow = 2000;
constexpr char kPingPadding = static_cast<char>(164);
const std::string kDefaultJoinerName = "New T-net User";
const std::string kDefaultHostName = "TNet_Host   ";

// Notices form one contiguous range of types. They are made only on this machine, FromPeer and
// FromHost refuse them from the wire, and Post still takes them when the list is full.
bool IsNotice(int type) { return type >= TruploNet::PUBLIC_MSG_Disconnect && type <= TruploNet::PUBLIC_MSG_ClientLeft; }

// The first packed int of a body, and what follows it.
bool FirstInt(std::string_view body, int& value, std::string_view* rest = nullptr) {
  // The rest is found from the reader's Left() count, so it begins just after the integer's bytes.
  TNetBodyReader reader(body);
  if (!reader.Int(value)) return false;
  if (rest) *rest = body.substr(body.size() - reader.Left());
  return true;
}

std::string NameFor(const std::string& wanted, int id) {
  // Only the default joiner name is replaced, by a numbered one: ID 3 becomes "T-net User 3".
  return wanted == kDefaultJoinerName ? "T-net User " + std::to_string(id) : wanted;
}

}  // namespace

TruploNet::TruploNet(Clock& clock) : mClock(clock) { Reset(); }

TruploNet::~TruploNet() {
  // Goodbye without the clock: the global session outlives the platform's.
  if (mState == State::Online && !mEndRequested) SendLeaveMsg();
  for (auto& client : mClients)
    if (client->Link) client->Link->Flush();
  for (ClosingLink& closing : mClosing) closing.link->Flush();
}

// Afterwards mClients[0] is this machine's own entry. Every loop over peers starts at index 1 and
// My() relies on this layout, which holds until the next Reset.
void TruploNet::Reset() {
  mState = State::Idle;
  mHost = false;
  mClients.clear();
  mClients.push_back(std::make_unique<TNetClient>());
  // Loopback as this machine's address until a session says otherwise.
  My().IP = fLookupIPv4("127.0.0.1");
  My().String_IP = fDottedIPv4(My().IP);
  My().Name = Name.substr(0, kMaxPeerNameLength);
  My().Info = Info.substr(0, kMaxInfoLength);
  mHostClient = nullptr;
  mListener = {};
  mUdp = {};
  mPending.clear();
  mConnected = mSentRequest = mEndRequested = mBatchOpen = false;
  mJoinFailure.clear();
}

// Gone entries are skipped, so a departed peer's ID stops resolving at once, before Sweep removes
// it.
TNetClient* TruploNet::Find(int id) {
  for (auto& c : mClients)
    if (c->Net_ID == id && !c->Gone) return c.get();
  return nullptr;
}

const TNetClient* TruploNet::GetbyID(int id) const { return const_cast<TruploNet*>(this)->Find(id); }

std::vector<const TNetClient*> TruploNet::Clients() const {
  std::vector<const TNetClient*> live;
  for (const auto& c : mClients)
    if (!c->Gone) live.push_back(c.get());
  return live;
}

// Readable type names for log lines; numbers without a case are shown as "Type n".
std::string TruploNet::GetMsgTypeName(int type) {
  switch (type) {
    case MSG_NewClient: return "New Client";
    case MSG_ClientLeft: return "Client Left";
    case MSG_ClientKicked: return "Client Kicked";
    case MSG_Disconnect: return "Client Disconnected";
    case MSG_NewHost: return "New Host";
    case MSG_PING: return "Ping";
    case MSG_PING_RETURN: return "Ping Return";
    case MSG_PING_ROUTE: return "Ping Route";
    case MSG_PING_ROUTE_RETURN: return "Ping Route Return";
    case MSG_ClientName: return "Client Name";
    case MSG_ClientInfo: return "Client Info";
    case -53: return "Sync Update";
    case -52: return "First Sync";
    case -51: return "All Syncs";
    case -50: return "Some New Syncs";
    case -49: return "Delete Sync";
    case -48: return "Key Sync";
    case -45: return "Time Check";
    case PUBLIC_MSG_Disconnect: return "Public: Disconnect";
    case PUBLIC_MSG_NewClient: return "Public: New Client";
    case PUBLIC_MSG_NewHost: return "Public: New Host";
    case PUBLIC_MSG_ClientLeft: return "Public: Left";
    default: return "Type " + std::to_string(type);
  }
}

// ---- Starting ----

bool TruploNet::HostTCP(int port) {
  if (mState != State::Idle) return false;
  // Reset comes first so nothing from an earlier session survives; mPublic is cleared separately
  // because Reset does not clear it.
  Reset();
  mPublic.clear();
  mListener = TcpListener::listen(port);
  if (!mListener.valid()) {
    Log("Port Taken", port);
    // A failed listen leaves the session Idle, so HostTCP can be tried again on another port.
    Reset();
    return false;
  }
  // The leave hint arrives by datagram on the same port number; without
  // it the closed connection still tells.
  mUdp = UdpSocket::bind(mListener.port());
  mHost = true;
  // The host's own entry serves as mHostClient, so Find(ID_Host) and mHostClient agree on the
  // host.
  mHostClient = &My();
  My().Net_ID = ID_Host;
  My().StartTime = Now();
  My().TCP_Port = My().UDP_Port = mListener.port();
  if (My().Name.empty()) My().Name = kDefaultHostName;
  mRateStart = Now();
  mState = State::Online;
  return true;
}

bool TruploNet::JoinStartTCP(const std::string& address, int hostPort, int localPort) {
  if (mState != State::Idle) return false;
  Reset();
  mPublic.clear();
  const std::uint32_t ip = fLookupIPv4(address);
  // A lookup result of 0 is treated as failure.
  if (ip == 0) {
    Log("Invalid IP :" + address);
    ReasonNotAllowed = "Invalid IP : " + address;
    return false;
  }
  // The connection may still be completing; JoinUpdateTCP polls connectState until it succeeds,
  // fails or passes mJoinDeadline.
  TcpStream stream = TcpStream::connect(ip, hostPort, localPort);
  if (!stream.valid()) {
    ReasonNotAllowed = "Could not connect to the host.";
    return false;
  }
  const int ownPort = stream.localPort();
  auto host = std::make_unique<TNetClient>();
  host->Net_ID = ID_Host;
  host->IP = ip;
  host->String_IP = fDottedIPv4(ip);
  host->TCP_Port = host->UDP_Port = hostPort;
  host->LastHeardFrom = Now();
  host->Link = std::make_unique<TNetConnection>(std::move(stream), SendBufferCap);
  mHostClient = host.get();
  mClients.push_back(std::move(host));
  // -1 until the host's answer supplies the offered ID.
  My().Net_ID = -1;
  My().TCP_Port = My().UDP_Port = ownPort;
  if (My().Name.empty()) My().Name = kDefaultJoinerName;
  // The datagram socket uses the same local port as the stream, which is the port the host records
  // for this client.
  mUdp = UdpSocket::bind(ownPort);
  mJoinDeadline = Now() + DisconnectTime;
  mRateStart = Now();
  mState = State::Joining;
  return true;
}

// Returns -1 so callers can pass it straight on as JoinUpdateTCP's result; TerminateSession leaves
// the session Idle.
int TruploNet::FailJoin(const std::string& reason) {
  ReasonNotAllowed = reason;
  Log("You can't Join. " + reason);
  TerminateSession();
  return -1;
}

// Returns 1 once online, 0 while still joining and -1 when Idle or failed. Update calls it every
// frame while Joining.
int TruploNet::JoinUpdateTCP() {
  if (mState == State::Online) return 1;
  if (mState == State::Idle) return -1;
  TNetClient& host = *mHostClient;
  if (!mConnected) {
    switch (host.Link->Stream().connectState()) {
      case TcpStream::ConnectState::Failed: return FailJoin("Could not connect to the host.");
      case TcpStream::ConnectState::Connecting:
        return Now() > mJoinDeadline ? FailJoin("The host did not answer.") : 0;
      case TcpStream::ConnectState::Connected: mConnected = true; break;
    }
  }
  if (!mSentRequest) {
    // Sent once, only after the connection completes, with -1 as the sender because no ID has been
    // assigned yet.
    SendFrame(host, ID_Host, MSG_NewClient, My().Net_ID, fPackJoinRequest({My().Name, My().Info}));
    mSentRequest = true;
  }
  const SocketStatus flushed = host.Link->Flush();
  if (flushed == SocketStatus::Closed || flushed == SocketStatus::Failed)
    return FailJoin("The host closed the connection.");
  // The state can switch to Online in the middle of a pump, so frames that follow the answer in
  // the same read already reach FromHost.
  const TNetConnection::PumpResult got = host.Link->Pump(kReadBudget, [this](TNetFrame& frame) {
    return mState == State::Joining ? TakeJoinAnswer(frame) : FromHost(frame);
  });
  host.BytesReceivedFrom += got.bytes;
  mTraffic.BytesReceived += static_cast<std::int64_t>(got.bytes);
  mWindowReceived += static_cast<std::int64_t>(got.bytes);
  // Checked before the link's end, so a refusal's reason is reported instead of the close that
  // follows it.
  if (!mJoinFailure.empty()) return FailJoin(mJoinFailure);
  if (mState == State::Joining) {
    if (got.end != TNetConnection::End::Open) return FailJoin("The host closed the connection.");
    if (Now() > mJoinDeadline) return FailJoin("The host did not answer.");
    return 0;
  }
  // Once joined, a closed link from the host ends the session through the same path as a host that
  // left.
  if (got.end != TNetConnection::End::Open) EndFromHost(PUBLIC_MSG_Disconnect);
  if (mEndRequested) TerminateSession();
  return 1;
}

bool TruploNet::TakeJoinAnswer(TNetFrame& frame) {
  TNetJoinAnswer answer = fReadJoinAnswer(frame);
  if (answer.kind == TNetJoinAnswer::Kind::Refused) {
    mJoinFailure = answer.reason.empty() ? "Refused by the host." : answer.reason;
    return false;
  }
  if (answer.kind == TNetJoinAnswer::Kind::Invalid) {
    mJoinFailure = "The host's answer could not be read.";
    return false;
  }
  // This machine's own entry in the list is skipped, and the host's entry only supplies its name
  // and info; every other entry becomes a peer, with its UDP port used for both ports.
  const std::int64_t now = Now();
  My().Net_ID = answer.offeredID;
  My().StartTime = mHostClient->StartTime = now;
  mHostClient->LastHeardFrom = now;
  for (const TNetClientEntry& entry : answer.clients) {
    if (entry.Net_ID == ID_Host) {
      mHostClient->Name = entry.Name;
      mHostClient->Info = entry.Info;
    } else if (entry.Net_ID != answer.offeredID) {
      auto peer = std::make_unique<TNetClient>();
      peer->Net_ID = entry.Net_ID;
      peer->IP = entry.IP;
      peer->String_IP = fDottedIPv4(entry.IP);
      peer->UDP_Port = peer->TCP_Port = entry.UDP_Port;
      peer->Name = entry.Name;
      peer->Info = entry.Info;
      peer->StartTime = peer->LastHeardFrom = now;
      mClients.push_back(std::move(peer));
    }
  }
  // The default name is numbered only now, because the ID was unknown until the answer arrived.
  My().Name = NameFor(My().Name, My().Net_ID);
  mState = State::Online;
  Log("You Connected to Host, Your ID = " + std::to_string(My().Net_ID));
  return true;
}

// ---- Sending ----

bool TruploNet::SendFrame(TNetClient& peer, int to, int type, int from, std::string_view body) {
  // A host writes on the peer's own link; a client writes everything on the host's link, with `to`
  // naming the real destination. The stats are credited to `peer` in both cases.
  TNetClient* via = mHost ? &peer : mHostClient;
  if (!via || !via->Link || via->Gone) return false;
  const std::string frame = fEncodeFrame(to, type, from, body);
  // An empty encoding means the frame is over the length limit.
  if (frame.empty()) {
    Log("Frame too long to send, type " + GetMsgTypeName(type), static_cast<int>(body.size()));
    return false;
  }
  // A full send buffer ends the link: the host drops the peer, and a client ends its session.
  if (!via->Link->Queue(frame)) {
    // A peer that reads nothing while the buffer fills is as good as gone.
    Log("Send buffer full, dropping link", via->Net_ID);
    if (mHost)
      DropPeer(*via, false);
    else
      EndFromHost(PUBLIC_MSG_Disconnect);
    return false;
  }
  peer.BytesSentTo += static_cast<std::int64_t>(frame.size());
  ++peer.MessagesToo;
  mTraffic.BytesSent += static_cast<std::int64_t>(frame.size());
  ++mTraffic.MessagesSent;
  mWindowSent += static_cast<std::int64_t>(frame.size());
  return true;
}

bool TruploNet::TCPMessage(int type, std::string_view body, int to, int except) {
  if (mState != State::Online || mEndRequested) return false;
  // Checked once in advance, so a broadcast that is too long sends no copies at all rather than
  // failing partway.
  if (!fFrameFits(to, type, My().Net_ID, body.size())) {
    Log("Frame too long to send, type " + GetMsgTypeName(type), static_cast<int>(body.size()));
    return false;
  }
  bool queued = true;
  // A positive `to` is a private message; an unknown or departed ID, or this machine itself, is
  // refused.
  if (to > 0) {
    TNetClient* target = Find(to);
    if (!target || target == &My()) return false;
    queued = SendFrame(*target, to, type, My().Net_ID, body);
  } else if (!mHost && except == 0) {
    // A client's public message goes once to the host, which relays it.
    queued = SendFrame(*mHostClient, 0, type, My().Net_ID, body);
  } else {
    for (std::size_t i = 1; i < mClients.size(); ++i) {
      TNetClient& peer = *mClients[i];
      if (peer.Gone || peer.Net_ID == except) continue;
      // From a client every copy is a private frame through the host.
      queued = SendFrame(peer, mHost ? 0 : peer.Net_ID, type, My().Net_ID, body) && queued;
    }
  }
  // Out at once where the socket takes it, not a frame later.
  if (!mBatchOpen) FlushAll();
  return queued;
}

// Sends what was queued while the batch was open, provided the session is still online.
void TruploNet::CloseBatch() {
  mBatchOpen = false;
  if (mState == State::Online) FlushAll();
}

void TruploNet::SendToPeers(int type, std::string_view body, int from, const TNetClient* except) {
  // Host relay to everyone except `except`; the sender's ID is kept in `from` so clients can tell
  // the source.
  for (std::size_t i = 1; i < mClients.size(); ++i) {
    TNetClient& peer = *mClients[i];
    if (!peer.Gone && &peer != except) SendFrame(peer, 0, type, from, body);
  }
}

bool TruploNet::SendDatagram(TNetClient& peer, int type, std::string_view body) {
  // Header: to, type, from and a per-peer signature count that increases with each datagram, then
  // the body.
  const std::string datagram = TNetPack::ZInt(peer.Net_ID) + TNetPack::ZInt(type) + TNetPack::ZInt(My().Net_ID) +
                               TNetPack::ZInt(peer.CurrentSignCount++) + std::string(body);
  return mUdp.sendTo(peer.IP, peer.UDP_Port, datagram);
}

void TruploNet::Post(int type, int from, std::string body, int receiver) {
  // A full list drops game messages but never notices, so joins and leaves are always reported.
  if (mPublic.size() >= PublicListCap && !IsNotice(type)) {
    Log("Public message list full, dropped type", type);
    return;
  }
  mPublic.push_back({Now(), std::move(body), type, from, receiver});
}

int TruploNet::Get(int type) {
  // Takes the oldest message of that type, stores its sender in ID and its body in Data, and
  // returns the sender. It returns 0 if there is none and leaves ID and Data unchanged.
  const auto found = std::find_if(mPublic.begin(), mPublic.end(), [type](const TNetMessage& m) { return m.MType == type; });
  if (found == mPublic.end()) return 0;
  ID = found->From;
  Data = std::move(found->Data);
  mPublic.erase(found);
  return ID;
}

std::vector<TNetMessage> TruploNet::TakeAll() {
  std::vector<TNetMessage> all(std::make_move_iterator(mPublic.begin()), std::make_move_iterator(mPublic.end()));
  mPublic.clear();
  return all;
}

// ---- The frame loop ----

void TruploNet::Update() {
  // Runs even when Idle, so links closed by TerminateSession keep flushing their last words after
  // Reset.
  ServiceClosing();
  if (mState == State::Idle) return;
  if (mState == State::Joining) {
    JoinUpdateTCP();
    return;
  }
  UpdateRates();
  if (mHost) {
    // The host first accepts new connections, then reads join requests, then pumps the admitted
    // peers; a client reads only its host link.
    AcceptConnections();
    ServicePending();
    for (std::size_t i = 1; i < mClients.size(); ++i)
      if (!mClients[i]->Gone) PumpPeer(*mClients[i]);
  } else if (!mEndRequested) {
    PumpPeer(*mHostClient);
  }
  // Leave datagrams are read before the time-out checks so that a LeaveDeadline takes precedence
  // over a plain time-out.
  ReadDatagrams();
  CheckDisconnects();
  FlushAll();
  // Sweep runs after every loop that can mark peers Gone, because those loops index mClients and
  // hold references into it.
  Sweep();
  if (mEndRequested) TerminateSession();
}

void TruploNet::UpdateRates() {
  const std::int64_t now = Now();
  if (now - mRateStart < kRateWindow) return;
  // Halves the window's totals, rounding up: 3001 bytes in the window gives 1501.
  mTraffic.BytesSentLastSec = (mWindowSent + 1) / 2;
  mTraffic.BytesReceivedLastSec = (mWindowReceived + 1) / 2;
  mTraffic.MostBytesSentSec = std::max(mTraffic.MostBytesSentSec, mTraffic.BytesSentLastSec);
  mTraffic.MostBytesReceivedSec = std::max(mTraffic.MostBytesReceivedSec, mTraffic.BytesReceivedLastSec);
  mWindowSent = mWindowReceived = 0;
  mRateStart = now;
}

void TruploNet::PumpPeer(TNetClient& peer) {
  if (!peer.Link) return;
  const TNetConnection::PumpResult got = peer.Link->Pump(kReadBudget, [this, &peer](TNetFrame& frame) {
    return mHost ? FromPeer(peer, frame) : FromHost(frame);
  });
  // Any bytes refresh the silence timer, even if no complete frame has arrived yet.
  if (got.bytes > 0) peer.LastHeardFrom = Now();
  peer.BytesReceivedFrom += static_cast<std::int64_t>(got.bytes);
  mTraffic.BytesReceived += static_cast<std::int64_t>(got.bytes);
  mWindowReceived += static_cast<std::int64_t>(got.bytes);
  if (got.end == TNetConnection::End::Open) return;
  // A closed or garbled link counts at once, not after the time-out.
  Log(got.end == TNetConnection::End::Broken ? "Bad frame length, link closed" : "Link closed by peer", peer.Net_ID);
  if (mHost)
    DropPeer(peer, false);
  else
    EndFromHost(PUBLIC_MSG_Disconnect);
}

bool TruploNet::Unsent() const {
  for (std::size_t i = 1; i < mClients.size(); ++i)
    if (!mClients[i]->Gone && mClients[i]->Link && mClients[i]->Link->Unsent()) return true;
  return false;
}

// DropPeer and EndFromHost only set flags, so the vector keeps its size while this loop runs.
void TruploNet::FlushAll() {
  for (std::size_t i = 1; i < mClients.size(); ++i) {
    TNetClient& peer = *mClients[i];
    if (peer.Gone || !peer.Link) continue;
    const SocketStatus status = peer.Link->Flush();
    if (status != SocketStatus::Closed && status != SocketStatus::Failed) continue;
    if (mHost)
      DropPeer(peer, false);
    else
      EndFromHost(PUBLIC_MSG_Disconnect);
  }
}

void TruploNet::Sweep() {
  // The own entry at index 0 always stays; DropPeer never marks it Gone.
  std::erase_if(mClients, [this](const std::unique_ptr<TNetClient>& c) { return c->Gone && c.get() != &My(); });
}

void TruploNet::ReadDatagrams() {
  // Only the leave travels by datagram; it counts only from the address
  // and port recorded for that peer.
  Datagram datagram;
  for (int i = 0; i < kDatagramsPerUpdate && mUdp.receiveFrom(datagram) == SocketStatus::Done; ++i) {
    TNetBodyReader reader(datagram.bytes);
    int to = 0, type = 0, from = 0, signature = 0;
    // Any datagram whose header is not four integers is ignored.
    if (!reader.Int(to) || !reader.Int(type) || !reader.Int(from) || !reader.Int(signature)) continue;
    if (type != MSG_ClientLeft) continue;
    TNetClient* peer = Find(from);
    // Only counts from the address and port on record for that ID, so a forged sender ID from
    // elsewhere has no effect.
    if (!peer || peer == &My() || peer->IP != datagram.address || peer->UDP_Port != datagram.port) continue;
    if (!mHost) {
      int who = 0;
      const std::string_view body = std::string_view(datagram.bytes).substr(datagram.bytes.size() - reader.Left());
      // A client accepts only the host's own leave, whose body must name the host, matching what
      // SendLeaveMsg writes.
      if (from != ID_Host || !FirstInt(body, who) || who != ID_Host) continue;
    }
    // The datagram may overtake what the peer sent before it over the
    // stream, which ends the link itself with the peer's leave or close:
    // the datagram only bounds the wait for that.
    if (peer->LeaveDeadline == 0) peer->LeaveDeadline = Now() + LastWordsTime;
  }
}

// ---- Host ----

void TruploNet::AcceptConnections() {
  // Accepts until the cap is reached or no connection is waiting.
  while (mPending.size() < kPendingJoinsCap) {
    TcpStream stream = mListener.accept();
    if (!stream.valid()) return;
    Log("Got new Connection", stream.peerPort());
    mPending.push_back({std::make_unique<TNetConnection>(std::move(stream), SendBufferCap), Now() + JoinRequestTime});
  }
}

void TruploNet::ServicePending() {
  const std::int64_t now = Now();
  for (PendingJoin& pending : mPending) {
    std::optional<TNetJoinRequest> request;
    bool other = false;
    // The budget covers one maximum frame and two bytes more; the callback returns false after the
    // first frame so any later bytes stay in the link for the admitted client's pumps.
    const TNetConnection::PumpResult got = pending.link->Pump(kMaxFrameLength + 2, [&](TNetFrame& frame) {
      if (frame.MType == MSG_NewClient && frame.ToID == ID_Host) request = fReadJoinRequest(frame.Body);
      // Any first frame that is not a readable join request addressed to the host marks the
      // connection for closing.
      other = !request;
      return false;  // one frame only: the rest belongs to the admitted client
    });
    mTraffic.BytesReceived += static_cast<std::int64_t>(got.bytes);
    if (request) {
      Admit(std::move(pending.link), *request, got.bytes);
    } else if (other || got.end != TNetConnection::End::Open || now > pending.deadline) {
      Log(other ? "First frame not a join request, connection closed" : "No join request, connection closed");
      pending.link.reset();
    }
  }
  // Removes the closed links and also the admitted ones, whose link Admit moved out and left null.
  std::erase_if(mPending, [](const PendingJoin& p) { return !p.link; });
}

int TruploNet::PeerCount() const {
  // Starts at index 1, so this machine's own entry is not counted.
  return static_cast<int>(std::count_if(mClients.begin() + 1, mClients.end(), [](const auto& c) { return !c->Gone; }));
}

int TruploNet::GetAvailID() const {
  // The lowest free ID from 2 upward. Gone entries not yet swept still hold their IDs: with 2 and
  // 3 taken, 4 is returned.
  for (int id = 2; id <= kHighestClientID; ++id)
    if (std::none_of(mClients.begin(), mClients.end(), [id](const auto& c) { return c->Net_ID == id; })) return id;
  return ID_None;
}

void TruploNet::Admit(std::unique_ptr<TNetConnection> link, const TNetJoinRequest& request,
                      std::size_t requestBytes) {
  const std::uint32_t ip = link->Stream().peerAddress();
  const int port = link->Stream().peerPort();
  int refusal = 0;
  std::string reason;
  // The checks run in order: new joins closed, then full, then banned; only the first match is
  // reported.
  if (AllowNewClients == 0) {
    refusal = ID_Rejected;
    reason = ReasonNotAllowed;
  } else if (PeerCount() >= Max_Allowed_Clients || GetAvailID() == ID_None) {
    refusal = ID_FULL;
    reason = ReasonNotAllow_Full;
  } else if (std::find(BanList.begin(), BanList.end(), ip) != BanList.end()) {
    refusal = ID_BANNED;
    reason = ReasonNotAllow_Banned;
  }
  if (refusal != 0) {
    Log("Join refused", refusal);
    // The refusal code travels in the frame's type field, addressed to no one, with the reason cut
    // to kMaxInfoLength.
    const std::string frame = fEncodeFrame(ID_None, refusal, ID_Host, reason.substr(0, kMaxInfoLength));
    link->Queue(frame);
    mTraffic.BytesSent += static_cast<std::int64_t>(frame.size());
    // Kept in mClosing so the refusal still reaches the joiner before the socket closes.
    Close(std::move(link));
    return;
  }
  const std::int64_t now = Now();
  auto client = std::make_unique<TNetClient>();
  // Nothing has changed since the check above, so this yields the same free ID.
  client->Net_ID = GetAvailID();
  client->IP = ip;
  client->String_IP = fDottedIPv4(ip);
  client->TCP_Port = client->UDP_Port = port;
  client->Name = NameFor(request.Name, client->Net_ID);
  client->Info = request.Info;
  client->StartTime = client->LastHeardFrom = now;
  // The join request's bytes and its one message are credited to the new client.
  client->BytesReceivedFrom = static_cast<std::int64_t>(requestBytes);
  client->MessagesFrom = 1;
  ++mTraffic.MessagesReceived;
  client->Link = std::move(link);
  TNetClient& added = *client;
  mClients.push_back(std::move(client));

  // The list covers the host, every live peer and the new client itself.
  std::vector<TNetClientEntry> list;
  for (const auto& c : mClients)
    if (!c->Gone) list.push_back(c->Entry());
  // The acceptance's type field is set to the new client's ID.
  SendFrame(added, added.Net_ID, added.Net_ID, ID_Host, fPackJoinAcceptance(list));
  SendToPeers(MSG_NewClient, fPackClientEntry(added.Entry()), ID_Host, &added);
  Log("Client joined", added.Net_ID);
  Post(PUBLIC_MSG_NewClient, added.Net_ID, added.Name);
}

// Returns whether the pump should keep reading this peer; false once the peer is Gone.
bool TruploNet::FromPeer(TNetClient& peer, TNetFrame& frame) {
  if (peer.Gone) return false;
  peer.LastHeardFrom = Now();
  ++peer.MessagesFrom;
  ++mTraffic.MessagesReceived;
  // Whatever FromID the peer wrote, the frame is from the peer: what
  // follows posts and relays it under the peer's own ID.
  if (frame.MType <= TNet_MSG_Start) {
    InternalFromPeer(peer, frame);
    return !peer.Gone;
  }
  if (IsNotice(frame.MType)) return true;
  // A null RelayFilter relays every type; the filter only limits forwarding, not posting on the
  // host.
  const bool relay = !RelayFilter || RelayFilter(frame.MType);
  // Public messages are relayed and posted, messages for the host are only posted, and private
  // ones are only forwarded to their target.
  if (frame.ToID == ID_None) {
    if (relay) SendToPeers(frame.MType, frame.Body, peer.Net_ID, &peer);
    Post(frame.MType, peer.Net_ID, std::move(frame.Body));
  } else if (frame.ToID == ID_Host) {
    Post(frame.MType, peer.Net_ID, std::move(frame.Body), ID_Host);
  } else if (TNetClient* target = Find(frame.ToID); target && target != &peer && relay) {
    SendFrame(*target, frame.ToID, frame.MType, peer.Net_ID, frame.Body);
  }
  return !peer.Gone;
}

void TruploNet::InternalFromPeer(TNetClient& peer, TNetFrame& frame) {
  int first = 0;
  std::string_view rest;
  switch (frame.MType) {
    case MSG_ClientLeft: DropPeer(peer, true); return;
    case MSG_PING:
      ++peer.PingsFrom;
      SendFrame(peer, peer.Net_ID, MSG_PING_RETURN, ID_Host, frame.Body);
      return;
    case MSG_PING_RETURN: PingReturn(peer, frame.Body, false); return;
    case MSG_PING_ROUTE:
      // Body: the target's ID, then the count. The host answers for itself
      // and passes the rest on, stamped with the asking peer's ID.
      if (!FirstInt(frame.Body, first, &rest)) return;
      if (first == ID_Host) {
        // The reply begins with the asking peer's ID, the layout every routed return has.
        SendFrame(peer, peer.Net_ID, MSG_PING_ROUTE_RETURN, ID_Host, TNetPack::ZInt(peer.Net_ID) + std::string(rest));
      } else if (TNetClient* target = Find(first); target && target != &peer && target != &My()) {
        SendFrame(*target, first, MSG_PING_ROUTE, peer.Net_ID, frame.Body);
      }
      return;
    case MSG_PING_ROUTE_RETURN:
      // Body: the asker's ID, then the count.
      if (!FirstInt(frame.Body, first)) return;
      if (TNetClient* asker = Find(first); asker && asker != &peer && asker != &My())
        SendFrame(*asker, first, MSG_PING_ROUTE_RETURN, peer.Net_ID, frame.Body);
      return;
    // Names and info are cut to the same limits that Reset applies.
    case MSG_ClientName: peer.Name = frame.Body.substr(0, kMaxPeerNameLength); return;
    case MSG_ClientInfo: peer.Info = frame.Body.substr(0, kMaxInfoLength); return;
    default:
      // A second join request, the host-only commands and anything unknown.
      Log("Ignored from client: " + GetMsgTypeName(frame.MType), peer.Net_ID);
      return;
  }
}

void TruploNet::DropPeer(TNetClient& peer, bool left) {
  // Calling it twice changes nothing, and this machine's own entry cannot be dropped.
  if (peer.Gone || &peer == &My()) return;
  peer.Gone = true;
  Log(left ? "Client left" : "Client disconnected", peer.Net_ID);
  // The body names the departed peer so clients can mark that entry Gone.
  SendToPeers(left ? MSG_ClientLeft : MSG_Disconnect, TNetPack::ZInt(peer.Net_ID), ID_Host, &peer);
  Post(left ? PUBLIC_MSG_ClientLeft : PUBLIC_MSG_Disconnect, peer.Net_ID, peer.Name);
}

bool TruploNet::Kick(int id) {
  TNetClient* peer = mHost && mState == State::Online ? Find(id) : nullptr;
  if (!peer || peer == &My()) return false;
  // SendFrame may drop the peer itself if its buffer is full.
  SendFrame(*peer, id, MSG_ClientKicked, ID_Host, "");
  if (peer->Gone) return true;  // it could not even take that
  // Moving the link into Close keeps PumpPeer and FlushAll away from it while the kick notice
  // flushes. The peer is then announced as having left.
  Close(std::move(peer->Link));
  DropPeer(*peer, true);
  return true;
}

// ---- Client ----

bool TruploNet::FromHost(TNetFrame& frame) {
  if (mEndRequested) return false;
  mHostClient->LastHeardFrom = Now();
  ++mTraffic.MessagesReceived;
  // Frames addressed to another client are skipped, but reading continues.
  if (frame.ToID != ID_None && frame.ToID != My().Net_ID) return true;
  if (TNetClient* sender = Find(frame.FromID)) ++sender->MessagesFrom;
  if (frame.MType <= TNet_MSG_Start) {
    InternalFromHost(frame);
    return !mEndRequested;
  }
  // The receiver is kept so the game can tell private messages from public ones.
  if (!IsNotice(frame.MType)) Post(frame.MType, frame.FromID, std::move(frame.Body), frame.ToID);
  return true;
}

void TruploNet::InternalFromHost(TNetFrame& frame) {
  // The host stamps relayed frames with their sender, so FromID 1 is the
  // host speaking for itself.
  const bool fromHost = frame.FromID == ID_Host;
  int first = 0;
  std::string_view rest;
  switch (frame.MType) {
    case MSG_NewClient: {
      if (!fromHost) return;
      std::optional<TNetClientEntry> entry = fReadAnnouncement(frame.Body);
      // Announcements for this machine's own ID or for a peer already known are ignored.
      if (!entry || entry->Net_ID == My().Net_ID || Find(entry->Net_ID)) return;
      auto peer = std::make_unique<TNetClient>();
      peer->Net_ID = entry->Net_ID;
      peer->IP = entry->IP;
      peer->String_IP = fDottedIPv4(entry->IP);
      peer->UDP_Port = peer->TCP_Port = entry->UDP_Port;
      peer->Name = entry->Name;
      peer->Info = entry->Info;
      peer->StartTime = peer->LastHeardFrom = Now();
      mClients.push_back(std::move(peer));
      Post(PUBLIC_MSG_NewClient, entry->Net_ID, entry->Name);
      return;
    }
    case MSG_ClientLeft:
    case MSG_Disconnect: {
      if (!fromHost || !FirstInt(frame.Body, first)) return;
      const bool left = frame.MType == MSG_ClientLeft;
      // The host leaving ends the session; a disconnect naming the host has no effect.
      if (first == ID_Host) {
        if (left) {
          Log("The host ( " + mHostClient->Name + " ) Left the game");
          EndFromHost(PUBLIC_MSG_ClientLeft);
        }
      } else if (first == My().Net_ID) {
        EndFromHost(PUBLIC_MSG_Disconnect);
      } else if (TNetClient* peer = Find(first)) {
        // Marked only; Sweep removes it at the end of this Update.
        peer->Gone = true;
        Post(left ? PUBLIC_MSG_ClientLeft : PUBLIC_MSG_Disconnect, first, peer->Name);
      }
      return;
    }
    case MSG_ClientKicked:
      if (!fromHost) return;
      Log("Kicked by the host");
      EndFromHost(PUBLIC_MSG_ClientLeft);
      return;
    case MSG_NewHost:
      if (fromHost) Post(PUBLIC_MSG_NewHost, ID_Host, std::to_string(ID_Host));
      return;
    case MSG_PING:
      if (!fromHost) return;
      ++mHostClient->PingsFrom;
      SendFrame(*mHostClient, ID_Host, MSG_PING_RETURN, My().Net_ID, frame.Body);
      return;
    case MSG_PING_RETURN:
      if (fromHost) PingReturn(*mHostClient, frame.Body, false);
      return;
    case MSG_PING_ROUTE:
      // From another client through the host: answer to it the same way.
      if (!FirstInt(frame.Body, first, &rest)) return;
      SendFrame(*mHostClient, ID_Host, MSG_PING_ROUTE_RETURN, My().Net_ID,
                TNetPack::ZInt(frame.FromID) + std::string(rest));
      return;
    case MSG_PING_ROUTE_RETURN:
      // Body: this machine's ID, then the count, which PingReturn reads from `rest`.
      if (TNetClient* target = Find(frame.FromID); target && FirstInt(frame.Body, first, &rest))
        PingReturn(*target, rest, true);
      return;
    case MSG_ClientName:
      if (TNetClient* peer = Find(frame.FromID)) peer->Name = frame.Body.substr(0, kMaxPeerNameLength);
      return;
    case MSG_ClientInfo:
      if (TNetClient* peer = Find(frame.FromID)) peer->Info = frame.Body.substr(0, kMaxInfoLength);
      return;
    default: Log("Ignored from host: " + GetMsgTypeName(frame.MType)); return;
  }
}

void TruploNet::EndFromHost(int notice) {
  // Only the first cause is posted; TerminateSession then runs at the end of Update or
  // JoinUpdateTCP.
  if (mEndRequested) return;
  mEndRequested = true;
  Post(notice, ID_Host, mHostClient ? mHostClient->Name : std::string());
}

bool TruploNet::RoutePing(int id) {
  // Only a client routes pings, and only one may be outstanding per target.
  TNetClient* target = !mHost && mState == State::Online ? Find(id) : nullptr;
  if (!target || target == &My() || target->WaitingRoutedPing) return false;
  // Counts step by 2 and wrap at 64: sent totals 2, 4, …, 62, 64 give counts 2, 4, …, 62, 0, so a
  // late old reply rarely matches.
  target->RoutedPingsTo += 2;
  target->RoutedPingCount = target->RoutedPingsTo % 64;
  target->RoutedPingSentAt = Now();
  target->WaitingRoutedPing = true;
  const std::string body = TNetPack::ZInt(id) + TNetPack::ZInt(target->RoutedPingCount) +
                           std::string(static_cast<std::size_t>(PingPacketOverHead) + 1, kPingPadding);
  return SendFrame(*mHostClient, ID_Host, MSG_PING_ROUTE, My().Net_ID, body);
}

// ---- Both ----

void TruploNet::CheckDisconnects() {
  const std::int64_t now = Now();
  for (std::size_t i = 1; i < mClients.size(); ++i) {
    TNetClient& peer = *mClients[i];
    // The host watches every peer; a client only its host (the others it
    // hears through the host).
    if (peer.Gone || (!mHost && &peer != mHostClient)) continue;
    const std::int64_t silence = now - peer.LastHeardFrom;
    // A pending leave deadline wins, then a ping after PingTime of silence, then a time-out after
    // DisconnectTime. In the update that sends the ping, the time-out check is skipped.
    if (peer.LeaveDeadline != 0 && now > peer.LeaveDeadline) {
      Log("Left by datagram", peer.Net_ID);
      if (mHost)
        DropPeer(peer, true);
      else
        EndFromHost(PUBLIC_MSG_ClientLeft);
    } else if (!peer.WaitingPing && silence > PingTime) {
      SendPing(peer);
    } else if (silence > DisconnectTime) {
      Log("Timed out", peer.Net_ID);
      if (mHost)
        DropPeer(peer, false);
      else
        EndFromHost(PUBLIC_MSG_Disconnect);
    }
  }
}

void TruploNet::SendPing(TNetClient& peer) {
  peer.WaitingPing = true;
  peer.PingsTo += 2;
  peer.PingCount = peer.PingsTo % 64;
  peer.PingSentAt = Now();
  SendFrame(peer, peer.Net_ID, MSG_PING, My().Net_ID,
            TNetPack::ZInt(peer.PingCount) + std::string(static_cast<std::size_t>(PingPacketOverHead) + 1, kPingPadding));
}

void TruploNet::PingReturn(TNetClient& peer, std::string_view body, bool routed) {
  int count = 0;
  if (!FirstInt(body, count)) return;
  bool& waiting = routed ? peer.WaitingRoutedPing : peer.WaitingPing;
  // A reply to an older ping, or one arriving when none is pending, is ignored.
  if (!waiting || count != (routed ? peer.RoutedPingCount : peer.PingCount)) return;
  waiting = false;
  ++peer.PingsReturnedBy;
  const std::int64_t roundTrip = Now() - (routed ? peer.RoutedPingSentAt : peer.PingSentAt);
  // Half the round trip, rounded up: 41 gives 21.
  peer.Ping = static_cast<int>((roundTrip + 1) / 2);
  peer.LatencyList.push_back(peer.Ping);
  if (peer.LatencyList.size() > kLatencySamples) peer.LatencyList.pop_front();
  // The mean of the last kLatencySamples results.
  peer.Latency = std::accumulate(peer.LatencyList.begin(), peer.LatencyList.end(), 0.0) /
                 static_cast<double>(peer.LatencyList.size());
}

void TruploNet::SendLeaveMsg() {
  // Over TCP, so it arrives after everything sent before it; the datagram
  // is only a hint for a peer that stops reading its stream.
  if (mHost) {
    for (std::size_t i = 1; i < mClients.size(); ++i) {
      TNetClient& peer = *mClients[i];
      if (peer.Gone) continue;
      // The host's body names itself, which both the clients' datagram check and InternalFromHost
      // require.
      SendFrame(peer, ID_None, MSG_ClientLeft, ID_Host, TNetPack::ZInt(ID_Host));
      SendDatagram(peer, MSG_ClientLeft, TNetPack::ZInt(ID_Host));
    }
  } else if (mHostClient) {
    SendFrame(*mHostClient, ID_Host, MSG_ClientLeft, My().Net_ID, "");
    SendDatagram(*mHostClient, MSG_ClientLeft, "");
  }
}

void TruploNet::Close(std::unique_ptr<TNetConnection> link) {
  if (!link) return;
  // Kept in mClosing until it is fully sent and the peer closes, or LastWordsTime passes.
  link->Flush();  // the last words leave now where the socket takes them
  mClosing.push_back({std::move(link), Now() + LastWordsTime});
}

void TruploNet::ServiceClosing() {
  if (mClosing.empty()) return;
  const std::int64_t now = Now();
  std::erase_if(mClosing, [now](ClosingLink& closing) {
    const SocketStatus status = closing.link->Flush();
    // A dead socket or a passed deadline ends the wait; while data is still unsent, waiting
    // continues.
    if (status == SocketStatus::Closed || status == SocketStatus::Failed || now > closing.deadline) return true;
    if (status != SocketStatus::Done) return false;
    // All sent: end our side, then wait for the peer to close its own, so
    // the last bytes are not lost to a reset.
    if (!closing.sendingShut) {
      closing.link->Stream().shutdownSending();
      closing.sendingShut = true;
    }
    // Incoming frames are read and discarded only to see the peer's close.
    const TNetConnection::PumpResult got = closing.link->Pump(kReadBudget, [](TNetFrame&) { return true; });
    return got.end != TNetConnection::End::Open;
  });
}

void TruploNet::TerminateSession() {
  // No goodbye is sent when the host already ended the session or while still joining.
  if (mState == State::Online && !mEndRequested) SendLeaveMsg();
  for (auto& client : mClients)
    if (client->Link) Close(std::move(client->Link));
  // Pending joins had no session role yet and are dropped without last words.
  for (PendingJoin& pending : mPending) pending.link.reset();
  ServiceClosing();
  // Reset leaves mClosing alone, so those links keep flushing in later Updates.
  Reset();
}
