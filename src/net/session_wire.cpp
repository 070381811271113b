// Frames, join messages and client lists, as bytes.
#include "net/session_wire.h"

#include <algorithm>

#include "net/net_pack.h"

namespace {
// The length prefix is two bytes, high byte first, and it counts itself: the stored value is the
// inner size plus 2.
constexpr std::size_t kLengthBytes = 2;
constexpr std::size_t kHeaderMinimum = 3;  // three one-byte ints
constexpr std::size_t kSmallestEntry = 5;  // three ints and two empty strings
// The MType values that fReadJoinAnswer treats as a refusal from the host. Any other type from the
// host must be an offered client ID.
constexpr int kRefusalCodes[] = {-2, -3, -8};
}  // namespace

bool fFrameFits(int to, int type, int from, std::size_t bodySize) {
  // ZInt sizes are measured here rather than assumed, because the header's size depends on the
  // three values.
  const std::size_t header = TNetPack::ZInt(to).size() + TNetPack::ZInt(type).size() + TNetPack::ZInt(from).size();
  return header + bodySize <= static_cast<std::size_t>(kMaxFrameLength);
}

std::string fEncodeFrame(int to, int type, int from, std::string_view body) {
  // A frame that would not fit is refused with an empty string, never cut. This keeps the stored
  // length at or below 65533 + 2, which fits in two bytes.
  if (!fFrameFits(to, type, from, body.size())) return {};
  std::string inner = TNetPack::ZInt(to) + TNetPack::ZInt(type) + TNetPack::ZInt(from);
  inner.append(body);
  // For example, 10 inner bytes store 12, pushed as 0x00 then 0x0C.
  const int stored = static_cast<int>(inner.size()) + 2;
  std::string frame;
  frame.reserve(kLengthBytes + inner.size());
  frame.push_back(static_cast<char>(stored >> 8));
  frame.push_back(static_cast<char>(stored & 255));
  frame.append(inner);
  return frame;
}

std::optional<TNetFrame> fDecodeFrame(std::string_view bytes) {
  TNetBodyReader reader(bytes);
  TNetFrame frame;
  if (!reader.Int(frame.ToID) || !reader.Int(frame.MType) || !reader.Int(frame.FromID)) return std::nullopt;
  // The size minus what is left is the offset just past the header. For example, 10 bytes with
  // three one-byte ints leave 7, so the body is bytes 3..9.
  frame.Body.assign(bytes.substr(bytes.size() - reader.Left()));
  return frame;
}

void TNetFrameReader::Feed(std::string_view bytes) {
  // Once broken, the stream stays broken and incoming bytes are dropped.
  if (mBroken) return;
  // Consumed bytes are dropped once they outweigh what is still waiting.
  if (mStart > 0 && mStart >= mBuffer.size() - mStart) {
    mBuffer.erase(0, mStart);
    mStart = 0;
  }
  mBuffer.append(bytes);
}

TNetFrameReader::Status TNetFrameReader::Next(TNetFrame& frame) {
  if (mBroken) return Status::Broken;
  if (Buffered() < kLengthBytes) return Status::NeedMore;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(mBuffer[mStart + i]); };
  // Stored lengths 0 or 1 come out negative here and fail the next check.
  const int length = ((byte(0) << 8) | byte(1)) - 2;
  if (length < static_cast<int>(kHeaderMinimum) || length > mMaxFrameLength) {
    mBroken = true;
    mBuffer.clear();
    mStart = 0;
    return Status::Broken;
  }
  // Nothing is decoded until the whole frame is buffered.
  if (Buffered() < kLengthBytes + static_cast<std::size_t>(length)) return Status::NeedMore;
  // The view points into mBuffer. fDecodeFrame copies the body into the frame, so nothing refers
  // to the buffer after this call.
  const std::string_view bytes(mBuffer.data() + mStart + kLengthBytes, static_cast<std::size_t>(length));
  std::optional<TNetFrame> decoded = fDecodeFrame(bytes);
  // The frame is consumed even when its header fails to decode. A bad header costs only that
  // frame, and the stream stays in step.
  mStart += kLengthBytes + static_cast<std::size_t>(length);
  if (!decoded) return Status::Skipped;
  frame = std::move(*decoded);
  return Status::Frame;
}

bool TNetBodyReader::Int(int& value) {
  // A result of zero or less is treated as no complete int at the front of mRest.
  const int length = TNetPack::VarLenStrLen(mRest);
  if (length <= 0) return false;
  std::string packed(mRest.substr(0, static_cast<std::size_t>(length)));
  value = TNetPack::XInt(packed);
  mRest.remove_prefix(static_cast<std::size_t>(length));
  return true;
}

bool TNetBodyReader::Text(std::string& text, std::size_t maxLength) {
  // Reading goes through a copy and is committed only on success, so a failed Text leaves the
  // reader where it was.
  TNetBodyReader probe = *this;
  int length = 0;
  if (!probe.Int(length) || length < 0 || static_cast<std::size_t>(length) > probe.mRest.size()) return false;
  // Only maxLength characters are kept, but the full declared length is skipped. For example, a
  // length of 40 with a limit of 32 keeps 32 characters and consumes 40, so the next value starts
  // in the right place.
  text.assign(probe.mRest.substr(0, std::min(static_cast<std::size_t>(length), maxLength)));
  probe.mRest.remove_prefix(static_cast<std::size_t>(length));
  *this = probe;
  return true;
}

std::string fPackClientEntry(const TNetClientEntry& entry) {
  // The IP is packed as a signed 32-bit int, and fReadClientEntry casts it back to unsigned.
  return TNetPack::ZInt(entry.Net_ID) + TNetPack::ZInt(static_cast<std::int32_t>(entry.IP)) +
         TNetPack::ZInt(entry.UDP_Port) + TNetPack::ZString(entry.Name) + TNetPack::ZString(entry.Info);
}

std::optional<TNetClientEntry> fReadClientEntry(TNetBodyReader& reader) {
  TNetClientEntry entry;
  int ip = 0;
  // Fields are read in the order fPackClientEntry writes them.
  if (!reader.Int(entry.Net_ID) || !reader.Int(ip) || !reader.Int(entry.UDP_Port) ||
      !reader.Text(entry.Name, kMaxPeerNameLength) || !reader.Text(entry.Info, kMaxInfoLength))
    return std::nullopt;
  // Ranges are checked only after all five fields have been read whole.
  if (entry.Net_ID < 1 || entry.Net_ID > kHighestClientID || entry.UDP_Port < 0 || entry.UDP_Port > 65535)
    return std::nullopt;
  entry.IP = static_cast<std::uint32_t>(ip);
  return entry;
}

std::string fPackClientList(const std::vector<TNetClientEntry>& clients) {
  std::string packed = TNetPack::ZInt(static_cast<std::int32_t>(clients.size()));
  for (const TNetClientEntry& entry : clients) packed += fPackClientEntry(entry);
  return packed;
}

std::optional<std::vector<TNetClientEntry>> fReadClientList(std::string_view body) {
  TNetBodyReader reader(body);
  int count = 0;
  // Every entry takes at least kSmallestEntry bytes: a count the body
  // cannot hold is a lie, whatever follows.
  if (!reader.Int(count) || count < 0 || count > kMaxJoinAnswerClients ||
      static_cast<std::size_t>(count) > reader.Left() / kSmallestEntry)
    return std::nullopt;
  std::vector<TNetClientEntry> clients;
  // The reserve is bounded because count was already checked against the body's size.
  clients.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::optional<TNetClientEntry> entry = fReadClientEntry(reader);
    if (!entry) return std::nullopt;
    // The duplicate check is quadratic, bounded by kMaxJoinAnswerClients entries.
    for (const TNetClientEntry& seen : clients)
      if (seen.Net_ID == entry->Net_ID) return std::nullopt;
    clients.push_back(std::move(*entry));
  }
  // Trailing bytes after the last entry reject the whole list.
  if (reader.Left() != 0) return std::nullopt;
  return clients;
}

std::optional<TNetClientEntry> fReadAnnouncement(std::string_view body) {
  TNetBodyReader reader(body);
  std::optional<TNetClientEntry> entry = fReadClientEntry(reader);
  // IDs below 2 are refused, which excludes the host's ID 1.
  if (!entry || entry->Net_ID < 2 || reader.Left() != 0) return std::nullopt;
  return entry;
}

std::string fPackJoinRequest(const TNetJoinRequest& request) {
  return TNetPack::ZString(request.Name) + TNetPack::ZString(request.Info);
}

std::optional<TNetJoinRequest> fReadJoinRequest(std::string_view body) {
  TNetBodyReader reader(body);
  TNetJoinRequest request;
  // Both texts are cut to their limits.
  if (!reader.Text(request.Name, kMaxPeerNameLength) || !reader.Text(request.Info, kMaxInfoLength)) return std::nullopt;
  return request;
}

std::string fPackJoinAcceptance(const std::vector<TNetClientEntry>& clients) {
  // The mark comes before the count, matching the check in fReadJoinAnswer.
  return std::string(kJoinAcceptMark) + fPackClientList(clients);
}

TNetJoinAnswer fReadJoinAnswer(const TNetFrame& frame) {
  TNetJoinAnswer answer;
  // Only frames from ID 1 are considered; anything else stays Kind::Invalid.
  if (frame.FromID != 1) return answer;
  if (std::find(std::begin(kRefusalCodes), std::end(kRefusalCodes), frame.MType) != std::end(kRefusalCodes)) {
    answer.kind = TNetJoinAnswer::Kind::Refused;
    answer.refusal = frame.MType;
    // The reason is the raw body, cut to kMaxInfoLength bytes.
    answer.reason = frame.Body.substr(0, kMaxInfoLength);
    return answer;
  }
  // On acceptance, MType carries the offered ID.
  if (frame.MType < 2 || frame.MType > kHighestClientID) return answer;
  const std::string_view body = frame.Body;
  if (body.substr(0, kJoinAcceptMark.size()) != kJoinAcceptMark) return answer;
  // The list must fill all of the body after the mark.
  std::optional<std::vector<TNetClientEntry>> clients = fReadClientList(body.substr(kJoinAcceptMark.size()));
  if (!clients) return answer;
  answer.kind = TNetJoinAnswer::Kind::Accepted;
  answer.offeredID = frame.MType;
  answer.clients = std::move(*clients);
  return answer;
}
