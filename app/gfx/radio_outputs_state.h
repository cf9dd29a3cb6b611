// The 18 outputs of the link's fsNavs (NAV1/NAV2/ADF radios), as the map's
// frame painter stores them every frame (and the radio scanner and radio
// check page when they call fsNavs). Widths as fsNavs gives them; 0 until
// the first call. Only the UI thread touches them; defined in
// radio_outputs_state.cpp.
//
// Kept here with their first reader, the standby instrument, until their
// writers land. Of them it reads:
//   NavsOut1  NAV1 state: 128 when the NAV1 receiver works, + 1 for an ILS
//   NavsOut7  the needle bytes: localiser low byte, glideslope high byte
//   NavsOut8  the glideslope flag byte (offset 0x0C4C): non-zero = valid
//   NavsOut18 the altimeter setting, inches of mercury
#pragma once

#include <cstdint>

extern double NavsOut1, NavsOut2;
extern int32_t NavsOut3, NavsOut4;
extern double NavsOut5, NavsOut6, NavsOut7, NavsOut8, NavsOut9, NavsOut10;
extern int32_t NavsOut11, NavsOut12;
extern double NavsOut13, NavsOut14, NavsOut15, NavsOut16, NavsOut17, NavsOut18;
