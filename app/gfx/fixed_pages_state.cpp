/*
 * Start values of the instructor pages: the map in SELECT mode, no slew step marked, the rest
 * zero.
 */
#include "app/gfx/fixed_pages_state.h"

#include "app/core/state_registry.h"

VT_STATE(SlewSpeed, 0);
VT_STATE(ObjectCount, 0);
VT_STATE(KeypadLayout, 0);
VT_STATE(TrimRudder, 0.0);
VT_STATE(TrimAileron, 0.0);
VT_STATE(TrimRudderRaw, 0.0);
VT_STATE(TrimAileronRaw, 0.0);
VT_STATE(MapSelectMode, true);
