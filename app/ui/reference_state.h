// The reference runway chosen through the value entry ("SELREFAIRP"). These
// belong to the program core's reference-airport task; until it declares
// them they wait here, beside those that wait with their other readers:
// RefAirport and RefLat, RefLon with the map, RefRunway with the main
// cycle's housekeeping. Definitions in reference_state.cpp.
#pragma once

#include "app/core/housekeeping_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"

extern double RefAlt;  // elevation of the reference runway end, feet
extern double RefHdg;  // its heading, degrees
// Time of day (seconds) at which a new reference runway was chosen; the
// main cycle rebuilds the map's lists 2 s later and sets it back to 0.
inline float& RefSetTime = MapRebuildAt;
