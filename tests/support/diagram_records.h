// Records of the airport diagram file (data/<base>.apd) for tests: 24
// bytes each, an 8-character name padded with blanks and two Doubles
// (a section's "NAM" record with 0/0, or a gate's end in degrees).
#pragma once

#include <cstring>
#include <string>

namespace vt_test {

inline std::string DiagramRecord(const char* name, double lat, double lon) {
  std::string r(24, '\0');
  std::string n(name);
  n.resize(8, ' ');
  std::memcpy(r.data(), n.data(), 8);
  std::memcpy(r.data() + 8, &lat, 8);
  std::memcpy(r.data() + 16, &lon, 8);
  return r;
}

}  // namespace vt_test
