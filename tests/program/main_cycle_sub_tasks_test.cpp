// The logger, the conflict traffic and the approach monitor inside real
// main cycles on the GPS timer, against the stand-in: their rates over a
// few seconds, and the logger seeing the previous cycle's poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/core/map_frame_state.h"
#include "tests/core/core_tasks_env.h"
#include "tests/program/main_cycle_env.h"
#include "app/core/radio_state.h"

namespace {

class MainCycleSubTasks : public vt_test::MainCycle {
 protected:
  void SetUp() override {
    vt_test::ResetCoreTaskState();
    MainCycle::SetUp();
    auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 4294967296.0)); };
    // The aircraft at 50 N 1 E, 5 NM south of an ILS with course 360.
    sim_.SeedValue<int64_t>(0x0560, fixed(50.0 * 10001750.0 / 90.0));
    sim_.SeedValue<int64_t>(0x0568, fixed(1.0 * 4294967296.0 / 360.0));
    sim_.SeedValue<int32_t>(0x085C, vt_test::IlsLatWord(50.0 + 5.0 / 60));
    sim_.SeedValue<uint32_t>(0x0864, vt_test::IlsLonWord(1.0));
    sim_.SeedValue<uint16_t>(0x0870, 32768);
    LoggerActive = 1;
    NavsOut1 = 1;
  }
  void TearDown() override {
    MainCycle::TearDown();
    vt_test::ResetCoreTaskState();
  }
};

TEST_F(MainCycleSubTasks, RatesOverFiveSecondsOfCycles) {
  ASSERT_TRUE(RunUntilConnected(1, 30000));
  // The rates as during the start-up logo: the map, which reads the radios
  // from the simulator once the logo is over, is not drawn yet, so the NAV
  // tuned here stays tuned.
  LogoDone = false;
  LogoStart = 0;
  NavsOut1 = 1;
  RunFor(1000);  // the first polls have placed the aircraft
  ASSERT_NEAR(AcftLat, 50.0, 1e-6);
  Conflict[0] = {plat::SecondsSinceMidnight(), 50.2, 1.0, 3000, 180, 250, -500, 10};
  const int32_t samples = LogCursor;
  const size_t points = ApproachPoints.size();
  sim_.ClearLog();
  RunFor(5000);
  EXPECT_NEAR(LogCursor - samples, 5 * 8, 6) << "logger samples, 8 a second";
  EXPECT_NEAR(double(ApproachPoints.size() - points), 5 * 4, 3) << "approach points, 4 a second";
  int sends = 0;
  // A write queued by the cycle before (the pushback command, sent every
  // cycle in the air) may travel ahead of it.
  for (const auto& x : Exchanges()) {
    if (std::count(x.begin(), x.end(), "W 1F80/4") == 1 && !IsPoll(x)) ++sends;
  }
  EXPECT_EQ(sends, 2) << "conflict traffic every 2 s, each in its own exchange";
  EXPECT_LT(Conflict[0].Lat, 50.2);
  EXPECT_EQ(LogData[LogCursor].LogLat, 50.0);
}

}  // namespace
