// The trace: the Trace timer samples the map centre and every entry of the
// traffic table into the trace ring (plot_trace_state.h) and compiles list
// 14, yellow dots, with the traffic's intercept trends while
// ShowTrafficTrend is on. The map frame draws the list in place of the plot
// line while ShowTraceDots is on.
#pragma once

// The Trace timer's tick (map_timers.h): first after 6000 ms, then every
// 15000 ms once the link is up. Hides the loading window. Each step is
// guarded: a failing one loses its own sample or dot, and the tick goes on.
// Needs the GL context current and no list open.
void Trace_Timer();

// Empties the trace ring (index 0, the arrays back to position 0 only); the
// list keeps its content.
void ClearTraceRing();
