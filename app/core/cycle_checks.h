// The main cycle's small checks, shared by the sub-tasks of every layer: a
// throttled task's due test and a guarded condition.
#pragma once

#include <cmath>

// A throttled sub-task is due when its stamp (seconds since midnight, as a
// Single) lies more than period seconds from now. The absolute value makes
// every throttled task due once when the clock passes midnight.
inline bool IsDue(float stamp, float now, float period) {
  return std::fabs(now - stamp) > period;
}

// The test of a condition inside the cycle: its value, or false when the
// test itself fails, so that the actions it guards do not run.
template <class F>
bool CycleTest(F&& condition) noexcept {
  try {
    return static_cast<bool>(condition());
  } catch (...) {
    return false;
  }
}
