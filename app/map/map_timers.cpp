/*
 * Keeps two function-local static timers, each passing its tick to a handler, and starts or stops
 * them as a pair.
 */
#include "app/map/map_timers.h"

#include "app/map/flight_plot.h"
#include "app/map/trace_dots.h"
#include "platform/timers.h"

namespace {

constexpr uint32_t kPlotFirstMs = 2000;
constexpr uint32_t kTraceFirstMs = 6000;

}  // namespace

plat::UiTimer& PlotTimer() {
  static plat::UiTimer timer("Plot", kPlotFirstMs, false, [] { Plot_Timer(); });
  return timer;
}

plat::UiTimer& TraceTimer() {
  static plat::UiTimer timer("Trace", kTraceFirstMs, false, [] { Trace_Timer(); });
  return timer;
}

void StartPlotAndTraceTimers() {
  // Handlers change the interval after their first tick, so a restart must put the first one back.
  PlotTimer().SetInterval(kPlotFirstMs);
  PlotTimer().SetEnabled(true);
  TraceTimer().SetInterval(kTraceFirstMs);
  TraceTimer().SetEnabled(true);
}

void StopPlotAndTraceTimers() {
  // Stopping before any start just creates the timers, disabled.
  PlotTimer().SetEnabled(false);
  TraceTimer().SetEnabled(false);
}
