// The simulator's flight plan as the plan readers leave it.
#pragma once

#include <vector>

#include "app/navdata/route_record.h"

// The waypoints of the flight plan last read, from element 1; element 0 is
// blank and never a waypoint. Each waypoint sets Ident, Lat and Lon only.
// Emptied to element 0 when a plan file is opened (XmlPlanReset).
extern std::vector<RouteRecord> XmlRoute;
