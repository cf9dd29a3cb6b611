// The main window's Plot and Trace timers (flight_plot.h, trace_dots.h).
// They are kept by the platform's event loop and fire on the UI thread;
// their handlers change their own intervals after the first tick.
#pragma once

namespace plat {
class UiTimer;
}

// Created on first use, disabled: "Plot" with 2000 ms, "Trace" with
// 6000 ms.
plat::UiTimer& PlotTimer();
plat::UiTimer& TraceTimer();

// With the main window: both timers start from their first intervals
// (2000 and 6000 ms). They need the window's GL context, so they stop
// before the window goes.
void StartPlotAndTraceTimers();
void StopPlotAndTraceTimers();
