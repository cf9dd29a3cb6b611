// The navigation radios as the radio procedures last read them from the
// link library: the outputs of fsNavs, fsLoc2, fsStandAlone, fsAdf2 and
// fsComXpdrEx, each received into the variable of the width the export
// writes. Every caller of an export stores into the same variables (the map
// painter reads fsNavs every frame too), and a reader sees what the latest
// call left; an export that reports "not linked" writes nothing, so the
// previous values stand. All 0 at program start.
// Only the UI thread touches them; definitions in radio_state.cpp.
#pragma once

#include <cstdint>

// fsNavs, in argument order (outputs 3, 4, 11 and 12 are 32-bit integers):
//   1 NAV1 state (128 working, +1 ILS)   2 NAV1 frequency word (BCD)
//   3 NAV1 to/from, 0 = no station       4 NAV1 selected course
//   5 NAV1 DME characters (packed)       6 NAV1 radial, degrees
//   7 needles word                       8 byte at 0x0C4C
//   9 NAV2 state                        10 NAV2 frequency word (BCD)
//  11 NAV2 to/from                      12 NAV2 selected course
//  13 NAV2 DME characters (packed)      14 NAV2 radial, degrees
//  15 ADF1 frequency digits (BCD, kHz tenths last)
//  16 ADF1 relative bearing, degrees    17 marker (0 none, 1 outer, 2 middle, 3 inner)
//  18 altimeter setting, inches of mercury
extern double NavsOut1, NavsOut2;
extern int32_t NavsOut3, NavsOut4;
extern double NavsOut5, NavsOut6, NavsOut7, NavsOut8, NavsOut9, NavsOut10;
extern int32_t NavsOut11, NavsOut12;
extern double NavsOut13, NavsOut14, NavsOut15, NavsOut16, NavsOut17, NavsOut18;

// fsLoc2: the second localiser's frequency, two further radio values, and
// the radio status word of the simulator (offset 0x3300). Bits of
// RadioStatus the radio procedures read (bit 0 the least significant):
//   1 NAV1 working   2 NAV2 working   3 ADF1 working   11 ADF2 working
//   4 NAV1 has DME   5 NAV2 has DME   6 NAV1 on an ILS 12 NAV2 on an ILS
extern double Loc2Out1, Loc2Out2, Loc2Out3;
extern double RadioStatus;

// fsStandAlone outputs 1, 2 and 4 (the product family's stand-alone block;
// the third, the stand-alone ADF2 frequency, is read into a local value).
extern double StandAlone1, StandAlone2, StandAlone4;
// fsAdf2: ADF2 frequency digits (BCD) and relative bearing in degrees.
extern double Adf2Out1, Adf2Out2;
// fsComXpdrEx: COM1 word, transponder word, COM2 word, ADF2 frequency digits.
extern double ComXpdrOut1, ComXpdrOut2, ComXpdrOut3, ComXpdrOut4;
