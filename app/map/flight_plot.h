// The flight-path plot: the Plot timer samples the aircraft's position into
// the plot ring (plot_trace_state.h) and compiles list 115, a line along
// the flight path broken wherever the position jumps (a reposition). The
// map frame draws the list while ShowTrace is on and ShowTraceDots off.
#pragma once

// The Plot timer's tick (map_timers.h): first after 2000 ms, then every
// 400 ms. Samples only while the link is up, the map has a centre, the
// aircraft has moved and the simulation runs (not paused, frozen or
// slewing); the list is rebuilt only when a sample was added. Needs the GL
// context current and no list open.
void Plot_Timer();

// Empties the plot ring (index 0, the arrays back to position 0 only); the
// list keeps its content.
void ClearPlotRing();

// Empties the plot and the trace (both rings and their lists, the plot line
// and the trace dots), as the instructor's reset of the flight path does.
// Needs the GL context current and no list open.
void ResetPlotAndTrace();
