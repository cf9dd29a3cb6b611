/*
 * Samples the aircraft's position into parallel latitude, longitude and altitude arrays and
 * compiles them into a line. A tick that finds the aircraft moved and unpaused advances PlotIndex,
 * makes room, stores the sample and then rebuilds the list from the arrays. Both resets return the
 * index to 0, where the next sample goes into element 1.
 */
#include "app/map/flight_plot.h"

#include <GL/gl.h>

#include <cmath>

#include "app/core/aircraft_state.h"
#include "app/core/map_centre.h"
#include "app/core/settings_state.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/list_numbers.h"
#include "app/map/map_timers.h"
#include "app/gfx/plot_trace_state.h"
#include "platform/timers.h"
#include "app/core/sim_status_state.h"

namespace {

constexpr uint32_t kPlotEveryMs = 400;
constexpr int32_t kPlotRing = 5000;
constexpr size_t kGrowBy = 100;
// Degrees between samples at which the line breaks (a reposition, not
// flight: 0.05 degrees is 3 NM in 400 ms).
constexpr double kJump = 0.05;

// Keeps the three arrays equally long and adds spare room: index 101 with 101 elements resizes
// them to 201.
void Grow(size_t index) {
  if (index < PlotLat.size()) return;
  const size_t size = index + kGrowBy;
  PlotLat.resize(size, 0.0);
  PlotLon.resize(size, 0.0);
  PlotAlt.resize(size, 0.0);
}

double At(const std::vector<double>& v, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0.0;
}

void BuildPlotLine() {
  ListCompile compiling(kPlotLineList);
  if (BackGroundWorld) {
    glColor3f(0.3f, 0.9f, 0.9f);
  } else {
    glColor3f(0.3f, 0.7f, 0.7f);
  }
  glBegin(GL_LINE_STRIP);
  // Starts at 2 because each sample is measured against the one before. Once the index wraps from
  // 5000 to 1, older samples stay stored but are not drawn.
  for (int32_t i = 2; i <= PlotIndex; ++i) {
    const double lon = At(PlotLon, i), lat = At(PlotLat, i);
    if (lon == 0) continue;
    const double d = std::hypot(lat - At(PlotLat, i - 1), lon - At(PlotLon, i - 1));
    if (d < kJump) {
      glVertex2d(lon * 60, lat * 60);
    } else {
      // The sample that jumped gives no vertex itself; the new strip begins with the next one near
      // its predecessor.
      glEnd();
      glBegin(GL_LINE_STRIP);
    }
  }
  glEnd();
}

}  // namespace

void Plot_Timer() {
  PlotTimer().SetInterval(kPlotEveryMs);
  // The aircraft as this link's poll read it; nothing before it has.
  double lat = 0, lon = 0;
  if (!AircraftReadNow(lat, lon)) return;
  const bool moved = At(PlotLat, PlotIndex) != lat || At(PlotLon, PlotIndex) != lon;
  if (!moved || SimPauseState != 0) return;
  ++PlotIndex;
  if (PlotIndex > kPlotRing) PlotIndex = 1;
  const size_t i = static_cast<size_t>(PlotIndex);
  Grow(i);
  PlotLat[i] = lat;
  PlotLon[i] = lon;
  PlotAlt[i] = AcftTrueAlt;
  BuildPlotLine();
}

void ResetPlotAndTrace() {
  PlotLat.resize(1);
  PlotLon.resize(1);
  PlotAlt.resize(1);
  PlotIndex = 0;
  TraceIndex = 0;
  TraceLat.assign(1, 0.0);
  TraceLon.assign(1, 0.0);
  TraceAlt.assign(1, 0.0f);
  TraceTime.assign(1, 0.0f);
  for (unsigned list : {kTraceDotsList, kPlotLineList}) {
    glNewList(list, GL_COMPILE);
    glEndList();
  }
}

void ClearPlotRing() {
  PlotIndex = 0;
  PlotLat.assign(1, 0.0);
  PlotLon.assign(1, 0.0);
  PlotAlt.assign(1, 0.0);
}
