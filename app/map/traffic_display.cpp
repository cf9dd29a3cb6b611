// Index: the label texts; the traffic list rebuild; the
// intercept trend.
#include "app/map/traffic_display.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "app/core/convert.h"
#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/circles.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/list_numbers.h"
#include "app/gfx/plot_trace_state.h"
#include "app/core/map_frame_state.h"
#include "app/map/traffic_state.h"
#include "app/core/geodesy.h"
#include "app/core/map_centre.h"
#include "platform/clock.h"
#include "app/core/sim_status_state.h"

namespace {

constexpr float kStaleAfter = 25;     // seconds unseen before an entry is freed
constexpr double kNoRange = 1000;     // NM: entries standing still or free
constexpr double kDrawnWithin = 100;  // NM from the map centre
constexpr double kTrendReach = 100;   // NM: farther at the first step, no trend
constexpr double kTrendMinTas = 100;  // kt: own true airspeed needed for trends
constexpr int kTrendSteps = 100;      // steps of one minute from a quarter minute on

int32_t Whole(double v, const char* what) {
  return StepValue(CLngChecked(v), what);
}

std::string TrimRight(const std::string& s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// One entry of the rebuild: freed when stale, its range recorded while it
// moves, drawn when it is near.
void ListEntry(TrafficRecord& e, float now) {
  if (std::fabs(e.LastSeen - now) > kStaleAfter) e.Id = 0;
  // Its range is from the aircraft (the reader sorts the nearest first);
  // it is drawn when it lies near where the map looks.
  double acftLat = 0, acftLon = 0;
  AircraftAsRead(acftLat, acftLon);
  double r = GreatCircleDist(acftLat, acftLon, e.Lat, e.Lon);
  double shown = GreatCircleDist(MapLat, MapLon, e.Lat, e.Lon);
  if (e.GroundSpeed == 0 || e.Id == 0) r = shown = kNoRange;
  if (r < kNoRange) e.Range = Whole(r, "traffic range");
  if (shown >= kDrawnWithin) return;
  const std::string first = TrafficLabel(e);
  const std::string second = TrafficSpeedAltitude(e);
  glColor3f(0.8f, 0.8f, 0.0f);
  glTrafficSymbol(first + "  ", second, e.Lat, e.Lon, e.Heading, e.Alt, e.VerticalSpeed,
                  e.GroundSpeed);
}

void Point(double lat, double lon) {
  glBegin(GL_POINTS);
  glVertex2d(lon * 60, lat * 60);
  glEnd();
}

}  // namespace

std::string TrafficLabel(const TrafficRecord& e) {
  if (DisableTCASCallSigns) return " ";
  const int32_t a = Whole((e.Alt - AcftTrueAlt) / 100, "relative altitude");
  const std::string alt = a >= 0 ? "+" + NumText(a) : NumText(a);
  return TrimRight(e.Callsign) + " " + alt;
}

std::string TrafficSpeedAltitude(const TrafficRecord& e) {
  return NumText(Whole(e.GroundSpeed / 10.0, "traffic speed")) + "/" +
         NumText(Whole(e.Alt / 100.0, "traffic altitude"));
}

void RebuildTrafficList() {
  const float now = plat::SecondsSinceMidnight();
  ListCompile compiling(kTrafficList);
  // A list without symbols leaves this colour current.
  ColorLightGrey();
  for (size_t i = 1; i < Traffic.size(); ++i) RunStep([&] { ListEntry(Traffic[i], now); });
}

void glTargetTrend(const double& lat, const double& lon, const float& groundSpeed,
                   const float& heading) {
  glColor3f(0.5f, 0.5f, 1.0f);
  if (AcftTAS <= kTrendMinTas) return;
  // From the aircraft, wherever the map has been moved (the trace timer
  // draws trends only while the link is up).
  double acftLat = 0, acftLon = 0;
  AircraftAsRead(acftLat, acftLon);
  double best = kTrendReach;
  double prevLat = 0, prevLon = 0;
  for (int step = 0; step < kTrendSteps; ++step) {
    const double minutes = 0.25 + step;
    // Where the aircraft will be, and where the own aircraft would be,
    // flying straight towards that point.
    double pLat = lat, pLon = lon;
    LatLonToMap(pLat, pLon, heading, groundSpeed * minutes / 60);
    double qLat = acftLat, qLon = acftLon;
    LatLonToMap(qLat, qLon, RhumbCourse(acftLat, acftLon, pLat, pLon), AcftTAS * minutes / 60);
    const double d = GreatCircleDist(qLat, qLon, pLat, pLon);
    if (step > 0) Point(prevLat, prevLon);
    if (d > best) {
      if (step > 0) {
        glColor3f(0.7f, 0.7f, 1.0f);
        glBegin(GL_LINES);
        glVertex2d(acftLon * 60, acftLat * 60);
        glVertex2d(prevLon * 60, prevLat * 60);
        glEnd();
      }
      return;
    }
    best = d;
    prevLat = pLat;
    prevLon = pLon;
  }
}

void DrawTrafficLayer() {
  if (!DisableTCAS)
    RunStep([] {
      if (glIsList(kTrafficList)) glCallList(kTrafficList);
    });
}
