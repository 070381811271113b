// Building blocks of the hostile repertoires: packed values, records
// repeated up to what one frame holds, values cut short, whole frames.
#pragma once
#include <climits>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/net_pack.h"
#include "net/session_wire.h"

namespace hostile {

using P = TNetPack;
using Values = std::vector<int>;

inline std::string Z(const Values& values) {
  std::string out;
  for (int v : values) out += P::ZInt(v);
  return out;
}

// The record `times` times, or as many times as fit in one frame's body
// with `room` bytes to spare.
inline std::string repeated(const std::string& record, int times = INT_MAX, std::size_t room = 0) {
  constexpr std::size_t kBody = kMaxFrameLength - 15;  // the largest header takes five bytes an int
  std::string out;
  for (int i = 0; i < times && out.size() + record.size() + room <= kBody; ++i) out += record;
  return out;
}

// A whole frame; a body too long for one is the repertoire's own mistake.
inline std::string frameOf(int to, int type, int from, std::string_view body) {
  std::string frame = fEncodeFrame(to, type, from, body);
  if (frame.empty()) throw std::length_error("a body too long for a frame, type " + std::to_string(type));
  return frame;
}

// The last byte gone: the last value no longer ends.
inline std::string cut(std::string s) {
  if (!s.empty()) s.pop_back();
  return s;
}

}  // namespace hostile
