// The global session and the game's calls into it.
#include "net/session_calls.h"

#include "platform/platform.h"

namespace {

// The platform's clock as it stands at each call: tests put a fake one in
// its place, and the session exists before the platform starts.
class PlatformClock final : public Clock {
 public:
  // Looks up gPlatform.clock on every call rather than once, so a clock set or swapped after this
  // object is built is still the one used.
  std::int64_t millisecs() override { return gPlatform.clock ? gPlatform.clock->millisecs() : mFallback.millisecs(); }
  void delay(int ms) override {
    if (gPlatform.clock)
      gPlatform.clock->delay(ms);
    else
      mFallback.delay(ms);
  }

 private:
  SystemClock mFallback;
};

PlatformClock gSessionClock;

// Polls events before reading the key, so Escape's state stays current inside the join loop, which
// runs no other event handling.
bool EscapeHeld() {
  fPollEvents();
  return gPlatform.input.keyDown(kKeyEscape);
}

const TNetClient* Peer(int id) { return TNet.GetbyID(id); }

}  // namespace

TruploNet TNet(gSessionClock);

// Ends the session again when hosting fails, so a failed attempt leaves an idle session behind.
int fNetHostTCP(int port) {
  TNet.TerminateSession();
  if (TNet.HostTCP(port)) return 1;
  TNet.TerminateSession();
  return 0;
}

int fNetJoinTCP(const std::string& address, int hostPort, int localPort, int wait, int seconds) {
  TNet.TerminateSession();
  if (!TNet.JoinStartTCP(address, hostPort, localPort)) {
    TNet.TerminateSession();
    return 0;
  }
  if (wait == 0) return 1;
  // Seconds are widened before the multiply, so a large count cannot overflow int; 5 seconds gives
  // now + 5000 ms.
  const std::int64_t deadline = gSessionClock.millisecs() + static_cast<std::int64_t>(seconds) * 1000;
  for (;;) {
    // The 1 ms delay keeps the loop from spinning while JoinUpdateTCP polls without blocking.
    gSessionClock.delay(1);
    const int state = TNet.JoinUpdateTCP();
    if (state == 1) return 1;
    // A negative result means the session has already ended, with ReasonNotAllowed set, so nothing
    // is terminated here.
    if (state < 0) return 0;
    // Escape or a passed deadline ends the session, so no half-joined state is left for the
    // caller.
    if (EscapeHeld() || gSessionClock.millisecs() > deadline) {
      TNet.TerminateSession();
      return 0;
    }
  }
}

int fNetJoinUpdate() { return TNet.JoinUpdateTCP(); }

void fNetUpdate() { TNet.Update(); }

bool fNetSend(int type, std::string_view body, int to, int except) { return TNet.TCPMessage(type, body, to, except); }
void fNetOpenBatch() { TNet.OpenBatch(); }
void fNetCloseBatch() { TNet.CloseBatch(); }

int fNetGet(int type) { return TNet.Get(type); }

std::vector<TNetMessage> fNetTakeAll() { return TNet.TakeAll(); }

bool fNetClientLeft() { return fNetGet(TruploNet::PUBLIC_MSG_ClientLeft) != 0; }
bool fNetNewClient() { return fNetGet(TruploNet::PUBLIC_MSG_NewClient) != 0; }
bool fNetDisconnected() { return fNetGet(TruploNet::PUBLIC_MSG_Disconnect) != 0; }

void fNetShutdown() { TNet.TerminateSession(); }

// Each of these returns 0 for an ID that names no peer.
int fNetPing(int id) { return Peer(id) ? Peer(id)->Ping : 0; }
double fNetLatency(int id) { return Peer(id) ? Peer(id)->Latency : 0; }
std::int64_t fNetBytesSentTo(int id) { return Peer(id) ? Peer(id)->BytesSentTo : 0; }
std::int64_t fNetBytesReceivedFrom(int id) { return Peer(id) ? Peer(id)->BytesReceivedFrom : 0; }
std::int64_t fNetMessagesSentTo(int id) { return Peer(id) ? Peer(id)->MessagesToo : 0; }
std::int64_t fNetMessagesReceivedFrom(int id) { return Peer(id) ? Peer(id)->MessagesFrom : 0; }
const TNetTraffic& fNetTraffic() { return TNet.Traffic(); }

// Stops when the session is no longer online, when nothing is left unsent, or when `ms` have
// passed; with ms 0 the deadline is already reached and Update never runs.
void fNetFlush(int ms) {
  const std::int64_t deadline = gSessionClock.millisecs() + ms;
  while (TNet.Online() && TNet.Unsent() && gSessionClock.millisecs() < deadline) {
    TNet.Update();
    gSessionClock.delay(1);
  }
}
