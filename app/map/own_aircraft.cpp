// Index: the selected-heading marker; glAircraft (airplane mode, target
// mode); the four band functions.
#include "app/map/own_aircraft.h"

#include <GL/gl.h>

#include <cmath>

#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/circles.h"
#include "app/gfx/compass_lists.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/pens.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/gfx/list_numbers.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/core/map_centre.h"

namespace {

// A zoom of exactly 0 would collapse the symbol; it is replaced for good.
constexpr double kZoomWhenZero = -200;

// Turns about the screen's z axis: counter-clockwise is OpenGL's positive
// sense, clockwise the same angle about -z.
void TurnCcw(double deg) { glRotated(deg, 0, 0, 1); }
void TurnCw(double deg) { glRotated(deg, 0, 0, -1); }

// The autopilot's selected heading: a line from the centre to a small
// square just outside the rose's tick circle.
void SelectedHeadingMarker() {
  TurnCw(ApHeading);
  ColorPurple();
  glLine2D(0, 0, 0, 84);
  glLine2D(5, 84, -5, 84);
  glLine2D(-5, 84, -5, 80);
  glLine2D(-5, 80, 5, 80);
  glLine2D(5, 80, 5, 84);
  TurnCcw(ApHeading);
}

// A ring whose radius passes this many half-widths of the view lies wholly
// outside it (the view is a square of |FrameZoom| units each way from the
// aircraft): it is left out rather than drawn far off the screen.
constexpr double kRingViewLimit = 4;

// 5 and 10 NM rings, distances on the map's own scale: drawn in list 3's
// frame (before the rose's zoom and full-screen scales), where a unit spans
// what MapViewExtent nautical miles of the map span, at the zoom of this
// frame (FrameZoom, also while a smooth zoom glides). Near the pole a
// minute of longitude spans a few hundred feet, so at an ordinary zoom a
// ring lies far beyond the view: it is left out.
void RangeRings() {
  glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
  const double nmPerUnit = MapViewExtent();
  const double limit = kRingViewLimit * std::fabs(FrameZoom);
  for (double d : {5.0, 10.0}) {
    const double r = d / nmPerUnit;
    if (!(r <= limit)) continue;
    RunStep([&] { gldCircle(0, 0, r); });
  }
}

void AirplaneMode(bool following) {
  glLineWidth(2);
  const double r = std::fabs(Settings.Zoom) / 12000 * 590;
  glBegin(GL_LINES);
  if (!AircraftSymbol) {  // the cross, arrowhead at the up end
    glVertex2d(r, 0), glVertex2d(-r, 0);
    glVertex2d(0, -r), glVertex2d(0, r);
    glVertex2d(-r / 2, 0), glVertex2d(0, r);
    glVertex2d(r / 2, 0), glVertex2d(0, r);
  }
  if (Settings.ShowRose && following) glVertex2d(0, r), glVertex2d(0, 12 * r);  // heading line
  glEnd();
  if (AircraftSymbol) {
    PushMatrix();
    const double s = std::fabs(FrameZoom / 500);
    glScaled(s, s, s);
    glCallList(kAircraftTopList);
    PopMatrix();
  }
  if (!following || !Settings.ShowRose) return;
  if (Settings.AircraftHeading) TurnCcw(AcftMagVar);
  // The rings measure distance on the map: drawn before the rose's frame
  // scales by the zoom (and by 0.9 in full-screen mode).
  RangeRings();
  PushMatrix();
  if (FullScreenMode) glScaled(0.9, 0.9, 0.9);
  ColorLightGrey();
  glCallList(kRoseList);
  glLineWidth(2);
  SelectedHeadingMarker();
  PopMatrix();
}

void TargetMode(bool following) {
  if (!following || !Settings.ShowRose) return;
  PushMatrix();
  if (Settings.AircraftHeading) TurnCcw(AcftMagVar);
  ColorLightGrey();
  glScaled(0.9, 0.9, 0.9);
  glCallList(kRoseList);
  glLineWidth(2);
  SelectedHeadingMarker();
  // Heading pointer.
  TurnCw(AcftHdg);
  glColor3f(0.4f, 0.4f, 0.4f);
  glLine2D(0, 0, 0, 84);
  ColorLightGrey();
  glLine2D(-5, 77, 0, 82);
  glLine2D(5, 77, 0, 82);
  TurnCcw(AcftHdg);
  PopMatrix();
}

}  // namespace

void glAircraft(double lat, double lon) {
  {
    ListCompile compiling(kOwnAircraftList);
    PushMatrix();
    struct Popper {
      ~Popper() { PopMatrix(); }
    } pop;
    const bool following = !MapPanned;
    glTranslated(60 * lon, 60 * lat, 0);
    // A heading-up map is already turned by the aircraft's heading; a
    // north-up (or panned) one turns the symbol instead.
    TurnCcw(following && Settings.AircraftHeading ? MapRotation : 360 - AcftHdg + AcftMagVar);
    ColorLightGrey();
    if (Settings.Zoom == 0) Settings.Zoom = kZoomWhenZero;
    if (!Settings.AircraftTarget) {
      RunStep([&] { AirplaneMode(following); });
    } else {
      RunStep([&] { TargetMode(following); });
    }
  }
  CheckError();
}

double UpperBandY(double v) { return 3.9 * 50 * v + 200 - 4000; }
double LowerBandY(double v) { return 1.8 * 50 * v + 200 - 4000 - 9600; }
double UpperBandZoomY(double v) { return std::fabs(Settings.Zoom) / 12000 * (50 * v + 200 - 2500); }
double LowerBandZoomY(double v) {
  return std::fabs(Settings.Zoom) / 12000 * (50 * v + 200 - 2500 - 6000);
}
