// The main cycle: everything the program does again and again, from
// polling the simulator to repainting the map, is one run of the GPS
// timer's handler GPS_Timer. The handler is a fixed sequence of sub-tasks,
// each deciding from time stamps and flags whether it has work this cycle.
//
// Timer: created disabled with 100 ms; the main window enables it at the
// end of its start-up. Each cycle sets 15 ms (1000 ms while the main window
// is minimised), keeps the timer disabled while it works (so no second cycle
// starts inside one, not even while it pumps messages) and re-arms the count
// at its end: the next cycle starts 15 ms after this one ended.
//
// Failures: from the start of the cycle a failing action (a conversion that
// overflows, a subscript out of range, an unbound link export) is abandoned
// alone and the cycle goes on with the next action. A condition whose test
// fails counts as false: what it guards does not run (CycleTest).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/cycle_checks.h"

namespace plat {
class UiTimer;
}

// One main cycle. Input handlers that want the effect of a user action at
// once run it directly; a direct run while the map is dragged ends after the
// housekeeping steps.
void GPS_Timer();

// The GPS timer ("GPS"), created on first use: disabled, 100 ms, handler
// GPS_Timer.
plat::UiTimer& GpsTimer();

// How the frame learns the main window's state (0 normal, 1 minimised,
// 2 maximised); the main window installs its query when it is created.
// Without one the window counts as normal.
void SetWindowStateQuery(std::function<int()> query);

// Which steps a cycle ran, with the millisecond clock, while CycleTraceOn
// is set (tests and diagnostics). Steps: "start"; the early ends "F3 end",
// "F4 end", "F7 end", "F9 end", "connect wait", "poll failed"; the link
// steps "connect", "cache", "placeholder", "poll", "reads", "identity",
// "wind", "reinit"; the remote requests "requests" and the simulator
// state "sim control"; the repaint "paint"; and "end" for a cycle that ran to
// its end.
struct CycleStep {
  std::string step;
  uint32_t tickMs = 0;
};
extern bool CycleTraceOn;
extern std::vector<CycleStep> CycleTrace;
void TraceCycleStep(const char* step);
