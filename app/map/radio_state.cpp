/*
 * Holds the values that the radio and ILS reads fill, and clears them together.
 */
#include "app/map/radio_state.h"

double NavsOut1 = 0, NavsOut2 = 0;
// The overlay draws NavsOut4 and NavsOut12 as course lines, less the station's variation.
int32_t NavsOut3 = 0, NavsOut4 = 0;
double NavsOut5 = 0, NavsOut6 = 0, NavsOut7 = 0, NavsOut8 = 0, NavsOut9 = 0, NavsOut10 = 0;
int32_t NavsOut11 = 0, NavsOut12 = 0;
double NavsOut13 = 0, NavsOut14 = 0, NavsOut15 = 0, NavsOut16 = 0, NavsOut17 = 0, NavsOut18 = 0;
double IlsLat = 0, IlsLon = 0, IlsAlt = 0, IlsCourse = 0, IlsGlideSlope = 0;
double IlsGsLat = 0, IlsGsLon = 0;
// Part of the overlay's signature: a change recompiles the radio list while the link is up.
uint32_t PickedSelections = 0;

void ResetRadioState() {
  NavsOut1 = NavsOut2 = 0;
  NavsOut3 = NavsOut4 = 0;
  NavsOut5 = NavsOut6 = NavsOut7 = NavsOut8 = NavsOut9 = NavsOut10 = 0;
  NavsOut11 = NavsOut12 = 0;
  NavsOut13 = NavsOut14 = NavsOut15 = NavsOut16 = NavsOut17 = NavsOut18 = 0;
  IlsLat = IlsLon = IlsAlt = IlsCourse = IlsGlideSlope = 0;
  IlsGsLat = IlsGsLon = 0;
  PickedSelections = 0;
}
