/*
 * Defines the plot and trace rings' variables and resets them together, identified by this source
 * file's path.
 */
#include "app/gfx/plot_trace_state.h"

#include "app/core/state_registry.h"

VT_STATE(PlotIndex, 0);
VT_STATE(PlotLat, 1);
VT_STATE(PlotLon, 1);
VT_STATE(PlotAlt, 1);
VT_STATE(TraceIndex, 0);
VT_STATE(TraceLat, 1);
VT_STATE(TraceLon, 1);
VT_STATE(TraceAlt, 1);
VT_STATE(TraceTime, 1);

void ResetPlotTraceState() {
  ResetStateFile(__FILE__);
}
