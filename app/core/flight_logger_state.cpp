/*
 * Defines the flight logger's variables and their starting values, registered through VT_STATE.
 */
#include "app/core/flight_logger_state.h"

#include "app/core/state_registry.h"

VT_STATE(LogData, 1);
VT_STATE(LogCursor);
VT_STATE(LogMin);
VT_STATE(LogMax);
VT_STATE(LoggerRate, 8);
VT_STATE(LastLogSample);
VT_STATE(LogStartTick);
// No time since midnight is -1, so the tick belongs to no log yet; 0 would match element 0's
// default LogTime.
VT_STATE(LogStartTickOf, -1);
VT_STATE(EngOut1);
VT_STATE(EngOut2);
VT_STATE(EngOut3);
VT_STATE(EngOut4);
VT_STATE(EngOut5);
VT_STATE(EngOut6);
VT_STATE(EngOut7);
VT_STATE(EngOut8);
VT_STATE(EngOut9);
VT_STATE(EngOut10);
VT_STATE(EngOut11);
VT_STATE(EngOut12);
VT_STATE(EngOut13);
VT_STATE(AngleOut1);
VT_STATE(AngleOut2);
VT_STATE(AngleOut3);
VT_STATE(AngleOut4);
