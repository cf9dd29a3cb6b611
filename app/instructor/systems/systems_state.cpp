/*
 * Defines the variables of the failure rules and the procedure table, whose three vectors start
 * with only their unused element 0.
 */
#include "app/instructor/systems/systems_state.h"

#include "app/core/state_registry.h"

VT_STATE(ActiveAtaCode, 0);
VT_STATE(LastAtaCode320, 0);
VT_STATE(LastAtaCode737, 0);
VT_STATE(FireDelayStart, 0.0f);
VT_STATE(ApuFailState, 0);
VT_STATE(ApuFailSince, 0.0f);
VT_STATE(ApuRunSince, 0.0f);
VT_STATE(ProtocolNames, 1);
VT_SIM_WORK(ProtocolStates, 1);
VT_STATE(ProtocolLinks, 1);
