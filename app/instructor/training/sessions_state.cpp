#include "app/instructor/training/sessions_state.h"

#include "app/core/state_registry.h"

VT_STATE(SessionList, 1);
// Only the station reads it (the cell's light): no simulator needs to be
// connected to choose it.
VT_STATE(SessionStartState);
VT_STATE(SessionObjectives);
