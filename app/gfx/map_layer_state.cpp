#include "app/gfx/map_layer_state.h"

#include "app/core/state_registry.h"

// ---- Navaid, runway and airport layers, the found navaid, own aircraft ------
VT_STATE(NavFirst, 0);
VT_STATE(NavLast, 0);
VT_STATE(NearRunways, 1);
VT_STATE(FoundNavaid, 0);
VT_STATE(RefAirport);
VT_STATE(RefAirportOnly, false);
VT_STATE(ApHeading, 0);

void ResetMapLayerState() {
  ResetStateFile(__FILE__);
}
