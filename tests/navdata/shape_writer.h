// A small shapefile main-file writer for test fixtures, written from the
// published layout independently of the program's reader: a 100-byte header
// (big-endian file code 9994 and length in 16-bit words, little-endian
// version 1000, shape type and bounding box), then per record a big-endian
// record number and content length (16-bit words) and the little-endian
// content.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace navtest {

using Ring = std::vector<std::pair<double, double>>;  // (x = lon, y = lat)

struct TestShape {
  int32_t type = 5;         // 0 null, 3 polyline, 5 polygon, 8 multipoint, others raw
  std::vector<Ring> parts;  // a multipoint uses parts[0]
};

inline void PutBE32(std::string& s, size_t at, uint32_t v) {
  s[at] = char(v >> 24);
  s[at + 1] = char(v >> 16);
  s[at + 2] = char(v >> 8);
  s[at + 3] = char(v);
}
template <class T>
void PutLE(std::string& s, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  s.append(b, sizeof(T));
}
template <class T>
void SetLE(std::string& s, size_t at, T v) {
  std::memcpy(s.data() + at, &v, sizeof(T));
}

inline std::string ShapeContent(const TestShape& sh) {
  std::string c;
  PutLE<int32_t>(c, sh.type);
  if (sh.type == 0) return c;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  int32_t n = 0;
  for (const auto& part : sh.parts)
    for (auto [x, y] : part) {
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      ++n;
    }
  for (double v : {x0, y0, x1, y1}) PutLE(c, n ? v : 0.0);
  if (sh.type == 8) {
    PutLE<int32_t>(c, n);
  } else {
    PutLE<int32_t>(c, static_cast<int32_t>(sh.parts.size()));
    PutLE<int32_t>(c, n);
    int32_t start = 0;
    for (const auto& part : sh.parts) {
      PutLE<int32_t>(c, start);
      start += static_cast<int32_t>(part.size());
    }
  }
  for (const auto& part : sh.parts)
    for (auto [x, y] : part) PutLE(c, x), PutLE(c, y);
  return c;
}

// The whole file. Record headers start at 100, 100 + 8 + content, ...
inline std::string ShapeFile(const std::vector<TestShape>& shapes, int32_t fileType = 5) {
  std::string s(100, '\0');
  PutBE32(s, 0, 9994);
  SetLE<int32_t>(s, 28, 1000);
  SetLE<int32_t>(s, 32, fileType);
  int32_t number = 1;
  for (const auto& sh : shapes) {
    std::string c = ShapeContent(sh);
    std::string h(8, '\0');
    PutBE32(h, 0, static_cast<uint32_t>(number++));
    PutBE32(h, 4, static_cast<uint32_t>(c.size() / 2));
    s += h + c;
  }
  PutBE32(s, 24, static_cast<uint32_t>(s.size() / 2));
  return s;
}

// An axis-parallel square ring, closed as shapefile rings are.
inline Ring Square(double x0, double y0, double size) {
  return {{x0, y0}, {x0, y0 + size}, {x0 + size, y0 + size}, {x0 + size, y0}, {x0, y0}};
}

}  // namespace navtest
