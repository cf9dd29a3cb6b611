// Shared values of the simulator setters that belong to the main cycle and
// the instructor pages, kept here until their owners land.
#pragma once

#include <cstdint>
#include <string>

// The simulator's slew-and-pause sum as the main cycle reads it: 1 slew,
// plus 2 while the pause indicator is set, plus 8 while flight freeze is
// set; 0 when the sum comes out above 32.
extern double SimPauseState;
// The status line shown to the instructor ("INVALID DATE" after a rejected
// date).
extern std::string StatusText;
// Pushback request: -1 stop requested, 0 idle, 1 tail to the left,
// 2 straight back, 3 tail to the right.
extern int32_t TurnCount;
