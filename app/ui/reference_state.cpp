/*
 * Holds the reference runway's elevation and heading, both starting at 0.
 */
#include "app/ui/reference_state.h"

#include "app/core/state_registry.h"

VT_STATE(RefAlt, 0);
VT_STATE(RefHdg, 0);
