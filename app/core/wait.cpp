#include "app/core/wait.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/event_loop.h"

void WaitMs(double& duration) {
  if (duration > 100) duration = duration / 1000;
  float t0 = plat::SecondsSinceMidnight();
  while (std::fabs(t0 - plat::SecondsSinceMidnight()) < duration) {
    plat::PumpEventsOnce();
    // A millisecond's rest between passes keeps the wait from burning a
    // processor; under the virtual clock it moves virtual time on.
    plat::SleepMs(1);
  }
}
