// Durations measured from a time of day (seconds since midnight). The
// platform's time-of-day clock falls back to 0 at midnight; a plain
// difference of two such stamps then jumps by a whole day. These helpers
// measure across midnight.
#pragma once

#include <cmath>

// Seconds from stamp to now, both seconds since midnight, taking now as the
// later of the two: a now below the stamp lies on the next day. Result in
// [0, 86400).
inline double DaySecondsSince(double stamp, double now) {
  double d = std::fmod(now - stamp, 86400.0);
  return d < 0 ? d + 86400.0 : d;
}
