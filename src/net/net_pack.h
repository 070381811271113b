// TNetPack: integers, floats and strings packed into self-delimiting
// character strings (each character one byte, 0..255). Every network body
// and the map file are concatenations of these. Reading never fails: a
// value that is not there reads as 0 or "" and nothing is consumed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct TNetPack {
  // Variable-length integer: zig-zag, 7-bit groups most significant first,
  // the last group marked by adding 128. 0 -> [128], 64 -> [1, 128].
  static std::string ZInt(std::int32_t value);
  // Length in characters of the integer at the front; -1 when none ends
  // within 5 characters or within the string.
  static int VarLenStrLen(std::string_view packed);
  // Reads one integer from the front and removes it (0, nothing removed,
  // when there is none).
  static std::int32_t XInt(std::string& packed);
  static std::string ZFloat(float value);
  static float XFloat(std::string& packed);
  // Length, then the characters.
  static std::string ZString(std::string_view text);
  static std::string XString(std::string& packed);
};
