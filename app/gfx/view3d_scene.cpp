// Index: the ground plane; the sky; the airport diagram; the aircraft with
// its axes; the flight-path plot; the FMC route. All in the 3-D view's
// frame (metres, x west, y down, z south).
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/sim_status_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/dxf_model.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/pens.h"
#include "app/gfx/view3d.h"
#include "app/gfx/view3d_state.h"
#include "app/gfx/view3d_steps.h"
#include "app/gfx/view_coords.h"
#include "app/gfx/list_numbers.h"
#include "app/gfx/plot_trace_state.h"

namespace {

constexpr double kFeetPerMetre = 3.28084;

// A height in feet as the frame's y.
double FrameY(double feet) {
  return -feet / kFeetPerMetre;
}

// ---- Ground ------------------------------------------------------------------

// 201 x 201 cells of 10 km around the origin, brown at the middle, fading
// to black at the corners.
constexpr int kGroundCells = 100;      // cells each side of the origin
constexpr double kGroundCell = 10000;  // metres

void GroundCells() {
  glPushMatrix();
  glScaled(kGroundCell, 1, kGroundCell);
  glBegin(GL_QUADS);
  for (int i = -kGroundCells; i <= kGroundCells; ++i) {
    for (int j = -kGroundCells; j <= kGroundCells; ++j) {
      const double c = (std::abs(i) + std::abs(j)) / 200.0;
      glColor3d((1 - c) / 5, (1 - c) / 10, 0);
      glVertex3i(i, 0, j);
      glVertex3i(i + 1, 0, j);
      glVertex3i(i + 1, 0, j - 1);
      glVertex3i(i, 0, j - 1);
    }
  }
  glEnd();
  glPopMatrix();
}

// ---- Sky -----------------------------------------------------------------------

// A wall 1000 km wide and 500 km high, 500 km from the origin: violet-blue
// at the top, light blue at the horizon.
constexpr double kSkyHalf = 500000;

void SkyPanel() {
  glBegin(GL_QUADS);
  glColor4f(0.3f, 0.1f, 1, 0.7f);
  glVertex3d(-kSkyHalf, -kSkyHalf, -kSkyHalf);
  glVertex3d(kSkyHalf, -kSkyHalf, -kSkyHalf);
  glColor4f(0.5f, 0.5f, 1, 0.7f);
  glVertex3d(kSkyHalf, 0, -kSkyHalf);
  glVertex3d(-kSkyHalf, 0, -kSkyHalf);
  glEnd();
}

// ---- Plot ------------------------------------------------------------------------

// The plot ring's upper bound: positions 1 to 5000.
constexpr double kPlotRingBound = 5000;

double Element(const std::vector<double>& v, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0.0;
}

// ---- Route -------------------------------------------------------------------

// An ident the map marks as a waypoint: not empty once trailing blanks are
// removed, starting with a character above code 10 (not the NUL filling of
// a blank record, nor the code-8 strip break) that is not a blank.
bool WaypointIdent(const std::string& ident) {
  const size_t end = ident.find_last_not_of(' ');
  if (end == std::string::npos) return false;
  const auto first = static_cast<unsigned char>(ident[0]);
  return first > 10 && first != ' ';
}

bool ValidPosition(double lat, double lon) {
  return std::fabs(lon) < 180 && std::fabs(lat) < 90 && lon != 0;
}

// The route from the first leg on the ground through the waypoints at
// their altitudes, with a drop line to the ground at every tenth element.
void RouteLines(const std::vector<ViewRouteLeg>& legs) {
  glColor3f(1, 0.5f, 1);
  glLineWidth(2);
  PenHeight = 0;
  glMoveTo3(cshowLon(legs[1].Lon), cshowLat(legs[1].Lat));
  for (size_t i = 1; i < legs.size(); ++i) {
    const ViewRouteLeg& leg = legs[i];
    if (!WaypointIdent(leg.Ident) || !ValidPosition(leg.Lat, leg.Lon)) continue;
    const double x = cshowLon(leg.Lon), z = cshowLat(leg.Lat);
    const double h = FrameY(leg.Altitude);
    PenHeight = h;
    glLineTo3(x, z);
    if (i % 10 == 0) {
      glMoveTo3(x, z);
      PenHeight = 0;
      glLineTo3(x, z);
      PenHeight = h;
      glLineTo3(x, z);
    }
  }
}

}  // namespace

void DrawViewGround() {
  if (!glIsList(kViewGroundList)) CompileList(kViewGroundList, GroundCells);
  glCallList(kViewGroundList);
}

void DrawViewSky(double yaw) {
  glPushMatrix();
  glRotated(yaw, 0, 1, 0);  // cancels the camera's turn: the sky stays ahead
  SkyPanel();
  glTranslated(2 * kSkyHalf, 0, 0);
  SkyPanel();
  glTranslated(-4 * kSkyHalf, 0, 0);
  SkyPanel();
  glPopMatrix();
}

void DrawViewDiagram() {
  // List 3223 marks that the diagram of the last full rebuild was taken in.
  if (!glIsList(kViewDiagramMark))
    CompileList(kViewDiagramMark, [] { glCallList(kDiagram3dList); });
  glCallList(kDiagram3dList);
}

void DrawViewAircraft() {
  glPushMatrix();
  ColorGreen();
  PenHeight = FrameY(AcftTrueAlt);
  ViewMarkerLat += (AcftLat - ViewMarkerLat) / 15;
  ViewMarkerLon += (AcftLon - ViewMarkerLon) / 15;
  glMoveTo3(cshowLon(ViewMarkerLon), cshowLat(ViewMarkerLat));
  glTranslated(PenX, PenHeight, PenY);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glRotated(90, 1, 0, 0);
  glRotated(AcftHdg - AcftMagVar, 0, 0, -1);
  glRotated(AcftPitch, -1, 0, 0);
  glRotated(AcftBank, 0, -1, 0);
  glLineWidth(1);
  glPushMatrix();
  glTranslated(0, 0, 5);
  ColorGreen();
  glCallList(kDxfList);
  glPopMatrix();
  // Axis lines, 1000 m each.
  ColorLightGrey();
  glLine2D(0, 0, 0, -1000);
  glLine2D(0, 0, -1000, 0);
  ColorYellow();
  glLine3D(0, 0, 0, 0, 0, 1000);
  glPopMatrix();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void DrawViewPlot() {
  if (!ViewShowPlot || PlotLat.size() <= 1) return;
  PenHeight = FrameY(Element(PlotAlt, 1));
  glMoveTo3(cshowLon(Element(PlotLon, 1)), cshowLat(Element(PlotLat, 1)));
  glColor4f(0, 1, 0, 0);
  // The newest ten samples are left out.
  for (int32_t i = 1; i <= PlotIndex - 10; ++i) {
    glColor4d(0, 1, 0, 0.2 + i / kPlotRingBound);
    const double h = FrameY(Element(PlotAlt, i));
    const double x = cshowLon(Element(PlotLon, i)), z = cshowLat(Element(PlotLat, i));
    PenHeight = h;
    glLineTo3(x, z);
    if (i % 10 == 0) {  // a drop line to the ground
      PenHeight = 0;
      glLineTo3(x, z);
      PenHeight = h;
      glLineTo3(x, z);
    }
  }
}

void DrawViewRoute() {
  if (!glIsList(kViewRouteList)) {
    if (!View3dCallbacks().ViewRouteLegs) return;
    const std::vector<ViewRouteLeg> legs = View3dCallbacks().ViewRouteLegs();
    if (legs.size() < 2) return;  // element 0 alone: no route
    CompileList(kViewRouteList, [&legs] { RouteLines(legs); });
  }
  glCallList(kViewRouteList);
}
