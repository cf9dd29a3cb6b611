// Approach monitoring: while connected, four times a second, reads the
// tuned ILS station and, when the simulator runs, an ILS is tuned and the
// aircraft is less than 15 NM from the station on its approach side,
// appends one ApproachPoint (approach_state.h) for the approach report.
// Nothing is written to the simulator.
#pragma once

#include <cstdint>

// One pass of the main cycle.
void ApproachMonitorStep();

// The signed needle of one byte of the needles word: 0..255, above 127 taken
// as negative, shown as a deviation with the sign inverted (needle / -127).
double NeedleDeviation(int32_t byteValue);
