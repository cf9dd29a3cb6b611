// The simulator hold, end to end: the MAIN page's FLT/FREEZE, FREEZE and
// SLEW/MODE, a sibling program's request code, the end of a reposition, the
// airborne presets and map picks, the Pause key, the pause while slewing and
// a new connection all set one hold; the main cycle writes it to the stand-in (flight freeze
// 0x3541, control byte 0x310B, slew word 0x05DC, pause words 0x0262/0x0264)
// once per change, and the buttons light from what the simulator is read
// in, whoever set it. Driven through window events against the in-process
// stand-in, from a cold start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/core/housekeeping_state.h"
#include "app/core/settings_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/menu_state.h"
#include "app/instructor/page_grid.h"
#include "app/instructor/page_registry.h"
#include "app/navdata/navaid_record.h"
#include "app/ui/reposition_state.h"
#include "platform/clock.h"
#include "standin/control.h"
#include "tests/support/diagram_records.h"
#include "tests/support/sdl_events.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::PushButton;
using vt_test::PushKey;
using vt_test::UserWalk;
using vt_test::EndIsAFault;

bool Lit(const char* item) { return CellLit(UserWalk::SlotOf(item)); }

bool Paused(UserWalk& walk) { return walk.sim().server().AircraftState().paused; }
uint16_t Slew(UserWalk& walk) { return walk.sim().server().AircraftState().slew; }

size_t Count(const std::vector<std::string>& writes, const std::string& record) {
  return static_cast<size_t>(std::count(writes.begin(), writes.end(), record));
}

// Every record of want is among the writes since the log was cleared.
::testing::AssertionResult WroteAll(UserWalk& walk, const std::vector<std::string>& want) {
  const auto writes = walk.Writes();
  for (const std::string& w : want)
    if (Count(writes, w) == 0) {
      auto failure = ::testing::AssertionFailure() << "no " << w << " among:";
      for (const std::string& x : writes) failure << " " << x;
      return failure;
    }
  return ::testing::AssertionSuccess();
}

// The stand-in's aircraft lifted into the air (or put down), as the cycles
// will see it within a few ticks.
void SetAirborne(UserWalk& walk, bool air) {
  auto a = walk.sim().server().AircraftState();
  a.onGround = !air;
  a.altFt = air ? 5000 : a.groundElevFt;
  a.iasKt = air ? 200 : 0;
  walk.sim().server().SetAircraftState(a);
  walk.Ticks(5);
}

struct HoldButton {
  const char* name;
  const char* button;
  std::vector<std::string> on;   // written by the press that sets the hold
  std::vector<std::string> off;  // written by the press that releases it
  bool paused;                   // the stand-in's aircraft while it holds
  uint16_t slew;
};

// Each hold applied alone: the two other holds stay released, so the slew
// word, the control byte and the pause words are written released too.
const std::vector<HoldButton>& HoldButtons() {
  static const std::vector<HoldButton> rows = {
      {"flight freeze", "FLT/FREEZE",
       {"W 3541/1=FF", "W 05DC/2=0000", "W 310B/1=00", "W 0262/2=0000", "W 0264/2=0000"},
       {"W 3541/1=00"}, false, 0},
      {"freeze (paused)", "FREEZE",
       {"W 3541/1=00", "W 05DC/2=0000", "W 310B/1=00", "W 0262/2=0100", "W 0264/2=0100"},
       {"W 0262/2=0000", "W 0264/2=0000"}, true, 0},
      {"slew", "SLEW/MODE",
       {"W 310B/1=3F", "W 05DC/2=0100", "W 0262/2=0000", "W 0264/2=0000"},
       {"W 05DC/2=0000", "W 310B/1=00"}, false, 1},
  };
  return rows;
}

const char* const kHoldLabels[] = {"FLT/FREEZE", "FREEZE", "SLEW/MODE"};

// Only the named hold button is lit (none when lit is empty).
::testing::AssertionResult OnlyLit(const std::string& lit) {
  for (const char* label : kHoldLabels)
    if (Lit(label) != (lit == label))
      return ::testing::AssertionFailure() << label << (Lit(label) ? " lit" : " not lit");
  return ::testing::AssertionSuccess();
}

bool FlightFrozen(UserWalk& walk) {
  return walk.sim().Read(0x3541, 1).at(0) != 0;
}

// Each MAIN hold button is lit exactly when the stand-in's simulator is in
// that hold (read on MAIN, after a few cycles).
::testing::AssertionResult ButtonsShowTheSimulator(UserWalk& walk) {
  if (!IsMainPage(CurrentPage))
    return ::testing::AssertionFailure() << "not on MAIN: " << CurrentPage;
  const bool held[] = {FlightFrozen(walk), Paused(walk), Slew(walk) != 0};
  for (size_t i = 0; i < std::size(kHoldLabels); ++i)
    if (Lit(kHoldLabels[i]) != held[i])
      return ::testing::AssertionFailure()
             << kHoldLabels[i] << (Lit(kHoldLabels[i]) ? " lit" : " dark")
             << " while the simulator is" << (held[i] ? "" : " not") << " in it";
  return ::testing::AssertionSuccess();
}

TEST(HoldState, MainHoldButtonsWriteTheHoldAndReleaseIt) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  for (const bool air : {false, true}) {
    SCOPED_TRACE(air ? "in the air" : "on the ground");
    SetAirborne(walk, air);
    for (const HoldButton& b : HoldButtons()) {
      SCOPED_TRACE(b.name);
      ASSERT_TRUE(IsMainPage(CurrentPage));
      walk.sim().ClearLog();
      ASSERT_TRUE(walk.PressPageItem(b.button));
      EXPECT_TRUE(WroteAll(walk, b.on));
      EXPECT_EQ(Paused(walk), b.paused);
      EXPECT_EQ(Slew(walk), b.slew);
      EXPECT_TRUE(OnlyLit(b.button));

      walk.sim().ClearLog();
      ASSERT_TRUE(walk.PressPageItem(b.button));
      EXPECT_TRUE(WroteAll(walk, b.off));
      EXPECT_FALSE(Paused(walk));
      EXPECT_EQ(Slew(walk), 0);
      EXPECT_TRUE(OnlyLit(""));
    }
  }
  SetProgramEndHandler(nullptr);
}

// A hold is written once per change; the station does not write it again
// behind the simulator's back. What the simulator then does by itself (its
// own keys, another program) is what the buttons show within a cycle, with
// nothing written back; one press still reverses what a button shows, and
// the flight freeze's release takes three writes around a half-second pause.
TEST(HoldState, AHoldIsWrittenOnceAndTheSimulatorsOwnChangeIsAdopted) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  SetAirborne(walk, true);
  ASSERT_TRUE(walk.PressPageItem("FLT/FREEZE"));
  ASSERT_TRUE(walk.PressPageItem("SLEW/MODE"));
  walk.sim().ClearLog();
  walk.Ticks(10);
  EXPECT_TRUE(walk.WritesTo(0x3541).empty()) << "not written again";
  EXPECT_TRUE(walk.WritesTo(0x310B).empty());
  EXPECT_EQ(Slew(walk), 1);
  EXPECT_TRUE(Lit("FLT/FREEZE") && Lit("SLEW/MODE"));

  // The simulator lets go of both by itself.
  walk.sim().Seed(0x3541, {0});
  auto a = walk.sim().server().AircraftState();
  a.slew = 0;
  walk.sim().server().SetAircraftState(a);
  walk.sim().ClearLog();
  walk.Ticks(2);
  EXPECT_TRUE(OnlyLit(""));
  walk.Ticks(10);
  for (uint32_t offset : {0x3541u, 0x310Bu, 0x05DCu, 0x0262u, 0x0264u})
    EXPECT_TRUE(walk.WritesTo(offset).empty()) << std::hex << offset << " written back";
  EXPECT_FALSE(FlightFrozen(walk));
  EXPECT_EQ(Slew(walk), 0);
  EXPECT_TRUE(ButtonsShowTheSimulator(walk));

  // One press each way.
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("FLT/FREEZE"));
  EXPECT_TRUE(FlightFrozen(walk));
  EXPECT_TRUE(OnlyLit("FLT/FREEZE"));
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("FLT/FREEZE"));
  const auto freeze = walk.WritesTo(0x3541);
  EXPECT_EQ(Count(freeze, "W 3541/1=00"), 3u);
  EXPECT_EQ(freeze.size(), 3u);
  EXPECT_TRUE(OnlyLit(""));
  EXPECT_TRUE(ButtonsShowTheSimulator(walk));
  SetProgramEndHandler(nullptr);
}

// A sibling program's flight-freeze request (code 20101 at 0x5584) is the
// same hold as the button: written, kept up and lit; the same code again
// releases every hold.
TEST(HoldState, ARemoteFreezeRequestLightsTheButton) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  SetAirborne(walk, true);
  ASSERT_TRUE(walk.PressPageItem("SLEW/MODE"));
  auto request = [&](const char* line) {
    const auto out = standin::HandleControlLine(walk.sim().server(), line, nullptr);
    ASSERT_FALSE(out.empty());
    ASSERT_EQ(out.back(), "ok") << line;
    walk.Ticks(10);
  };

  walk.sim().ClearLog();
  request("request 20101");
  EXPECT_EQ(Count(walk.Writes(), "W 3541/1=FF"), 1u);
  EXPECT_TRUE(FlightFrozen(walk));
  EXPECT_TRUE(OnlyLit("FLT/FREEZE")) << "20101 asks for the flight freeze alone";
  EXPECT_EQ(Slew(walk), 0);

  walk.sim().ClearLog();
  request("request 20101");
  EXPECT_EQ(Count(walk.Writes(), "W 3541/1=00"), 3u);
  EXPECT_TRUE(OnlyLit(""));
  SetProgramEndHandler(nullptr);
}

// Waits for the step machine to finish the request (it works on the
// 1000 ms Track timer, with a 4 s settling wait).
::testing::AssertionResult RepositionEnds(UserWalk& walk, const std::string& status) {
  for (int i = 0; i < 400; ++i) {
    walk.Ticks(1);
    if (RepositionRequest == 0 && RepositionStep == 0 && StatusText.rfind("POSITION", 0) == 0) {
      if (StatusText == status) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "ended with " << StatusText;
    }
  }
  return ::testing::AssertionFailure() << "still at workstep " << RepositionStep << ", status "
                                       << StatusText << ", request " << RepositionRequest;
}

// A ground reposition ends paused with slew off (the freeze hold), shown
// lit on MAIN, and FREEZE lets the aircraft go again.
TEST(HoldState, AGroundRepositionEndsPausedWithSlewOffAndFreezeReleasesIt) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  ASSERT_TRUE(walk.PressPageItem("POSITION"));
  ASSERT_TRUE(walk.PressPageItem("HOLD L"));
  ASSERT_TRUE(RepositionEnds(walk, "POSITION SET (FREEZE ON)"));
  walk.sim().ClearLog();
  walk.Ticks(10);
  EXPECT_TRUE(Paused(walk));
  EXPECT_EQ(Slew(walk), 0);
  EXPECT_EQ(Count(walk.Writes(), "W 310B/1=3F"), 0u) << "slew not kept up";
  ASSERT_TRUE(walk.PressPageItem("MAIN"));
  EXPECT_TRUE(OnlyLit("FREEZE"));

  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("FREEZE"));
  EXPECT_TRUE(WroteAll(walk, {"W 0262/2=0000", "W 0264/2=0000"}));
  EXPECT_FALSE(Paused(walk));
  EXPECT_EQ(Slew(walk), 0);
  EXPECT_TRUE(OnlyLit(""));
  SetProgramEndHandler(nullptr);
}

// With "reposition sets flight freeze" on, a reposition that leaves the
// aircraft in the air (10 NM out on the approach, from the ground) ends in
// flight freeze, running, until released.
TEST(HoldState, ARepositionEndsInFlightFreezeUntilReleased) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  ForceFlightFreeze = true;  // the user's saved setting
  ASSERT_TRUE(walk.PressPageItem("POSITION"));
  ASSERT_TRUE(walk.PressPageItem("10 NM"));
  ASSERT_TRUE(RepositionEnds(walk, "POSITION SET (FLIGHT FREEZE ON)"));
  walk.Ticks(10);
  EXPECT_TRUE(FlightFrozen(walk));
  EXPECT_FALSE(Paused(walk));
  EXPECT_EQ(Slew(walk), 0);
  ASSERT_TRUE(walk.PressPageItem("MAIN"));
  EXPECT_TRUE(OnlyLit("FLT/FREEZE"));

  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("FLT/FREEZE"));
  EXPECT_EQ(Count(walk.Writes(), "W 3541/1=00"), 3u);
  walk.sim().ClearLog();
  walk.Ticks(10);
  EXPECT_EQ(Count(walk.Writes(), "W 3541/1=FF"), 0u);
  EXPECT_FALSE(FlightFrozen(walk));
  EXPECT_TRUE(OnlyLit(""));
  SetProgramEndHandler(nullptr);
}

// ---- Every other path that pauses, freezes or slews ---------------------------

// Back on MAIN, with time for the cycles to read the simulator again.
::testing::AssertionResult BackOnMain(UserWalk& walk) {
  if (!IsMainPage(CurrentPage)) {
    auto pressed = walk.PressPageItem("MAIN");
    if (!pressed) return pressed;
  }
  walk.Ticks(10);
  return ::testing::AssertionSuccess();
}

// The one button lit is pressed once: the simulator lets go of that hold and
// every button is dark.
void OnePressReleases(UserWalk& walk, const char* button) {
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem(button));
  walk.Ticks(10);
  EXPECT_FALSE(Paused(walk));
  EXPECT_EQ(Slew(walk), 0);
  EXPECT_FALSE(FlightFrozen(walk));
  EXPECT_TRUE(OnlyLit(""));
  EXPECT_TRUE(ButtonsShowTheSimulator(walk));
}

// A right double click at p on the map: the list of what to do there.
enum class PickWay { kPreset, kAltitudeDrag, kMapOption };

struct AirborneMove {
  const char* name;
  PickWay way;
  const char* item;  // the POSITION page's item, for a preset
};

// In the air the presets and the MAP page's altitude drag write the position
// at once and leave the simulator paused; "SET ACFT POSITION HERE" goes
// through the step machine and ends paused too.
const AirborneMove kAirborneMoves[] = {
    {"10 NM", PickWay::kPreset, "10 NM"},
    {"15 NM", PickWay::kPreset, "15 NM"},
    {"2500 FT (L)", PickWay::kPreset, "2500 FT/(L)"},
    {"7 NM", PickWay::kPreset, "7 NM"},
    {"4 NM", PickWay::kPreset, "4 NM"},
    {"2 NM", PickWay::kPreset, "2 NM"},
    {"altitude drag on the map (F1 held)", PickWay::kAltitudeDrag, nullptr},
    {"SET ACFT POSITION HERE", PickWay::kMapOption, nullptr},
};

TEST(HoldState, AirbornePicksLeaveFreezeLitAndOnePressReleasesIt) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  for (const AirborneMove& m : kAirborneMoves) {
    SCOPED_TRACE(m.name);
    SetAirborne(walk, true);
    ASSERT_FALSE(Paused(walk));
    const double latBefore = walk.sim().server().AircraftState().latDeg;
    walk.sim().ClearLog();
    switch (m.way) {
      case PickWay::kPreset:
        ASSERT_TRUE(walk.PressPageItem("POSITION"));
        ASSERT_TRUE(walk.PressPageItem(m.item));
        walk.Ticks(15);  // the next Track tick writes the pick
        break;
      case PickWay::kAltitudeDrag: {
        ASSERT_TRUE(walk.PressPageItem("MAP"));
        const vt_test::ClientPoint p{ClientWidth / 2 + 80, ClientHeight / 2 + 60};
        walk.MoveTo(p);
        PushKey(walk.Window(), true, SDLK_F1);
        plat::PumpEventsOnce();
        walk.Ticks(25);  // held over two Track ticks: the pick is written on each
        PushKey(walk.Window(), false, SDLK_F1);
        plat::PumpEventsOnce();
        walk.Ticks(2);
        break;
      }
      case PickWay::kMapOption: {
        ASSERT_TRUE(walk.PressPageItem("MAP"));
        ASSERT_TRUE(walk.OpenPositionList({ClientWidth / 2 + 90, ClientHeight / 2 + 70}));
        ASSERT_TRUE(walk.ChooseOption("SET ACFT POSITION HERE"));
        ASSERT_TRUE(RepositionEnds(walk, "POSITION SET (FREEZE ON)"));
        break;
      }
    }
    EXPECT_GE(Count(walk.Writes(), "W 0262/2=0100"), 1u);
    EXPECT_NE(walk.sim().server().AircraftState().latDeg, latBefore) << "not moved";
    ASSERT_TRUE(BackOnMain(walk));
    EXPECT_TRUE(Paused(walk));
    EXPECT_TRUE(OnlyLit("FREEZE"));
    EXPECT_TRUE(ButtonsShowTheSimulator(walk));
    OnePressReleases(walk, "FREEZE");
  }
  SetProgramEndHandler(nullptr);
}

// The Pause key is FREEZE by another way, on the ground and in the air: the
// key pauses and lights FREEZE, FREEZE lets go; FREEZE pauses, the key lets
// go and FREEZE goes dark.
TEST(HoldState, ThePauseKeyAndFreezeAreOneHold) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  auto pauseKey = [&] {
    walk.Key(SDLK_PAUSE);
    walk.Ticks(8);
  };
  for (const bool air : {false, true}) {
    SCOPED_TRACE(air ? "in the air" : "on the ground");
    SetAirborne(walk, air);
    ASSERT_TRUE(IsMainPage(CurrentPage));

    walk.sim().ClearLog();
    pauseKey();
    EXPECT_TRUE(WroteAll(walk, {"W 0262/2=0100", "W 0264/2=0100"}));
    EXPECT_TRUE(Paused(walk));
    EXPECT_TRUE(OnlyLit("FREEZE"));
    EXPECT_TRUE(ButtonsShowTheSimulator(walk));
    OnePressReleases(walk, "FREEZE");

    ASSERT_TRUE(walk.PressPageItem("FREEZE"));
    walk.Ticks(5);
    ASSERT_TRUE(Paused(walk));
    ASSERT_TRUE(OnlyLit("FREEZE"));
    walk.sim().ClearLog();
    pauseKey();
    EXPECT_TRUE(WroteAll(walk, {"W 0262/2=0000", "W 0264/2=0000"}));
    EXPECT_FALSE(Paused(walk));
    EXPECT_TRUE(OnlyLit(""));
    EXPECT_TRUE(ButtonsShowTheSimulator(walk));
  }
  SetProgramEndHandler(nullptr);
}

// The holds the simulator is in, and the hold buttons lit, as hold bits
// (1 slew, 2 paused, 8 flight freeze).
int SimHolds(UserWalk& walk) {
  return (Slew(walk) != 0 ? 1 : 0) | (Paused(walk) ? 2 : 0) | (FlightFrozen(walk) ? 8 : 0);
}
int LitHolds() {
  return (Lit("SLEW/MODE") ? 1 : 0) | (Lit("FREEZE") ? 2 : 0) | (Lit("FLT/FREEZE") ? 8 : 0);
}

// One tick, after which the buttons show the simulator as it is, or as it
// was one cycle ago (what it did in this cycle is read in the next).
::testing::AssertionResult TickInStep(UserWalk& walk, int& before) {
  walk.Ticks(1);
  const int now = SimHolds(walk), lit = LitHolds(), was = before;
  before = now;
  if (lit == now || lit == was) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "buttons lit " << lit << " while the simulator holds " << now << " (a cycle before "
         << was << "), workstep " << RepositionStep;
}

struct HoldPress {
  const char* button;  // nullptr: a sibling program's request code
  const char* status;  // the line that refuses it
  int code = 0;
};

struct HoldDuringMove {
  const char* name;
  bool flightFreezeSetting;        // "reposition sets flight freeze"
  const char* preset;              // from the ground
  std::vector<HoldPress> presses;  // on MAIN while the aircraft is placed
  const char* status;
  const char* lit;  // the hold it ends in
};

// Holds pressed while a reposition places the aircraft are refused with a
// line that says why; the buttons show what the move does to the
// simulator at every tick, and its own end.
const std::vector<HoldDuringMove>& HoldsDuringMoves() {
  static const std::vector<HoldDuringMove> rows = {
      {"HOLD L, ending paused",
       false,
       "HOLD L",
       {{"FREEZE", "FREEZE: NOT WHILE SETTING POSITION"},
        {"SLEW/MODE", "SLEW: NOT WHILE SETTING POSITION"},
        {"FLT/FREEZE", "FLT FREEZE: NOT WHILE SETTING POSITION"},
        {nullptr, "FLT FREEZE: NOT WHILE SETTING POSITION", 20101}},
       "POSITION SET (FREEZE ON)",
       "FREEZE"},
      {"10 NM from the ground, ending in flight freeze",
       true,
       "10 NM",
       {{"FLT/FREEZE", "FLT FREEZE: NOT WHILE SETTING POSITION"},
        {"SLEW/MODE", "SLEW: NOT WHILE SETTING POSITION"},
        {"FREEZE", "FREEZE: NOT WHILE SETTING POSITION"}},
       "POSITION SET (FLIGHT FREEZE ON)",
       "FLT/FREEZE"},
  };
  return rows;
}

TEST(HoldState, HoldPressesDuringARepositionAreRefusedAndTheButtonsFollowTheMove) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  for (const HoldDuringMove& r : HoldsDuringMoves()) {
    SCOPED_TRACE(r.name);
    SetAirborne(walk, false);
    ForceFlightFreeze = r.flightFreezeSetting;  // the user's saved setting
    ASSERT_TRUE(walk.PressPageItem("POSITION"));
    ASSERT_TRUE(walk.PressPageItem(r.preset));
    ASSERT_TRUE(walk.PressPageItem("MAIN"));
    int before = SimHolds(walk);
    for (const HoldPress& p : r.presses) {
      SCOPED_TRACE(p.button ? p.button : "request code");
      ASSERT_NE(RepositionStep, 0) << "the reposition is over before the press";
      if (!p.button) {
        StatusText.clear();
        const std::string line = "request " + std::to_string(p.code);
        const auto out = standin::HandleControlLine(walk.sim().server(), line, nullptr);
        ASSERT_FALSE(out.empty());
        ASSERT_EQ(out.back(), "ok");
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(TickInStep(walk, before));
        EXPECT_EQ(StatusText, p.status);
        continue;
      }
      const auto at = UserWalk::PageItemAt(p.button);
      ASSERT_TRUE(at);
      vt_test::PushMove(walk.Window(), at->x, at->y);
      plat::PumpEventsOnce();
      EXPECT_TRUE(TickInStep(walk, before));
      PushButton(walk.Window(), true, SDL_BUTTON_LEFT, at->x, at->y);
      PushButton(walk.Window(), false, SDL_BUTTON_LEFT, at->x, at->y);
      plat::PumpEventsOnce();
      EXPECT_EQ(StatusText, p.status);
      for (int i = 0; i < 6; ++i) EXPECT_TRUE(TickInStep(walk, before));
    }
    ASSERT_NE(RepositionStep, 0) << "the presses came after the reposition";
    int ticks = 0;
    while ((RepositionRequest != 0 || RepositionStep != 0) && ticks++ < 400)
      EXPECT_TRUE(TickInStep(walk, before));
    EXPECT_EQ(StatusText, r.status);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(TickInStep(walk, before)) << "after the end";
    EXPECT_EQ(Slew(walk), 0);
    EXPECT_TRUE(OnlyLit(r.lit));
    EXPECT_TRUE(ButtonsShowTheSimulator(walk));
    OnePressReleases(walk, r.lit);
  }
  ForceFlightFreeze = false;
  SetProgramEndHandler(nullptr);
}

struct SecondRequest {
  const char* name;
  void (*first)(UserWalk&);
  void (*second)(UserWalk&);
  const char* carried;  // the target of the first, carried out
  const char* refused;  // the second's target
  double lat;           // where the first puts the aircraft, degrees
};

void RemoteRunway(UserWalk& walk) {
  const auto out = standin::HandleControlLine(walk.sim().server(), "request 20105", nullptr);
  ASSERT_FALSE(out.empty());
  ASSERT_EQ(out.back(), "ok");
  for (int i = 0; i < 5 && StatusText.rfind("RUNWAY", 0) != 0; ++i) walk.Ticks(1);
}

void HoldLeft(UserWalk& walk) {
  ASSERT_TRUE(walk.PressPageItem("POSITION"));
  ASSERT_TRUE(walk.PressPageItem("HOLD L"));
}

// A second reposition asked for, by a sibling program's code or the
// POSITION page, while a first places the aircraft: refused with a line
// that says so; the first is carried out to its own target and reported,
// the second neither carried out nor reported nor written to the logbook.
TEST(HoldState, ASecondRepositionDuringAFirstIsRefused) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  // HOLD L is 0.045 NM left of the runway (heading 270): south.
  const double holdLeftLat = 47.0 - 0.045 / 60;
  const SecondRequest rows[] = {
      {"the runway by code 20105, then HOLD L pressed", RemoteRunway, HoldLeft, "RUNWAY", "HOLD L",
       47.0},
      {"HOLD L pressed, then the runway by code 20105", HoldLeft, RemoteRunway, "HOLD L", "RUNWAY",
       holdLeftLat},
  };
  for (const SecondRequest& r : rows) {
    SCOPED_TRACE(r.name);
    SetAirborne(walk, false);
    const size_t bookBefore = walk.folder().read("logbook.txt").size();
    r.first(walk);
    walk.Ticks(30);
    ASSERT_NE(RepositionStep, 0) << "the first is not under way";
    r.second(walk);
    EXPECT_EQ(StatusText, std::string(r.refused) + ": NOT WHILE SETTING POSITION");
    ASSERT_TRUE(RepositionEnds(walk, "POSITION SET (FREEZE ON)"));
    EXPECT_NEAR(walk.sim().server().AircraftState().latDeg, r.lat, 0.0002);
    walk.Ticks(100);
    EXPECT_EQ(RepositionRequest, 0) << "nothing left to carry out";
    EXPECT_EQ(RepositionStep, 0);
    EXPECT_NEAR(walk.sim().server().AircraftState().latDeg, r.lat, 0.0002);
    const std::string book = walk.folder().read("logbook.txt").substr(bookBefore);
    EXPECT_NE(book.find(std::string("Positioning: ") + r.carried), std::string::npos) << book;
    EXPECT_EQ(book.find(std::string("Positioning: ") + r.refused), std::string::npos) << book;
    ASSERT_TRUE(walk.PressPageItem("MAIN"));
    ASSERT_TRUE(walk.PressPageItem("FREEZE"));  // lets the aircraft go for the next row
  }
  SetProgramEndHandler(nullptr);
}

// ---- A move not made -------------------------------------------------------------

// The position block (0x0558, 44 bytes) went to the stand-in since its log
// was cleared.
bool PositionBlockWritten(UserWalk& walk) {
  for (const std::string& w : walk.WritesTo(0x0558))
    if (w.rfind("W 0558/44=", 0) == 0) return true;
  return false;
}

// The gear lever (0x0BE8) lowered since the stand-in's log was cleared.
bool GearLowered(UserWalk& walk) {
  const auto writes = walk.WritesTo(0x0BE8);
  return std::count(writes.begin(), writes.end(), "W 0BE8/4=EB3F0000") > 0;
}

struct AskedMove {
  const char* name;
  bool air;            // the aircraft flies (5,000 ft): an approach preset is a picked position
  const char* preset;  // on the POSITION page
  const char* answer;  // to "CONFIRM REPOSITION": an option, or nullptr for the Esc key
  bool made;
  bool byCode = false;  // asked for by a sibling program's code (20105), not on the page
  bool byGate = false;  // chosen on the MAP page (GATE/SELECT): preset is "GATE <name>"
};

// The diagram file with one gate of the walk's airport, A10, 7 NM east of
// its runway (0.18 degrees of longitude at 47 N): a move there is seen.
void WriteGateFile(UserWalk& walk) {
  const auto rec = vt_test::DiagramRecord;
  walk.folder().write("data/zqInst.apd",
                      rec("NAMZZHL", 0, 0) + rec("G1A10", 47.0, 8.2) + rec("G2A10", 0, 0));
}

void ChooseGate(UserWalk& walk) {
  if (CurrentPage != "MAP") {
    if (!IsMainPage(CurrentPage)) {
      ASSERT_TRUE(walk.PressPageItem("MAIN"));
    }
    ASSERT_TRUE(walk.PressPageItem("MAP"));
  }
  ASSERT_TRUE(walk.PressPageItem("GATE/SELECT"));
  ASSERT_TRUE(walk.ChooseOption("A10 AT ZZHL"));
}

// With "confirm reposition" on, a move answered NO or whose question is
// cancelled (its row or the Esc key) is not made: no position reaches the
// simulator, the gear stays as it was, the aircraft stays where it is, the
// question is not asked again and the logbook does not name it. YES, the
// control row, moves the aircraft, lowers the gear of a ground move (a
// runway, a holding point or a gate, also from the air) and names it.
TEST(HoldState, AMoveAnsweredNoOrCancelledLeavesNoLogbookLine) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  ConfirmReposition = true;  // the user's saved setting
  const AskedMove rows[] = {
      {"RUNWAY answered NO", false, "RUNWAY", "NO", false},
      {"HOLD L cancelled", false, "HOLD L", "ESC - CANCEL", false},
      {"10 NM in the air answered NO", true, "10 NM", "NO", false},
      {"15 NM in the air cancelled", true, "15 NM", "ESC - CANCEL", false},
      {"RUNWAY in the air answered NO", true, "RUNWAY", "NO", false},
      {"HOLD L in the air cancelled", true, "HOLD L", "ESC - CANCEL", false},
      {"HOLD R in the air, Esc at the question", true, "HOLD R", nullptr, false},
      {"2 NM in the air, Esc at the question", true, "2 NM", nullptr, false},
      {"HOLD R answered YES", false, "HOLD R", "YES", true},
      {"the runway by code 20105 in the air answered NO", true, "RUNWAY", "NO", false, true},
      // A gate is a ground target from the air too.
      {"a gate in the air answered NO", true, "GATE A10", "NO", false, false, true},
      {"a gate in the air answered YES", true, "GATE A10", "YES", true, false, true},
  };
  WriteGateFile(walk);
  for (const AskedMove& r : rows) {
    SCOPED_TRACE(r.name);
    SetAirborne(walk, r.air);
    const size_t bookBefore = walk.folder().read("logbook.txt").size();
    const auto before = walk.sim().server().AircraftState();
    walk.sim().ClearLog();
    if (r.byCode) {
      RemoteRunway(walk);
    } else if (r.byGate) {
      ASSERT_NO_FATAL_FAILURE(ChooseGate(walk));
    } else {
      if (CurrentPage != "POSITION") {
        ASSERT_TRUE(walk.PressPageItem("POSITION"));
      }
      ASSERT_TRUE(walk.PressPageItem(r.preset));
    }
    for (int i = 0; i < 30 && !(MessageActive && MessageId == "CONFIRM REPOSITION"); ++i)
      walk.Ticks(1);
    ASSERT_TRUE(MessageActive && MessageId == "CONFIRM REPOSITION") << "not asked";
    EXPECT_FALSE(GearLowered(walk)) << "the gear lowered before the answer";
    if (r.answer) {
      ASSERT_TRUE(walk.ChooseOption(r.answer));
    } else {
      walk.Key(SDLK_ESCAPE);
      EXPECT_FALSE(MessageActive) << "the question stays";
      EXPECT_FALSE(MenuOpen) << "the key went on to the options menu";
    }
    if (r.made) {
      ASSERT_TRUE(RepositionEnds(walk, "POSITION SET (FREEZE ON)"));
    }
    walk.Ticks(50);  // Track ticks enough for a move, and the logbook step
    EXPECT_FALSE(MessageActive && MessageId == "CONFIRM REPOSITION") << "asked again";
    EXPECT_EQ(PositionBlockWritten(walk), r.made);
    const std::string preset = r.preset;
    EXPECT_EQ(GearLowered(walk), r.made && (preset == "RUNWAY" || preset.rfind("HOLD", 0) == 0 ||
                                            preset.rfind("GATE", 0) == 0));
    // On the ground the aircraft stands still; in the air it flies north
    // at 200 kt, while the approach presets lie 10 or 15 NM east (runway
    // heading 270).
    const auto after = walk.sim().server().AircraftState();
    const bool moved = r.air ? std::fabs(after.lonDeg - before.lonDeg) > 0.05
                             : after.latDeg != before.latDeg || after.lonDeg != before.lonDeg;
    EXPECT_EQ(moved, r.made) << after.latDeg << " " << after.lonDeg;
    const std::string book = walk.folder().read("logbook.txt").substr(bookBefore);
    EXPECT_EQ(book.find(std::string("Positioning: ") + r.preset) != std::string::npos, r.made)
        << book;
    if (!r.made) {
      EXPECT_EQ(book.find("Positioning: "), std::string::npos) << book;
    }
    if (r.made) {
      ASSERT_TRUE(walk.PressPageItem("MAIN"));
      ASSERT_TRUE(walk.PressPageItem("FREEZE"));  // lets the aircraft go
    }
  }
  ConfirmReposition = false;
  SetProgramEndHandler(nullptr);
}

// ---- A move whose simulator goes away -------------------------------------------

// Where a move stands when its simulator is ended.
enum class Cut {
  kNone,
  kBeforeThePosition,
  kRightAfterThePosition,
  kDuringTheSettle,
  kBeforeTheFinish
};

// The move has just reached the moment (the Track tick's step has run).
bool AtMoment(Cut cut) {
  switch (cut) {
    case Cut::kBeforeThePosition:
      return RepositionStep == 2 && !RepositionSettling;  // frozen, nothing written yet
    case Cut::kRightAfterThePosition:
      return RepositionSettling;
    case Cut::kDuringTheSettle:
      return RepositionSettling && std::fabs(plat::SecondsSinceMidnight() - StepTime) >= 2;
    case Cut::kBeforeTheFinish:
      return RepositionStep == 8;  // released and reconnected, the finish a second on
    case Cut::kNone:
      break;
  }
  return false;
}

// A simulator just started where the stand-in was ended: the aircraft on
// the ground at its own place, no hold, its controls connected.
constexpr double kNewSimLat = 47.05, kNewSimLon = 8.05;
void EndTheSimulatorAndStartANewOne(UserWalk& walk) {
  walk.sim().Stop();
  auto a = walk.sim().server().AircraftState();
  a.latDeg = kNewSimLat;
  a.lonDeg = kNewSimLon;
  a.onGround = true;
  a.altFt = a.groundElevFt;
  a.iasKt = 0;
  a.paused = false;
  a.slew = 0;
  walk.sim().server().SetAircraftState(a);
  walk.sim().Seed(0x3541, {0});
  walk.sim().Seed(0x310A, {0, 0});
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.sim().Start());
}

struct RestartRow {
  const char* name;
  Cut cut;
  const char* status;  // the line the move ends with
  double lat, lon;     // where the aircraft ends, at the simulator connected then
  bool logged;         // the logbook names the target
};

// HOLD L (on the ground, 0.045 NM south of the runway end at 47 N,
// 8.02 E) with the stand-in ended at each step of the move and a new one
// started at once on the same folder: the station reconnects about 10 s
// later. The move is given up on the new simulator, which never gets a
// position: it is left paused where it stands, its controls connected,
// with a line that says why and no logbook line. The last row, not cut,
// shows what a move carried out gives.
TEST(HoldState, AMoveCutByASimulatorRestartIsNeverReportedSet) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  const double holdLeftLat = 47.0 - 0.045 / 60;
  const char* const kLost = "POSITION NOT SET: LINK LOST";
  const RestartRow rows[] = {
      {"before the position block is written", Cut::kBeforeThePosition, kLost, kNewSimLat,
       kNewSimLon, false},
      {"right after the position block is written", Cut::kRightAfterThePosition, kLost, kNewSimLat,
       kNewSimLon, false},
      {"during the settle, 2 s after the position", Cut::kDuringTheSettle, kLost, kNewSimLat,
       kNewSimLon, false},
      {"after the release, before the finish", Cut::kBeforeTheFinish, kLost, kNewSimLat, kNewSimLon,
       false},
      {"not cut", Cut::kNone, "POSITION SET (FREEZE ON)", holdLeftLat, 8.02, true},
  };
  for (const RestartRow& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_FALSE(Paused(walk));
    const size_t bookBefore = walk.folder().read("logbook.txt").size();
    walk.sim().ClearLog();
    ASSERT_TRUE(walk.PressPageItem("POSITION"));
    ASSERT_TRUE(walk.PressPageItem("HOLD L"));
    if (r.cut != Cut::kNone) {
      for (int i = 0; i < 300 && !AtMoment(r.cut); ++i) walk.Ticks(1);
      ASSERT_TRUE(AtMoment(r.cut)) << "workstep " << RepositionStep;
      EXPECT_EQ(PositionBlockWritten(walk), r.cut != Cut::kBeforeThePosition)
          << "the simulator ended has the position";
      EndTheSimulatorAndStartANewOne(walk);
    }
    ASSERT_TRUE(RepositionEnds(walk, r.status));  // the status line as the move ends
    walk.Ticks(20);  // the hold the move leaves, written by the main cycle
    const auto a = walk.sim().server().AircraftState();
    EXPECT_NEAR(a.latDeg, r.lat, 0.0002);
    EXPECT_NEAR(a.lonDeg, r.lon, 0.0002);
    EXPECT_TRUE(a.paused);
    EXPECT_EQ(a.slew, 0);
    EXPECT_EQ(walk.sim().Read(0x310A, 2), (std::vector<uint8_t>{0, 0})) << "controls connected";
    if (r.cut != Cut::kNone) {
      EXPECT_FALSE(PositionBlockWritten(walk)) << "a position written to the new simulator";
    }
    const std::string book = walk.folder().read("logbook.txt").substr(bookBefore);
    EXPECT_EQ(book.find("Positioning: HOLD L") != std::string::npos, r.logged) << book;
    ASSERT_TRUE(walk.PressPageItem("MAIN"));
    EXPECT_TRUE(OnlyLit("FREEZE"));
    EXPECT_TRUE(ButtonsShowTheSimulator(walk));
    OnePressReleases(walk, "FREEZE");  // the aircraft let go for the next row
  }
  SetProgramEndHandler(nullptr);
}

struct StallRow {
  const char* name;
  Cut cut;
  const char* preset;  // HOLD L or HOLD R: the logbook names a target that changed
  double targetLat;    // of the preset, degrees
  const char* status;  // the line the move ends with
  bool atTarget;       // the aircraft ends at the target (else where it stood)
};

// HOLD L or R with the simulator stalled for 30 s (as a process stopped and
// continued) at each step of the move: the link is lost and made again to
// the same simulator. A simulator that got the position and kept it is
// taken on to the move's end, reported set and logged; one stalled before
// the position block is given up, with a line that stays 4 s. Either way it
// is left paused with its controls connected.
TEST(HoldState, AMoveWhoseSimulatorStalledAndCameBackSaysWhatItHolds) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  // Beside the runway end (heading 270): HOLD L south, HOLD R north.
  const double holdLeftLat = 47.0 - 0.045 / 60, holdRightLat = 47.0 + 0.045 / 60;
  const StallRow rows[] = {
      {"before the position block is written", Cut::kBeforeThePosition, "HOLD L", holdLeftLat,
       "POSITION NOT SET: LINK LOST", false},
      {"during the settle, 2 s after the position", Cut::kDuringTheSettle, "HOLD L", holdLeftLat,
       "POSITION SET (FREEZE ON)", true},
      {"after the release, before the finish", Cut::kBeforeTheFinish, "HOLD R", holdRightLat,
       "POSITION SET (FREEZE ON)", true},
  };
  for (const StallRow& r : rows) {
    SCOPED_TRACE(r.name);
    // The aircraft starts each row away from HOLD L.
    auto a = walk.sim().server().AircraftState();
    a.latDeg = kNewSimLat;
    a.lonDeg = kNewSimLon;
    walk.sim().server().SetAircraftState(a);
    walk.Ticks(5);
    ASSERT_FALSE(Paused(walk));
    const size_t bookBefore = walk.folder().read("logbook.txt").size();
    if (CurrentPage != "POSITION") {
      ASSERT_TRUE(walk.PressPageItem("POSITION"));
    }
    ASSERT_TRUE(walk.PressPageItem(r.preset));
    for (int i = 0; i < 300 && !AtMoment(r.cut); ++i) walk.Ticks(1);
    ASSERT_TRUE(AtMoment(r.cut)) << "workstep " << RepositionStep;
    const uint32_t session = LinkSession;
    walk.sim().server().Stall();
    walk.Ticks(300);  // 30 s
    walk.sim().server().Continue();
    for (int i = 0; i < 400 && !(FsConnected && LinkSession != session); ++i) walk.Ticks(1);
    ASSERT_NE(LinkSession, session) << "the link was never lost";
    ASSERT_TRUE(RepositionEnds(walk, r.status));
    walk.Ticks(30);  // 3 s on
    EXPECT_EQ(StatusText, r.status == std::string("POSITION NOT SET: LINK LOST") ? r.status : "")
        << "the line of a move not made stays as long as a refusal's";
    walk.Ticks(20);
    const auto at = walk.sim().server().AircraftState();
    EXPECT_NEAR(at.latDeg, r.atTarget ? r.targetLat : kNewSimLat, 0.0002);
    EXPECT_NEAR(at.lonDeg, r.atTarget ? 8.02 : kNewSimLon, 0.0002);
    EXPECT_TRUE(at.paused);
    EXPECT_EQ(at.slew, 0);
    EXPECT_EQ(walk.sim().Read(0x310A, 2), (std::vector<uint8_t>{0, 0})) << "controls connected";
    const std::string book = walk.folder().read("logbook.txt").substr(bookBefore);
    EXPECT_EQ(book.find(std::string("Positioning: ") + r.preset) != std::string::npos, r.atTarget)
        << book;
    ASSERT_TRUE(walk.PressPageItem("MAIN"));
    EXPECT_TRUE(OnlyLit("FREEZE"));
    OnePressReleases(walk, "FREEZE");  // the aircraft let go for the next row
  }
  SetProgramEndHandler(nullptr);
}

// The Pause key keeps the hold's rules: while a reposition places the
// aircraft and while the link is down it is refused with a line and
// nothing is written for it, then or once the link is back; and it
// reverses what FREEZE shows, also a press not yet read back.
TEST(HoldState, ThePauseKeyIsRefusedAsFreezeIs) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  auto noPauseWrites = [&]() -> ::testing::AssertionResult {
    for (uint32_t offset : {0x0262u, 0x0264u})
      if (!walk.WritesTo(offset).empty())
        return ::testing::AssertionFailure() << walk.WritesTo(offset).front();
    return ::testing::AssertionSuccess();
  };

  // During a move, in its settling wait (in which the move writes nothing).
  ASSERT_TRUE(walk.PressPageItem("POSITION"));
  ASSERT_TRUE(walk.PressPageItem("HOLD L"));
  for (int i = 0; i < 300 && !RepositionSettling; ++i) walk.Ticks(1);
  ASSERT_TRUE(RepositionSettling);
  const bool pausedBefore = Paused(walk);
  walk.sim().ClearLog();
  walk.Key(SDLK_PAUSE);
  EXPECT_EQ(StatusText, "PAUSE: NOT WHILE SETTING POSITION");
  walk.Ticks(10);
  ASSERT_TRUE(RepositionSettling) << "the settle is over";
  EXPECT_TRUE(noPauseWrites());
  EXPECT_EQ(Paused(walk), pausedBefore);
  ASSERT_TRUE(RepositionEnds(walk, "POSITION SET (FREEZE ON)"));
  ASSERT_TRUE(walk.PressPageItem("MAIN"));
  ASSERT_TRUE(OnlyLit("FREEZE"));
  walk.Key(SDLK_PAUSE);  // the move over, the key lets go
  walk.Ticks(8);
  EXPECT_FALSE(Paused(walk));
  EXPECT_TRUE(OnlyLit(""));

  // With the link down; the simulator back, running.
  walk.sim().Stop();
  for (int i = 0; i < 100 && FsConnected; ++i) walk.Ticks(1);
  ASSERT_FALSE(FsConnected);
  walk.Key(SDLK_PAUSE);
  EXPECT_EQ(StatusText, "PAUSE: NO SIMULATOR");
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.sim().Start());
  for (int i = 0; i < 400 && !FsConnected; ++i) walk.Ticks(1);
  ASSERT_TRUE(FsConnected);
  walk.Ticks(10);
  EXPECT_TRUE(noPauseWrites());
  EXPECT_FALSE(Paused(walk));
  EXPECT_TRUE(OnlyLit(""));

  // FREEZE pressed and the key at once, before a cycle reads the
  // simulator back: the key lets go of the pause FREEZE shows.
  const auto freeze = UserWalk::PageItemAt("FREEZE");
  ASSERT_TRUE(freeze);
  walk.MoveTo(*freeze);
  PushButton(walk.Window(), true, SDL_BUTTON_LEFT, freeze->x, freeze->y);
  PushButton(walk.Window(), false, SDL_BUTTON_LEFT, freeze->x, freeze->y);
  PushKey(walk.Window(), true, SDLK_PAUSE);
  PushKey(walk.Window(), false, SDLK_PAUSE);
  plat::PumpEventsOnce();
  walk.Ticks(10);
  EXPECT_FALSE(Paused(walk));
  EXPECT_TRUE(OnlyLit(""));
  EXPECT_TRUE(ButtonsShowTheSimulator(walk));
  SetProgramEndHandler(nullptr);
}

struct MoveWithoutSimulator {
  const char* name;
  const char* preset;       // the POSITION page's item, or
  void (*ask)(UserWalk&);   // the user's way to ask for it
  const char* status;       // the line that refuses it
};

// Every airborne move asked for while the link is down, every key that
// would turn, climb or speed the aircraft, and any other press that would
// write to the simulator, is refused with a line, drawn, as the hold
// buttons are; nothing of it reaches the simulator once the link is back.
TEST(HoldState, AnAirborneMoveWithTheLinkDownIsRefused) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  const MoveWithoutSimulator rows[] = {
      {"10 NM", "10 NM", nullptr, "10 NM: NO SIMULATOR"},
      {"AIRWORK 10000 FT", "AIRWORK/10000 FT", nullptr, "AIRWORK 10000 FT: NO SIMULATOR"},
      {"SET ACFT POSITION HERE", nullptr,
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressPageItem("MAIN"));
         ASSERT_TRUE(w.PressPageItem("MAP"));
         ASSERT_TRUE(w.OpenPositionList({ClientWidth / 2 + 90, ClientHeight / 2 + 70}));
         ASSERT_TRUE(w.ChooseOption("SET ACFT POSITION HERE"));
       },
       "POSITION: NO SIMULATOR"},
      {"SET ACFT POS/ALT", nullptr,
       [](UserWalk& w) {
         ASSERT_TRUE(w.OpenPositionList({ClientWidth / 2 + 90, ClientHeight / 2 + 70}));
         ASSERT_TRUE(w.ChooseOption("SET ACFT POS/ALT"));
       },
       "POSITION: NO SIMULATOR"},
      {"altitude drag on the map (F1)", nullptr, [](UserWalk& w) { w.Key(SDLK_F1); },
       "POSITION: NO SIMULATOR"},
      {"turn to the pointer on the map (F2)", nullptr, [](UserWalk& w) { w.Key(SDLK_F2); },
       "HEADING: NO SIMULATOR"},
      {"climb on the map (F3)", nullptr, [](UserWalk& w) { w.Key(SDLK_F3); },
       "ALTITUDE: NO SIMULATOR"},
      {"speed on the map (F4)", nullptr, [](UserWalk& w) { w.Key(SDLK_F4); },
       "AIRSPEED: NO SIMULATOR"},
      {"function-key positioning (F7), the user's setting on", nullptr,
       [](UserWalk& w) {
         DisableFKeyPositioning = true;  // named for the opposite: the keys position
         w.Key(SDLK_F7);
         DisableFKeyPositioning = false;
       },
       "HEADING: NO SIMULATOR"},
      // Any other press whose write the missing simulator would drop: a
      // page button that reads the word it changes first, a list's choice.
      {"a display switch (DISPLAYS CAPT/PFD)", nullptr,
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressPageItem("MAIN"));
         ASSERT_TRUE(w.PressPageItem("DISPLAYS"));
         ASSERT_TRUE(w.PressPageItem("CAPT/PFD"));
       },
       "CAPT PFD: NO SIMULATOR"},
      {"a simulation rate chosen", nullptr,
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressPageItem("MAIN"));
         ASSERT_TRUE(w.PressPageItem("SIMULATION/RATE"));
         ASSERT_TRUE(w.ChooseOption("SIM RATE 2 X"));
       },
       "SIMULATION RATE: NO SIMULATOR"},
  };
  SetAirborne(walk, true);
  walk.sim().Stop();
  for (int i = 0; i < 100 && FsConnected; ++i) walk.Ticks(1);
  ASSERT_FALSE(FsConnected);
  for (const MoveWithoutSimulator& r : rows) {
    SCOPED_TRACE(r.name);
    StatusText.clear();
    TextTraceLog.clear();
    TextTraceOn = true;
    if (r.preset) {
      if (CurrentPage != "POSITION") {
        ASSERT_TRUE(walk.PressPageItem("POSITION"));
      }
      ASSERT_TRUE(walk.PressPageItem(r.preset));
    } else {
      r.ask(walk);
    }
    walk.Ticks(1);
    TextTraceOn = false;
    EXPECT_EQ(StatusText, r.status);
    EXPECT_TRUE(std::any_of(TextTraceLog.begin(), TextTraceLog.end(),
                            [&](const TextTraceEntry& t) { return t.text == r.status; }))
        << "not drawn";
    EXPECT_FALSE(MessageActive && MessageId == "CONFIRM REPOSITION");
    EXPECT_FALSE(EntryOpen) << "an entry opened for a refused move";
    walk.Ticks(45);  // the line's time runs out
  }
  EXPECT_EQ(RepositionRequest, 0);
  EXPECT_FALSE(PickPending);
  const auto before = walk.sim().server().AircraftState();
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.sim().Start());
  for (int i = 0; i < 400 && !FsConnected; ++i) walk.Ticks(1);
  ASSERT_TRUE(FsConnected);
  walk.Ticks(50);
  EXPECT_FALSE(PositionBlockWritten(walk));
  // Position, altitude, heading, airspeed, display word, simulation rate.
  for (uint32_t offset : {0x0560u, 0x0570u, 0x0574u, 0x0580u, 0x02BCu, 0x0510u, 0x0C1Au})
    EXPECT_TRUE(walk.WritesTo(offset).empty()) << std::hex << offset << " written";
  EXPECT_LT(std::fabs(walk.sim().server().AircraftState().lonDeg - before.lonDeg), 0.01)
      << "moved east towards the approach";
  SetProgramEndHandler(nullptr);
}

struct KeptMove {
  const char* name;
  const char* preset;  // a ground move on the POSITION page
  bool asked;          // "confirm reposition" on: asked while connected, YES given after
  bool esc;            // Esc pressed while the move waits
  double lat;          // of the preset, degrees (the runway end at 47 N, heading 270)
};

// A ground move kept until a simulator connects (pressed with no simulator,
// or answered YES after the simulator went) says so on the status line,
// drawn, for as long as it waits; the simulator that connects then gets
// it, gear lowered, and the logbook names it. A YES given with the link
// down is asked again once a simulator connects (another flight may have
// taken its place): it is made after a second YES. Esc while it waits
// drops it: the simulator connecting gets nothing and the logbook names
// nothing.
TEST(HoldState, AMoveKeptForASimulatorSaysSoAndEscDropsIt) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  const double holdLeftLat = 47.0 - 0.045 / 60, holdRightLat = 47.0 + 0.045 / 60;
  const KeptMove rows[] = {
      {"HOLD L pressed with no simulator", "HOLD L", false, false, holdLeftLat},
      {"HOLD L pressed with no simulator, then Esc", "HOLD L", false, true, holdLeftLat},
      {"HOLD R answered YES after the simulator went", "HOLD R", true, false, holdRightLat},
      {"RUNWAY answered YES after the simulator went, then Esc", "RUNWAY", true, true, 47.0},
  };
  for (const KeptMove& r : rows) {
    SCOPED_TRACE(r.name);
    auto a = walk.sim().server().AircraftState();  // away from the runway
    a.latDeg = kNewSimLat;
    a.lonDeg = kNewSimLon;
    walk.sim().server().SetAircraftState(a);
    walk.Ticks(5);
    const size_t bookBefore = walk.folder().read("logbook.txt").size();
    ConfirmReposition = r.asked;  // the user's saved setting
    if (CurrentPage != "POSITION") {
      ASSERT_TRUE(walk.PressPageItem("POSITION"));
    }
    auto simulatorGone = [&]() -> ::testing::AssertionResult {
      walk.sim().Stop();
      for (int i = 0; i < 100 && FsConnected; ++i) walk.Ticks(1);
      if (FsConnected) return ::testing::AssertionFailure() << "still connected";
      return ::testing::AssertionSuccess();
    };
    if (r.asked) {
      ASSERT_TRUE(walk.PressPageItem(r.preset));
      for (int i = 0; i < 30 && !(MessageActive && MessageId == "CONFIRM REPOSITION"); ++i)
        walk.Ticks(1);
      ASSERT_TRUE(MessageActive && MessageId == "CONFIRM REPOSITION") << "not asked";
      ASSERT_TRUE(simulatorGone());
      ASSERT_TRUE(walk.ChooseOption("YES"));
    } else {
      ASSERT_TRUE(simulatorGone());
      ASSERT_TRUE(walk.PressPageItem(r.preset));
    }
    const std::string waiting = std::string(r.preset) + ": WAITING FOR SIMULATOR";
    walk.Ticks(12);  // a Track tick
    int missed = 0;
    walk.afterTick = [&] { missed += StatusText != waiting; };
    walk.Ticks(50);  // 5 s
    TextTraceLog.clear();
    TextTraceOn = true;
    walk.Ticks(1);
    TextTraceOn = false;
    walk.afterTick = nullptr;
    EXPECT_EQ(StatusText, waiting);
    EXPECT_EQ(missed, 0) << "the line went while the move waits";
    EXPECT_TRUE(std::any_of(TextTraceLog.begin(), TextTraceLog.end(),
                            [&](const TextTraceEntry& t) { return t.text == waiting; }))
        << "not drawn";
    if (r.esc) {
      walk.Key(SDLK_ESCAPE);
      EXPECT_EQ(StatusText, std::string(r.preset) + ": CANCELLED");
      EXPECT_FALSE(MenuOpen) << "the key went on to the options menu";
      walk.Ticks(50);
      EXPECT_NE(StatusText, waiting);
    }
    walk.sim().ClearLog();
    ASSERT_TRUE(walk.sim().Start());
    for (int i = 0; i < 400 && !FsConnected; ++i) walk.Ticks(1);
    ASSERT_TRUE(FsConnected);
    if (r.asked && !r.esc) {
      for (int i = 0; i < 50 && !(MessageActive && MessageId == "CONFIRM REPOSITION"); ++i)
        walk.Ticks(1);
      ASSERT_TRUE(MessageActive && MessageId == "CONFIRM REPOSITION") << "not asked again";
      EXPECT_FALSE(PositionBlockWritten(walk)) << "moved before the answer";
      EXPECT_FALSE(GearLowered(walk)) << "gear lowered before the answer";
      ASSERT_TRUE(walk.ChooseOption("YES"));
    }
    if (!r.esc) {
      ASSERT_TRUE(RepositionEnds(walk, "POSITION SET (FREEZE ON)"));
    }
    walk.Ticks(50);
    EXPECT_FALSE(MessageActive && MessageId == "CONFIRM REPOSITION") << "asked again";
    EXPECT_EQ(PositionBlockWritten(walk), !r.esc);
    EXPECT_EQ(GearLowered(walk), !r.esc);
    EXPECT_NEAR(walk.sim().server().AircraftState().latDeg, r.esc ? kNewSimLat : r.lat, 0.0002);
    const std::string book = walk.folder().read("logbook.txt").substr(bookBefore);
    EXPECT_EQ(book.find(std::string("Positioning: ") + r.preset) != std::string::npos, !r.esc)
        << book;
    if (!r.esc) {
      ASSERT_TRUE(walk.PressPageItem("MAIN"));
      OnePressReleases(walk, "FREEZE");  // the aircraft let go for the next row
    }
  }
  ConfirmReposition = false;
  SetProgramEndHandler(nullptr);
}

// YES given at the question of a move in the air after the simulator went
// is refused with the move's line and drops the move: the simulator that
// connects next (another flight) is neither asked, paused nor moved, and
// the logbook names nothing.
TEST(HoldState, AYesGivenWithTheLinkDownInTheAirIsRefused) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  SetAirborne(walk, true);
  ConfirmReposition = true;
  const size_t bookBefore = walk.folder().read("logbook.txt").size();
  ASSERT_TRUE(walk.PressPageItem("POSITION"));
  ASSERT_TRUE(walk.PressPageItem("10 NM"));
  for (int i = 0; i < 30 && !(MessageActive && MessageId == "CONFIRM REPOSITION"); ++i)
    walk.Ticks(1);
  ASSERT_TRUE(MessageActive && MessageId == "CONFIRM REPOSITION") << "not asked";
  walk.sim().Stop();
  for (int i = 0; i < 100 && FsConnected; ++i) walk.Ticks(1);
  ASSERT_FALSE(FsConnected);
  TextTraceLog.clear();
  TextTraceOn = true;
  ASSERT_TRUE(walk.ChooseOption("YES"));
  walk.Ticks(1);
  TextTraceOn = false;
  EXPECT_EQ(StatusText, "10 NM: NO SIMULATOR");
  EXPECT_TRUE(std::any_of(TextTraceLog.begin(), TextTraceLog.end(), [](const TextTraceEntry& t) {
    return t.text == "10 NM: NO SIMULATOR";
  })) << "not drawn";
  EXPECT_EQ(RepositionRequest, 0);
  auto a = walk.sim().server().AircraftState();  // another flight, in the air
  a.latDeg = kNewSimLat;
  a.lonDeg = kNewSimLon;
  walk.sim().server().SetAircraftState(a);
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.sim().Start());
  for (int i = 0; i < 400 && !FsConnected; ++i) walk.Ticks(1);
  ASSERT_TRUE(FsConnected);
  walk.Ticks(50);
  EXPECT_FALSE(MessageActive && MessageId == "CONFIRM REPOSITION") << "asked again";
  EXPECT_FALSE(PositionBlockWritten(walk));
  EXPECT_FALSE(Paused(walk));
  EXPECT_EQ(walk.folder().read("logbook.txt").substr(bookBefore), "");
  ConfirmReposition = false;
  SetProgramEndHandler(nullptr);
}

struct FoundHold {
  const char* name;
  void (*set)(UserWalk&);
  const char* button;
};

// The simulator is found in a hold on connecting (set by this station
// before it ended, by its own key while the link was down, or by another
// program): the stand-in stopped, set and started again. With no hold
// kept by the station nothing is written on connecting; the button shows
// the hold and one press releases it.
TEST(HoldState, ASimulatorFoundInAHoldOnConnectingLightsItsButton) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  const FoundHold rows[] = {
      {"found paused",
       [](UserWalk& w) {
         auto a = w.sim().server().AircraftState();
         a.paused = true;
         w.sim().server().SetAircraftState(a);
       },
       "FREEZE"},
      {"found slewing",
       [](UserWalk& w) {
         auto a = w.sim().server().AircraftState();
         a.slew = 1;
         w.sim().server().SetAircraftState(a);
       },
       "SLEW/MODE"},
      {"found flight-frozen", [](UserWalk& w) { w.sim().Seed(0x3541, {0xFF}); }, "FLT/FREEZE"},
  };
  for (const FoundHold& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(OnlyLit(""));
    walk.sim().Stop();
    for (int i = 0; i < 100 && FsConnected; ++i) walk.Ticks(1);
    ASSERT_FALSE(FsConnected);
    r.set(walk);
    walk.sim().ClearLog();
    ASSERT_TRUE(walk.sim().Start());
    for (int i = 0; i < 400 && !FsConnected; ++i) walk.Ticks(1);
    ASSERT_TRUE(FsConnected);
    walk.Ticks(3);
    EXPECT_TRUE(OnlyLit(r.button));
    EXPECT_TRUE(ButtonsShowTheSimulator(walk));
    walk.Ticks(10);
    for (uint32_t offset : {0x3541u, 0x310Bu, 0x05DCu, 0x0262u, 0x0264u})
      EXPECT_TRUE(walk.WritesTo(offset).empty()) << std::hex << offset << " written on connecting";
    EXPECT_TRUE(ButtonsShowTheSimulator(walk));
    OnePressReleases(walk, r.button);
  }
  SetProgramEndHandler(nullptr);
}

// The simulator restarts (the stand-in stops and comes back, running free):
// the hold the MAIN button shows is applied to it again once the link is
// back, and one press still lets go.
TEST(HoldState, AHoldIsAppliedAgainAfterAReconnect) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  SetAirborne(walk, true);
  for (const HoldButton& b : HoldButtons()) {
    SCOPED_TRACE(b.name);
    ASSERT_TRUE(walk.PressPageItem(b.button));
    walk.Ticks(5);
    ASSERT_TRUE(OnlyLit(b.button));

    walk.sim().Stop();
    for (int i = 0; i < 100 && FsConnected; ++i) walk.Ticks(1);
    ASSERT_FALSE(FsConnected);
    // A new simulator: running, no slew, no flight freeze.
    auto a = walk.sim().server().AircraftState();
    a.paused = false;
    a.slew = 0;
    walk.sim().server().SetAircraftState(a);
    walk.sim().Seed(0x3541, {0});
    ASSERT_TRUE(walk.sim().Start());
    for (int i = 0; i < 400 && !FsConnected; ++i) walk.Ticks(1);
    ASSERT_TRUE(FsConnected);
    walk.Ticks(10);

    EXPECT_EQ(Paused(walk), b.paused);
    EXPECT_EQ(Slew(walk), b.slew);
    EXPECT_TRUE(OnlyLit(b.button));
    EXPECT_TRUE(ButtonsShowTheSimulator(walk));
    OnePressReleases(walk, b.button);
  }
  SetProgramEndHandler(nullptr);
}

// A simulator that pauses to slew (its mode bit set, at 0x6FFE): when it
// slews by itself the station pauses it, which FREEZE shows; FREEZE lets
// go of the pause and the slew.
TEST(HoldState, ThePauseWhileSlewingLightsFreeze) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  walk.sim().SeedValue<uint16_t>(0x6FFE, 0x0100);
  walk.Ticks(5);
  ASSERT_TRUE(SimModeBit);
  auto a = walk.sim().server().AircraftState();
  a.slew = 1;  // the simulator's own slew key
  walk.sim().server().SetAircraftState(a);
  walk.sim().ClearLog();
  walk.Ticks(10);
  EXPECT_TRUE(WroteAll(walk, {"W 0262/2=0100", "W 0264/2=0100"}));
  EXPECT_TRUE(Paused(walk));
  EXPECT_TRUE(Lit("FREEZE"));
  EXPECT_FALSE(Lit("FLT/FREEZE"));

  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("FREEZE"));
  walk.Ticks(10);
  EXPECT_TRUE(WroteAll(walk, {"W 0262/2=0000", "W 05DC/2=0000"}));
  EXPECT_FALSE(Paused(walk));
  EXPECT_EQ(Slew(walk), 0);
  EXPECT_TRUE(OnlyLit(""));
  SetProgramEndHandler(nullptr);
}

}  // namespace
