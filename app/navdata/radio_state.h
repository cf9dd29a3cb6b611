// The navigation radios as the radio procedures last read them from the
// link library: the outputs of fsLoc2, fsStandAlone, fsAdf2 and
// fsComXpdrEx, each received into the variable of the width the export
// writes. Every caller of an export stores into the same variables (the map
// painter reads fsNavs every frame too), and a reader sees what the latest
// call left; an export that reports "not linked" writes nothing, so the
// previous values stand. All 0 at program start.
// Only the UI thread touches them; definitions in radio_state.cpp.
#pragma once

#include <cstdint>

// The fsNavs outputs (NavsOut1 to NavsOut18) are the map's: app/core/radio_state.h.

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
