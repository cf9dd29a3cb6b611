// Process-wide variables of the fuel filling (the request itself,
// FillTarget, lives with the LOAD/FUEL page; the rate and the order are
// settings). Definitions in fuel_fill_state.cpp.
#pragma once

#include <cstdint>

extern double FillStart;   // fuel on board at the request's first step, pounds; -1 before it
extern float FillStep;     // time of day of the request, seconds since midnight
// Elapsed times are measured on the millisecond tick, which does not jump
// at midnight as the time of day does: the request's tick, and the tick of
// the last timed step (FillStepped false until the first one).
extern uint32_t FillStepTick, FillLastTick;
extern bool FillStepped;
// The link the request was made on (WorkLinkNow): a fill that has not
// ended when that link is lost is dropped, never finished on the
// simulator connected next.
extern uint32_t FillLink;
