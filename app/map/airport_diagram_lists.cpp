// Index: the runway rectangle; list 6667 (the diagram); list 6668 (its
// names); list 6664 (the diagram in three dimensions).
#include <GL/gl.h>

#include <string>
#include <string_view>

#include "app/core/settings_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/pens.h"
#include "app/gfx/text.h"
#include "app/gfx/view_coords.h"
#include "app/map/airport_diagram.h"
#include "app/map/airport_diagram_state.h"
#include "app/gfx/list_numbers.h"
#include "app/map/runway_lists.h"

namespace {

// A runway is drawn 0.994 times its true length (/ 3800 x 1.02 from metres)
// and 2.315 times its true width (/ 4000 x 2.5), so it shows at map zooms.
constexpr double kLengthDivisor = 3800, kLengthFactor = 1.02;
constexpr double kWidthDivisor = 4000, kWidthFactor = 2.5;

std::string_view KindOf(const ApdPointRecord& r) {
  return std::string_view(r.Name).substr(0, 3);
}
bool IsGate(const ApdPointRecord& r) {
  return std::string_view(r.Name).substr(0, 2) == "G2";
}
std::string GateName(const ApdPointRecord& r) {
  return r.Name.substr(2, 4);
}

// The runway of an "RW3" record from the last "RW1" (centre) and "RW2"
// (size) met before it: corners A, B, D, E in drawing order, and the
// half length and heading for the centre line.
struct Runway {
  GeoPoint centre;
  double halfLength = 0;  // NM
  double heading = 0;     // degrees, true
  RunwayRect corners;
};
Runway RunwayOf(const ApdPointRecord& rw1, const ApdPointRecord& rw2,
                const ApdPointRecord& rw3) {
  Runway r;
  r.centre = {rw1.Lat, rw1.Lon};
  r.halfLength = rw2.Lat / kFeetPerMetre / kLengthDivisor * kLengthFactor;
  const double halfWidth = rw2.Lon / kFeetPerMetre / kWidthDivisor * kWidthFactor;
  r.heading = rw3.Lon;
  const GeoPoint start = MovedAlong(r.centre, r.heading - 180, r.halfLength);
  r.corners = RunwayRectOf(start, r.heading, r.halfLength, halfWidth);
  return r;
}

// Runway outlines are closed strips (A, B, D, E, A): the same lines as a
// loop, and Mesa's feedback mode, which the tests use, crashes on lists of
// several line loops.
void Vertex2(GeoPoint p) {
  glVertex2d(p.lon * 60, p.lat * 60);
}
void Vertex3(GeoPoint p) {
  glVertex3d(cshowLon(p.lon), PenHeight, cshowLat(p.lat));
}

double Feet2Metres(double feet) {
  return feet / kFeetPerMetre;
}

// The point list walk shared by the 2-D builders: the point and the one
// before it (element 0, blank, before the first).
template <class F>
void EachPoint(F&& f) {
  for (size_t i = 1; i < ApdPoints.size(); ++i) {
    const ApdPointRecord& here = ApdPoints[i];
    const ApdPointRecord& before = ApdPoints[i - 1];
    RunStep([&] { f(here, before); });
  }
}

}  // namespace

void BuildDiagramList() {
  ListCompile compiling(kDiagramList);
  glLineWidth(2);
  ApdPointRecord outline, rw1, rw2;
  EachPoint([&](const ApdPointRecord& p, const ApdPointRecord& before) {
    const std::string_view kind = KindOf(p);
    // A new item after an outline closes the outline.
    if (KindOf(before) == "APL" && p.Name != before.Name) glLineTo(outline.Lon * 60, outline.Lat * 60);
    if (kind == "APM") {
      glLineWidth(1);
      ColorLightBlue();
      outline = p;
      glMoveTo(p.Lon * 60, p.Lat * 60);
    } else if (kind == "APL" || kind == "TW2") {
      glLineTo(p.Lon * 60, p.Lat * 60);
    } else if (kind == "RW1") {
      rw1 = p;
    } else if (kind == "RW2") {
      rw2 = p;
    } else if (kind == "RW3") {
      const RunwayRect c = RunwayOf(rw1, rw2, p).corners;
      glColor3f(0.3f, 0.3f, 0.3f);
      FillRunwayRect(c);
      glColor3f(0.9f, 0.9f, 0.9f);
      glBegin(GL_LINE_STRIP);
      for (GeoPoint q : {c.a, c.b, c.c, c.d, c.a}) Vertex2(q);
      glEnd();
    } else if (kind == "TW1") {
      glLineWidth(1);
      ColorLightBlue();
      glMoveTo(p.Lon * 60, p.Lat * 60);
    }
    if (IsGate(p) && Settings.ShowID) {
      ColorGreen();
      glRotText(GateName(p), before.Lat, before.Lon, 0, 0, 0);
    }
  });
}

void BuildDiagramLabelsList() {
  ListCompile compiling(kDiagramLabelsList);
  glLineWidth(2);
  EachPoint([&](const ApdPointRecord& p, const ApdPointRecord& before) {
    if (KindOf(p) == "TW2") {
      std::string name = p.Name.substr(3, 5);
      name.erase(name.find_last_not_of(' ') + 1);
      if (name != "0") {
        ColorBlue();
        glRotText(name, (before.Lat + p.Lat) / 2, (before.Lon + p.Lon) / 2, 0, 0, 0);
      }
    }
    if (IsGate(p)) {
      ColorBlue();
      glRotText(GateName(p), before.Lat, before.Lon, 0, 0, 0);
    }
  });
}

void BuildDiagram3dList() {
  ListCompile compiling(kDiagram3dList);
  glLineWidth(2);
  // First pass: outlines and taxiways, translucent dark blue, at the height
  // of the runway met last.
  ApdPointRecord outline;
  for (size_t i = 1; i < ApdPoints.size(); ++i) {
    const ApdPointRecord& p = ApdPoints[i];
    RunStep([&] {
      const std::string_view kind = KindOf(p);
      if (i > 1) {
        const ApdPointRecord& before = ApdPoints[i - 1];
        if (KindOf(before) == "APL" && p.Name != before.Name)
          glLineTo3(cshowLon(outline.Lon), cshowLat(outline.Lat));
      }
      if (kind == "APM") {
        glLineWidth(1);
        glColor4f(0, 0, 0.3f, 0.5f);
        outline = p;
        glMoveTo3(cshowLon(p.Lon), cshowLat(p.Lat));
      } else if (kind == "APL" || kind == "TW2") {
        glLineTo3(cshowLon(p.Lon), cshowLat(p.Lat));
      } else if (kind == "RW3") {
        PenHeight = -Feet2Metres(p.Lat);
      } else if (kind == "TW1") {
        glColor4f(0, 0, 0.3f, 0.5f);
        glLineWidth(1);
        glMoveTo3(cshowLon(p.Lon), cshowLat(p.Lat));
      }
    });
  }
  // Second pass: each runway at its own elevation, shaded, outlined, with
  // green end bars and a centre line fading from light to darker grey.
  ApdPointRecord rw1, rw2;
  for (size_t i = 1; i < ApdPoints.size(); ++i) {
    const ApdPointRecord& p = ApdPoints[i];
    RunStep([&] {
      const std::string_view kind = KindOf(p);
      if (kind == "RW1") {
        rw1 = p;
      } else if (kind == "RW2") {
        rw2 = p;
      } else if (kind == "RW3") {
        PenHeight = -Feet2Metres(p.Lat);
        const Runway r = RunwayOf(rw1, rw2, p);
        const RunwayRect& c = r.corners;
        glBegin(GL_QUADS);
        glColor3f(0.3f, 0.3f, 0.3f);
        Vertex3(c.a);
        glColor3f(0.1f, 0.1f, 0.1f);
        Vertex3(c.b);
        glColor3f(0.2f, 0.2f, 0.2f);
        Vertex3(c.c);
        glColor3f(0.3f, 0.3f, 0.3f);
        Vertex3(c.d);
        glEnd();
        glColor4f(0.6f, 0.6f, 0.6f, 0.6f);
        glBegin(GL_LINE_STRIP);
        for (GeoPoint q : {c.a, c.b, c.c, c.d, c.a}) Vertex3(q);
        glEnd();
        ColorGreen();
        glLineWidth(2);
        glBegin(GL_LINES);
        Vertex3(c.a);
        Vertex3(c.d);
        Vertex3(c.b);
        Vertex3(c.c);
        glEnd();
        const GeoPoint f = MovedAlong(r.centre, r.heading - 180, 0.9 * r.halfLength);
        const GeoPoint g = MovedAlong(f, r.heading, 1.8 * r.halfLength);
        glBegin(GL_LINES);
        glColor4f(0.6f, 0.6f, 0.6f, 0.6f);
        Vertex3(f);
        glColor4f(0.4f, 0.4f, 0.4f, 0.6f);
        Vertex3(g);
        glEnd();
      }
    });
  }
}
