/*
 * Holds the traffic table and walk state, with start values that one reset restores.
 */
#include "app/map/traffic_state.h"

#include "app/core/state_registry.h"

// One element from the start: entry 0, which holds no aircraft.
VT_STATE(Traffic, 1);
VT_STATE(TcasSlot, 0);
VT_STATE(TcasRequestedSlot, 0);
VT_STATE(TcasSlotCount, 0);
VT_STATE(TcasChangeWord, 0);
VT_STATE(TcasCloseIndex, 0);
VT_STATE(CloseFetch);
VT_STATE(ShowTrafficTrend, false);
// Wired by the window, kept by the reset.
TrafficCallbackSlots& TrafficCallbacks() {
  static TrafficCallbackSlots slots;
  return slots;
}

void ResetTrafficState() {
  ResetStateFile(__FILE__);
}
