/*
 * Defines the state that the conflict traffic step works on.
 */
#include "app/core/conflict_state.h"

#include "app/core/state_registry.h"

VT_STATE(Conflict);
VT_STATE(ConflictTick);
// An armed stamp is above 10, so -1 matches none.
VT_SIM_WORK(ConflictTickOf, -1);
VT_STATE(ConflictLink, 0);
