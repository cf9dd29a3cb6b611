/*
 * Copies raw bytes between numbers and strings through two templates, one for each direction; the
 * public functions only fix the type and the name reported in an error.
 */
#include "app/core/byte_strings.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "byte strings are the little-endian layout of the numbers");

namespace {

template <class T>
T FromBytes(std::string_view s, const char* source) {
  // Checked before the copy, which would otherwise read past a short string.
  if (s.size() != sizeof(T)) throw InvalidStringArgument(source);
  T v;
  // memcpy works at any alignment of the text. CVI on the bytes 01 02 gives 0x0201, which is 513.
  std::memcpy(&v, s.data(), sizeof(T));
  return v;
}

template <class T>
std::string ToBytes(T v) {
  std::string s(sizeof(T), '\0');
  std::memcpy(s.data(), &v, sizeof(T));
  return s;
}

}  // namespace

int16_t CVI(std::string_view s) {
  return FromBytes<int16_t>(s, "CVI");
}
int32_t CVL(std::string_view s) {
  return FromBytes<int32_t>(s, "CVL");
}
double CVD(std::string_view s) {
  return FromBytes<double>(s, "CVD");
}
std::string MKL(int32_t n) {
  return ToBytes(n);
}
std::string MKD(double x) {
  return ToBytes(x);
}
