/*
 * Sets the platform clock to a chosen date, moves it on, and checks the time and day it then
 * reports. The clock is state shared by the whole program, so each test ends by putting the real
 * one back.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

struct ClockCase {
  const char* name;
  plat::LocalTime start;
  uint64_t advanceMs;
  float expectSeconds;  // seconds since midnight after the advance
  int expectDay;
};

TEST(VirtualClock, AdvancesAndWrapsAtMidnight) {
  const ClockCase cases[] = {
      {"morning", {2026, 12, 14, 8, 0, 0, 0}, 1500, 8 * 3600 + 1.5f, 14},
      {"just before midnight", {2026, 12, 14, 23, 59, 59, 900}, 50, 86399.95f, 14},
      {"over midnight", {2026, 12, 14, 23, 59, 59, 900}, 200, 0.1f, 15},
      {"over the year end", {2026, 12, 31, 23, 59, 59, 0}, 2000, 1.0f, 1},
      {"leap day", {2028, 2, 28, 23, 0, 0, 0}, 3600 * 1000, 0.0f, 29},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::SetVirtualClock(c.start);
    plat::AdvanceVirtualMs(c.advanceMs);
    // Near 86400 a float moves in steps of 1/128 s, so 86399.95 can only be matched within a
    // tolerance.
    EXPECT_NEAR(plat::SecondsSinceMidnight(), c.expectSeconds, 0.01f);
    EXPECT_EQ(plat::LocalNow().day, c.expectDay);
  }
  plat::SetRealClock();
}

TEST(VirtualClock, SleepAdvancesVirtualTimeOnly) {
  plat::SetVirtualClock({2026, 1, 1, 12, 0, 0, 0});
  uint32_t t0 = plat::TickMs();
  plat::SleepMs(10000);  // returns at once
  EXPECT_EQ(plat::TickMs() - t0, 10000u);
  // With sleeps disabled virtual time stands still too: the difference stays 10000, not 10500.
  plat::SetSleepsDisabled(true);
  plat::SleepMs(500);
  EXPECT_EQ(plat::TickMs() - t0, 10000u);
  plat::SetSleepsDisabled(false);
  plat::SetRealClock();
  EXPECT_FALSE(plat::VirtualClockActive());
}

}  // namespace
