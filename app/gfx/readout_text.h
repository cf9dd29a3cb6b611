// Small text cuts the instrument readouts are built from: the last or
// first characters of a text and one character by position, each taking
// what there is when the text is shorter (never an out-of-range error).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace readout {

// The last n characters; the whole text when it is shorter.
inline std::string Last(std::string_view s, size_t n) {
  return std::string(s.size() > n ? s.substr(s.size() - n) : s);
}
// The first n characters; the whole text when it is shorter.
inline std::string First(std::string_view s, size_t n) {
  return std::string(s.substr(0, n));
}
// The character at a 1-based position, or "" past the end.
inline std::string At(std::string_view s, size_t pos) {
  return pos >= 1 && pos <= s.size() ? std::string(1, s[pos - 1]) : std::string();
}

}  // namespace readout
