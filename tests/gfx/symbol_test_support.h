// Helpers for the symbol, gauge and list tests: stand-in glyph lists whose
// feedback shows which glyph was drawn and where, and segment extraction.
#pragma once

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/core/settings_state.h"
#include "app/core/aircraft_state.h"
#include "app/gfx/fuel_state.h"
#include "app/core/map_frame_state.h"
#include "tests/support/gl_harness.h"

namespace vt::test {

// Puts back, when it goes out of scope, the shared variables the symbol
// tests change, so that tests running after them in one process see the
// values they started with.
class SharedStateGuard {
 public:
  SharedStateGuard()
      : settings_(Settings),
        mapScale_(MapScale),
        mapPanned_(MapPanned),
        lastInput_(LastInputTime),
        threeD_(ThreeDButton),
        kg_(WeightKG),
        acft_{AcftAlt, AcftHdg, AcftIAS, WindDirNow, WindSpeedNow},
        tankCapacity_(TankCapacity),
        tankNames_(TankNames),
        world_(WorldPoints),
        worldCount_(WorldCount) {}
  ~SharedStateGuard() {
    Settings = settings_;
    MapScale = mapScale_;
    MapPanned = mapPanned_;
    LastInputTime = lastInput_;
    ThreeDButton = threeD_;
    WeightKG = kg_;
    AcftAlt = acft_[0];
    AcftHdg = acft_[1];
    AcftIAS = acft_[2];
    WindDirNow = acft_[3];
    WindSpeedNow = acft_[4];
    TankCapacity = tankCapacity_;
    TankNames = tankNames_;
    WorldPoints = world_;
    WorldCount = worldCount_;
  }
  SharedStateGuard(const SharedStateGuard&) = delete;
  SharedStateGuard& operator=(const SharedStateGuard&) = delete;

 private:
  SettingsRecord settings_;
  double mapScale_;
  bool mapPanned_;
  float lastInput_;
  bool threeD_, kg_;
  double acft_[5];
  decltype(TankCapacity) tankCapacity_;
  decltype(TankNames) tankNames_;
  std::vector<WorldPoint> world_;
  double worldCount_;
};

// A segment in window pixels with its first vertex's colour.
struct Segment {
  float x1, y1, x2, y2;
  Rgba color;
};

inline std::vector<Segment> SegmentsOf(const std::vector<FeedbackItem>& items) {
  std::vector<Segment> out;
  for (const auto& l : LinesOf(items))
    out.push_back({l.v[0].x, l.v[0].y, l.v[1].x, l.v[1].y, l.v[0].color});
  return out;
}

// A glyph as feedback shows it: its code (from a pass-through marker) and
// its origin in window pixels.
struct GlyphMark {
  int code;
  float x, y;
};

// Compiles stand-in glyphs for codes 32..201 at base + code: each passes
// through (base + code), draws one point at its origin and advances by
// `advance` em, as the real glyph lists advance. Deletes them on scope exit.
class FakeGlyphs {
 public:
  static constexpr float kAdvance = 0.5f;
  explicit FakeGlyphs(unsigned base = 1000) : base_(base) {
    for (unsigned c = 32; c <= 201; ++c) {
      glNewList(base_ + c, GL_COMPILE);
      glPassThrough(static_cast<GLfloat>(base_ + c));
      glBegin(GL_POINTS);
      glVertex2f(0, 0);
      glEnd();
      glTranslatef(kAdvance, 0, 0);
      glEndList();
    }
  }
  ~FakeGlyphs() { glDeleteLists(base_ + 32, 170); }
  FakeGlyphs(const FakeGlyphs&) = delete;
  FakeGlyphs& operator=(const FakeGlyphs&) = delete;

 private:
  unsigned base_;
};

// The glyphs drawn from lists base + code, in order.
inline std::vector<GlyphMark> GlyphsOf(const std::vector<FeedbackItem>& items, unsigned base) {
  std::vector<GlyphMark> out;
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    const auto& it = items[i];
    if (it.kind != FeedbackItem::kPassThrough) continue;
    const int list = static_cast<int>(it.passThrough);
    if (list < static_cast<int>(base) + 32 || list > static_cast<int>(base) + 201) continue;
    const auto& pt = items[i + 1];
    if (pt.kind == FeedbackItem::kPoint)
      out.push_back({list - static_cast<int>(base), pt.v[0].x, pt.v[0].y});
  }
  return out;
}

// Degrees to radians with full-precision pi: expected values are worked
// out independently of the program's own trigonometry.
inline double Rad(double deg) {
  return deg * 3.14159265358979323846 / 180;
}

}  // namespace vt::test
