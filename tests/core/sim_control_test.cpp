// The failure triggers, freeze and pushback writes and the busy flag: the
// trigger logic on its own, the writes end to end against the stand-in.
#include "app/core/sim_control.h"

#include <gtest/gtest.h>

#include "app/core/action_callbacks.h"
#include "app/core/aircraft_state.h"
#include "app/core/hold_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/remote_requests_state.h"
#include "app/core/setters_state.h"
#include "app/core/sim_control_state.h"
#include "app/core/sim_status_state.h"
#include "platform/clock.h"
#include "tests/core/named_vars_env.h"
#include "tests/program/remote_requests_env.h"

namespace {

using vt_test::SiblingCycles;

// The first four values are the conditions, then come the heights of the cycle before and of this
// one, the speed, the pause state and the expected outcome. A height of 0 asks for no crossing:
// the row "all conditions: speed and crossing" has agl 0 and still starts.
struct TriggerRow {
  const char* name;
  double msl, agl, speed;
  bool all;
  double lastAlt, alt, lastRad, rad, ias;
  double pause;
  bool starts;
};

// A crossing needs the two heights strictly on opposite sides of the limit: 4990 to 5010 passes
// 5000, but 5000 to 5010 does not, nor does 4990 to 5000. Speed has to be above its limit, so 150
// against 150 is not enough.
TEST(FailureTrigger, CrossingsAndConditions) {
  const TriggerRow rows[] = {
      {"climbing through", 5000, 0, 0, false, 4990, 5010, 0, 0, 0, 0, true},
      {"descending through", 5000, 0, 0, false, 5010, 4990, 0, 0, 0, 0, true},
      {"exactly at it before: no crossing", 5000, 0, 0, false, 5000, 5010, 0, 0, 0, 0, false},
      {"exactly at it after: no crossing", 5000, 0, 0, false, 4990, 5000, 0, 0, 0, 0, false},
      {"staying above", 5000, 0, 0, false, 5010, 5020, 0, 0, 0, 0, false},
      {"height climbing through", 0, 500, 0, false, 0, 0, 400, 600, 0, 0, true},
      {"height descending through", 0, 500, 0, false, 0, 0, 600, 400, 0, 0, true},
      {"height from exactly it, climbing", 0, 500, 0, false, 0, 0, 500, 600, 0, 0, false},
      {"speed above", 0, 0, 150, false, 0, 0, 0, 0, 151, 0, true},
      {"speed at it", 0, 0, 150, false, 0, 0, 0, 0, 150, 0, false},
      {"paused: no crossing counts", 5000, 0, 0, false, 4990, 5010, 0, 0, 0, 2, false},
      {"all conditions: speed and crossing", 5000, 0, 150, true, 4990, 5010, 0, 0, 160, 0, true},
      {"all conditions: crossing too slow", 5000, 0, 150, true, 4990, 5010, 0, 0, 140, 0, false},
      {"all conditions: fast, no crossing", 5000, 0, 150, true, 5010, 5020, 0, 0, 160, 0, false},
  };
  for (const TriggerRow& r : rows) {
    SCOPED_TRACE(r.name);
    // SystemsWanted is the outcome, so one left true by the row before would make the next look as
    // if it had started.
    ResetProcessState();
    FailAltMsl = r.msl;
    FailAltAgl = r.agl;
    FailSpeed = r.speed;
    FailAllConditions = r.all;
    LastAlt = r.lastAlt;
    AcftAlt = r.alt;
    LastRadAlt = r.lastRad;
    AcftRadAlt = r.rad;
    AcftIAS = r.ias;
    SimPauseState = r.pause;
    FailureTriggerStep();
    EXPECT_EQ(SystemsWanted, r.starts);
    // The paused row is left out: what becomes of the remembered heights during a pause is not
    // pinned here.
    if (r.pause == 0) {
      EXPECT_EQ(LastAlt, r.alt);  // the next cycle compares with this one
      EXPECT_EQ(LastRadAlt, r.rad);
    }
  }
  ResetProcessState();
}

TEST(FailureTrigger, TimeCountsWholeSecondsAndRunsWhilePaused) {
  ResetProcessState();
  // A fixed clock at noon keeps the seconds since midnight well away from their return to 0. It
  // has to be set before FailStartTime is taken, or the difference would mix two clocks.
  plat::SetVirtualClock({2026, 5, 1, 12, 0, 0, 0});
  FailSeconds = 10;
  FailStartTime = plat::SecondsSinceMidnight();
  SimPauseState = 2;
  plat::AdvanceVirtualMs(10900);
  FailureTriggerStep();
  EXPECT_FALSE(SystemsWanted);  // 10 whole seconds: not yet more than 10
  // 10900 and 200 ms make 11.1 seconds, which count as 11 and so are more than 10.
  plat::AdvanceVirtualMs(200);
  FailureTriggerStep();
  EXPECT_TRUE(SystemsWanted);
  plat::SetRealClock();
  ResetProcessState();
}

class SimControl : public SiblingCycles {};

TEST_F(SimControl, MalfunctionRunsAndResetWritesItemsBack) {
  SystemsWanted = true;
  Cycles(2);
  // One run for each of the two cycles: the action repeats for as long as SystemsWanted stays
  // true.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "RunPageAction"), 2);
  SystemsWanted = false;
  calls.clear();
  sim_.SeedValue<uint8_t>(0x0B6B, 0x0F);
  // Each name ends with #. The reset builds the items in the order of the list, empties the list,
  // and clears the byte at 0x0B6B, which was filled with 0x0F to make that visible.
  ItemStates = "PUMP1#GEN2#";
  FailResetPending = true;
  Cycles(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"Build PUMP1", "Build GEN2"}));
  EXPECT_EQ(ItemStates, "");
  EXPECT_FALSE(FailResetPending);
  EXPECT_EQ(sim_.ReadValue<uint8_t>(0x0B6B), 0);
}

TEST_F(SimControl, FlightFreezeOnAndOffAroundAHalfSecondPause) {
  OnTheGround();
  ASSERT_TRUE(PressHold(kHoldFlightFreeze, "FLT FREEZE"));
  Cycles(2);
  EXPECT_TRUE(HoldLit(kHoldFlightFreeze));
  EXPECT_EQ(sim_.ReadValue<uint8_t>(0x3541), 0xFF);
  sim_.ClearLog();
  ASSERT_TRUE(PressHold(kHoldFlightFreeze, "FLT FREEZE"));
  // Taken just before the single cycle that holds the pause. The limit of 490 ms below leaves a
  // little room under the half second.
  const uint32_t before = plat::TickMs();
  Cycles(1);
  EXPECT_GE(plat::TickMs() - before, 490u);  // the pause, in the pumping wait
  int offWrites = 0;
  // Each exchange is a list of requests in text form: W, the offset, the size in bytes and the
  // data. Single writes are counted because the final value alone would not show that the off
  // value went out three times.
  for (const auto& x : Exchanges(true)) {
    for (const auto& r : x) offWrites += r == "W 3541/1=00";
  }
  EXPECT_EQ(offWrites, 3);
  Cycles(2);
  EXPECT_FALSE(HoldLit(kHoldFlightFreeze));
}

// A hold is written once per change: what the simulator does with it
// afterwards is its own (the buttons show it). A press while a reposition
// places the aircraft is refused with a line that says why, and nothing of
// it is written then or after.
TEST_F(SimControl, AHoldIsWrittenOnceAndAPressDuringARepositionIsRefused) {
  OnTheGround();
  sim_.ClearLog();
  ASSERT_TRUE(PressHold(kHoldSlew, "SLEW"));
  Cycles(5);
  EXPECT_EQ(sim_.ReadValue<uint8_t>(0x310B), 0x3F);
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x05DC), 1);  // SetFreeze without the mode bit
  int slewWrites = 0;
  for (const auto& x : Exchanges(true)) {
    for (const auto& r : x) slewWrites += r == "W 310B/1=3F";
  }
  // Five cycles ran, so a hold written in every cycle would count more than one here.
  EXPECT_EQ(slewWrites, 1);
  EXPECT_TRUE(HoldLit(kHoldSlew));

  bool running = true;
  // The lambda holds a reference to running, so setting the variable to false further down ends
  // the reposition for the program as well.
  ActionCallbacks().RepositionRunning = [&] { return running; };
  sim_.ClearLog();
  EXPECT_FALSE(PressHold(kHoldFlightFreeze, "FLT FREEZE"));
  EXPECT_EQ(StatusText, "FLT FREEZE: NOT WHILE SETTING POSITION");
  EXPECT_FALSE(HoldLit(kHoldFlightFreeze));
  Cycles(2);
  // These cycles after the reposition show that the refused press was dropped and not merely put
  // off until the aircraft was placed.
  running = false;
  Cycles(2);
  EXPECT_EQ(sim_.ReadValue<uint8_t>(0x3541), 0);
  for (const auto& x : Exchanges(true)) {
    // rfind with position 0 matches at the start only, so this refuses a write to 3541 with
    // whatever data, not just the value for on.
    for (const auto& r : x) EXPECT_NE(r.rfind("W 3541", 0), 0u) << r;
  }
  EXPECT_FALSE(HoldLit(kHoldFlightFreeze));
  EXPECT_TRUE(HoldLit(kHoldSlew));
}

// State 2 has 0 written to 0x31F4 again and again. When the parking brake is set or the aircraft
// is off the ground, TurnCount goes back to 0 and 3 is written instead.
TEST_F(SimControl, PushbackStates) {
  OnTheGround();
  TurnCount = 2;
  sim_.ClearLog();
  Cycles(3);
  int straight = 0;
  for (const auto& x : Exchanges(true)) {
    for (const auto& r : x) straight += r == "W 31F4/4=00000000";
  }
  EXPECT_GE(straight, 2) << "0 written every cycle while the state stays";
  EXPECT_EQ(TurnCount, 2);
  // The parking brake stops it.
  sim_.SeedValue<uint16_t>(0x0BC8, 32767);
  Cycles(3);
  EXPECT_EQ(TurnCount, 0);
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x31F4), 3);
  // In the air: stopped every cycle.
  sim_.SeedValue<uint16_t>(0x0BC8, 0);
  // The brake has just been released, so in this half only the word at 0x0366 can be what stops
  // the pushback.
  sim_.SeedValue<uint16_t>(0x0366, 0);
  TurnCount = 1;
  Cycles(3);
  EXPECT_EQ(TurnCount, 0);
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x31F4), 3);
}

// The flag stays on while the word at 0x3364 is 1 and for 2 seconds after it returns to 0. The
// cycles right after the change still find it set; 2100 ms later one cycle clears it.
TEST_F(SimControl, TheBusyFlagFollowsTheMenuWordFor2Seconds) {
  RefRunwayIdx = true;  // set by a reposition
  sim_.SeedValue<uint16_t>(0x3364, 1);
  Cycles(2);
  EXPECT_TRUE(RefRunwayIdx);
  sim_.SeedValue<uint16_t>(0x3364, 0);
  Cycles(2);
  EXPECT_TRUE(RefRunwayIdx);
  plat::AdvanceVirtualMs(2100);
  Cycles(1);
  EXPECT_FALSE(RefRunwayIdx);
}

}  // namespace
