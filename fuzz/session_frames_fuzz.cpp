// Fuzzes the session's readers of a peer's bytes: the frame reader over a
// stream cut at arbitrary places, and the join answer, client list,
// announcement and join request read from every frame that comes out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/session_wire.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

bool SameFrame(const TNetFrame& a, const TNetFrame& b) {
  return a.ToID == b.ToID && a.MType == b.MType && a.FromID == b.FromID && a.Body == b.Body;
}

std::vector<TNetFrame> ReadAll(std::string_view stream, std::size_t step) {
  TNetFrameReader reader;
  std::vector<TNetFrame> frames;
  for (std::size_t at = 0; at < stream.size(); at += step) {
    reader.Feed(stream.substr(at, step));
    TNetFrame frame;
    for (;;) {
      const TNetFrameReader::Status status = reader.Next(frame);
      if (status == TNetFrameReader::Status::Frame) frames.push_back(frame);
      if (status == TNetFrameReader::Status::Broken) return frames;
      if (status == TNetFrameReader::Status::NeedMore) break;
    }
    Check(reader.Buffered() <= static_cast<std::size_t>(kMaxFrameLength) + 2 + step);
  }
  return frames;
}

bool ValidEntry(const TNetClientEntry& e) {
  return e.Net_ID >= 1 && e.Net_ID <= kHighestClientID && e.UDP_Port >= 0 && e.UDP_Port <= 65535 &&
         e.Name.size() <= kMaxPeerNameLength && e.Info.size() <= kMaxInfoLength;
}

// Whatever a reader accepts is in range and packs back to the same value.
void ReadBody(const TNetFrame& frame) {
  const TNetJoinAnswer answer = fReadJoinAnswer(frame);
  if (answer.kind == TNetJoinAnswer::Kind::Accepted) {
    Check(answer.offeredID >= 2 && answer.offeredID <= kHighestClientID);
    for (const TNetClientEntry& e : answer.clients) Check(ValidEntry(e));
    const TNetJoinAnswer again = fReadJoinAnswer({0, answer.offeredID, 1, fPackJoinAcceptance(answer.clients)});
    Check(again.kind == TNetJoinAnswer::Kind::Accepted && again.clients == answer.clients);
  } else if (answer.kind == TNetJoinAnswer::Kind::Refused) {
    Check(answer.reason.size() <= kMaxInfoLength);
  }
  if (const auto list = fReadClientList(frame.Body)) {
    Check(list->size() <= static_cast<std::size_t>(kMaxJoinAnswerClients));
    for (const TNetClientEntry& e : *list) Check(ValidEntry(e));
    Check(fReadClientList(fPackClientList(*list)) == list);
  }
  if (const auto entry = fReadAnnouncement(frame.Body)) {
    Check(ValidEntry(*entry) && entry->Net_ID >= 2);
    Check(fReadAnnouncement(fPackClientEntry(*entry)) == entry);
  }
  if (const auto request = fReadJoinRequest(frame.Body))
    Check(request->Name.size() <= kMaxPeerNameLength && request->Info.size() <= kMaxInfoLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte says how the stream arrives: in reads of 1 to 64 bytes.
  const std::size_t step = 1 + data[0] % 64;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<TNetFrame> cut = ReadAll(stream, step);
  const std::vector<TNetFrame> whole = ReadAll(stream, stream.size() + 1);
  Check(cut.size() == whole.size());
  for (std::size_t i = 0; i < cut.size(); ++i) {
    Check(SameFrame(cut[i], whole[i]));
    const std::string again = fEncodeFrame(cut[i].ToID, cut[i].MType, cut[i].FromID, cut[i].Body);
    Check(!again.empty());
    ReadBody(cut[i]);
  }
  // The bytes as a body on their own, framed or not.
  ReadBody({0, 2, 1, std::string(stream)});
  return 0;
}
