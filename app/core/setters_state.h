// Shared values of the simulator setters that belong to the instructor
// pages, kept here until their owners land. (SimPauseState, which the
// setters read, is in sim_status_state.h.)
#pragma once

#include <cstdint>
#include <string>

// The status line shown to the instructor ("INVALID DATE" after a rejected
// date).
extern std::string StatusText;
// Pushback request: -1 stop requested, 0 idle, 1 tail to the left,
// 2 straight back, 3 tail to the right.
extern int32_t TurnCount;
