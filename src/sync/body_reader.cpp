/*
 * Each reader takes packed values from the front of the body: a value's length is measured first,
 * and the view moves past it only once the whole value is there, so a failed read leaves the
 * reader where it was.
 */
#include "sync/body_reader.h"

#include <cmath>

#include "net/net_pack.h"

bool BodyReader::read(int& value) { return read({&value}); }

bool BodyReader::read(std::initializer_list<int*> values) {
  std::string_view rest = mRest;
  // Measure every value on a copy of the view first; only when all are whole are they decoded,
  // from a copy of just those bytes.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int length = TNetPack::VarLenStrLen(rest);
    if (length <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(length));
  }
  std::string front(mRest.substr(0, mRest.size() - rest.size()));
  for (int* v : values) *v = TNetPack::XInt(front);
  mRest = rest;
  return true;
}

bool BodyReader::readFloat(float& value) {
  const int length = TNetPack::VarLenStrLen(mRest);
  if (length <= 0) return false;
  std::string front(mRest.substr(0, static_cast<std::size_t>(length)));
  const float read = TNetPack::XFloat(front);
  if (!std::isfinite(read)) return false;
  value = read;
  mRest.remove_prefix(static_cast<std::size_t>(length));
  return true;
}

bool BodyReader::readString(std::string& text, std::size_t maxLength) {
  const int length = TNetPack::VarLenStrLen(mRest);
  if (length <= 0) return false;
  std::string front(mRest.substr(0, static_cast<std::size_t>(length)));
  const int size = TNetPack::XInt(front);
  const std::size_t after = static_cast<std::size_t>(length);
  // The size is checked against the bytes left after its prefix; for example, a prefix saying 5
  // with only 3 bytes after it fails.
  if (size < 0 || static_cast<std::size_t>(size) > maxLength || static_cast<std::size_t>(size) > mRest.size() - after)
    return false;
  text.assign(mRest.substr(after, static_cast<std::size_t>(size)));
  mRest.remove_prefix(after + static_cast<std::size_t>(size));
  return true;
}
