#include "app/instructor/training/sessions_state.h"

#include "app/core/state_registry.h"

VT_STATE(SessionList, 1);
VT_SIM_WORK(SessionStartState);
VT_STATE(SessionObjectives);
