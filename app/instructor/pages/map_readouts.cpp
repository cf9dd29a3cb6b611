/*
 * Stateless text helpers: one cuts a station identifier at its NUL, the other right-aligns a
 * figure.
 */
#include "app/instructor/pages/map_readouts.h"

#include <cmath>
#include <cstdint>

#include "app/core/convert.h"

std::string Nav1Ident(std::string_view eightBytes) {
  const std::string padded = std::string(eightBytes.substr(0, 8)) + " ";
  const size_t nul = padded.find('\0');
  if (nul == std::string::npos || nul >= 8) return {};
  std::string id = padded.substr(0, nul);
  while (!id.empty() && id.back() == ' ') id.pop_back();
  return id;
}

std::string LastSix(std::string_view text) {
  // The blanks keep size() - 6 from wrapping on short text; "1234.56" loses its leading 1.
  const std::string s = std::string(10, ' ') + std::string(text);
  return s.substr(s.size() - 6);
}
