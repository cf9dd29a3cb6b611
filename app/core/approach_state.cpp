#include "app/core/approach_state.h"

#include "app/core/state_registry.h"

VT_STATE(ApproachPoints, 1);
VT_STATE(ApproachStamp);
VT_STATE(IlsLat);
VT_STATE(IlsLon);
VT_STATE(IlsAlt);
VT_STATE(IlsCourse);
VT_STATE(IlsGlideSlope);
VT_STATE(IlsGsLat);
VT_STATE(IlsGsLon);
VT_STATE(NavsOut1);
VT_STATE(NavsOut7);
