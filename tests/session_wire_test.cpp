// The session's bytes without sockets: frames cut anywhere by the stream,
// bad lengths, and the join answer, client list and announcement readers
// against what a hostile peer could send.
#include <gtest/gtest.h>

#include "net/net_pack.h"
#include "net/session_wire.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

const std::vector<TNetClientEntry> kList = {
    {1, 0x7F000001u, 10191, "Host", "info"},
    {2, 0xC0A80014u, 10192, "Second", ""},
    {5, 0x0A000001u, 0, "", "x"},
};

TEST(SessionWire, FramesSurviveAnyCutOfTheStream) {
  const std::string first = fEncodeFrame(0, 42, 3, "hello");
  const std::string second = fEncodeFrame(7, -59, 1, TNetPack::ZInt(12));
  ASSERT_EQ(first.substr(0, 2), Bytes({0, 3 + 5 + 2}));  // n + 2, high byte first
  const std::string stream = first + second;
  // Byte by byte, two halves, and all at once: the same two frames, once.
  for (std::size_t step : {std::size_t{1}, stream.size() / 2 + 1, stream.size()}) {
    TNetFrameReader reader;
    std::vector<TNetFrame> frames;
    for (std::size_t at = 0; at < stream.size(); at += step) {
      reader.Feed(std::string_view(stream).substr(at, step));
      TNetFrame frame;
      while (reader.Next(frame) == TNetFrameReader::Status::Frame) frames.push_back(frame);
    }
    ASSERT_EQ(frames.size(), 2u) << step;
    EXPECT_EQ(frames[0].ToID, 0);
    EXPECT_EQ(frames[0].MType, 42);
    EXPECT_EQ(frames[0].FromID, 3);
    EXPECT_EQ(frames[0].Body, "hello");
    EXPECT_EQ(frames[1].MType, -59);
    EXPECT_EQ(reader.Buffered(), 0u);
  }
}

TEST(SessionWire, BadLengthsBreakTheStreamForGood) {
  struct Case { std::string bytes; int cap; TNetFrameReader::Status status; };
  const Case cases[] = {
      {Bytes({0, 0}), kMaxFrameLength, TNetFrameReader::Status::Broken},        // n = -2
      {Bytes({0, 2}), kMaxFrameLength, TNetFrameReader::Status::Broken},        // n = 0
      {Bytes({0, 4, 128, 128}), kMaxFrameLength, TNetFrameReader::Status::Broken},  // n = 2: no room for a header
      {Bytes({0, 5, 128}), kMaxFrameLength, TNetFrameReader::Status::NeedMore},  // n = 3, not all here
      {Bytes({0, 103}), 100, TNetFrameReader::Status::Broken},                  // above the cap
      {Bytes({0, 102}), 100, TNetFrameReader::Status::NeedMore},
      {Bytes({0, 5, 1, 2, 3}), kMaxFrameLength, TNetFrameReader::Status::Skipped},  // no header int ends
  };
  for (const Case& c : cases) {
    TNetFrameReader reader(c.cap);
    reader.Feed(c.bytes);
    TNetFrame frame;
    EXPECT_EQ(reader.Next(frame), c.status) << int(c.bytes[1]);
    if (c.status == TNetFrameReader::Status::Broken) {
      reader.Feed(fEncodeFrame(0, 1, 1, ""));
      EXPECT_EQ(reader.Next(frame), TNetFrameReader::Status::Broken);
    }
  }
}

TEST(SessionWire, OverlongFramesAreRefusedNotCut) {
  const std::size_t header = 3;  // three one-byte ints
  EXPECT_EQ(fEncodeFrame(0, 1, 1, std::string(kMaxFrameLength - header, 'a')).size(), kMaxFrameLength + 2u);
  EXPECT_TRUE(fEncodeFrame(0, 1, 1, std::string(kMaxFrameLength - header + 1, 'a')).empty());
}

TEST(SessionWire, ClientListRoundTripsAndCutsLongTexts) {
  EXPECT_EQ(fReadClientList(fPackClientList(kList)), kList);
  std::vector<TNetClientEntry> wordy = {{2, 1, 1, std::string(100, 'n'), std::string(1000, 'i')}};
  const auto read = fReadClientList(fPackClientList(wordy));
  ASSERT_TRUE(read);
  EXPECT_EQ((*read)[0].Name, std::string(kMaxPeerNameLength, 'n'));
  EXPECT_EQ((*read)[0].Info, std::string(kMaxInfoLength, 'i'));
}

TEST(SessionWire, HostileClientListsAreRejectedWhole) {
  const std::string good = fPackClientList(kList);
  const std::string entry = fPackClientEntry(kList[1]);
  const std::string cases[] = {
      "",
      TNetPack::ZInt(3) + entry,                                    // fewer entries than counted
      TNetPack::ZInt(2000000) + entry,                              // a count no body could hold
      TNetPack::ZInt(-1),
      TNetPack::ZInt(2) + entry + entry,                            // one ID twice
      TNetPack::ZInt(1) + fPackClientEntry({0, 1, 1, "a", "b"}),     // ID 0
      TNetPack::ZInt(1) + fPackClientEntry({1001, 1, 1, "a", "b"}),  // ID beyond the range
      TNetPack::ZInt(1) + fPackClientEntry({2, 1, 70000, "a", "b"}),  // no such port
      good + "x",                                                   // bytes left over
      good.substr(0, good.size() - 1),                              // a text cut short
      TNetPack::ZInt(1) + TNetPack::ZInt(2) + TNetPack::ZInt(1) + TNetPack::ZInt(1) + TNetPack::ZInt(50) + "ab",
  };
  for (const std::string& body : cases) EXPECT_FALSE(fReadClientList(body)) << body.size();
}

TEST(SessionWire, JoinAnswers) {
  const auto frame = [](int type, int from, std::string body) { return TNetFrame{3, type, from, std::move(body)}; };
  const TNetJoinAnswer accepted = fReadJoinAnswer(frame(3, 1, fPackJoinAcceptance(kList)));
  EXPECT_EQ(accepted.kind, TNetJoinAnswer::Kind::Accepted);
  EXPECT_EQ(accepted.offeredID, 3);
  EXPECT_EQ(accepted.clients, kList);

  for (int code : {-2, -3, -8}) {
    const TNetJoinAnswer refused = fReadJoinAnswer(frame(code, 1, "Full up"));
    EXPECT_EQ(refused.kind, TNetJoinAnswer::Kind::Refused);
    EXPECT_EQ(refused.refusal, code);
    EXPECT_EQ(refused.reason, "Full up");
  }
  EXPECT_EQ(fReadJoinAnswer(frame(-8, 1, std::string(5000, 'r'))).reason.size(), kMaxInfoLength);

  const TNetFrame invalid[] = {
      frame(3, 2, fPackJoinAcceptance(kList)),     // not from the host
      frame(0, 1, fPackJoinAcceptance(kList)),     // no ID
      frame(1, 1, fPackJoinAcceptance(kList)),     // the host's own ID
      frame(1001, 1, fPackJoinAcceptance(kList)),  // beyond the range
      frame(-5, 1, "why"),                         // no such refusal
      frame(3, 1, fPackClientList(kList)),         // no mark
      frame(3, 1, "CCC" + TNetPack::ZInt(4)),      // a list that does not read
  };
  for (const TNetFrame& f : invalid) EXPECT_EQ(fReadJoinAnswer(f).kind, TNetJoinAnswer::Kind::Invalid) << f.MType;
}

TEST(SessionWire, AnnouncementsAndJoinRequests) {
  EXPECT_EQ(fReadAnnouncement(fPackClientEntry(kList[1])), kList[1]);
  EXPECT_FALSE(fReadAnnouncement(fPackClientEntry(kList[0])));  // nobody joins as the host
  EXPECT_FALSE(fReadAnnouncement(fPackClientEntry(kList[1]) + "x"));
  EXPECT_FALSE(fReadAnnouncement(fPackClientEntry(kList[1]).substr(0, 4)));

  const auto request = fReadJoinRequest(fPackJoinRequest({"Name", "Info"}));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->Name, "Name");
  EXPECT_EQ(request->Info, "Info");
  EXPECT_FALSE(fReadJoinRequest(TNetPack::ZInt(10) + "short"));
  EXPECT_FALSE(fReadJoinRequest(TNetPack::ZString("only a name")));
}

}  // namespace
