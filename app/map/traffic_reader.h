// The traffic reader: keeps the traffic table Traffic() (traffic_state.h)
// from the simulator's traffic slots, read through the link library.
//
// The library fetches at most one slot per poll through each of its two
// channels, and each call returns the slot that the PREVIOUS call asked
// for. So the reader walks the slots one per call (slots 0 to the header's
// count, one beyond the last), matches each reported aircraft to an entry
// by the simulator's identifier, refreshes one of the ten nearest entries
// through the second channel once the table holds 18 or more, sorts the
// table by range after every complete walk, and has the traffic list
// rebuilt on every fourth call (traffic_display.h), which is also where
// entries unseen for 25 s are freed.
#pragma once

#include <cstdint>
#include <string_view>

// One step of the walk. Called by the main cycle once per tick while
// DisableTCAS is off, with the OpenGL context current (the list rebuild
// compiles the traffic list). Returns at once while the link is down.
void ReadTraffic();

// A heading word of the traffic slots (65536 = 360 degrees) taken as a
// signed 16-bit number, in whole degrees (halves to even): -180 to 180.
float TrafficHeading(int32_t word);

// The call sign stored for a slot's label: the text up to its first zero
// byte (all of it when there is none), upper case, blank-padded or cut to
// 18 characters.
std::string TrafficCallsign(std::string_view label);
