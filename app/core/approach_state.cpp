/*
 * Defines the approach recording, which starts with its element 0 alone, and the monitor's time
 * stamp.
 */
#include "app/core/approach_state.h"

#include "app/core/state_registry.h"

VT_STATE(ApproachPoints, 1);
VT_STATE(ApproachStamp);
