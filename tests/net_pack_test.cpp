// Packed values: the byte patterns peers and map files rely on, round trips
// at the extremes, and reads of damaged input that consume nothing.
#include <gtest/gtest.h>

#include <climits>

#include "net/net_pack.h"

namespace {

// Stores each value through char, so values 128 to 255 become those byte patterns in the string.
std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

TEST(NetPack, IntegerEncodings) {
  struct Case { int value; std::string packed; };
  const Case cases[] = {
      {0, bytes({128})},   {1, bytes({130})},      {-1, bytes({129})},      {63, bytes({254})},
      {64, bytes({1, 128})}, {1000, bytes({15, 208})}, {-64, bytes({255})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TNetPack::ZInt(c.value), c.packed) << c.value;
    // The trailing "rest" checks that XInt removes exactly the packed bytes from the front of its
    // argument and nothing after them.
    std::string s = c.packed + "rest";
    EXPECT_EQ(TNetPack::XInt(s), c.value);
    EXPECT_EQ(s, "rest");
  }
  // The two extremes each take five bytes and read back unchanged.
  for (int extreme : {INT_MIN, INT_MAX}) {
    std::string s = TNetPack::ZInt(extreme);
    EXPECT_EQ(s.size(), 5u);
    EXPECT_EQ(TNetPack::XInt(s), extreme);
  }
}

TEST(NetPack, FloatsAndStringsRoundTrip) {
  for (float f : {0.0f, 1.0f, -0.5f, 100.0f, 3.14159f, -1e30f}) {
    std::string s = TNetPack::ZFloat(f);
    EXPECT_EQ(TNetPack::XFloat(s), f);
    // XFloat consumes the whole packed float, leaving nothing behind.
    EXPECT_TRUE(s.empty());
  }
  EXPECT_LE(TNetPack::ZFloat(1.0f).size(), 3u);  // round numbers pack short (5 at most)
  // Each packed string is its length as a ZInt followed by the bytes. The empty string therefore
  // packs as ZInt(0), the single byte 128.
  std::string s = TNetPack::ZString("desert") + TNetPack::ZString("");
  EXPECT_EQ(TNetPack::XString(s), "desert");
  EXPECT_EQ(s, bytes({128}));
  EXPECT_EQ(TNetPack::XString(s), "");
  EXPECT_TRUE(s.empty());
}

TEST(NetPack, DamagedInputReadsAsNothing) {
  std::string unterminated = bytes({1, 2, 3});
  // There is no complete integer here. VarLenStrLen reports -1, and XInt and XFloat yield zero and
  // leave all three bytes unread.
  EXPECT_EQ(TNetPack::VarLenStrLen(unterminated), -1);
  EXPECT_EQ(TNetPack::XInt(unterminated), 0);
  EXPECT_EQ(unterminated.size(), 3u);
  EXPECT_EQ(TNetPack::XFloat(unterminated), 0.0f);
  // These seven bytes are longer than the five that any int packs into, so XInt reads them as
  // zero.
  std::string tooLong = bytes({1, 2, 3, 4, 5, 6, 200});
  EXPECT_EQ(TNetPack::XInt(tooLong), 0);
  std::string liar = TNetPack::ZInt(1000) + "abc";  // claims more than it carries
  EXPECT_EQ(TNetPack::XString(liar), "abc");
  std::string negative = TNetPack::ZInt(-5) + "abc";
  // A negative length reads as the empty string.
  EXPECT_EQ(TNetPack::XString(negative), "");
}

}  // namespace
