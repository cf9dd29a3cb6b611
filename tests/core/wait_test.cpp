/*
 * Runs WaitMs on the virtual clock and checks the time that passes, what is left in the caller's
 * variable, and that timers fire meanwhile.
 */
#include "app/core/wait.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/timers.h"

namespace {

struct WaitCase {
  const char* name;
  plat::LocalTime start;
  double duration;
  // A duration above 100 comes back divided by 1000 (1500 becomes 1.5); others come back
  // unchanged.
  double givenBack;    // the caller's variable afterwards
  uint32_t waitedMs;   // virtual time that passed, to the millisecond
};

TEST(WaitMs, CountsSmallValuesAsSecondsAndLargeOnesAsMilliseconds) {
  // The midnight row starts at 23:59:59.500, so only 500 ms of its 2 s pass.
  const WaitCase cases[] = {
      {"milliseconds", {2026, 4, 1, 10, 0, 0, 0}, 1500, 1.5, 1500},
      {"seconds", {2026, 4, 1, 10, 0, 0, 0}, 2, 2, 2000},
      {"100 is still seconds", {2026, 4, 1, 10, 0, 0, 0}, 100, 100, 100000},
      {"101 is milliseconds", {2026, 4, 1, 10, 0, 0, 0}, 101, 0.101, 101},
      {"zero returns at once", {2026, 4, 1, 10, 0, 0, 0}, 0, 0, 0},
      {"negative returns at once", {2026, 4, 1, 10, 0, 0, 0}, -5, -5, 0},
      {"midnight ends the wait early", {2026, 4, 1, 23, 59, 59, 500}, 2, 2, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::SetVirtualClock(c.start);
    // WaitMs can change its argument, and the row is const.
    double d = c.duration;
    uint32_t t0 = plat::TickMs();
    WaitMs(d);
    EXPECT_DOUBLE_EQ(d, c.givenBack);
    // The clock is single precision: a few ms of slack late in the day.
    EXPECT_NEAR(double(plat::TickMs() - t0), c.waitedMs, 8.0);
  }
  plat::SetRealClock();
}

TEST(WaitMs, TimersFireInsideTheWait) {
  plat::SetVirtualClock({2026, 4, 1, 10, 0, 0, 0});
  int blinks = 0;
  plat::UiTimer blink("Blink", 500, true, [&] { ++blinks; });
  // Above 100, so milliseconds: the 500 ms timer fires at 500, 1000 and 1500, and 2000 lies past
  // the end.
  double d = 1600;
  WaitMs(d);
  EXPECT_EQ(blinks, 3);
  plat::SetRealClock();
}

}  // namespace
