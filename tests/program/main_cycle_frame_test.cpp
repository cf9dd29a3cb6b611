// The frame of the main cycle: early ends, the timer's interval and
// enabling, the period between cycles, throttles across midnight, and the
// rule that a failing action or condition is abandoned alone.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/absorbed.h"
#include "app/core/convert.h"
#include "app/core/step_guard.h"
#include "tests/program/main_cycle_env.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/navdata/terrain_state.h"

namespace {

using vt_test::MainCycle;
using Steps = std::vector<std::string>;

TEST_F(MainCycle, EarlyEndsLeaveTheTimerRunning) {
  sim_.Stop();  // nothing to connect to: a connect attempt would only fail
  struct Row {
    const char* name;
    std::function<void()> setup;
    Steps steps;
  } rows[] = {
      {"set-up not done", [] { SetupDone = false; }, {"F3 end"}},
      {"map dragged (a direct run from the mouse)", [] { MapDragging = true; }, {"F4 end"}},
      {"terrain lists being built", [] { TerrainTile = true; }, {"F7 end"}},
      {"program ending", [] { ProgramEnding = true; }, {"F7 end"}},
      {"world layer not drawn yet", [] { WorldReady = 0; }, {"F9 end"}},
      {"first cycle with the link down", [] {}, {"connect wait"}},
      {"link down, next attempt not due",
       [] { LastConnectTry = plat::SecondsSinceMidnight() - 5; },
       {"placeholder", "identity", "paint", "end"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    SetupDone = true;
    WorldReady = 1;
    MapDragging = TerrainTile = ProgramEnding = false;
    LastConnectTry = 0;
    AcftLat = AcftLon = 0;
    GpsTimer().SetEnabled(true);
    r.setup();
    CycleTrace.clear();
    GPS_Timer();
    ASSERT_EQ(Cycles().size(), 1u);
    EXPECT_EQ(Cycles()[0], r.steps);
    EXPECT_TRUE(GpsTimer().Enabled());
    EXPECT_EQ(GpsTimer().Interval(), 15u);
    bool linkStepsRan = Has(r.steps, "placeholder") || Has(r.steps, "connect wait");
    EXPECT_EQ(LastConnectTry != 0, linkStepsRan);
    if (Has(r.steps, "placeholder")) {
      EXPECT_EQ(AcftLat, 45.0);
      EXPECT_EQ(AcftLon, 10.0);
    }
  }
}

TEST_F(MainCycle, NextCycleStarts15msAfterTheLastOneEnded) {
  RunFor(15000);  // through the first wait, the connect and connected cycles
  auto starts = std::vector<uint32_t>{};
  auto ends = std::vector<uint32_t>{};
  for (const auto& s : CycleTrace) {
    if (s.step == "start") {
      starts.push_back(s.tickMs);
      ends.push_back(s.tickMs);
    } else {
      ends.back() = s.tickMs;
    }
  }
  ASSERT_GT(starts.size(), 100u);
  for (size_t i = 0; i + 1 < starts.size(); ++i) {
    ASSERT_EQ(starts[i + 1] - ends[i], 15u) << "cycle " << i;
  }
}

TEST_F(MainCycle, MinimisedItRunsOnceASecondAndRestoredAt15ms) {
  int state = 1;
  SetWindowStateQuery([&] { return state; });
  RunFor(5000);
  auto starts = [&] {
    std::vector<uint32_t> s;
    for (const auto& c : CycleTrace)
      if (c.step == "start") s.push_back(c.tickMs);
    return s;
  };
  auto minimised = starts();
  ASSERT_GE(minimised.size(), 4u);
  for (size_t i = 1; i < minimised.size(); ++i) EXPECT_GE(minimised[i] - minimised[i - 1], 1000u);
  state = 0;
  CycleTrace.clear();
  RunFor(1100);  // the cycle already due comes within the second ...
  auto restored = starts();
  ASSERT_GE(restored.size(), 2u);
  EXPECT_LE(restored[1] - restored[0], 15u + 20u);  // ... and the next 15 ms after it
}

TEST_F(MainCycle, NoSecondCycleStartsInsideARunningOne) {
  // The frame asks for the window state after it has disabled the timer;
  // pump the timers from there as a message pump inside the cycle would.
  bool enabledInside = true;
  SetWindowStateQuery([&] {
    enabledInside = GpsTimer().Enabled();
    plat::AdvanceVirtualMs(500);
    plat::RunDueTimers();
    return 0;
  });
  GPS_Timer();
  EXPECT_FALSE(enabledInside);
  EXPECT_EQ(CountSteps("start"), 1u);
  EXPECT_TRUE(GpsTimer().Enabled());
}

TEST_F(MainCycle, AFailingCallIsAbandonedAloneAndTheCycleGoesOn) {
  ConnectNow();
  // Calls that fail: the poll and two getters (unbound exports throw).
  Zq.fsReadData = nullptr;
  Zq.fsControls = nullptr;
  Zq.fsAxis = nullptr;
  AxisIn1 = 65000;  // the axis conversion after the failed getter still runs
  AcftLat = AcftReadLat = 51.5;  // as the last poll read it: a failed one keeps it
  {
    ExpectAbsorbed expect(3);  // the poll and the two getters
    GPS_Timer();
  }
  ASSERT_EQ(Cycles().size(), 1u);
  EXPECT_EQ(Cycles()[0], (Steps{"cache", "poll", "reads", "identity", "wind", "requests", "sim control", "paint",
                                   "end"}));
  EXPECT_EQ(AxisIn1, -535);
  EXPECT_TRUE(FsConnected);
}

TEST_F(MainCycle, AFailingConditionCountsAsFalse) {
  int guarded = 0;
  struct Row {
    const char* name;
    std::function<bool()> test;
    bool expect;
  } rows[] = {
      {"true", [] { return true; }, true},
      {"false", [] { return false; }, false},
      {"a read outside the value cache",
       [] {
         CacheValue v;
         return fsReadGen(0xDD00, 2, v) == 0;
       },
       false},
      {"an overflowing conversion", [] { return StepValue(CIntChecked(1e9), "n") > 0; }, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    guarded = 0;
    if (CycleTest(r.test)) ++guarded;
    EXPECT_EQ(guarded, r.expect ? 1 : 0);
  }
}

TEST(MainCycleThrottle, DueWhenMoreThanThePeriodLiesBetweenStampAndNow) {
  struct Row {
    const char* name;
    float stamp, now, period;
    bool due;
  } rows[] = {
      {"within the period", 100.0f, 105.0f, 10.0f, false},
      {"exactly the period", 100.0f, 110.0f, 10.0f, false},
      {"just past the period", 100.0f, 110.25f, 10.0f, true},
      {"an eighth of a second", 50.0f, 50.25f, 0.125f, true},
      {"clock passed midnight", 86399.5f, 0.25f, 100.0f, true},
      {"stamp ahead of the clock", 200.0f, 150.0f, 30.0f, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IsDue(r.stamp, r.now, r.period), r.due);
  }
}

// Which link step a cycle runs at which time, on a clock that passes
// midnight, with no interface module to find.
class MainCycleAtMidnight : public MainCycle {
 protected:
  plat::LocalTime StartTime() override { return {2026, 3, 2, 23, 59, 50, 0}; }
};

TEST_F(MainCycleAtMidnight, ConnectAttemptsFollowTheClockAcrossMidnight) {
  sim_.Stop();
  struct Row {
    const char* name;
    uint32_t atMs;  // since 23:59:50
    Steps steps;
  } rows[] = {
      {"first cycle takes the time (23:59:50)", 0, {"connect wait"}},
      {"9 s later: not due", 9000, {"placeholder", "identity", "paint", "end"}},
      {"00:00:00.5: the wrap makes it due",
       10500,
       {"connect", "placeholder", "identity", "paint", "end"}},
      {"9.5 s after that attempt: not due", 20000, {"placeholder", "identity", "paint", "end"}},
      {"10.1 s after it: due", 20600, {"connect", "placeholder", "identity", "paint", "end"}},
  };
  uint32_t at = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    plat::AdvanceVirtualMs(r.atMs - at);
    at = r.atMs;
    CycleTrace.clear();
    GPS_Timer();
    ASSERT_EQ(Cycles().size(), 1u);
    EXPECT_EQ(Cycles()[0], r.steps);
    EXPECT_FALSE(FsConnected);
  }
  EXPECT_TRUE(LogLinesEnding("connected to fs").empty());
}

}  // namespace
