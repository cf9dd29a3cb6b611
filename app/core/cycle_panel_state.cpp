/*
 * Defines the panel's state and the two inputs it reads.
 */
#include "app/core/cycle_panel_state.h"

#include "app/core/state_registry.h"

VT_STATE(CyclePanel);
VT_STATE(TickMenu, 0);
VT_STATE(WideScreen, false);
