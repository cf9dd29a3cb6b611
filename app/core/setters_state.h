// Shared values of the simulator setters that belong to the instructor
// pages, kept here until their owners land. (SimPauseState, which the
// setters read, is in sim_status_state.h.)
#pragma once

#include <cstdint>
#include <string>

// The status line shown to the instructor ("INVALID DATE" after a rejected
// date), shown whole: a "/" in it (a Unix path) is part of the text.
extern std::string StatusText;
// Lines shown on the status line so far (every ShowStatus): tells whether
// a press showed a line of its own.
extern uint32_t StatusLinesShown;
// How long the status line shows StatusText, in seconds; below 1 counts
// as 1.
extern int32_t StatusSeconds;
// Time of day (seconds since midnight) at which the status line's showing
// time started; 0 = not timed yet (the banner starts it at its next frame).
extern float StatusTime;
// Where in StatusText a path begins that is shown as it is spelt (the
// status line upper-cases the rest); kNoStatusPath for none. A file name
// upper-cased names no file on a system whose names keep their case.
inline constexpr int32_t kNoStatusPath = -1;
extern int32_t StatusPathFrom;
// Pushback request: -1 stop requested, 0 idle, 1 tail to the left,
// 2 straight back, 3 tail to the right.
extern int32_t TurnCount;
