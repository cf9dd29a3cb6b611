// State of the cycle and status panel (cycle_panel.h), and the inputs it
// reads whose owners have not landed yet.
// Only the UI thread touches them; definitions in cycle_panel_state.cpp.
#pragma once

#include <cstdint>

// What the panel keeps between calls; all 0 at program start. Times are
// seconds since midnight.
struct CyclePanelState {
  // Data spinner: one step per change of the simulator's tick counter.
  int16_t dataStep = 0;       // 1 to 6 once running
  int32_t lastTick = 0;       // TickMenu as last counted
  float dataWindowStart = 0;  // start of the one-second counting window
  int16_t dataCount = 0;      // changes in the current window
  float dataLastCount = 0;    // changes in the last completed window
  // Link watch.
  float outageStart = 0;    // when the link was first seen down; 0 while up
  bool longOutage = false;  // down for more than 300 s: the data spinner hides
  // Frame spinner: one step per call.
  int16_t frameStep = 0;       // 1 to 7 once running
  float frameWindowStart = 0;  // start of the counting window
  int16_t frameCount = 0;      // calls in the current window
  float frameLastCount = 0;    // calls in the last completed window
  bool operator==(const CyclePanelState&) const = default;
};
extern CyclePanelState CyclePanel;

// ---- Inputs kept here until their owners land -------------------------------
// The simulator's tick counter (fsTickMenu output 1), stored by the main
// cycle on every tick.
extern double TickMenu;
// The window is wider than 1.77:1 (set and cleared again by the main cycle
// within each tick); shifts the panel 130 units right.
extern bool WideScreen;
