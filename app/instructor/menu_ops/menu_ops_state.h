// State of the older page handler's items. Definitions in menu_ops_state.cpp.
#pragma once

#include <cstdint>

// The next Esc in the main window only clears this (a click on an ATA
// title line of the FAIL pages sets or clears it).
extern bool EscapeSkip;
// The last traffic switch state sent to the simulator (0 or 1).
extern int16_t TrafficOn;
// The density whose second write (1008, density) waits for the traffic
// timer; -1 when none waits.
extern int16_t TrafficDensityDue;
// The conflict target's kind: "A" starts above and descends, "S" at the
// trainee's level, "B" below and climbing; empty until chosen.
#include <string>
extern std::string ConflictKind;
// The target's vertical speed as the instructor last typed it, ft/min,
// without a sign (the lit kind gives it); 0 until typed. Kept while LEVEL
// is lit, so that ABOVE or BELOW chosen afterwards still uses it.
extern double ConflictVsTyped;
