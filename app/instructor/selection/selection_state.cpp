/*
 * Starts the pressed slot at 0, the value that lets map clicks through.
 */
#include "app/instructor/selection/selection_state.h"

#include "app/core/state_registry.h"

VT_STATE(MapButtonSlot, 0);
