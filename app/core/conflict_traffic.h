// The simulated conflict traffic: conflict record 0, once armed by the
// instructor (time stamp above 10), is moved by dead reckoning from its
// speed, heading and vertical speed and sent every 2 seconds, with the call
// sign "SIERRA6", into the simulator's traffic block 0x1F80-0x1F9D. A
// descending record levels off at its floor (ConflictRecord::Floor) and
// flies on level.
//
// While the link is down nothing moves and the stamp stays, so the first
// update after reconnecting covers the whole time that passed. The time
// flown is measured on the monotonic clock (conflict_state.h): it does not
// jump when the clock passes midnight, and an update in the first 10 s of a
// day does not disarm the record (its stamp then reads 86400 and more).
#pragma once

#include <cstdint>

// One pass of the main cycle.
void ConflictTrafficStep();

// The heading as sent: round(degrees / 360 x 65536), less 65536 from 32768
// up (90 -> 16384, 180 -> -32768, 270 -> -16384). Throws StepFailed when
// the result does not fit 16 bits.
int16_t ConflictHeadingWord(double degrees);
