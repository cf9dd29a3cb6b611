// The navigation radios and the tuned ILS as the map frame last read them
// from the link (fsNavs every frame, fsILS and fsILSEx while the map follows
// the aircraft). The radio overlay, the approach geometry, the radio pages
// and the approach monitor read them; a frame always draws with the values
// the frame before it read. Definitions in radio_state.cpp.
#pragma once

#include <cstdint>

// fsNavs outputs in argument order. Those the map uses:
//   NavsOut1   NAV1 state: 128 a VOR received, +1 a localiser signal
//   NavsOut2   NAV1 frequency, the simulator's four BCD digits (0x1310 = 113.10 MHz)
//   NavsOut4   NAV1 selected course (OBS), whole degrees
//   NavsOut9   NAV2 state, as NavsOut1
//   NavsOut10  NAV2 frequency, as NavsOut2
//   NavsOut12  NAV2 selected course (OBS), whole degrees
//   NavsOut15  ADF frequency, BCD digits with the tenths last (0x3455 = 345.5 kHz)
// Outputs 3, 4, 11 and 12 are 32-bit integers, the others Doubles.
extern double NavsOut1, NavsOut2;
extern int32_t NavsOut3, NavsOut4;
extern double NavsOut5, NavsOut6, NavsOut7, NavsOut8, NavsOut9, NavsOut10;
extern int32_t NavsOut11, NavsOut12;
extern double NavsOut13, NavsOut14, NavsOut15, NavsOut16, NavsOut17, NavsOut18;

// The tuned ILS: localiser position (degrees; IlsLat 0 until one was read),
// station altitude (feet), course and glide slope (degrees), and the glide
// slope antenna's position (degrees).
extern double IlsLat, IlsLon, IlsAlt, IlsCourse, IlsGlideSlope;
extern double IlsGsLat, IlsGsLon;

// Selections made into Picked() so far (the navaid step of every full
// rebuild counts one): the stations the radio overlay rings come from
// Picked(), so a new selection recompiles it too.
extern uint32_t PickedSelections;

// Every variable of this file back to its start value.
void ResetRadioState();
