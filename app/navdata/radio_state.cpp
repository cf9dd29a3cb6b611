/*
 * Defines the variables that hold the latest radio readings, each through the state registry's
 * macro with no explicit start value.
 */
#include "app/navdata/radio_state.h"

#include "app/core/state_registry.h"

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
