// Shared set-up of the navaid, runway, found-navaid and own-aircraft tests:
// the map fixture with the shape, transform and rose lists as feedback
// markers (a pass-through of the list's number and a point where it was
// called), glyph markers for the texts, the layer state reset, and readers
// that turn a replayed list back into map units.
#pragma once

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/gfx/compass_lists.h"
#include "app/gfx/list_numbers.h"
#include "app/gfx/map_layer_state.h"
#include "tests/map/map_test_support.h"

namespace layertest {

using vt::test::FeedbackItem;
using vt::test::Rgba;

// A record with every field the layers read.
inline NavaidRecord Rec(const char* kind, const char* ident, double lat, double lon,
                        const char* name = "", float freq = 0, double heading = 0,
                        float value1 = 0, float value2 = 0) {
  NavaidRecord r;
  r.Kind.Set(kind);
  r.Ident.Set(ident);
  r.Name.Set(name);
  r.Lat = lat;
  r.Lon = lon;
  r.Freq = freq;
  r.Heading = heading;
  r.Value1 = value1;
  r.Value2 = value2;
  return r;
}

// A marker list's call as feedback saw it: where (map units) and in which
// colour.
struct Mark {
  int list = 0;
  double x = 0, y = 0;
  Rgba color;
};

// Lists that are markers in these tests (never in the glyph range 32-201).
inline constexpr unsigned kMarkerLists[] = {kTextTransformList, kSymbolTransformList, kVorList,
                                            kTriangleList, kAirportCircleList, kVorLobesList,
                                            kVorHexList, kVorSmallHexList, kRoseList,
                                            kAircraftTopList};

// Glyph lists 1000 + code that leave the code as a pass-through and
// advance by one unit, so that the texts of a replayed list can be read.
inline void GlyphMarkers() {
  for (int c = 32; c <= 201; ++c) {
    glNewList(1000 + c, GL_COMPILE);
    glPassThrough(static_cast<GLfloat>(c));
    glTranslatef(1, 0, 0);
    glEndList();
  }
}

// The texts of a feedback stream: each run of glyph pass-throughs is one.
inline std::vector<std::string> Texts(const std::vector<FeedbackItem>& items) {
  std::vector<std::string> out;
  bool inText = false;
  for (const auto& it : items) {
    const bool glyph = it.kind == FeedbackItem::kPassThrough && it.passThrough >= 32 &&
                       it.passThrough <= 201;
    if (glyph) {
      if (!inText) out.emplace_back();
      out.back() += static_cast<char>(std::lround(it.passThrough));
    }
    inText = glyph;
  }
  return out;
}

inline bool IsMarkerList(float v) {
  for (unsigned l : kMarkerLists)
    if (std::lround(v) == static_cast<long>(l)) return true;
  return false;
}

class LayerTest : public maptest::MapTest {
 protected:
  // The replay view: [cx - half, cx + half] in both directions, map units.
  double cx_ = 0, cy_ = 0, half_ = 128;

  void SetUp() override {
    MapTest::SetUp();
    ResetMapLayerState();
    for (unsigned l : kMarkerLists) maptest::MarkerLists({l});
    GlyphMarkers();
    Settings.NavaidRange = 50;
    Settings.Zoom = -100;
    MinRwyLen = 0;
  }

  // Centres the replay view on a position (degrees) with a half-width in
  // map units.
  void ViewAt(double lat, double lon, double half) {
    cx_ = lon * 60;
    cy_ = lat * 60;
    half_ = half;
  }

  // Runs draw() under the replay view and returns the feedback.
  std::vector<FeedbackItem> Capture(const std::function<void()>& draw) {
    return gl().CaptureFeedback([&] {
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      glLoadIdentity();
      glOrtho(cx_ - half_, cx_ + half_, cy_ - half_, cy_ + half_, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glPushMatrix();
      glLoadIdentity();
      draw();
      glPopMatrix();
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
      glMatrixMode(GL_MODELVIEW);
    });
  }
  std::vector<FeedbackItem> Replay(unsigned list) {
    return Capture([list] { glCallList(list); });
  }

  // Window pixels back to map units under the replay view.
  double MapX(float wx) const { return cx_ - half_ + wx / kWidth * 2 * half_; }
  double MapY(float wy) const { return cy_ - half_ + wy / kHeight * 2 * half_; }

  // The marker calls of a feedback stream, in order.
  std::vector<Mark> Marks(const std::vector<FeedbackItem>& items) const {
    std::vector<Mark> out;
    int pending = 0;
    for (const auto& it : items) {
      if (it.kind == FeedbackItem::kPassThrough) {
        pending = IsMarkerList(it.passThrough) ? static_cast<int>(std::lround(it.passThrough)) : 0;
      } else if (it.kind == FeedbackItem::kPoint && pending != 0) {
        out.push_back({pending, MapX(it.v[0].x), MapY(it.v[0].y), it.v[0].color});
        pending = 0;
      }
    }
    return out;
  }
  // Only the marks of one list.
  std::vector<Mark> MarksOf(const std::vector<FeedbackItem>& items, int list) const {
    std::vector<Mark> out;
    for (const Mark& m : Marks(items))
      if (m.list == list) out.push_back(m);
    return out;
  }
  // Line segments of a feedback stream in map units.
  struct Seg {
    double x1, y1, x2, y2;
    Rgba color;
  };
  std::vector<Seg> Segments(const std::vector<FeedbackItem>& items) const {
    std::vector<Seg> out;
    for (const auto& it : vt::test::LinesOf(items))
      out.push_back({MapX(it.v[0].x), MapY(it.v[0].y), MapX(it.v[1].x), MapY(it.v[1].y),
                     it.v[0].color});
    return out;
  }

  // Texts drawn by glRotText while the trace was on, in order.
  static std::vector<std::string> TracedTexts() {
    std::vector<std::string> out;
    for (const auto& e : TextTraceLog)
      if (e.proc == "glRotText") out.push_back(e.text);
    return out;
  }
};

// Colour comparison at the precision feedback reports.
inline bool SameColor(const Rgba& c, float r, float g, float b, float a = 1) {
  constexpr float e = 0.002f;
  return std::fabs(c.r - r) < e && std::fabs(c.g - g) < e && std::fabs(c.b - b) < e &&
         std::fabs(c.a - a) < e;
}

}  // namespace layertest
