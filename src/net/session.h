// The session between peers: one machine hosts, the others join over TCP;
// each peer gets a client ID (the host is 1, joiners 2 and up) and typed
// messages with packed bodies travel between them, client to client through
// the host. The session keeps the list of peers, answers joins, pings quiet
// peers, drops silent ones and tells the game about comings and goings with
// four notices in its list of public messages.
//
// Everything is polled: Update() once a frame does all socket work without
// blocking. Peers are untrusted: the host stamps every relayed frame with
// the sender's own ID, a client accepts session commands only when the host
// stamped them as its own, and every length, list and text is checked and
// bounded. Several sessions may live in one process (the tests do this);
// the game uses the global one (session_calls.h).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/session_connection.h"
#include "net/session_wire.h"
#include "platform/clock.h"
#include "platform/net_sockets.h"

// A message for the game: a game type or one of the four notices.
struct TNetMessage {
  std::int64_t ReceiveTime = 0;
  std::string Data;  // packed body; the notices carry a name or an ID as text
  int MType = 0;
  int From = 0;      // the sender's client ID, as the host stamped it
  int Receiver = 0;  // 0: sent to everybody
};

// One peer, this machine included.
class TNetClient {
 public:
  int Net_ID = -99;
  std::uint32_t IP = 0;
  std::string String_IP;
  int UDP_Port = 0, TCP_Port = 0;
  int CurrentSignCount = 0;  // datagram signature towards this peer
  std::string Name, Info;
  std::int64_t LastHeardFrom = 0, StartTime = 0;

  // Direct pings (the host pings its clients, a client its host), one
  // outstanding at a time; routed pings go from client to client through
  // the host.
  bool WaitingPing = false, WaitingRoutedPing = false;
  int PingsTo = 0, PingsFrom = 0, PingsReturnedBy = 0, RoutedPingsTo = 0;
  int PingCount = 0, RoutedPingCount = 0;
  std::int64_t PingSentAt = 0, RoutedPingSentAt = 0;
  int Ping = 0;         // half the last round trip, ms
  double Latency = 0;   // mean of LatencyList
  std::deque<int> LatencyList;

  // Frames and their bytes (length included) addressed to and received
  // from this peer.
  std::int64_t BytesSentTo = 0, BytesReceivedFrom = 0, MessagesToo = 0, MessagesFrom = 0;

  // The TCP link: on the host, every peer's own; on a client, the host's.
  std::unique_ptr<TNetConnection> Link;
  bool Gone = false;  // dropped; swept out at the end of the update
  // Set by the peer's leave datagram: its stream has until then to bring
  // what it sent before and its own leave.
  std::int64_t LeaveDeadline = 0;

  TNetClientEntry Entry() const { return {Net_ID, IP, UDP_Port, Name, Info}; }
};

// Whole-session traffic; the per-second figures are refreshed every two
// seconds.
struct TNetTraffic {
  std::int64_t BytesSent = 0, BytesReceived = 0, MessagesSent = 0, MessagesReceived = 0;
  std::int64_t BytesSentLastSec = 0, BytesReceivedLastSec = 0, MostBytesSentSec = 0, MostBytesReceivedSec = 0;
};

class TruploNet {
 public:
  // Session types (at or below TNet_MSG_Start never reach the game).
  static constexpr int MSG_NewClient = -64, MSG_ClientLeft = -63, MSG_ClientKicked = -62, MSG_Disconnect = -61,
                       MSG_NewHost = -60, MSG_PING = -59, MSG_PING_RETURN = -58, MSG_PING_ROUTE = -57,
                       MSG_PING_ROUTE_RETURN = -56, MSG_ClientName = -55, MSG_ClientInfo = -54, TNet_MSG_Start = -40;
  // The notices to the game.
  static constexpr int PUBLIC_MSG_ClientLeft = -1, PUBLIC_MSG_NewHost = -2, PUBLIC_MSG_NewClient = -3,
                       PUBLIC_MSG_Disconnect = -4;
  static constexpr int ID_Host = 1, ID_None = 0, ID_FULL = -2, ID_BANNED = -3, ID_UNKOWN = -8;

  explicit TruploNet(Clock& clock);
  ~TruploNet();
  TruploNet(const TruploNet&) = delete;
  TruploNet& operator=(const TruploNet&) = delete;

  // Who may join (host).
  int AllowNewClients = 1;
  int Max_Allowed_Clients = 250;  // peers besides the host
  int ID_Rejected = ID_UNKOWN;
  std::string ReasonNotAllowed = "None";  // host: the -8 reason; client: why the join failed
  std::string ReasonNotAllow_Banned = "1. You are Banned by host! You cannot join!";
  std::string ReasonNotAllow_Full = "2. Can't join - Host don't allow more clients!";
  std::vector<std::uint32_t> BanList;
  // Which game types a client may send on to other clients; empty: all.
  std::function<bool(int type)> RelayFilter;
  // Where the session's trace lines go (the game's log); nowhere when empty.
  std::function<void(std::string_view text, int value)> LogLine;

  // Times in ms and bounds.
  std::int64_t DisconnectTime = 10000, PingTime = 1000;
  std::int64_t JoinRequestTime = 5000;  // for a new connection's first frame
  std::int64_t LastWordsTime = 2000;    // for a closing link's last bytes
  std::size_t SendBufferCap = 8u << 20;
  std::size_t PublicListCap = 65536;
  int PingPacketOverHead = 0;

  // This machine's name and info, kept from session to session.
  std::string Name, Info;
  // The message last taken by Get.
  int ID = 0;
  std::string Data;

  // Listens on the port (0 = any) as client 1.
  bool HostTCP(int port);
  // Starts connecting; JoinUpdateTCP then completes the join.
  bool JoinStartTCP(const std::string& address, int hostPort, int localPort);
  // 1 joined, 0 still trying, -1 failed or refused (ReasonNotAllowed says
  // why; the session is then over).
  int JoinUpdateTCP();
  void Update();
  // to > 0: that peer only; to 0: everybody but `except`. False when nothing
  // could be queued: no session, no such peer, or a frame too long. The
  // frame goes to the socket at once, unless a batch is open.
  bool TCPMessage(int type, std::string_view body, int to, int except);
  // Frames queued while a batch is open wait in the links until it closes,
  // then leave in one write per peer: one TCP segment where they fit, not
  // one each with its own headers.
  void OpenBatch() { mBatchOpen = true; }
  void CloseBatch();
  // Host: tells the peer it was kicked and lets it go.
  bool Kick(int id);
  // Client: times the way to another client through the host.
  bool RoutePing(int id);
  // Says goodbye, closes every link and leaves an idle session; the public
  // messages stay for the game to read.
  void TerminateSession();

  // The oldest public message of the type: its sender (ID and Data filled),
  // or 0 when none waits.
  int Get(int type);
  // Every public message, oldest first.
  std::vector<TNetMessage> TakeAll();

  bool Online() const { return mState == State::Online; }
  // True while some peer's link still holds bytes the socket has not taken.
  bool Unsent() const;
  bool Joining() const { return mState == State::Joining; }
  bool MeHost() const { return mHost; }
  int MyID() const { return My().Net_ID; }
  int ListenPort() const { return mListener.port(); }
  const TNetClient* GetbyID(int id) const;
  // The peers still in the session, this machine first.
  std::vector<const TNetClient*> Clients() const;
  const TNetTraffic& Traffic() const { return mTraffic; }
  static std::string GetMsgTypeName(int type);

 private:
  enum class State { Idle, Joining, Online };
  struct ClosingLink {
    std::unique_ptr<TNetConnection> link;
    std::int64_t deadline;
    bool sendingShut = false;
  };
  struct PendingJoin {
    std::unique_ptr<TNetConnection> link;
    std::int64_t deadline;
  };

  TNetClient& My() { return *mClients.front(); }
  const TNetClient& My() const { return *mClients.front(); }
  TNetClient* Find(int id);
  void Reset();
  std::int64_t Now() { return mClock.millisecs(); }
  void Log(std::string_view text, int value = 0) const {
    if (LogLine) LogLine(text, value);
  }
  void Post(int type, int from, std::string body, int receiver = 0);
  bool SendFrame(TNetClient& peer, int to, int type, int from, std::string_view body);
  bool SendDatagram(TNetClient& peer, int type, std::string_view body);
  void Close(std::unique_ptr<TNetConnection> link);
  void ServiceClosing();
  void UpdateRates();

  // Host.
  void AcceptConnections();
  void ServicePending();
  void Admit(std::unique_ptr<TNetConnection> link, const TNetJoinRequest& request, std::size_t requestBytes);
  int GetAvailID() const;
  int PeerCount() const;
  void PumpPeer(TNetClient& peer);
  bool FromPeer(TNetClient& peer, TNetFrame& frame);
  void InternalFromPeer(TNetClient& peer, TNetFrame& frame);
  void DropPeer(TNetClient& peer, bool left);
  void SendToPeers(int type, std::string_view body, int from, const TNetClient* except);

  // Client.
  bool TakeJoinAnswer(TNetFrame& frame);
  bool FromHost(TNetFrame& frame);
  void InternalFromHost(TNetFrame& frame);
  void EndFromHost(int notice);
  int FailJoin(const std::string& reason);

  // Both.
  void ReadDatagrams();
  void CheckDisconnects();
  void SendPing(TNetClient& peer);
  void PingReturn(TNetClient& peer, std::string_view body, bool routed);
  void FlushAll();
  void Sweep();
  void SendLeaveMsg();

  Clock& mClock;
  State mState = State::Idle;
  bool mHost = false;
  std::vector<std::unique_ptr<TNetClient>> mClients;  // [0] is this machine
  TNetClient* mHostClient = nullptr;
  TcpListener mListener;
  UdpSocket mUdp;
  std::vector<PendingJoin> mPending;
  std::vector<ClosingLink> mClosing;
  std::deque<TNetMessage> mPublic;
  TNetTraffic mTraffic;
  std::int64_t mRateStart = 0, mWindowSent = 0, mWindowReceived = 0;
  // Joining.
  bool mConnected = false, mSentRequest = false;
  std::int64_t mJoinDeadline = 0;
  std::string mJoinFailure;  // set inside a pump, acted on after it
  bool mEndRequested = false;  // likewise for a client whose host is gone
  bool mBatchOpen = false;
};
