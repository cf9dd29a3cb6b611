// Index: the ring's index and growth; the own sample and the traffic
// samples; the list of dots (traffic dots expire 30 s after they were
// taken) and the trends; the tick.
#include "app/map/trace_dots.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "app/core/program_callbacks.h"
#include "app/core/aircraft_state.h"
#include "app/core/map_centre.h"
#include "app/core/settings_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/list_numbers.h"
#include "app/map/map_timers.h"
#include "app/gfx/plot_trace_state.h"
#include "app/core/map_frame_state.h"
#include "app/map/traffic_display.h"
#include "app/map/traffic_state.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "platform/timers.h"
#include "app/core/sim_status_state.h"

namespace {

constexpr uint32_t kTraceEveryMs = 15000;
constexpr int32_t kTraceRing = 500;
constexpr size_t kGrowBy = 100;
constexpr float kDotLife = 30;  // seconds a traffic dot is kept after it was taken

template <class T>
T At(const std::vector<T>& v, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : T{};
}

// The next position of the ring, the arrays grown to hold it.
size_t NextPosition() {
  ++TraceIndex;
  if (!UnlimitedDots && TraceIndex > kTraceRing) TraceIndex = 1;
  if (TraceIndex < 0) throw StepFailed("trace index");
  const size_t i = static_cast<size_t>(TraceIndex);
  if (i >= TraceLat.size()) {
    const size_t size = i + kGrowBy;
    TraceLat.resize(size, 0.0);
    TraceLon.resize(size, 0.0);
    TraceAlt.resize(size, 0.0f);
    TraceTime.resize(size, 0.0f);
  }
  return i;
}

// The aircraft as read, unless the newest sample (own or traffic) is there
// already. Never the map centre: a panned map would leave a dot where the
// map looks and a gap along the aircraft's path.
void OwnSample() {
  double lat = 0, lon = 0;
  if (!AircraftReadNow(lat, lon)) return;
  if (At(TraceLat, TraceIndex) == lat && At(TraceLon, TraceIndex) == lon) return;
  const size_t i = NextPosition();
  TraceLat[i] = lat;
  TraceLon[i] = lon;
  TraceAlt[i] = static_cast<float>(AcftTrueAlt);
  TraceTime[i] = 0;
}

// Every entry of the traffic table, free ones included: a freed entry
// keeps a dot at its last position until a new aircraft takes it.
void TrafficSample(const TrafficRecord& e, float now) {
  const size_t i = NextPosition();
  TraceLat[i] = e.Lat;
  TraceLon[i] = e.Lon;
  TraceTime[i] = now;
}

void BuildTraceList(float now) {
  ListCompile compiling(kTraceDotsList);
  glColor3f(1, 1, 0);
  glPointSize(2);
  for (int32_t k = 0; k <= TraceIndex; ++k) {
    RunStep([&] {
      if (static_cast<size_t>(k) >= TraceLon.size()) throw StepFailed("trace position");
      const size_t i = static_cast<size_t>(k);
      if (TraceLon[i] == 0) return;
      glBegin(GL_POINTS);
      glVertex2d(TraceLon[i] * 60, TraceLat[i] * 60);
      glEnd();
      // Drawn this once more, then gone from later lists.
      if (!UnlimitedDots && TraceTime[i] != 0 && std::fabs(TraceTime[i] - now) > kDotLife) {
        TraceLat[i] = 0;
        TraceLon[i] = 0;
      }
    });
  }
  if (ShowTrafficTrend) {
    for (size_t k = 1; k < Traffic.size(); ++k) {
      const TrafficRecord& e = Traffic[k];
      if (e.LastSeen != 0) RunStep([&] { glTargetTrend(e.Lat, e.Lon, e.GroundSpeed, e.Heading); });
    }
  }
}

}  // namespace

void Trace_Timer() {
  if (!FsConnected) return;
  RunStep([] {
    plat::Window* w = ProgramCallbacks().LoadingScreen();
    if (w && w->Visible()) ProgramCallbacks().HideLoadingScreen();
  });
  RunStep([] { TraceTimer().SetInterval(kTraceEveryMs); });
  RunStep(OwnSample);
  const float now = plat::SecondsSinceMidnight();
  for (size_t k = 1; k < Traffic.size(); ++k) RunStep([&] { TrafficSample(Traffic[k], now); });
  RunStep([&] { BuildTraceList(now); });
}

void ClearTraceRing() {
  TraceIndex = 0;
  TraceLat.assign(1, 0.0);
  TraceLon.assign(1, 0.0);
  TraceAlt.assign(1, 0.0f);
  TraceTime.assign(1, 0.0f);
}
