#include "app/core/conflict_state.h"

#include "app/core/state_registry.h"

VT_STATE(Conflict);
VT_STATE(ConflictTick);
VT_STATE(ConflictTickOf, -1);
