/*
 * Defines the status-line and pushback variables that the header only declares extern.
 */
#include "app/core/setters_state.h"

#include "app/core/state_registry.h"

VT_STATE(StatusText);
VT_STATE(StatusLinesShown, 0);
VT_STATE(StatusSeconds);
VT_STATE(StatusTime, 0);
VT_STATE(StatusPathFrom, kNoStatusPath);
VT_SIM_WORK(TurnCount);
