/*
 * Stores the pending move's target; the request flag starts at 0, so these zeros are not flown to.
 */
#include "app/instructor/reposition_state.h"

#include "app/core/state_registry.h"

VT_STATE(PendingLat, 0);
VT_STATE(PendingLon, 0);
VT_STATE(PendingAlt, 0);
VT_STATE(PendingHdg, 0);
VT_STATE(PendingIas, 0);
VT_STATE(RepositionRequest, 0);
