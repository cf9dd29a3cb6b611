// The repositioning step machine against the stand-in, one Track-timer
// tick a virtual second: the writes of every exchange for each kind of
// request (ground, air, pause mode, busy simulator, a simulator that never
// freezes), the confirmation, the pick path and the run log's steps.
#include "app/instructor/reposition.h"

#include <functional>

#include "app/core/hold_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/sim_control_state.h"
#include "app/core/sim_status_state.h"
#include "app/gfx/overlay_state.h"
#include "app/ui/reposition_state.h"
#include "tests/instructor/instructor_fixture.h"

namespace {

using instest::Exchange;
using instest::Wr;

class Reposition : public instest::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    SetUpState();
  }
  // The aircraft on the ground at the map centre, the link up, a simulator
  // running (neither paused nor slewing).
  void SetUpState() {
    FsConnected = true;
    for (uint32_t word : {0x05DCu, 0x0262u, 0x0264u}) sim_.SeedValue<uint16_t>(word, 0);
    sim_.SeedValue<uint8_t>(0x3541, 0);
    busyTicks = 0;
    neverFrozen = false;
    SimVersion = 10;  // no control number at release
    MapLat = 47.0;
    MapLon = 8.0;
    AcftAltCopy = 1500;
    AcftHdg = 123;
    OnGround = true;
  }

  // What the main cycle would have seen of the simulator before a tick:
  // its pause state from the stand-in's offsets (slew word, paused word,
  // flight freeze), the busy flag as the scenario wants it.
  void SeeSimulator() {
    SimPauseState = sim_.ReadValue<uint16_t>(0x05DC) + (sim_.ReadValue<uint16_t>(0x0264) ? 2 : 0) +
                    (sim_.ReadValue<uint8_t>(0x3541) ? 8 : 0);
    if (neverFrozen) SimPauseState = 0;
    RefRunwayIdx = busyTicks > 0;
    if (busyTicks > 0) --busyTicks;
  }

  // Runs Track-timer ticks, one virtual second apart, until the request is
  // over (or the count is reached); the exchanges of each tick with their
  // tick number.
  std::vector<std::pair<int, Exchange>> Ticks(int most) {
    std::vector<std::pair<int, Exchange>> out;
    for (int t = 1; t <= most; ++t) {
      SeeSimulator();
      sim_.ClearLog();
      RepositionProc();
      for (auto& e : WriteExchanges()) out.push_back({t, e});
      plat::AdvanceVirtualMs(1000);
      if (RepositionRequest == 0 && RepositionStep == 0 && RepositionArmed == 0) break;
    }
    return out;
  }


 public:
  int busyTicks = 0;     // ticks for which the simulator stays busy
  bool neverFrozen = false;
};

using Transcript = std::vector<std::pair<int, Exchange>>;

const Exchange kFreezeSlew = {Wr(0x05DC, 2, 1)};
const Exchange kAxesOff = {Wr(0x310A, 1, 7), Wr(0x310B, 1, 0x3F), Wr(0x3541, 1, 0),
                           Wr(0x0262, 2, 0), Wr(0x0264, 2, 0)};
const Exchange kPause = {Wr(0x0262, 2, 1), Wr(0x0264, 2, 1)};
const Exchange kRelease = {Wr(0x310A, 1, 7), Wr(0x310B, 1, 0x3F)};

struct Scenario {
  const char* name;
  std::function<void()> request;
  std::function<void(Reposition&)> simulator;
  Transcript transcript;
  std::string status;
  int16_t hold;
};

TEST_F(Reposition, StepsOfEachKindOfRequest) {
  const Exchange reconnectGround = {Wr(0x310A, 1, 0), Wr(0x310B, 1, 0), Wr(0x05DC, 2, 1),
                                    Wr(0x3541, 1, 0), Wr(0x0262, 2, 1), Wr(0x0264, 2, 1)};
  Exchange reconnectAir = reconnectGround;
  reconnectAir.push_back(Wr(0x0558, 4, 220));
  const Scenario scenarios[] = {
      {"ground target: freeze, write, settle 4 s, release, reconnect, finish 1 s later paused",
       [] {
         RepositionTarget = "GROUND";
         PendingLat = 47.5;
         PendingLon = 8.5;
         PendingAlt = 1400;
         PendingHdg = 270;
       },
       [](Reposition&) {},
       {{1, kFreezeSlew}, {1, kAxesOff}, {2, {"W 0558/44"}}, {7, kPause}, {7, kRelease},
        {8, reconnectGround}, {9, kPause}},
       "POSITION SET (FREEZE ON)", 2},
      {"airborne target: written with the default airspeed, given again at the end",
       [] {
         OnGround = false;
         RepositionTarget = "POSITION";
         PendingLat = 47.5;
         PendingLon = 8.5;
         PendingAlt = 5000;
         PendingHdg = 360;
         RepositionIAS = 0;
       },
       [](Reposition&) {},
       {{1, kFreezeSlew}, {1, kAxesOff}, {2, {"W 0558/44"}}, {7, kPause}, {7, kRelease},
        {8, reconnectAir}, {9, kPause}},
       "POSITION SET (FREEZE ON)", 2},
      {"airborne with flight freeze forced: ends in flight freeze",
       [] {
         OnGround = false;
         ForceFlightFreeze = true;
         RepositionTarget = "POSITION";
         PendingLat = 47.5;
         PendingLon = 8.5;
         PendingAlt = 5000;
         RepositionIAS = 0;
       },
       [](Reposition&) {},
       {{1, kFreezeSlew}, {1, kAxesOff}, {2, {"W 0558/44"}}, {7, kPause}, {7, kRelease},
        {8, reconnectAir}, {9, {Wr(0x0262, 2, 0), Wr(0x0264, 2, 0), Wr(0x3541, 1, 0xFF)}}},
       "POSITION SET (FLIGHT FREEZE ON)", 8},
      {"pause mode: paused, written, levelled and finished at once, axes reconnected",
       [] {
         SimModeBit = true;
         RepositionTarget = "RUNWAY";
         PendingLat = 47.5;
         PendingLon = 8.5;
         PendingAlt = 1400;
         PendingHdg = 90;
       },
       [](Reposition&) {},
       {{1, {Wr(0x0262, 2, 1), Wr(0x0264, 2, 1), Wr(0x05DC, 2, 0)}},
        {1, {Wr(0x310A, 1, 7), Wr(0x310B, 1, 0x3F), Wr(0x3541, 1, 0)}},
        {2, {"W 0558/44"}},
        {2, {Wr(0x0578, 4, 0), Wr(0x057C, 4, 0)}},
        {2, {Wr(0x310A, 1, 0), Wr(0x310B, 1, 0)}}},
       "SETTING POSITION", 0},
      {"busy simulator: release waits until it is ready",
       [] {
         RepositionTarget = "GROUND";
         PendingLat = 47.5;
         PendingLon = 8.5;
         PendingAlt = 1400;
         PendingHdg = 270;
       },
       [](Reposition& r) { r.busyTicks = 9; },
       {{1, kFreezeSlew}, {1, kAxesOff}, {2, {"W 0558/44"}}, {10, kPause}, {10, kRelease},
        {11, reconnectGround}, {12, kPause}},
       "POSITION SET (FREEZE ON)", 2},
      {"simulator never freezes: given up after 30 s, axes reconnected",
       [] {
         RepositionTarget = "GROUND";
         PendingLat = 47.5;
         PendingLon = 8.5;
       },
       [](Reposition& r) { r.neverFrozen = true; },
       {{1, kFreezeSlew}, {1, kAxesOff}, {32, {Wr(0x310A, 1, 0), Wr(0x310B, 1, 0)}}},
       "POSITION NOT SET", 2},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    ResetProcessState();
    SetUpState();
    s.request();
    s.simulator(*this);
    RepositionRequest = 1;
    EXPECT_EQ(Ticks(40), s.transcript);
    EXPECT_EQ(RepositionStep, 0);
    EXPECT_EQ(RepositionRequest, 0);
    EXPECT_EQ(FreezeFlags, s.hold);
    EXPECT_EQ(StatusText, s.status);
  }
}

}  // namespace

namespace {

TEST_F(Reposition, EveryRequestAsksWhileConfirmationIsOn) {
  ConfirmReposition = true;
  for (int request = 1; request <= 2; ++request) {
    SCOPED_TRACE(request);
    RepositionTarget = "GROUND";
    PendingLat = 47.5;
    PendingLon = 8.5;
    RepositionRequest = 1;
    // The first tick asks instead of moving.
    EXPECT_TRUE(Ticks(1).empty());
    ASSERT_TRUE(MessageActive);
    EXPECT_EQ(MessageId, "CONFIRM REPOSITION");
    Choose("CONFIRM REPOSITION", "YES&NO&", 1);
    EXPECT_EQ(RepositionArmed, 1);
    EXPECT_FALSE(ConfirmYes);
    Ticks(20);
    EXPECT_EQ(StatusText, "POSITION SET (FREEZE ON)");
  }
  // NO drops the request; so does cancelling the question.
  for (int option : {2, 3}) {
    SCOPED_TRACE(option);
    RepositionRequest = 1;
    Ticks(1);
    Choose("CONFIRM REPOSITION", "YES&NO&", option);
    EXPECT_EQ(RepositionRequest, 0);
    EXPECT_EQ(RepositionArmed, 0);
    EXPECT_TRUE(Ticks(3).empty());
  }
}

TEST_F(Reposition, RunLogShowsEachStepChange) {
  RepositionTarget = "GROUND";
  RepositionRequest = 1;
  Ticks(20);
  Ticks(1);  // the idle tick logs the return to step 0
  // Logged at the start of a tick: step 1 begins and ends within one.
  std::vector<std::string> steps;
  std::string log = folder_.read(RunLogFileName());
  for (size_t at = log.find("Workstep "); at != std::string::npos;
       at = log.find("Workstep ", at + 1))
    steps.push_back(log.substr(at + 9, log.find('\r', at) - at - 9));
  EXPECT_EQ(steps, (std::vector<std::string>{"2", "6", "7", "8", "0"}));
}

TEST_F(Reposition, AltitudeDragWritesThePickEveryTickAndLeavesThePause) {
  AltDragMode = true;
  PickLat = 46.0;
  PickLon = 7.0;
  PickAlt = 3000;
  PickHdg = 45;
  OnGround = false;
  AcftIAS = 150;
  const Exchange pickTick[] = {kPause, {"W 0560/36", Wr(0x02BC, 4, 150 * 128)}};
  for (int t = 0; t < 2; ++t) {
    sim_.ClearLog();
    RepositionProc();
    EXPECT_EQ(WriteExchanges(), std::vector<Exchange>(std::begin(pickTick), std::end(pickTick)));
  }
  EXPECT_EQ(PickLat, 46.0);
  // A pending pick is written once.
  AltDragMode = false;
  PickPending = true;
  RepositionProc();
  EXPECT_EQ(PickLat, 0);
  EXPECT_FALSE(PickPending);
}

TEST_F(Reposition, CancelReconnectsTheAxesOfARequestUnderWay) {
  RepositionTarget = "GROUND";
  RepositionRequest = 1;
  Ticks(2);
  ASSERT_EQ(RepositionStep, 2);
  sim_.ClearLog();
  CancelReposition();
  EXPECT_EQ(Writes(), (std::vector<std::string>{Wr(0x310A, 1, 0), Wr(0x310B, 1, 0)}));
  EXPECT_EQ(RepositionStep, 0);
  EXPECT_EQ(RepositionRequest, 0);
  EXPECT_EQ(FreezeFlags, 2);
  EXPECT_EQ(StatusText, "POSITION CANCELLED");
}

}  // namespace
