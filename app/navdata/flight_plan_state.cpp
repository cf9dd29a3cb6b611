#include "app/navdata/flight_plan_state.h"

std::vector<RouteRecord> XmlRoute(1);

void ResetFlightPlanState() { XmlRoute.assign(1, RouteRecord{}); }
