// The LOAD/FUEL page: tanks, payload and weights as the page reads them
// from the simulator. All weights in pounds. Definitions in
// load_fuel_state.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/core/housekeeping_state.h"
#include "app/gfx/fuel_state.h"

// Per tank number 1..11 (index 0 and 12..20 unused): fill level in percent,
// contents and capacity in whole pounds. A tank whose size is 0 does not
// exist on the aircraft. The contents are what the tank boxes draw.
extern std::array<double, 21> FuelTankPercent;
extern std::array<double, 21> TankSize;
inline std::array<double, 21>& TankContents = TankCapacity;
// Names of the fuel selector positions 0..15 (13 stays empty).
extern std::array<std::string, 16> TankSelectorNames;

extern bool PayloadPage;     // the payload view is shown instead of the fuel view
inline bool& FuelFreeze = LoadPageMode;  // fuel freeze on
extern int16_t PayloadCount;  // payload stations the simulator reports (0..20 shown)
extern int16_t FuelSelector;  // fuel tank selector position
extern double ZeroFuelWeight, EmptyWeight, GrossWeight, TotalFuelLb;
extern float ZfwReadTime;     // time of day, seconds, of the last zero-fuel weight refresh
// ZeroFuelWeight and EmptyWeight hold values read from the simulator since
// the page's values were last subscribed (the page opened, the link came up).
extern bool ZfwKnown;
extern int32_t FillTarget;    // pounds still to load by the gradual fill; 0 = none
