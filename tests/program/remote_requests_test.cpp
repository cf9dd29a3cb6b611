// Requests of the product family's other cockpit programs, end to end: the
// stand-in writes the request, key and stand-alone words as a sibling
// program would, and main cycles on virtual time act on each change.
#include <gtest/gtest.h>

#include <functional>

#include "app/core/config_files_state.h"
#include "app/core/hold_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/map_frame_state.h"
#include "app/core/radio_state.h"
#include "app/core/remote_requests_state.h"
#include "app/core/setters_state.h"
#include "app/core/sim_control_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/ui/keys/keys_state.h"
#include "app/ui/reference_state.h"
#include "app/ui/reposition_state.h"
#include "platform/clock.h"
#include "tests/program/remote_requests_env.h"
#include "tests/program/startup_harness.h"

namespace {

using vt_test::SiblingCycles;
using Calls = std::vector<std::string>;

void KnownRunway() {
  RefAirport = "EGLL";
  RefRunway = "27L";
  RefLat = 51.4775;
  RefLon = -0.4614;
  RefHdg = 270;
  RefAlt = 83;
  IlsAlt = 83;
}

struct RequestRow {
  const char* name;
  int code;
  std::function<void()> before;
  std::function<void(const Calls&)> check;
};

TEST_F(SiblingCycles, RequestCodesActOnceAndAreCleared) {
  // The simulator found slewing (or not) and flight-frozen (or not): the
  // codes act on the hold it shows.
  auto SimulatorHolds = [this](uint16_t slew, uint8_t flightFreeze) {
    Cycles(3);  // what an earlier row asked for is written first
    sim_.SeedValue<uint16_t>(0x05DC, slew);
    sim_.Seed(0x3541, {flightFreeze});
    Cycles(3);
  };

  const std::vector<RequestRow> rows = {
      {"page", 10003, [] {}, [](const Calls&) { EXPECT_EQ(CurrentPage, "ENVIRONMENT"); }},
      {"last page code", 10009, [] {}, [](const Calls&) { EXPECT_EQ(CurrentPage, "MENU"); }},
      {"flight freeze off clears slew too", 20101, [&] { SimulatorHolds(1, 0xFF); },
       [](const Calls&) { EXPECT_EQ(FreezeFlags, 0); }},
      {"flight freeze on", 20101, [&] { SimulatorHolds(1, 0); },
       [](const Calls&) { EXPECT_EQ(FreezeFlags, 8); }},
      {"flight freeze toggled keeps slew", 20102, [&] { SimulatorHolds(1, 0xFF); },
       [](const Calls&) { EXPECT_EQ(FreezeFlags, 1); }},
      {"on the runway", 20105, KnownRunway,
       [](const Calls& c) {
         EXPECT_EQ(RepositionTarget, "RUNWAY");
         EXPECT_EQ(RepositionRequest, 1);
         EXPECT_EQ(PendingLat, 51.4775);
         EXPECT_EQ(PendingHdg, 270.0f);
         EXPECT_EQ(PendingAlt, 1);
         EXPECT_EQ(c, Calls{"SetGear 1"});
       }},
      {"at the runway's elevation", 20401, KnownRunway,
       [](const Calls&) { EXPECT_EQ(PendingAlt, 83); }},
      {"10 NM final", 20402, KnownRunway,
       [](const Calls& c) {
         EXPECT_EQ(c, Calls{"IMenuSel 10 NM"});
         EXPECT_EQ(PendingAlt, 2000);  // 2083 rounded down to 500 ft
       }},
      {"7 NM final", 20403, KnownRunway,
       [](const Calls& c) { EXPECT_EQ(c, Calls{"IMenuSel 7 NM"}); }},
      {"airwork", 20404, KnownRunway,
       [](const Calls& c) {
         EXPECT_EQ(RepositionTarget, "AIRWORK 10000 FT");
         EXPECT_EQ(c, Calls{"IMenuSel AIRWORK 10000 FT"});
       }},
      {"circuit", 20405, KnownRunway,
       [](const Calls& c) {
         EXPECT_EQ(c, Calls{"IMenuSel 2500 FT (L)"});
         EXPECT_EQ(PendingAlt, 2500);
       }},
      {"no reference airport: ignored", 20105, [] { RefLat = 0; },
       [](const Calls& c) {
         EXPECT_EQ(RepositionRequest, 0);
         EXPECT_EQ(StatusText, "NO REFERENCE AIRPORT");
         EXPECT_EQ(c, Calls{});
       }},
      {"weather cleared", 20501, [] {},
       [](const Calls& c) {
         EXPECT_EQ(CurrentPage, "ENVIRONMENT");
         EXPECT_EQ(c, Calls{"ClearWeather"});
       }},
      {"remote weather preset", 20502,
       [] {
         WeatherLines = {"", "FOG,VB0", "CAVOK PRESET,VD20", "STORM PRESET,CB800"};
       },
       [](const Calls& c) {
         EXPECT_EQ(CurrentPage, "ENVIRONMENT");
         EXPECT_EQ(c, Calls{"Preset CAVOK PRESET,VD20"});
       }},
      {"no preset line: only the page", 20502,
       [] {
         WeatherLines = {"", "FOG,VB0"};
       },
       [](const Calls& c) {
         EXPECT_EQ(CurrentPage, "ENVIRONMENT");
         EXPECT_EQ(c, Calls{});
       }},
      {"unknown page code", 15000, [] {}, [](const Calls&) { EXPECT_EQ(CurrentPage, "MAIN"); }},
      {"unknown command", 20103, [] {}, [](const Calls& c) { EXPECT_EQ(c, Calls{}); }},
  };
  for (const RequestRow& r : rows) {
    SCOPED_TRACE(r.name);
    CurrentPage = "MAIN";
    // The requests arrive during the start-up logo: the reference-airport
    // step, which waits for its end, does not choose an airport meanwhile.
    LogoDone = false;
    LogoStart = 0;
    RefAirport.clear();
    RepositionRequest = 0;
    PendingAlt = 0;
    StatusText.clear();
    r.before();
    calls.clear();
    Sibling("request " + std::to_string(r.code));
    Cycles(1);  // every poll fetches the word: the next cycle acts
    r.check(calls);
    EXPECT_EQ(LastInstFlags, r.code);
    Cycles(2);  // the clear went out; the cycles saw 0
    EXPECT_EQ(sim_.ReadValue<uint16_t>(0x5584), 0);
    EXPECT_EQ(LastInstFlags, 0);
  }
}

TEST_F(SiblingCycles, TheSameCodeActsAgainOnlyAfterTheWordWasCleared) {
  KnownRunway();
  Sibling("request 20404");
  Cycles(1);
  EXPECT_EQ(calls.size(), 1u);
  // The clear goes out with the next exchange; the word stays 0.
  Cycles(3);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(sim_.ReadValue<uint16_t>(0x5584), 0);
  Sibling("request 20404");
  Cycles(1);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SiblingCycles, PushbackRequestsDriveThePushbackCommand) {
  // The nose east: wanted north turns the tail right.
  sim_.SeedValue<uint32_t>(0x0580, static_cast<uint32_t>(100.0 / 360.0 * 4294967296.0));
  OnTheGround();
  Sibling("request 20301");
  Cycles(2);
  EXPECT_EQ(TurnCount, 3);
  Cycles(1);
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x31F4), 2);
  // A second request stops it.
  Cycles(2);
  Sibling("request 20301");
  Cycles(2);
  EXPECT_EQ(TurnCount, 0);
  Cycles(1);
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x31F4), 3);
}

TEST_F(SiblingCycles, TheBuildNumberIsAnsweredWhileAsked) {
  Sibling("build-request 1");
  Cycles(3);
  EXPECT_EQ(sim_.ReadValue<uint16_t>(0x5580), 154);
}

TEST_F(SiblingCycles, ARemoteKeyIsDeliveredOncePerChangeOfTheWord) {
  EntryOpen = true;
  EntryText.clear();
  Sibling("key 322");  // 0x0142: "B" with Shift
  Cycles(2);
  EXPECT_EQ(LastKeyWord, 322);
  EXPECT_EQ(EntryText, "B");
  Cycles(3);  // the word stays: nothing more
  EXPECT_EQ(EntryText, "B");
  Sibling("key 1090");  // 0x0442: "B" with Alt, which the entry does not take
  Cycles(2);
  EXPECT_EQ(EntryText, "B");
  EXPECT_EQ(LastKeyWord, 1090);
  Sibling("key 67");  // "C" without shift
  Cycles(2);
  EXPECT_EQ(EntryText, "BC");
  EntryOpen = false;
}

TEST_F(SiblingCycles, AStandAloneWordIsClearedTwoSecondsLaterWithoutFreezingTheWindow) {
  Sibling("standalone 3");
  Cycles(2);
  EXPECT_NE(StandAloneSince, 0.0f);
  EXPECT_EQ(sim_.ReadValue<uint16_t>(0x5552), 3);
  plat::AdvanceVirtualMs(2100);
  const uint32_t before = plat::TickMs();
  Cycles(1);
  EXPECT_EQ(sim_.ReadValue<uint16_t>(0x5552), 0);
  EXPECT_EQ(StandAloneSince, 0.0f);
  // The second's wait was spent in the platform's pumping wait.
  EXPECT_GE(plat::TickMs() - before, 990u);  // measured on the seconds clock
  EXPECT_FALSE(ProgramEnding);
}

TEST_F(SiblingCycles, StandAlone20005EndsTheProgramInOrder) {
  Sibling("standalone 20005");
  const int code = startup_test::RunInChild([this] { Cycles(3); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(LogLinesEnding("program end").size(), 1u);
  // The shutdown tells the family it ends: 20005 then 0 at 0x5552.
  EXPECT_EQ(sim_.ReadValue<uint16_t>(0x5552), 0);
}

TEST_F(SiblingCycles, RequestsNeedTheLink) {
  FsConnected = false;
  Sibling("request 10003");
  Sibling("standalone 20005");
  CurrentPage = "MAIN";
  Cycles(2);
  EXPECT_EQ(CurrentPage, "MAIN");
  EXPECT_FALSE(ProgramEnding);
}

}  // namespace
