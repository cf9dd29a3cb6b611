/*
 * Defines three shared page values, which start at zero or false.
 */
#include "app/ui/control_page_state.h"

#include "app/core/state_registry.h"

VT_STATE(ControlPage, 0);
VT_STATE(ChocksApplied, false);
VT_STATE(ApuCommanded, false);
