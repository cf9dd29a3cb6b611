// The fixed instructor pages (SLEW, OBJECTS, SCRATCHPAD, FLIGHT CONTROLS,
// MAP): what they keep between frames. Definitions in fixed_pages_state.cpp.
#pragma once

#include <cstdint>

#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"

extern int16_t SlewSpeed;     // the slew speed step 1..5 shown marked; 0 before the first SLEW frame
extern int16_t ObjectCount;   // loaded 3-D objects; cleared on every page but OBJECTS
extern int16_t KeypadLayout;  // 1 = the scratchpad shows the numeric keypad
// fsTrimEx: rudder and aileron trim deflection, rudder and aileron trim values.
extern double TrimRudder, TrimAileron, TrimRudderRaw, TrimAileronRaw;

// MAP page toggles.
// The MAP page's PAN MODE / SELECT MODE switch: it changes the button's
// caption only. The mouse picks with the left button and drags the map with
// the right one in either mode; nothing else reads it.
extern bool MapSelectMode;
inline bool& MeasureActive = MeasureLine;
inline bool& RefAirportShown = RefAirportOnly;
inline bool& TaxiwaysShown = ShowTaxiways;
inline double& PickedNavaid = FoundNavaid;
