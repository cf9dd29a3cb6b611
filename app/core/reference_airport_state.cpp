/*
 * Defines the reference airport, aircraft and simulator folder variables; no start value is given
 * here.
 */
#include "app/core/reference_airport_state.h"

#include "app/core/state_registry.h"

VT_STATE(RefIls);
VT_STATE(RefGateName);
VT_STATE(AircraftCfgPath);
VT_STATE(AircraftCounter);
VT_STATE(LastAircraftCounter);
VT_STATE(AircraftDetectAt);
VT_STATE(AircraftRetryTime);
VT_STATE(FsPath);
VT_STATE(FsPathState);
VT_STATE(PathAttempts);
