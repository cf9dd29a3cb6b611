/*
 * Holds the plot and trace tables and puts them back to their starting values.
 */
#include "app/map/plot_trace_state.h"

int32_t PlotIndex = 0;
std::vector<double> PlotLat(1), PlotLon(1), PlotAlt(1);
int32_t TraceIndex = 0;
std::vector<double> TraceLat(1), TraceLon(1);
std::vector<float> TraceAlt(1), TraceTime(1);
double AcftTrueAlt = 0;
double SimPauseState = 0;

void ResetPlotTraceState() {
  PlotIndex = 0;
  // Cuts a grown table back to the one zero element it starts with.
  PlotLat.assign(1, 0.0);
  PlotLon.assign(1, 0.0);
  PlotAlt.assign(1, 0.0);
  TraceIndex = 0;
  TraceLat.assign(1, 0.0);
  TraceLon.assign(1, 0.0);
  TraceAlt.assign(1, 0.0f);
  TraceTime.assign(1, 0.0f);
  AcftTrueAlt = 0;
  SimPauseState = 0;
}
