/*
 * Defines the variables that the header declares extern, through the state registry's macros; a
 * few get an explicit start value, such as -1 for the two file dates.
 */
#include "app/core/housekeeping_state.h"

#include "app/core/state_registry.h"

VT_SIM_WORK(AltitudeLock);
VT_STATE(AltitudeLockLink, 0);
VT_SIM_WORK(SystemsWanted);
VT_STATE(SystemsSince);
VT_STATE(SystemsIdleSince);
VT_STATE(MapRebuildAt);
VT_STATE(LastRepositionTarget);
VT_STATE(LastAircraftTitle);
VT_STATE(CommandKeys);
VT_STATE(LastConfigCheck);
VT_STATE(ControlFileDate, -1);
VT_STATE(FailFileDate, -1);
VT_STATE(TankPercent);
VT_STATE(TankWriteTime);
VT_STATE(MagVarUpdateTime);
VT_STATE(RepositionTarget);
VT_STATE(RefRunway);
VT_STATE(AircraftTitle);
VT_STATE(LoadPageMode);
VT_STATE(LoadPageLink, 0);
