#include "app/navdata/radio_state.h"

#include "app/core/state_registry.h"

VT_STATE(NavsOut1);
VT_STATE(NavsOut2);
VT_STATE(NavsOut3);
VT_STATE(NavsOut4);
VT_STATE(NavsOut5);
VT_STATE(NavsOut6);
VT_STATE(NavsOut7);
VT_STATE(NavsOut8);
VT_STATE(NavsOut9);
VT_STATE(NavsOut10);
VT_STATE(NavsOut11);
VT_STATE(NavsOut12);
VT_STATE(NavsOut13);
VT_STATE(NavsOut14);
VT_STATE(NavsOut15);
VT_STATE(NavsOut16);
VT_STATE(NavsOut17);
VT_STATE(NavsOut18);
VT_STATE(Loc2Out1);
VT_STATE(Loc2Out2);
VT_STATE(Loc2Out3);
VT_STATE(RadioStatus);
VT_STATE(StandAlone1);
VT_STATE(StandAlone2);
VT_STATE(StandAlone4);
VT_STATE(Adf2Out1);
VT_STATE(Adf2Out2);
VT_STATE(ComXpdrOut1);
VT_STATE(ComXpdrOut2);
VT_STATE(ComXpdrOut3);
VT_STATE(ComXpdrOut4);
