/*
 * Defines the remote request variables; SimShutdownTime alone goes through VT_SIM_WORK instead of
 * VT_STATE.
 */
#include "app/core/remote_requests_state.h"

#include "app/core/state_registry.h"

VT_STATE(SysData1);
VT_STATE(InstData1);
VT_STATE(InstFlags);
VT_STATE(LastInstFlags);
VT_SIM_WORK(SimShutdownTime);
VT_STATE(SimShutdownLink);
VT_STATE(StandAloneSince);
VT_STATE(IgnoredRepositionRequests);
