/*
 * Defines the page grid through the state registry's macro, with no explicit start value.
 */
#include "app/navdata/page_slot_state.h"

#include "app/core/state_registry.h"

VT_STATE(PageSlot);
