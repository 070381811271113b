// Reading a received message body: every value is checked to be whole
// before it is taken, so a short or garbled body reads as a failure, never
// as zeros. Bodies come from peers and are not trusted.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

class BodyReader {
 public:
  explicit BodyReader(std::string_view body) : mRest(body) {}

  bool empty() const { return mRest.empty(); }
  std::size_t left() const { return mRest.size(); }
  std::string_view rest() const { return mRest; }
  // One packed integer; false, with nothing taken, when none is whole.
  bool read(int& value);
  // Several integers in turn; false, with nothing taken, unless all are whole.
  bool read(std::initializer_list<int*> values);
  // A packed float; false for a partial value and for a value that is not finite.
  bool readFloat(float& value);
  // A packed string no longer than maxLength; false, with nothing taken,
  // when its length is negative, runs past the body or is over the limit.
  bool readString(std::string& text, std::size_t maxLength);

 private:
  std::string_view mRest;
};
