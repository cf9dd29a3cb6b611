// The reference runway chosen through the value entry ("SELREFAIRP"). These
// belong to the program core's reference-airport task and wait here until
// it lands; RefAirport itself is declared with the map (map_layer_state.h).
// Definitions in reference_state.cpp.
#pragma once

#include <string>

extern std::string RefRunway;  // ident of the reference runway end, right-trimmed
extern double RefLat, RefLon;  // its threshold, degrees
extern double RefAlt;          // its elevation, feet
extern double RefHdg;          // its heading, degrees
// Time of day (seconds) at which a new reference runway was chosen; the
// main cycle rebuilds the map's lists 2 s later and sets it back to 0.
extern float RefSetTime;
