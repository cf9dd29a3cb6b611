// The flight-path plot ring and the trace ring (flight_plot.cpp,
// trace_dots.cpp), and the aircraft values they read whose owner, the main
// cycle, does not declare them yet. Positions in degrees, altitudes in
// feet, times of day in seconds since midnight. Only the UI thread touches
// them.
#pragma once

#include <cstdint>
#include <vector>

// Plot ring: positions 1 to 5000 (position 0 is never written); PlotIndex
// is the newest sample, 0 when there is none. The arrays grow as the index
// passes their end; an entry never written reads 0.
extern int32_t PlotIndex;
extern std::vector<double> PlotLat, PlotLon, PlotAlt;

// Trace ring of own and traffic samples: positions 1 to 500 (no limit with
// UnlimitedDots); TraceIndex is the newest sample, 0 when there is none. A
// longitude of 0 marks an empty entry. TraceAlt holds the own altitude at
// own samples (traffic samples leave it), TraceTime 0 for an own sample and
// the time of day a traffic sample was taken.
extern int32_t TraceIndex;
extern std::vector<double> TraceLat, TraceLon;
extern std::vector<float> TraceAlt, TraceTime;

// The main cycle keeps AcftTrueAlt and SimPauseState: app/core/sim_status_state.h.

// Every variable of this file back to its start value (tests).
void ResetPlotTraceState();
