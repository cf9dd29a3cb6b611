/*
 * Defines the radio and ILS variables, all starting at 0, and the reset that puts them back.
 */
#include "app/core/radio_state.h"

#include "app/core/state_registry.h"

VT_STATE(NavsOut1, 0);
VT_STATE(NavsOut2, 0);
VT_STATE(NavsOut3, 0);
VT_STATE(NavsOut4, 0);
VT_STATE(NavsOut5, 0);
VT_STATE(NavsOut6, 0);
VT_STATE(NavsOut7, 0);
VT_STATE(NavsOut8, 0);
VT_STATE(NavsOut9, 0);
VT_STATE(NavsOut10, 0);
VT_STATE(NavsOut11, 0);
VT_STATE(NavsOut12, 0);
VT_STATE(NavsOut13, 0);
VT_STATE(NavsOut14, 0);
VT_STATE(NavsOut15, 0);
VT_STATE(NavsOut16, 0);
VT_STATE(NavsOut17, 0);
VT_STATE(NavsOut18, 0);
VT_STATE(IlsLat, 0);
VT_STATE(IlsLon, 0);
VT_STATE(IlsAlt, 0);
VT_STATE(IlsCourse, 0);
VT_STATE(IlsGlideSlope, 0);
VT_STATE(IlsGsLat, 0);
VT_STATE(IlsGsLon, 0);
VT_STATE(PickedSelections, 0);

// The reset goes by this file's path, so a variable moved to another file would drop out of it.
void ResetRadioState() {
  ResetStateFile(__FILE__);
}
