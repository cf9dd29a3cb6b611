/*
 * Holds the values crtISIS updates before its parts draw them.
 */
#include "app/gfx/standby_state.h"

#include "app/core/state_registry.h"

VT_STATE(IsisAltitude, 0);
VT_STATE(IsisAirspeed, 0);
VT_STATE(IsisHeading, 0);
VT_STATE(IsisMach, 0);
VT_STATE(IsisBank, 0);
VT_STATE(IsisPitch, 0);
