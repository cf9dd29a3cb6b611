// Process-wide variables of the moving map: navaid, runway and airport layers, the found
// navaid and the own aircraft.
// Only the UI thread touches them; each is defined with its start value in
// the .cpp beside this header (see app/core/state_registry.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- Navaid, runway and airport layers, the found navaid, own aircraft ------
// (navaid_layers.cpp, runway_lists.cpp, found_navaid.cpp, own_aircraft.cpp).
// Picked() itself, the selection around the map centre, is declared with the
// navaid table (app/navdata/state.h).

// Indices into Navaids() bounding the latitude band of the last navaid
// selection (real-valued, used rounded); the mouse-down handler searches the
// same band. NavLast < NavFirst when the band holds no record.
extern double NavFirst, NavLast;

// One runway end near the aircraft, for the 3-D runway view.
struct NearRunway {
  double Lat = 0, Lon = 0;  // degrees
  int32_t Width = 0;        // feet
  int32_t Length = 0;       // feet
  double Freq = 0;
  double Direction = 0;  // degrees
  std::string Name;      // 3 characters: positions 5 to 7 of the record's name
  bool operator==(const NearRunway&) const = default;
};
// Runway ends within 100 NM of the aircraft at the last full rebuild, in
// Picked() order; element 0 exists and is empty.
extern std::vector<NearRunway> NearRunways;

// Values the layers read whose owners (main cycle, input handlers,
// instructor pages) do not declare them yet. Defaults as at start.
extern double FoundNavaid;      // index into Navaids() picked by a click, used rounded; 0 = none
extern std::string RefAirport;  // ident of the reference airport (4 characters); "" = none
extern bool RefAirportOnly;     // "REF AIRP": the ILS list shows the reference airport's only
extern double ApHeading;        // autopilot selected heading, degrees

// Every variable of this file back to its start value.
void ResetMapLayerState();
