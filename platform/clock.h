// Clocks and sleep of the platform layer. Every caller goes through these,
// so tests can switch to virtual time (SetVirtualClock) and never wait.
#pragma once
#include <cstdint>

namespace plat {

// Local time split into fields, as the logs and date texts need it.
struct LocalTime {
  int year = 0;   // e.g. 2026
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
};

// Seconds since local midnight, single precision, as the timers' throttles
// compare them (wraps to 0 at midnight).
float SecondsSinceMidnight();
// Milliseconds from an arbitrary start; wraps at 2^32 like the system tick.
uint32_t TickMs();
// Wall-clock local time.
LocalTime LocalNow();
// Sleeps the calling thread; under the virtual clock it advances time instead.
void SleepMs(uint32_t ms);

// Virtual time for tests and benchmarks. While enabled, time stands still
// unless a test advances it or code sleeps. startLocal is the local wall
// time the virtual clock starts from.
void SetVirtualClock(const LocalTime& startLocal);
void AdvanceVirtualMs(uint64_t ms);
void SetRealClock();
bool VirtualClockActive();
// When set, SleepMs returns at once without advancing time (benchmarks of
// paths whose sleeps are not what is measured).
void SetSleepsDisabled(bool off);

}  // namespace plat
