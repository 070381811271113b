// Hostile peers against the real executable, over real sockets on this
// machine: a client of our own making that forges, cuts short, floods and
// breaks every kind of message against a host process, and a host of our
// own making that does the same to a client process. The game must go on
// as if nothing had been sent: no crash, no hang, no change to any side.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "game_processes.h"
#include "hostile_frames.h"
#include "net/game_message_codes.h"
#include "net/net_pack.h"
#include "net/session.h"
#include "raw_link.h"
#include "sync/lobby_messages.h"
#include "sync/net_pump.h"
#include "units/codes.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A client of our own making: it joins as a game client does, answers
// pings, and keeps what the host tells it.
class HandMadeClient {
 public:
  RawLink link;
  SeenGame seen;
  std::string name;
  int cycle = -1;
  bool gameOn = false, hostLeft = false;
  std::map<int, int> houseOfSlot;     // from the host's slot messages
  std::vector<std::string> chatLines;  // "name: text", as the host sent them

  // Joins the host on the port, takes a slot and tells its colour and
  // house (after the lobby frames `lobbyFirst` makes, if any).
  using LobbyFrames = std::function<std::vector<std::string>(const SeenGame&)>;
  bool Join(int port, const std::string& asName, int house, const LobbyFrames& lobbyFirst);
  // Reads and answers until `done` holds or the deadline passes.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline);
  bool AwaitGo() { return PumpUntil([&] { return gameOn; }, 30s); }
  // A chat line, and the host's echo of it: the host has dealt with
  // everything sent before it.
  bool RoundTrip(const std::string& text);

 private:
  void Take(const TNetFrame& frame);
};

bool HandMadeClient::Join(int port, const std::string& asName, int house, const LobbyFrames& lobbyFirst) {
  name = asName;
  link = RawLink::Connect(port);
  if (!link.SendFrame(kHostClientID, TruploNet::MSG_NewClient, -1, fPackJoinRequest({name, ""}))) return false;
  const std::optional<TNetFrame> answer = link.Next(10s);
  if (!answer) return false;
  const TNetJoinAnswer joined = fReadJoinAnswer(*answer);
  if (joined.kind != TNetJoinAnswer::Kind::Accepted) return false;
  seen.me = joined.offeredID;
  if (!PumpUntil([&] { return seen.mySlot != 0; }, 20s)) return false;
  if (!link.SendFrame(kHostClientID, kLobbyMessage, seen.me, fClientColourBody(10, 20, 30))) return false;
  if (lobbyFirst)
    for (const std::string& bytes : lobbyFirst(seen))
      if (!link.Send(bytes)) return false;
  return link.SendFrame(kHostClientID, kLobbyMessage, seen.me, fClientHouseBody(house));
}

bool HandMadeClient::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (!done()) {
    if (std::optional<TNetFrame> frame = link.Next(20ms)) Take(*frame);
    else if (link.closed() || std::chrono::steady_clock::now() >= until) return false;
  }
  return true;
}

bool HandMadeClient::RoundTrip(const std::string& text) {
  if (!link.SendFrame(kHostClientID, kMsgChat, seen.me, fChatBody(1, name, text))) return false;
  return PumpUntil([&] { return std::find(chatLines.begin(), chatLines.end(), name + ": " + text) != chatLines.end(); },
                   30s);
}

void HandMadeClient::Take(const TNetFrame& f) {
  TNetBodyReader r(f.Body);
  int a = 0, b = 0;
  switch (f.MType) {
    case TruploNet::MSG_PING:
      link.SendFrame(kHostClientID, TruploNet::MSG_PING_RETURN, seen.me, f.Body);
      break;
    case TruploNet::MSG_ClientLeft:
      if (r.Int(a) && a == kHostClientID) hostLeft = true;
      break;
    case kLobbyMessage: {
      std::string slotName;
      int house = 0;
      if (!r.Int(a) || !r.Int(b)) break;
      if (a == kLobbyYourSlot) seen.mySlot = b;
      if (a == kLobbySlot && r.Text(slotName, 64) && r.Int(house)) houseOfSlot[b] = house;
      break;
    }
    case kMsgGameOn: gameOn = true; break;
    case kMsgHostCycle: r.Int(cycle); break;
    case kMsgUnitCreations:
      for (int v[8]; r.Int(v[0]) && r.Int(v[1]) && r.Int(v[2]) && r.Int(v[3]) && r.Int(v[4]) && r.Int(v[5]) &&
                     r.Int(v[6]) && r.Int(v[7]);)
        seen.units[v[0]] = {v[2], v[1]};
      break;
    case kMsgChat: {
      std::string who, text;
      if (r.Int(a) && r.Text(who, 1000) && r.Int(b) && r.Text(text, 1000)) chatLines.push_back(who + ": " + text);
      break;
    }
    default: break;
  }
}

// One game: a host process, a client process, and the hand-made client,
// which `play` drives from the go until the host leaves.
struct GameRun {
  Peer host, client;
  UnitDump hostDump, clientDump;
  HandMadeClient hand;
};

constexpr int kCycles = 360;  // twelve seconds at the host's pace
constexpr int kRealClientHouse = 2, kHandMadeHouse = 1;

void playGame(const fs::path& root, GameRun& run, bool paced, const HandMadeClient::LobbyFrames& lobbyFirst,
              const std::function<void(HandMadeClient&)>& play) {
  std::vector<std::string> hostArgs = fHostArgs(kCycles);
  if (paced) std::erase(hostArgs, "--fast");
  run.host = fStartPeer(root, "host", hostArgs);
  const std::string port = fWaitForLine(run.host.output, "orkwm: hosting on port ", 60s);
  ASSERT_FALSE(port.empty()) << run.host.text();
  // The real client joins first, so the slots fall the same way every time.
  run.client = fStartPeer(root, "client", fJoinArgs(std::stoi(port), kRealClientHouse, kCycles));
  ASSERT_FALSE(fWaitForLine(run.client.output, "orkwm: joined", 60s).empty()) << run.client.text();
  HandMadeClient& hand = run.hand;
  hand.seen.otherClient = 2;  // the first to join
  ASSERT_TRUE(hand.Join(std::stoi(port), "hostile", kHandMadeHouse, lobbyFirst)) << run.host.text();
  ASSERT_TRUE(hand.AwaitGo()) << run.host.text();
  for (const auto& [slot, house] : hand.houseOfSlot)
    if (house == kRealClientHouse && slot != 1) hand.seen.otherSlot = slot;
  ASSERT_NE(hand.seen.otherSlot, 0);
  // Wait for the first reports: the units made at the start are known.
  ASSERT_TRUE(hand.PumpUntil([&] { return hand.cycle >= 2 && !hand.seen.units.empty(); }, 30s)) << run.host.text();
  play(hand);
  EXPECT_TRUE(hand.PumpUntil([&] { return hand.hostLeft; }, 120s)) << "the host never said goodbye";
  ASSERT_TRUE(fAllEnd({&run.host, &run.client}));
  run.hostDump = fReadUnitDump(run.host.text());
  run.clientDump = fReadUnitDump(run.client.text());
}

// Every side and every unit the same in two host runs: nothing of what
// the hostile client sent was acted on.
void expectSameGame(const UnitDump& calm, const UnitDump& attacked) {
  EXPECT_EQ(attacked.cells, calm.cells) << "the ground differs";
  ASSERT_EQ(attacked.sides.size(), calm.sides.size());
  for (std::size_t i = 0; i < calm.sides.size(); ++i) {
    const DumpedSide &c = calm.sides[i], &a = attacked.sides[i];
    EXPECT_TRUE(a.id == c.id && a.credits == c.credits && a.powerMade == c.powerMade && a.powerDrain == c.powerDrain &&
                a.orders == c.orders && a.house == c.house && a.human == c.human && a.red == c.red &&
                a.green == c.green && a.blue == c.blue)
        << "side " << c.id << ": credits " << c.credits << " / " << a.credits << ", power " << c.powerMade << " / "
        << a.powerMade << ", orders " << c.orders << " / " << a.orders << ", house " << c.house << " / " << a.house
        << ", played by " << c.human << " / " << a.human;
  }
  std::map<int, DumpedUnit> before;
  for (const DumpedUnit& u : calm.units) before[u.id] = u;
  EXPECT_EQ(attacked.units.size(), calm.units.size());
  int differing = 0;
  for (const DumpedUnit& a : attacked.units) {
    const auto found = before.find(a.id);
    const bool same = found != before.end() && found->second.owner == a.owner && found->second.code == a.code &&
                      found->second.x == a.x && found->second.y == a.y && found->second.order == a.order &&
                      found->second.buildTimer == a.buildTimer && found->second.strength == a.strength;
    if (!same && ++differing <= 10)
      ADD_FAILURE() << "unit " << a.id << " of side " << a.owner << " class " << a.code << " at (" << a.x << ","
                    << a.y << ") order " << a.order << " strength " << a.strength
                    << (found == before.end() ? " is new" : " differs from the calm game's");
  }
}

// The same game twice: once with a hand-made client that sends nothing,
// once with one that sends its whole repertoire three times, at the start
// and a third and two thirds of the way in. The attacked host keeps the
// game's real pace, so the rounds land while it plays; the calm one plays
// as fast as it can, which changes nothing of its world. The host's world
// must end the same, side by side and unit by unit.
TEST(HostilePeer, AClientsForgedAndBrokenMessagesChangeNothingAtItsHost) {
  constexpr int kRounds = 3;
  GameRun calm, attacked;
  {
    ScratchFolder root;
    playGame(root.path(), calm, false, nullptr, [](HandMadeClient&) {});
  }
  if (HasFatalFailure()) return;
  ScratchFolder root;
  playGame(root.path(), attacked, true, fHostileLobbyFrames, [](HandMadeClient& hand) {
    for (int round = 0; round < kRounds; ++round) {
      ASSERT_TRUE(hand.PumpUntil([&] { return hand.cycle >= round * kCycles / kRounds; }, 30s));
      for (const std::string& bytes : fHostileClientFrames(hand.seen)) ASSERT_TRUE(hand.link.Send(bytes));
      ASSERT_TRUE(hand.RoundTrip("round " + std::to_string(round))) << "the host stopped answering";
      ASSERT_LT(hand.cycle, kCycles) << "the round ended with the game";
    }
  });
  if (HasFatalFailure()) return;

  ASSERT_GT(calm.hostDump.units.size(), 10u);
  expectSameGame(calm.hostDump, attacked.hostDump);
  fExpectSameWorld(calm.hostDump, calm.clientDump, "the real client of the calm game");
  fExpectSameWorld(attacked.hostDump, attacked.clientDump, "the real client");
  // Still a player: it had the game to its end, and its lines went out
  // under its own name.
  EXPECT_GE(attacked.hand.cycle, kCycles);
  const std::string hostText = attacked.host.text(), clientText = attacked.client.text();
  EXPECT_NE(clientText.find("orkwm: hostile: a line under a forged name"), std::string::npos) << clientText;
  EXPECT_EQ(clientText.find("Impostor"), std::string::npos);
  EXPECT_EQ(hostText.find("Impostor"), std::string::npos);
  EXPECT_EQ(hostText.find("has left the game"), std::string::npos) << hostText;
}

// Bytes that end a link: a client that says it leaves in another's name,
// one whose frame runs past the longest a length can say, and new
// connections whose first length is too short for any frame. Each link is
// closed at once; the other client plays on to the end in step with its
// host, and the sides of the dropped ones pass to the computer.
TEST(HostilePeer, ClientsThatBreakTheirLinkAreDroppedAndTheGameGoesOn) {
  ScratchFolder root;
  constexpr int kShortGame = 180;  // six seconds at the host's pace, from the breaks
  std::vector<std::string> hostArgs = fHostArgs(kShortGame, 3);
  std::erase(hostArgs, "--fast");
  Peer host = fStartPeer(root.path(), "host", hostArgs);
  const std::string port = fWaitForLine(host.output, "orkwm: hosting on port ", 60s);
  ASSERT_FALSE(port.empty()) << host.text();
  Peer client = fStartPeer(root.path(), "client", fJoinArgs(std::stoi(port), kRealClientHouse, kShortGame));
  ASSERT_FALSE(fWaitForLine(client.output, "orkwm: joined", 60s).empty()) << client.text();
  HandMadeClient leaver, breaker;
  ASSERT_TRUE(leaver.Join(std::stoi(port), "leaver", kHandMadeHouse, nullptr));
  ASSERT_TRUE(breaker.Join(std::stoi(port), "breaker", kHandMadeHouse, nullptr));
  ASSERT_TRUE(leaver.AwaitGo() && breaker.AwaitGo()) << host.text();
  const int realClient = 2;

  // A leave with the other client's ID in its body and its sender field.
  ASSERT_TRUE(leaver.link.SendFrame(0, TruploNet::MSG_ClientLeft, realClient, TNetPack::ZInt(realClient)));
  EXPECT_TRUE(leaver.link.WaitForClose(10s));
  // A frame of the largest length, then 10000 bytes more in pieces: what
  // follows the frame reads as a length of zero.
  std::string longFrame = fEncodeFrame(kHostClientID, kMsgUnitOrder, breaker.seen.me, "");
  longFrame += std::string(kMaxFrameLength + 2 - longFrame.size(), '\xff');
  longFrame[0] = longFrame[1] = '\xff';
  longFrame += std::string(10000, '\0');
  breaker.link.Send(longFrame, 997);  // the host may close before the last piece
  EXPECT_TRUE(breaker.link.WaitForClose(10s));
  for (int stored : {0, 1, 2, 3, 4}) {
    RawLink stranger = RawLink::Connect(std::stoi(port));
    stranger.Send(std::string{'\0', static_cast<char>(stored)} + "abc");
    EXPECT_TRUE(stranger.WaitForClose(10s)) << "length " << stored;
  }
  // A proper join once the game is on is refused, and the link closed.
  RawLink late = RawLink::Connect(std::stoi(port));
  ASSERT_TRUE(late.SendFrame(kHostClientID, TruploNet::MSG_NewClient, -1, fPackJoinRequest({"late", ""})));
  const std::optional<TNetFrame> refusal = late.Next(10s);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_LT(refusal->MType, 0);
  EXPECT_TRUE(late.WaitForClose(10s));

  ASSERT_TRUE(fAllEnd({&host, &client}));
  const std::string hostText = host.text();
  EXPECT_NE(hostText.find("leaver has left the game."), std::string::npos) << hostText;
  EXPECT_NE(hostText.find("breaker has left the game."), std::string::npos) << hostText;
  const UnitDump h = fReadUnitDump(hostText);
  std::map<int, int> playedBy;
  for (const DumpedSide& side : h.sides) playedBy[side.id] = side.human;
  EXPECT_EQ(playedBy[leaver.seen.mySlot], 0) << "the leaver's side is the computer's";
  EXPECT_EQ(playedBy[breaker.seen.mySlot], 0) << "the breaker's side is the computer's";
  for (const auto& [slot, house] : leaver.houseOfSlot)
    if (house == kRealClientHouse && slot != 1) {
      EXPECT_EQ(playedBy[slot], -1) << "the real client still plays";
    }
  fExpectSameWorld(h, fReadUnitDump(client.text()), "the real client");
}

// A host of our own making for one client process: it admits the client
// and starts the game as a host does, then says whatever the test likes.
class HandMadeHost {
 public:
  RawListener listener;
  RawLink link;
  GivenGame given;
  bool toldHouse = false;

  bool Admit(std::chrono::milliseconds wait);
  // The slots, options, seed and go, once the client has told its house.
  bool Start();
  bool Send(int type, const std::string& body) { return link.SendFrame(0, type, kHostClientID, body); }
  // Reads for a while, answering pings.
  void Pump(std::chrono::milliseconds wait);
};

bool HandMadeHost::Admit(std::chrono::milliseconds wait) {
  link = listener.Accept(wait);
  const std::optional<TNetFrame> request = link.Next(10s);
  if (!request || request->MType != TruploNet::MSG_NewClient || !fReadJoinRequest(request->Body)) return false;
  const std::vector<TNetClientEntry> list = {{kHostClientID, 0x7F000001, listener.port(), "host", ""},
                                             {given.client, 0x7F000001, 0, "client", ""}};
  using P = TNetPack;
  return link.SendFrame(given.client, given.client, kHostClientID, fPackJoinAcceptance(list)) &&
         Send(kLobbyMessage, P::ZInt(kLobbyAdmitted) + P::ZString(kGoAhead)) &&
         Send(kLobbyMessage, P::ZInt(kLobbyYourSlot) + P::ZInt(given.clientSlot)) &&
         Send(kLobbyMessage, P::ZInt(kLobbyCredits) + P::ZInt(5000)) &&
         Send(kLobbyMessage, P::ZInt(kLobbyUnitCap) + P::ZInt(50)) &&
         Send(kLobbyMessage, P::ZInt(kLobbyTechLevel) + P::ZInt(9)) && Send(kLobbyMessage, fMapSizeBody("64 x 64"));
}

bool HandMadeHost::Start() {
  using P = TNetPack;
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (!toldHouse && !link.closed() && std::chrono::steady_clock::now() < until) Pump(20ms);
  if (!toldHouse) return false;
  for (int slot = 1; slot < kMercenaryPlayerID; ++slot) {
    const int house = slot == 1 ? 0 : slot == given.clientSlot ? 2 : slot == 3 ? 1 : kNoHouse;
    if (!Send(kLobbyMessage, P::ZInt(kLobbySlot) + P::ZInt(slot) + P::ZString("side " + std::to_string(slot)) +
                                 P::ZInt(house) + P::ZInt(2)) ||
        !Send(kLobbyMessage, P::ZInt(kLobbyColour) + P::ZInt(slot) + P::ZInt(40 * slot) + P::ZInt(0) + P::ZInt(0)))
      return false;
  }
  for (int code : {kLobbyVictory, kLobbyStartUnits, kLobbyDeepDesert, kLobbyMapFile})
    if (!Send(kLobbyMessage, P::ZInt(code) + P::ZInt(0))) return false;
  return Send(kSeedMessage, "3") && Send(kMsgGameOn, "1");
}

void HandMadeHost::Pump(std::chrono::milliseconds wait) {
  for (std::optional<TNetFrame> f = link.Next(wait); f; f = link.Next(0ms)) {
    if (f->MType == TruploNet::MSG_PING) link.SendFrame(given.client, TruploNet::MSG_PING_RETURN, kHostClientID, f->Body);
    std::string body = f->Body;
    if (f->MType != kLobbyMessage) continue;
    const int subCode = TNetPack::XInt(body);
    if (subCode == kLobbyClientHouse || subCode == kLobbyClientHouseColour) toldHouse = true;
  }
}

// The high-water mark of a process's memory, in kB; -1 when unknown.
long peakMemory(int pid) {
  std::istringstream status(fReadText("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// A client process against a host that sends it everything a host can
// send, and much that no host should: the client plays on, drawing every
// frame, and leaves at the cycle its host names.
TEST(HostilePeer, AHostsForgedAndBrokenMessagesDoNotBreakItsClient) {
  constexpr int kClientCycles = 1000000;  // the host's last cycle mark names it
  ScratchFolder root;
  HandMadeHost host;
  ASSERT_NE(host.listener.port(), 0);
  Peer client = fStartPeer(root.path(), "client",
                           {"--headless", "--join", "127.0.0.1", "--port", std::to_string(host.listener.port()),
                            "--house", "2", "--cycles", std::to_string(kClientCycles), "--dump-units", "--draw-all"});
  ASSERT_TRUE(host.Admit(30s)) << client.text();
  for (const std::string& bytes : fHostileHostLobbyFrames()) ASSERT_TRUE(host.link.Send(bytes));
  ASSERT_TRUE(host.Start()) << client.text();
  for (const std::string& bytes : fStartingCreations(host.given)) ASSERT_TRUE(host.link.Send(bytes));
  ASSERT_TRUE(host.Send(kMsgHostCycle, TNetPack::ZInt(1)));
  for (const std::string& bytes : fHostileHostFrames(host.given)) {
    if (bytes.empty()) host.Pump(70ms);
    ASSERT_TRUE(host.link.Send(bytes)) << client.text();
  }

  // A line after them all: once the client shows it, it has taken them.
  ASSERT_TRUE(host.Send(kMsgChat, fChatBody(0, "host", "all sent")));
  const auto until = std::chrono::steady_clock::now() + 60s;
  bool shown = false;
  for (int mark = 2; !shown && std::chrono::steady_clock::now() < until; ++mark) {
    host.Pump(200ms);
    host.Send(kMsgHostCycle, TNetPack::ZInt(mark));
    shown = client.text().find("orkwm: host: all sent") != std::string::npos;
  }
  ASSERT_TRUE(shown) << client.text();
  const long peak = peakMemory(client.game->pid());
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, 1024 * 1024) << "kB at the client's peak";

  ASSERT_TRUE(host.Send(kMsgHostCycle, TNetPack::ZInt(kClientCycles)));
  ASSERT_EQ(fFinish(client, 60s), 0) << client.text();
  const std::string text = client.text();
  EXPECT_NE(text.find("orkwm: 1000000 cycles"), std::string::npos) << text;
  EXPECT_EQ(text.find("Impostor"), std::string::npos);
  const UnitDump dump = fReadUnitDump(text);
  EXPECT_NE(dump.cells, 0u);
}

}  // namespace
