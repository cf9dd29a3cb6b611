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
// The MAP page's PAN MODE / SELECT MODE switch (the button offers the other
// mode). SELECT (true, at start): a plain left press on the map picks and
// tunes, a right drag pans. PAN (false): a plain left press picks nothing
// and a left drag pans, as a right one does.
extern bool MapSelectMode;
inline bool& MeasureActive = MeasureLine;
inline bool& RefAirportShown = RefAirportOnly;
inline bool& TaxiwaysShown = ShowTaxiways;
inline double& PickedNavaid = FoundNavaid;
