// Index: moving a point; the ILS feather and the runway rectangle; the ILS,
// runway and airport lists; the near-runway table.
#include "app/map/runway_lists.h"

#include <GL/gl.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/core/hash_mix.h"
#include "app/core/convert.h"
#include "app/core/settings_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/text.h"
#include "app/gfx/list_numbers.h"
#include "app/map/navaid_layers.h"
#include "app/map/navaid_pieces.h"
#include "app/map/navaid_symbols.h"
#include "app/gfx/map_layer_state.h"
#include "app/core/geodesy.h"
#include "app/navdata/navdata_state.h"

namespace {

// The 3-D runway view's scene, rebuilt by that view when it is missing.
constexpr unsigned k3dRunwaysList = 3223;
// Runway ends nearer the aircraft than this (flat-degree NM) are kept.
constexpr double kNearRunwayNm = 100;
// Runway drawing scale of the layer list: feet -> metres -> about NM.
constexpr double kRunwayDivisor = 3780;

void Vertex(GeoPoint p) { glVertex2d(p.lon * 60, p.lat * 60); }

bool LongerThanMinimum(float feet) { return static_cast<double>(feet) > MinRwyLen; }

}  // namespace

GeoPoint RunwayStart(const NavaidRecord& r, double halfLength) {
  const GeoPoint at{r.Lat, r.Lon};
  return r.Kind == "RWY" ? MovedAlong(at, r.Heading + 180, halfLength) : at;
}

GeoPoint MovedAlong(GeoPoint p, double course, double nm) {
  LatLonToMap(p.lat, p.lon, Norm360(course), nm);
  return p;
}

IlsFeather IlsFeatherOf(GeoPoint p0, double course) {
  return {p0, MovedAlong(p0, course + 180, 9), MovedAlong(p0, course + 183, 10),
          MovedAlong(p0, course + 177, 10)};
}

void DrawIlsFeather(const IlsFeather& f) {
  glLineWidth(2);
  glBegin(GL_LINE_LOOP);
  for (GeoPoint p : {f.p0, f.p1, f.p2, f.p0, f.p3, f.p1}) Vertex(p);
  glEnd();
}

RunwayRect RunwayRectOf(GeoPoint s, double heading, double halfLength, double halfWidth) {
  RunwayRect r;
  r.a = MovedAlong(s, heading - 90, halfWidth);
  r.b = MovedAlong(r.a, heading, 2 * halfLength);
  r.c = MovedAlong(r.b, heading + 90, 2 * halfWidth);
  r.d = MovedAlong(r.c, heading + 180, 2 * halfLength);
  return r;
}

void FillRunwayRect(const RunwayRect& r) {
  glBegin(GL_QUADS);
  for (GeoPoint p : {r.a, r.b, r.c, r.d}) Vertex(p);
  glEnd();
}

void BuildIlsList() {
  PiecedList list;
  list.list = kIlsList;
  const std::string refKey = RefAirport + " ";
  const bool refOnly = RefAirportOnly;
  list.settings = LabelSettings(HashMix(refOnly ? std::hash<std::string>{}(refKey) : 0, 1));
  list.kinds[0] = list.kinds[1] = KindCode("ILS");
  list.takes = [refKey, refOnly](const NavaidRecord& r) {
    // The name field, padding included, holds "<airport> <runway>".
    return r.Kind == "ILS" && (!refOnly || r.Name.view().find(refKey) != std::string_view::npos);
  };
  list.draw = [](const NavaidRecord& r) {
    RunStep([&] {
      glColor3f(1, 0.4f, 0.4f);
      const IlsFeather f = IlsFeatherOf({r.Lat, r.Lon}, r.Heading);
      DrawIlsFeather(f);
      RunStep([&] { DrawNavaidLabel(r, kMhzFormat, f.p3.lat, f.p3.lon); });
    });
  };
  PlanOrBuildPieces(std::move(list));
}

namespace {

bool IsDrawnRunway(const NavaidRecord& r) {
  return (r.Kind == "RWE" || r.Kind == "RWY") && LongerThanMinimum(r.Value2);
}

// The runway ends near the aircraft, in the selection's order, and the 3-D
// runway view's scene dropped (it is rebuilt from them): every rebuild does
// this, whether or not the runway list's pieces change.
void CollectNearRunways() {
  bool sceneDropped = false;
  for (size_t i = 1; i < Picked.size(); ++i) {
    const NavaidRecord& r = Picked[i];
    if (!IsDrawnRunway(r)) continue;
    if (!sceneDropped) sceneDropped = RunStep([] { glDeleteLists(k3dRunwaysList, 1); });
    RunStep([&] {
      if (PointDistance(r.Lat, r.Lon, AcftLat, AcftLon) * 60 < kNearRunwayNm) {
        NearRunway n;
        n.Direction = r.Heading;
        n.Freq = r.Freq;
        n.Length = StepValue(CLngChecked(r.Value2), "runway length");
        n.Width = StepValue(CLngChecked(r.Value1), "runway width");
        n.Lat = r.Lat;
        n.Lon = r.Lon;
        n.Name = std::string(r.Name.view().substr(4, 3));
        NearRunways.push_back(std::move(n));
      }
    });
  }
}

void DrawRunway(const NavaidRecord& r) {
  // Drawn 2L about the true length; 2W about 2.45 times the width.
  const double halfLength = r.Value2 / kFeetPerMetre / kRunwayDivisor * 1.02;
  const double halfWidth = r.Value1 / kFeetPerMetre / kRunwayDivisor * 2.5;
  if (!(r.Heading > -180)) return;  // no direction: not drawn
  // An "RWE" stands at its threshold and is drawn from there; an "RWY"
  // stands at the runway's centre (as the database holds it and the
  // found-navaid list reads it), so its rectangle starts half a runway back
  // and is centred on the record.
  const GeoPoint s = RunwayStart(r, halfLength);
  const RunwayRect rect = RunwayRectOf(s, r.Heading, halfLength, halfWidth);
  RunStep([&] {
    glColor4f(0.2f, 0.2f, 0.2f, 0.5f);  // translucent under the frame's blending
    FillRunwayRect(rect);
  });
  RunStep([&] {
    glColor3f(0.8f, 0.8f, 0.8f);
    glBegin(GL_LINE_LOOP);
    for (GeoPoint p : {rect.a, rect.b, rect.c, rect.d}) Vertex(p);
    glEnd();
  });
  RunStep([&] {
    ColorLightGrey();
    const GeoPoint end = MovedAlong(s, r.Heading, 2 * halfLength);
    glBegin(GL_LINES);
    Vertex(s);
    Vertex(end);
    glEnd();
  });
  if (Settings.ShowID) {
    RunStep([&] {
      ColorLightGrey();
      glRotText(" " + std::string(r.Name.view().substr(0, 3)) + " ", rect.d.lat, rect.d.lon, 0, 0,
                0);
    });
  }
}

}  // namespace

void BuildRunwayList() {
  CollectNearRunways();
  PiecedList list;
  list.list = kRunwaysList;
  list.settings = LabelSettings(HashMix(HashBits(MinRwyLen), 2));
  list.lead = ColorLightGrey;
  list.kinds[0] = KindCode("RWE");
  list.kinds[1] = KindCode("RWY");
  list.takes = IsDrawnRunway;
  list.draw = [](const NavaidRecord& r) { RunStep([&] { DrawRunway(r); }); };
  PlanOrBuildPieces(std::move(list));
}

void BuildAirportList() {
  PiecedList list;
  list.list = kAirportsList;
  list.settings = LabelSettings(HashMix(
      HashMix(HashBits(MinRwyLen), Settings.BackGroundGreen ? 1 : BackGroundWhite ? 2 : 3), 3));
  list.lead = ColorLightGrey;
  list.kinds[0] = list.kinds[1] = KindCode("ICA");
  list.takes = [](const NavaidRecord& r) { return r.Kind == "ICA" && LongerThanMinimum(r.Value1); };
  list.draw = [](const NavaidRecord& r) {
    RunStep([&] {
      if (Settings.BackGroundGreen) {
        glColor3f(0.9f, 0.9f, 0.9f);
      } else if (BackGroundWhite) {
        glColor3f(0.2f, 0.2f, 0.2f);
      } else {
        glColor3f(1, 1, 1);
      }
      RunStep([&] { glIcaSymbol(r.Lat, r.Lon); });
      RunStep([&] { DrawNavaidLabel(r, nullptr, r.Lat, r.Lon); });
    });
  };
  PlanOrBuildPieces(std::move(list));
}

void ClearNearRunways() { NearRunways.assign(1, NearRunway{}); }
