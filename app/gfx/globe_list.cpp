#include "app/gfx/globe_list.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/core/hash_mix.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/gfx_state.h"
#include "app/core/trig.h"
#include "app/core/map_frame_state.h"
#include "platform/clock.h"

namespace {

constexpr double kGlobeRadius = 40;
constexpr double kRadPerMinute = kPi / 10800;
// Seconds of quiet after the last input before the map's lists are
// rebuilt in full.
constexpr float kRebuildQuietSeconds = 2;
// A longitude jump (minutes) this large between continuation points is a
// wrap across the date line, not a line to draw.
constexpr int kDateLineJump = 10000;

void RebuildAfterQuietInput() {
  const float now = plat::SecondsSinceMidnight();
  if (LastInputTime == 0) {
    LastInputTime = now;
  } else if (std::fabs(now - LastInputTime) > kRebuildQuietSeconds) {
    if (GfxCallbacks().glData) GfxCallbacks().glData(2);
    LastInputTime = 0;
  }
}

// Element i of the outline; the element after the last record, and any
// the array does not hold, read as a separator.
WorldPoint PointAt(long i) {
  if (i < 0 || static_cast<size_t>(i) >= WorldPoints.size()) return {};
  return WorldPoints[static_cast<size_t>(i)];
}

void SetColour(bool blue) {
  if (blue) {
    glColor3f(0, 0, 1);
  } else {
    glColor3f(0, 1, 0);
  }
}

}  // namespace

void Vertex3D(double a, double b) {
  glVertex3f(static_cast<float>(kGlobeRadius * std::cos(a) * std::cos(b)),
             static_cast<float>(kGlobeRadius * std::sin(a) * std::cos(b)),
             static_cast<float>(kGlobeRadius * std::sin(b)));
}

uint64_t WorldPointsKey() {
  static_assert(sizeof(WorldPoint) == 6, "three 16-bit numbers, no padding");
  const auto* bytes = reinterpret_cast<const unsigned char*>(WorldPoints.data());
  const size_t n = WorldPoints.size() * sizeof(WorldPoint);
  uint64_t h = n;
  const auto mix = [&h](uint64_t w) { h = HashMix(h, w); };
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {  // 8 bytes at a time: about 0.2 ms for 150,000 points
    uint64_t w = 0;
    std::memcpy(&w, bytes + i, 8);
    mix(w);
  }
  uint64_t tail = 0;
  std::memcpy(&tail, bytes + i, n - i);
  mix(tail);
  uint64_t count = 0;
  std::memcpy(&count, &WorldCount, sizeof count);
  mix(count);
  return h == 0 ? 1 : h;
}

void make3dlist() {
  RebuildAfterQuietInput();

  if (ListsKept(GlobeListKey, WorldPointsKey(), {kGlobeList})) return;
  glDeleteLists(kGlobeList, 1);
  glNewList(kGlobeList, GL_COMPILE);
  ColorGreen();
  bool open = false;
  bool blue = false;  // continuation points before any block start are green
  int lastLon = 0;
  // The loop runs to the whole part of WorldCount; a count larger than the
  // array reads the missing elements as separators.
  const long last = std::isfinite(WorldCount) && WorldCount > 0
                        ? static_cast<long>(std::min(WorldCount, double(WorldPoints.size())))
                        : 0;
  for (long i = 1; i <= last; ++i) {
    const WorldPoint p = PointAt(i);
    if (p.code > 7) {  // block start
      if (open) glEnd();
      const int cls = p.code / 1000;
      blue = cls == 6 || cls == 7;
      SetColour(blue);
      glBegin(GL_LINE_STRIP);
      open = true;
      Vertex3D(p.lon * kRadPerMinute, p.lat * kRadPerMinute);
      lastLon = p.lon;
    } else if (p.code >= 1) {  // continuation
      if (PointAt(i - 1).code < 1000 && std::abs(p.lon - lastLon) > kDateLineJump) continue;
      if (!open) {
        SetColour(blue);
        glBegin(GL_LINE_STRIP);
        open = true;
      }
      Vertex3D(p.lon * kRadPerMinute, p.lat * kRadPerMinute);
      lastLon = p.lon;
    }
  }
  if (open) glEnd();
  glEndList();
}
