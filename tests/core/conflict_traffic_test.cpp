// The simulated conflict traffic: record 0 moved by dead reckoning and sent
// to the stand-in as the exact queued writes, every 2 s; standing still
// while paused; nothing while the link is down; no jump at midnight.
#include "app/core/conflict_traffic.h"

#include <gtest/gtest.h>

#include "app/core/aircraft_state.h"
#include "app/core/conflict_state.h"
#include "app/core/setters_state.h"
#include "app/core/step_guard.h"
#include "tests/core/core_tasks_env.h"

namespace {

using vt_test::CoreTasks;

class ConflictTraffic : public CoreTasks {
 protected:
  void SetUp() override {
    CoreTasks::SetUp();
    ConnectNow();
    sim_.ClearLog();
  }
  // Arms record 0 as the instructor's operation does: position, heading,
  // speeds and the time stamp.
  void Arm(double hdg, double speed = 360, double vs = 600) {
    Conflict[0] = {plat::SecondsSinceMidnight(), 50.0, 1.0, 5000, hdg, speed, vs, 10};
  }
};

TEST_F(ConflictTraffic, MovedAndSentAsQueuedWritesEveryTwoSeconds) {
  Arm(90);
  ConflictTrafficStep();
  EXPECT_EQ(sim_.ExchangeCount(), 0u) << "armed just now: not due";
  Advance(4000);
  ConflictTrafficStep();
  // 4 s at 360 kt: 0.4 NM east; 600 ft/min: 40 ft up.
  EXPECT_NEAR(Conflict[0].Lat, 50.0, 1e-9);
  EXPECT_NEAR((Conflict[0].Lon - 1.0) * 60 * std::cos(50.0 * 3.14159265358979 / 180), 0.4, 1e-3);
  EXPECT_NEAR(Conflict[0].Alt, 5040, 1e-9);
  EXPECT_EQ(Conflict[0].Stamp, static_cast<double>(plat::SecondsSinceMidnight()));

  ASSERT_EQ(sim_.ExchangeCount(), 1u) << "one exchange at once";
  auto records = Exchanges(true)[0];
  ASSERT_GE(records.size(), 8u);
  EXPECT_EQ(records[0], "W 1F80/4=0C000000");
  EXPECT_EQ(records[1].substr(0, 9), "W 1F84/4=");
  EXPECT_EQ(records[2].substr(0, 9), "W 1F88/4=");
  EXPECT_EQ(records[3].substr(0, 9), "W 1F8C/4=");
  EXPECT_EQ(records[4], "W 1F90/2=0040");  // 90 degrees: 16384
  EXPECT_EQ(records[5], "W 1F92/2=6801");  // 360 kt
  EXPECT_EQ(records[6], "W 1F94/2=5802");  // 600 ft/min
  EXPECT_EQ(records[7], "W 1F96/8=5349455252413600");  // "SIERRA6" and a zero byte
  EXPECT_NEAR(sim_.ReadValue<float>(0x1F84), 50.0f, 1e-4);
  EXPECT_NEAR(sim_.ReadValue<float>(0x1F88), static_cast<float>(Conflict[0].Lon), 1e-5);
  EXPECT_EQ(sim_.ReadValue<float>(0x1F8C), 5040.0f);

  Advance(1500);
  ConflictTrafficStep();
  EXPECT_EQ(sim_.ExchangeCount(), 1u) << "not again within 2 s";
}

TEST_F(ConflictTraffic, HeadingWords) {
  struct Row {
    double hdg;
    int16_t word;
  } rows[] = {{270, -16384}, {90, 16384}, {180, -32768}, {0, 0}, {360, 0}, {359.99, -2}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.hdg);
    EXPECT_EQ(ConflictHeadingWord(r.hdg), r.word);
    Arm(r.hdg);
    Advance(2100);
    ConflictTrafficStep();
    EXPECT_EQ(sim_.ReadValue<int16_t>(0x1F90), r.word);
  }
  EXPECT_THROW(ConflictHeadingWord(540), StepFailed);
}

TEST_F(ConflictTraffic, StandsStillWhilePausedOrSlewedButIsStillSent) {
  for (double state : {2.0, 1.0, 3.0}) {
    SCOPED_TRACE(state);
    SimPauseState = state;
    Arm(90);
    sim_.ClearLog();
    Advance(2100);
    ConflictTrafficStep();
    EXPECT_EQ(Conflict[0].Lon, 1.0);
    EXPECT_EQ(Conflict[0].Alt, 5000);
    EXPECT_EQ(Exchanges().size(), 1u);
  }
  SimPauseState = 8;  // frozen only: it moves
  Arm(90);
  Advance(2100);
  ConflictTrafficStep();
  EXPECT_GT(Conflict[0].Lon, 1.0);
}

// Traffic started for one simulator is stopped when its link is lost, and
// none of it goes to the simulator connected next.
TEST_F(ConflictTraffic, StoppedAtALinkLossAndNeverSentOnTheNextLink) {
  Arm(0, 360, 0);
  ConflictTrafficStep();  // takes the link it was started on
  FsConnected = false;
  ++LinkSession;
  Advance(10000);
  ConflictTrafficStep();
  EXPECT_EQ(sim_.ExchangeCount(), 0u);
  EXPECT_FALSE(Conflict[0].Stamp > 10) << "still armed";
  EXPECT_EQ(StatusText, "CONFLICT TRAFFIC: LINK LOST");
  FsConnected = true;
  ++LinkSession;
  Advance(10000);
  ConflictTrafficStep();
  EXPECT_EQ(sim_.ExchangeCount(), 0u);
}

TEST_F(ConflictTraffic, NotArmedNotSent) {
  Conflict[0] = {10.0, 50, 1, 5000, 90, 360, 0, 0};  // a stamp of 10 or less is not armed
  Advance(5000);
  ConflictTrafficStep();
  EXPECT_EQ(sim_.ExchangeCount(), 0u);
}

class ConflictAtMidnight : public ConflictTraffic {
  plat::LocalTime StartTime() override { return {2026, 3, 2, 23, 59, 59, 0}; }
};

TEST_F(ConflictAtMidnight, NoJumpWhenTheClockPassesMidnight) {
  Arm(0, 360, 600);
  Advance(3000);  // 00:00:02
  ConflictTrafficStep();
  EXPECT_NEAR((Conflict[0].Lat - 50.0) * 60, 0.3, 1e-6) << "3 s, not a day";
  EXPECT_NEAR(Conflict[0].Alt, 5030, 1e-6);
  EXPECT_GT(Conflict[0].Stamp, 10) << "an update at 00:00:02 leaves it armed";
  // And from the mover's own stamp on, past midnight.
  Advance(3000);
  ConflictTrafficStep();
  EXPECT_NEAR((Conflict[0].Lat - 50.0) * 60, 0.6, 1e-6);
}

}  // namespace
