#include "app/core/approach_state.h"

std::vector<ApproachPoint> ApproachPoints(1);
float ApproachStamp = 0;
double IlsLat = 0, IlsLon = 0, IlsAlt = 0, IlsCourse = 0, IlsGlideSlope = 0, IlsGsLat = 0,
       IlsGsLon = 0;
double NavsOut1 = 0, NavsOut7 = 0;
