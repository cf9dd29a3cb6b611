// Flight logger sampling: a sub-task of the main cycle that appends one
// sample of the aircraft's state to LogData eight times a second while the
// logger records, the link is up, the aircraft is placed (map centre not
// exactly 0) and the simulator runs; it keeps the running extremes of
// speeds, pitch, altitude and vertical speed (flight_logger_state.h).
//
// Every value is the previous cycle's poll: the cycle samples before it
// polls. A value that does not fit its field (a vertical speed beyond 32
// bits, a control input beyond 16) leaves that field 0 and the rest of the
// sample is filled. Sample times count from the log's start on the
// monotonic clock, so they keep rising across midnight.
#pragma once

// One pass; the main cycle calls it every cycle after its early exits.
void FlightLoggerSample();

// The angle of attack as logged, in degrees, from the simulator's
// incidence in radians (taken as 0 on the ground): raised to -5 below -5,
// and 0 (not 30) above 30.
float LoggedAngleOfAttack(double incidenceRad);
// The signed load-factor word (625 per g) from the unsigned one: values
// above 30000 lose 65536.
double SignedGWord(double word);
// A heading as the log keeps it, in degrees 0 up to (not including) 360:
// the link's heading is the true heading plus the variation, so near north
// it runs below 0 or beyond 360 (-23.2 at 23.2 E heading 000 true), where
// the map shows 336.8. Logs saved before headings were kept this way are
// brought into range as they load. A value that is not finite is returned
// as it is.
float LoggedHeading(float deg);
