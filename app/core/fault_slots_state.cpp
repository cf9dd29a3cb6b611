/*
 * Defines the fault slots and the record of refused requests.
 */
#include "app/core/fault_slots_state.h"

#include "app/core/state_registry.h"

VT_STATE(FaultBlock);
VT_STATE(FaultRefused);
