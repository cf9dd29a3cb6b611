#include "app/ui/reference_state.h"

#include "app/core/state_registry.h"

VT_STATE(RefRunway);
VT_STATE(RefLat, 0);
VT_STATE(RefLon, 0);
VT_STATE(RefAlt, 0);
VT_STATE(RefHdg, 0);
VT_STATE(RefSetTime, 0);
