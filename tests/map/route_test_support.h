// Fixture writers and feedback readers for the route tests: 119-byte route
// records, the network folder reached through a mount point, and the line
// strips of the route list read back in map units.
#pragma once

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "tests/support/gl_harness.h"

namespace routetest {

struct Rec {
  Rec(std::string id = "", double la = 0, double lo = 0, int16_t be = 0)
      : ident(std::move(id)), lat(la), lon(lo), branchEnd(be) {}
  std::string ident;  // padded with blanks to 8 unless raw
  double lat = 0, lon = 0;
  int16_t branchEnd = 0;
  float altitude = 0, distance = 0;
  std::string name;
  std::string kind;
  bool rawIdent = false;  // ident bytes as given (NULs, code 8), 8 long
};

inline std::string RecordBytes(const Rec& r) {
  std::string b(119, '\0');
  auto text = [&](size_t at, size_t n, const std::string& s, bool raw) {
    for (size_t i = 0; i < n; ++i) b[at + i] = i < s.size() ? s[i] : (raw ? '\0' : ' ');
  };
  auto put = [&](size_t at, const auto& v) { std::memcpy(&b[at], &v, sizeof v); };
  text(0, 3, r.kind, false);
  text(3, 30, r.name, false);
  text(33, 8, r.ident, r.rawIdent);
  put(41, r.lat);
  put(49, r.lon);
  put(77, r.altitude);
  put(99, r.distance);
  put(103, r.branchEnd);
  return b;
}

inline std::string FileBytes(const std::vector<Rec>& recs) {
  std::string s;
  for (const Rec& r : recs) s += RecordBytes(r);
  return s;
}

// A strip of vertices in map units (x = lon x 60, y = lat x 60), rounded
// to 0.1.
using Strip = std::vector<std::pair<double, double>>;

// Draws `draw` under an orthographic view of the map rectangle
// [x0, x1] x [y0, y1] (map units) and returns the line strips of the given
// colour: consecutive segments that share an end make one strip.
inline std::vector<Strip> StripsOf(const vt::test::GlHarness& gl, double x0, double x1, double y0,
                                   double y1, float r, float g, float b,
                                   const std::function<void()>& draw) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(x0, x1, y0, y1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const auto items = gl.CaptureFeedback(draw);
  auto map = [&](const vt::test::FeedbackVertex& v) {
    return std::make_pair(std::round((x0 + v.x / gl.width() * (x1 - x0)) * 10) / 10,
                          std::round((y0 + v.y / gl.height() * (y1 - y0)) * 10) / 10);
  };
  std::vector<Strip> out;
  for (const auto& it : vt::test::LinesOf(items)) {
    const auto& c = it.v[0].color;
    if (std::fabs(c.r - r) > 0.01 || std::fabs(c.g - g) > 0.01 || std::fabs(c.b - b) > 0.01)
      continue;
    const auto a = map(it.v[0]), e = map(it.v[1]);
    if (out.empty() || out.back().back() != a) out.push_back({a});
    out.back().push_back(e);
  }
  return out;
}

}  // namespace routetest
