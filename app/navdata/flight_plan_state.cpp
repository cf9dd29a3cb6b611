/*
 * Holds the flight plan's waypoints, starting with just blank element 0.
 */
#include "app/navdata/flight_plan_state.h"

#include "app/core/state_registry.h"

VT_STATE(XmlRoute, 1);
