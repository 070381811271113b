// The session's bytes on the wire, apart from any socket: TCP frames, the
// join request and answer, client lists and new-client announcements.
// Everything here reads untrusted bytes: a reader either returns a whole,
// checked value or nothing, and never reads past what it was given.
//
// A TCP frame is a two-byte length (high byte first, n + 2) followed by n
// bytes: ZInt(ToID), ZInt(MType), ZInt(FromID), then the packed body.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMaxFrameLength = 65533;        // the largest n two bytes carry
inline constexpr std::size_t kMaxPeerNameLength = 32;    // peers' names are cut to this
inline constexpr std::size_t kMaxInfoLength = 256;   // and their info texts to this
inline constexpr int kHighestClientID = 1000;        // IDs run 1 (the host) to this
inline constexpr int kMaxJoinAnswerClients = kHighestClientID;

struct TNetFrame {
  int ToID = 0, MType = 0, FromID = 0;
  std::string Body;
};

// Whether header and body fit in one frame.
bool fFrameFits(int to, int type, int from, std::size_t bodySize);
// The bytes of one frame, length first; empty when header and body would be
// longer than kMaxFrameLength (the frame is refused, never cut).
std::string fEncodeFrame(int to, int type, int from, std::string_view body);
// The n bytes after the length: nothing when a header int is incomplete.
std::optional<TNetFrame> fDecodeFrame(std::string_view bytes);

// Collects a stream's bytes and hands out whole frames. A length below the
// three header bytes or above the cap breaks the stream for good: the
// connection is to be closed.
class TNetFrameReader {
 public:
  enum class Status { Frame, Skipped, NeedMore, Broken };
  explicit TNetFrameReader(int maxFrameLength = kMaxFrameLength) : mMaxFrameLength(maxFrameLength) {}
  void Feed(std::string_view bytes);
  // Frame: `frame` is filled; Skipped: a whole frame whose header did not
  // decode was dropped; NeedMore: wait for bytes; Broken: close.
  Status Next(TNetFrame& frame);
  std::size_t Buffered() const { return mBuffer.size() - mStart; }

 private:
  std::string mBuffer;
  std::size_t mStart = 0;
  int mMaxFrameLength;
  bool mBroken = false;
};

// Reads packed values from the front of a body, each only when it is all
// there: an int must end within the bytes left, a string's characters must
// all be present.
class TNetBodyReader {
 public:
  explicit TNetBodyReader(std::string_view body) : mRest(body) {}
  bool Int(int& value);
  // The text is cut to maxLength after reading it whole.
  bool Text(std::string& text, std::size_t maxLength);
  std::size_t Left() const { return mRest.size(); }

 private:
  std::string_view mRest;
};

// One peer as the client list and the new-client announcement carry it.
struct TNetClientEntry {
  int Net_ID = 0;
  std::uint32_t IP = 0;
  int UDP_Port = 0;
  std::string Name, Info;
  bool operator==(const TNetClientEntry&) const = default;
};

// ZInt(ID), ZInt(IP), ZInt(UDP_Port), ZString(Name), ZString(Info): one
// client-list element, and the whole body of a new-client announcement.
std::string fPackClientEntry(const TNetClientEntry& entry);
// An entry with an ID in 1..kHighestClientID and a port in 0..65535.
std::optional<TNetClientEntry> fReadClientEntry(TNetBodyReader& reader);
// ZInt(count), then the entries.
std::string fPackClientList(const std::vector<TNetClientEntry>& clients);
// The whole body must be the list: no bytes left over, no ID twice.
std::optional<std::vector<TNetClientEntry>> fReadClientList(std::string_view body);
// A new-client announcement: one entry, the host's own ID excluded.
std::optional<TNetClientEntry> fReadAnnouncement(std::string_view body);

struct TNetJoinRequest {
  std::string Name, Info;
};
std::string fPackJoinRequest(const TNetJoinRequest& request);
std::optional<TNetJoinRequest> fReadJoinRequest(std::string_view body);

inline constexpr std::string_view kJoinAcceptMark = "CCC";

// What a joining client makes of the host's first frame.
struct TNetJoinAnswer {
  enum class Kind { Accepted, Refused, Invalid };
  Kind kind = Kind::Invalid;
  int offeredID = 0;                     // Accepted: 2..kHighestClientID
  int refusal = 0;                       // Refused: -2, -3 or -8
  std::string reason;                    // Refused: the host's text, cut
  std::vector<TNetClientEntry> clients;  // Accepted: the host's list
};
// The answer body: "CCC" + the client list.
std::string fPackJoinAcceptance(const std::vector<TNetClientEntry>& clients);
TNetJoinAnswer fReadJoinAnswer(const TNetFrame& frame);
