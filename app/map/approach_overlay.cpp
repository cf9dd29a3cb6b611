#include "app/map/approach_overlay.h"

#include <GL/gl.h>

#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/geodesy.h"
#include "app/core/map_centre.h"
#include "app/core/radio_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/circles.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/list_numbers.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/pens.h"
#include "app/gfx/text.h"

namespace {

// A vertex dist NM from (lat, lon) degrees along the true course.
void VertexAround(double lat, double lon, double course, double dist) {
  LatLonToMap(lat, lon, course, dist);
  glVertex2d(lon * 60, lat * 60);
}

// Points dist NM out, every step degrees from 0 to 360 inclusive. As a
// strip the ring closes on its own (its last point is its first), which
// draws what a line loop draws; Mesa's feedback mode, which the tests use,
// crashes on lists holding several line loops.
void Ring(GLenum mode, double lat, double lon, double dist, int step) {
  glBegin(mode);
  for (int c = 0; c <= 360; c += step) VertexAround(lat, lon, c, dist);
  glEnd();
}

void Dashes(double lat, double lon, double dist) {
  glBegin(GL_LINES);
  for (int c = 0; c < 360; c += 15) VertexAround(lat, lon, c, dist);
  glEnd();
}

// From the pointer to the aircraft where the map draws it; nothing while
// no position of the aircraft is known.
void DrawMeasuringLine() {
  double lat = 0, lon = 0;
  if (!AircraftAsRead(lat, lon)) return;
  glColor3f(1, 1, 1);
  glLineWidth(2);
  glLine2D(MouseLon * 60, MouseLat * 60, lon * 60, lat * 60);
  const double d = DistanceNM(lat, lon, MouseLat, MouseLon);
  const double c = RhumbCourse(lat, lon, MouseLat, MouseLon);
  const std::string label = FormatPattern(d, "0.0") + " NM " +
                            FormatPattern(ShownDirection(c + AcftMagVar, 1), "0.0") + "\xB0 ";
  glRotText(label, (lat + MouseLat) / 2, (lon + MouseLon) / 2, 0, 0, 0);
}

void DrawApproach() {
  glColor3f(0.9f, 0.9f, 0.9f);
  if (IlsLat != 0) {
    Ring(GL_LINE_STRIP, IlsLat, IlsLon, 10, 15);
    Ring(GL_LINE_STRIP, IlsLat, IlsLon, 16, 10);
    glBegin(GL_LINES);
    glVertex2d(IlsLon * 60, IlsLat * 60);
    glVertex2d(FixLon * 60, FixLat * 60);
    glEnd();
    // The NAV1 course, magnetic, extended 100 NM either side of the ILS.
    glColor3f(1, 1, 0);
    const double course = NavsOut4 - AcftMagVar;
    glBegin(GL_LINES);
    VertexAround(IlsLat, IlsLon, course + 180, 100);
    VertexAround(IlsLat, IlsLon, course, 100);
    glEnd();
  }
  // Dashes round the fix: 12 of 15 degrees each, gaps between. The point
  // at 360 would be unpaired and is left out: inside a list Mesa joins two
  // such runs, and the lone point would start a line to the next ring.
  Dashes(FixLat, FixLon, 6);
  Dashes(FixLat, FixLon, 1);
}

void DrawAirportCircles() {
  for (double radius : {100.0, 50.0, 25.0, 15.0, 5.0}) {
    RunStep([&] {
      glColor3f(1, 0, 0);
      SegCircle(RefLon, RefLat, radius);
    });
  }
}

}  // namespace

void MeasuringLine() {
  if (MeasureLine) {
    RunStep([] { CompileList(kMeasureList, DrawMeasuringLine); });
    RunStep([] { glCallList(kMeasureList); });
  } else if (AltDragMode && CurrentPage == "MAP") {
    // Emptying the list removes a measuring line left from before.
    RunStep([] { CompileList(kMeasureList, ColorLightGrey); });
    if (!MeasureMode) {
      PickLat = MouseLat;
      PickLon = MouseLon;
    }
    RunStep([] { glCallList(kMeasureList); });
  }
}

void ApproachGeometry() {
  // No switch claims this layer: it stays with the settings file's flag.
  if (!Settings.FixDisplay || FixAlt == 0) return;
  const ApproachInputs now{true, IlsLat, IlsLon, NavsOut4, FixLat, FixLon, AcftMagVar};
  if (!(now == ApproachCompiled)) {
    ApproachCompiled = now;
    RunStep([] { CompileList(kApproachList, DrawApproach); });
  }
  RunStep([] {
    glDisable(GL_LINE_STIPPLE);
    glCallList(kApproachList);
  });
}

void AirportCircles() {
  // The circles' own switch alone (ATC RINGS, SHOW AIRPORT CIRCLE): the
  // fix display flag is set by no control, and a lit switch must draw.
  if (!Settings.AirportCircle) return;
  const CircleCentre now{RefLat, RefLon};
  if (!(now == AirportCirclesCompiled)) {
    RunStep([] { CompileList(kAirportCirclesList, DrawAirportCircles); });
    AirportCirclesCompiled = now;
  }
  if (RefLat != 0) RunStep([] { glCallList(kAirportCirclesList); });
}
