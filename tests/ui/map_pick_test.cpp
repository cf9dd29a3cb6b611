// The map pick: the nearest candidate of the map's window with its
// exclusions and the alternation at one point, the presses that are no map
// click, and the radio tuning as the stand-in receives it.
#include "app/ui/map_pick.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/cache_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/ui/steering_state.h"
#include "app/gfx/menu_state.h"
#include "app/ui/mouse_state.h"
#include "app/ui/pointer_state.h"
#include "tests/core/link_test_env.h"
#include "tests/support/program_state.h"
#include "tests/ui/dialog_fixture.h"
#include "tests/ui/navaid_fixture.h"

namespace {

using uitest::Nav;
using uitest::SetNavaids;

// Every candidate in these tests stands on or near the pointer's meridian, 8 degrees, so its
// latitude difference from 50 gives the order by distance.
class PickTest : public uitest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    MouseLat = 50;
    MouseLon = 8;
  }
};

TEST_F(PickTest, PressesAtOnePointAlternateBetweenTheTwoNearest) {
  // The records count from 1 and lie 0.5, 0.1 and 0.2 degrees from the pointer. The first press
  // takes record 2, the next one record 3, then back to 2; FAR is third and gets no turn.
  SetNavaids(Nav("VOR", "FAR", 50.5, 8), Nav("NDB", "NEAR", 50.1, 8), Nav("FIX", "MID", 50.2, 8));
  const double expected[] = {2, 3, 2, 3};
  for (double e : expected) {
    // PickedNavaid is left alone between presses, because the alternation depends on what the
    // press before it picked.
    MapPick();
    EXPECT_EQ(PickedNavaid, e);
  }
}

TEST_F(PickTest, CandidatesAndExclusions) {
  // The second record is the nearest; each row takes it out of the running
  // or keeps it, with the far VOR (record 1) as the fallback.
  struct Case {
    const char* name;
    NavaidRecord nearest;
    void (*setup)();
    // 2 is the candidate under test, 1 the far VOR taken in its place, 0 no pick at all.
    double picked;
  } cases[] = {
      {"vor", Nav("VOR", "X", 50.1, 8), [] {}, 2},
      {"hidden vor", Nav("VOR", "X", 50.1, 8), [] { Settings.ShowVOR = false; }, 0},
      {"hidden ndb", Nav("NDB", "X", 50.1, 8), [] { Settings.ShowNDB = false; }, 1},
      {"hidden fix", Nav("FIX", "X", 50.1, 8), [] { Settings.ShowFIX = false; }, 1},
      {"hidden ils", Nav("ILS", "X", 50.1, 8), [] { Settings.ShowILS = false; }, 1},
      {"hidden airport", Nav("ICA", "X", 50.1, 8, 0, 9000), [] { Settings.ShowAirp = false; }, 1},
      {"runway", Nav("RWY", "X", 50.1, 8), [] {}, 1},
      {"runway end", Nav("RWE", "X", 50.1, 8), [] {}, 1},
      {"reference point", Nav("ARP", "X", 50.1, 8), [] {}, 1},
      {"other kinds are candidates", Nav("DME", "X", 50.1, 8), [] {}, 2},
      {"airport shorter than the minimum", Nav("ICA", "X", 50.1, 8, 0, 4999),
       [] { MinRwyLen = 5000; }, 1},
      {"airport as long as the minimum", Nav("ICA", "X", 50.1, 8, 0, 5000),
       [] { MinRwyLen = 5000; }, 2},
      {"exactly at the pointer", Nav("NDB", "X", 50, 8), [] {}, 1},
      {"outside the map's window", Nav("NDB", "X", 50.1, 8), [] { NavLast = 1; }, 1},
      {"window past the table's end", Nav("NDB", "X", 50.1, 8), [] { NavLast = 99; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickedNavaid = 0;
    SetNavaids(Nav("VOR", "FAR", 52, 8), c.nearest);
    // Runs after the table is filled, so that a NavLast set by the row is the one MapPick sees.
    c.setup();
    MapPick();
    EXPECT_EQ(PickedNavaid, c.picked);
    // The fallback is a VOR too: with the switch off, the "hidden vor" row ends at 0, and the
    // later rows that expect 1 need it on.
    Settings.ShowVOR = true;
  }
}

TEST_F(PickTest, PressesThatAreNoMapClick) {
  struct Case {
    const char* name;
    void (*setup)();
  } cases[] = {
      {"steering flies to its target", [] {
         SteerArmed = true;
         PickedNavaid = 1;
       }},
      {"another instructor page",
       [] {
         InstructorVisible = true;
         CurrentPage = "FAIL";
       }},
      {"options menu open", [] { MenuOpen = true; }},
      {"MAP page buttons",
       [] {
         InstructorVisible = true;
         CurrentPage = "MAP";
         MouseY = 600;  // below 80 % of 700
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row sets just one obstacle, so the flags of the row before have to go; the reset is
    // also why size, pointer and table are set again below.
    vt_test::ResetProgramState();
    // With a height of 700 the 80 % limit is at 560, so the buttons row's y of 600 lies under it.
    ClientWidth = ClientHeight = 700;
    MouseLat = 50;
    MouseLon = 8;
    SetNavaids(Nav("VOR", "A", 50.1, 8));
    PickedNavaid = 0;
    c.setup();
    // Read after the setup, since the steering row brings a pick of its own while the others start
    // from 0.
    const double before = PickedNavaid;
    MapPick();
    EXPECT_EQ(PickedNavaid, before);
  }
}

TEST_F(PickTest, APickAimsSwitchedOnSteeringAnew) {
  SetNavaids(Nav("VOR", "A", 50.1, 8));
  SteerArmed = true;
  SteerWaiting = true;
  // A phase other than 0, so that the restart by the pick can be seen.
  SteerPhase = 2;
  MapPick();
  EXPECT_EQ(PickedNavaid, 1);
  EXPECT_FALSE(SteerWaiting);
  EXPECT_EQ(SteerPhase, 0);
  // Now the steering is active: the next press changes nothing.
  SetNavaids(Nav("VOR", "A", 50.1, 8), Nav("VOR", "B", 50.05, 8));
  // B is only 0.05 degrees away against A's 0.1, so a press that got through would move the pick
  // to record 2.
  MapPick();
  EXPECT_EQ(PickedNavaid, 1);
  // Its pick gone (the table reloaded to fewer records), it flies to
  // nothing: the next press picks again.
  SetNavaids(Nav("VOR", "B", 50.05, 8));
  // Record 2 is past the end of a table of one, which counts as having no target even though
  // SteerWaiting is already false.
  PickedNavaid = 2;
  MapPick();
  EXPECT_EQ(PickedNavaid, 1);
  EXPECT_FALSE(SteerWaiting);
}

// Each decimal digit fills four bits: 1345 becomes 1*4096 + 3*256 + 4*16 + 5 = 4933, which is
// 0x1345. Shorter numbers get leading zeros.
TEST(FrequencyWords, DecimalDigitsAsHexDigits) {
  EXPECT_EQ(DecimalAsHexDigits(1345), 0x1345);
  EXPECT_EQ(DecimalAsHexDigits(382), 0x0382);
  EXPECT_EQ(DecimalAsHexDigits(0), 0);
  EXPECT_EQ(DecimalAsHexDigits(1000), 0x1000);
}

// ---- Tuning at the stand-in -----------------------------------------------------

class Tuning : public vt_test::LinkedCore {
 protected:
  void SetUp() override {
    LinkedCore::SetUp();
    vt_test::ResetProgramState();
    ConnectNow();
  }
  void TearDown() override {
    vt_test::ResetProgramState();
    LinkedCore::TearDown();
  }
  uint16_t At(uint32_t offset) { return sim_.ReadValue<uint16_t>(offset); }
  // The first and second radios start with different words, so a test can tell a moved word from a
  // new one. Tuning overwrites them, hence a new seeding for each case.
  void SeedRadios() {
    sim_.SeedValue<uint16_t>(0x0350, 0x1090);
    sim_.SeedValue<uint16_t>(0x0352, 0x1170);
    sim_.SeedValue<uint16_t>(0x034C, 0x0321);
    sim_.SeedValue<uint16_t>(0x0356, 0x0004);
    sim_.SeedValue<uint16_t>(0x02D4, 0);
    sim_.SeedValue<uint16_t>(0x02D6, 0);
    sim_.SeedValue<uint16_t>(0x0388, 0);
    // Each case from a cold value cache, as after connecting.
    ResetValueCache();
  }
};

TEST_F(Tuning, FrequencyTable) {
  VT_REQUIRE_EXPORTS("fsReadI", "fsWriteI", "fsRequest");
  struct Case {
    const char* name;
    float freq;
    // Tuning moves the first radio's old words to the second and puts the new ones in the first. A
    // NAV word drops the leading 1 of the MHz: 113.45 gives 0x1345. An ADF takes two words: 1234.5
    // gives 0x0234 for the last three whole digits, and 0x0105 with the thousands in the high byte
    // and the tenths in the low one. The refresh word stays 0 when nothing is tuned.
    uint16_t nav1, nav2, adf1, adf1x, adf2, adf2x, refresh;
  } cases[] = {
      {"VOR 113.45 MHz", 113.45f, 0x1345, 0x1090, 0x0321, 0x0004, 0, 0, 1023},
      {"ILS 109.9 MHz", 109.9f, 0x0990, 0x1090, 0x0321, 0x0004, 0, 0, 1023},
      {"NDB 382.5 kHz", 382.5f, 0x1090, 0x1170, 0x0382, 0x0005, 0x0321, 0x0004, 1023},
      {"NDB 1000 kHz", 1000, 0x1090, 0x1170, 0x0000, 0x0100, 0x0321, 0x0004, 1023},
      {"NDB 1234.5 kHz", 1234.5f, 0x1090, 0x1170, 0x0234, 0x0105, 0x0321, 0x0004, 1023},
      {"exactly 120 is an ADF", 120, 0x1090, 0x1170, 0x0120, 0x0000, 0x0321, 0x0004, 1023},
      {"exactly 100 tunes nothing", 100, 0x1090, 0x1170, 0x0321, 0x0004, 0, 0, 0},
      {"no frequency", 0, 0x1090, 0x1170, 0x0321, 0x0004, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeedRadios();
    TuneRadiosTo(c.freq);
    LinkRequest();
    EXPECT_EQ(At(0x0350), c.nav1);
    EXPECT_EQ(At(0x0352), c.nav2);
    EXPECT_EQ(At(0x034C), c.adf1);
    EXPECT_EQ(At(0x0356), c.adf1x);
    EXPECT_EQ(At(0x02D4), c.adf2);
    EXPECT_EQ(At(0x02D6), c.adf2x);
    EXPECT_EQ(At(0x0388), c.refresh);
  }
}

TEST_F(Tuning, APickTunesOnlyWhenAllowedAndLinked) {
  VT_REQUIRE_EXPORTS("fsReadI", "fsWriteI", "fsRequest");
  SetNavaids(Nav("VOR", "A", 50.1, 8, 113.45f));
  MouseLat = 50;
  MouseLon = 8;
  struct Case {
    const char* name;
    bool allow, linked;
    // 0x1345 is the picked VOR's 113.45 MHz, 0x1090 the seeded word left as it was.
    uint16_t nav1;
  } cases[] = {
      {"allowed", true, true, 0x1345},
      {"not allowed", false, true, 0x1090},
      {"link down", true, false, 0x1090},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeedRadios();
    AllowSetFrq = c.allow;
    FsConnected = c.linked;
    // Both picks are cleared, so that each row's press is a first one and lands on record 1 again.
    PickedNavaid = 0;
    PreviousPick = 0;
    MapPick();
    EXPECT_EQ(PickedNavaid, 1);  // the pick itself works either way
    // Only the flag was down. It goes up again so that the request can run, and a word queued
    // during the "link down" row would show in the check below.
    FsConnected = true;
    LinkRequest();
    EXPECT_EQ(At(0x0350), c.nav1);
  }
}

}  // namespace
