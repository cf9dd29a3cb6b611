// The simulator setters (and the hold's word writers) against the
// stand-in, through libzq.so: which offsets they write, with which widths
// and encodings, in which order.
#include "app/core/setters.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/core/hold_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/step_guard.h"
#include "tests/core/link_test_env.h"
#include "tests/core/named_vars_env.h"
#include "tests/support/absorbed.h"

namespace {

using vt_test::LinkedCore;
using vt_test::Wr;
using Records = std::vector<std::string>;

// The named variables and pages are reset on both sides of a test, inside the base fixture's own
// set-up and tear-down, so values set here do not reach other tests.
class Setters : public LinkedCore {
 protected:
  void SetUp() override {
    LinkedCore::SetUp();
    vt_test::ResetNamedVarsAndPages();
  }
  void TearDown() override {
    vt_test::ResetNamedVarsAndPages();
    LinkedCore::TearDown();
  }
  // The writes that reached the stand-in, in order, across every exchange
  // (the reads of the immediate exchanges left out).
  Records Writes() const {
    Records out;
    for (const auto& x : Exchanges(true)) {
      for (const auto& r : x) {
        // A record's first letter tells a write from a read.
        if (r[0] == 'W') out.push_back(r);
      }
    }
    return out;
  }
};

// The call is a function rather than a value because some rows must first set the aircraft's
// state, after the loop has put the defaults back.
struct SetterRow {
  const char* name;
  std::function<void()> call;
  Records writes;
};

// The expected numbers follow from the encodings. Altitude is in whole metres: 50000 ft x 0.3048 =
// 15240, and 1000 ft = 304.8, rounded to 305. A full turn is 2^32, so 90 degrees is 1073741824,
// and 180 and above wrap to negative 32-bit values. Airspeed is knots x 128: 128.5 gives 16448.
// Dates become the day of the year and the year: 1 March 2024 is 31 + 29 + 1 = 61.
TEST_F(Setters, WriteTheirOffsetsWidthsAndEncodings) {
  VT_REQUIRE_EXPORTS("fsWriteI", "fsWriteL", "fsRequest");
  const std::vector<SetterRow> rows = {
      {"altitude 600000 ft is clamped to 50000 ft", [] { SetAltitude(600000); },
       {Wr(0x0574, 4, 15240)}},
      {"altitude 1000 ft at 600 ft radio altitude",
       [] {
         // A descent of 1000 ft from 600 ft above the ground is still written as asked; the next
         // row, at 300 ft, is set on the ground instead.
         AcftRadAlt = 600;
         AcftAlt = 2000;
         SetAltitude(1000);
       },
       {Wr(0x0574, 4, 305)}},
      {"descent near the ground puts the aircraft on it",
       [] {
         AcftRadAlt = 300;
         AcftAlt = 2000;
         SetAltitude(1000);
       },
       {Wr(0x055C, 4, 1), Wr(0x0574, 4, 0)}},
      {"heading 0", [] { SetHeading(0); }, {Wr(0x0580, 4, 0), Wr(0x0578, 4, 0), Wr(0x057C, 4, 0)}},
      {"heading 360", [] { SetHeading(360); }, {Wr(0x0580, 4, 0), Wr(0x0578, 4, 0), Wr(0x057C, 4, 0)}},
      {"heading 90", [] { SetHeading(90); },
       {Wr(0x0580, 4, 1073741824), Wr(0x0578, 4, 0), Wr(0x057C, 4, 0)}},
      {"heading 180", [] { SetHeading(180); },
       {Wr(0x0580, 4, -2147483648LL), Wr(0x0578, 4, 0), Wr(0x057C, 4, 0)}},
      {"heading 270", [] { SetHeading(270); },
       {Wr(0x0580, 4, -1073741824), Wr(0x0578, 4, 0), Wr(0x057C, 4, 0)}},
      {"airspeed -5", [] { SetAirspeed(-5); }, {Wr(0x02BC, 4, 0)}},
      {"airspeed 450 is capped at 400", [] { SetAirspeed(450); }, {Wr(0x02BC, 4, 51200)}},
      {"airspeed 128.5", [] { SetAirspeed(128.5); }, {Wr(0x02BC, 4, 16448)}},
      {"level attitude", [] { LevelAttitude(); }, {Wr(0x0578, 4, 0), Wr(0x057C, 4, 0)}},
      {"freeze with the mode bit", [] {
         // With the mode bit the freeze goes out as a pause and the freeze word itself is written
         // as 0; without it only the freeze word is written.
         SimModeBit = true;
         SetFreeze(1);
       },
       {Wr(0x0262, 2, 1), Wr(0x0264, 2, 1), Wr(0x05DC, 2, 0)}},
      {"freeze without the mode bit", [] { SetFreeze(1); }, {Wr(0x05DC, 2, 1)}},
      {"pause 2.5 rounds to even", [] { SetPause(2.5); }, {Wr(0x0262, 2, 2), Wr(0x0264, 2, 2)}},
      {"date DDMMYYYY in a leap year", [] { SetSimDate("01032024"); },
       {Wr(0x023E, 2, 61), Wr(0x0240, 2, 2024)}},
      {"date DDMMYYYY in a common year", [] { SetSimDate("01032023"); },
       {Wr(0x023E, 2, 60), Wr(0x0240, 2, 2023)}},
      {"date DDMMYY", [] { SetSimDate("010324"); }, {Wr(0x023E, 2, 61), Wr(0x0240, 2, 2024)}},
      {"date DD/MM/YYYY", [] { SetSimDate("01/03/2024"); },
       {Wr(0x023E, 2, 61), Wr(0x0240, 2, 2024)}},
      {"29 February of a leap year", [] { SetSimDate("29022024"); },
       {Wr(0x023E, 2, 60), Wr(0x0240, 2, 2024)}},
      {"last day of a leap year", [] { SetSimDate("31122024"); },
       {Wr(0x023E, 2, 366), Wr(0x0240, 2, 2024)}},
      {"first and last accepted years", [] {
         // Two calls in one row: both pairs of writes are queued and leave in the order of the
         // calls.
         SetSimDate("01011971");
         SetSimDate("31122049");
       },
       {Wr(0x023E, 2, 1), Wr(0x0240, 2, 1971), Wr(0x023E, 2, 365), Wr(0x0240, 2, 2049)}},
  };
  ConnectNow();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Rows change these globals, so they are put back before each one. A radio altitude of 1000 ft
    // keeps SetAltitude away from its ground case.
    SimModeBit = false;
    AcftRadAlt = 1000;
    AcftAlt = 0;
    StatusText.clear();
    sim_.ClearLog();
    row.call();
    // Most setters only queue their writes; this request sends them, and without it the log would
    // show nothing for those rows.
    ASSERT_EQ(LinkRequest(), 0);
    EXPECT_EQ(Writes(), row.writes);
    EXPECT_EQ(StatusText, "");
  }
  // The stand-in's offset space holds what was written last.
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x023E), 365);
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x0240), 2049);
}

// A double passed as a variable comes back with the value used. Headings end up above 0 and up to
// 360: -90 becomes 270, 450 becomes 90, and 0 becomes 360, which is still sent as 0. The low
// altitude comes back as 0 because the aircraft was put on the ground.
TEST_F(Setters, ClampedArgumentsAreLeftInTheCallersVariable) {
  double feet = 600000, knots = 450, low = 1000, west = -90, north = 0, over = 450;
  SetAltitude(feet);
  SetAirspeed(knots);
  AcftRadAlt = 300;
  AcftAlt = 2000;
  SetAltitude(low);
  SetHeading(west);
  SetHeading(north);
  SetHeading(over);
  EXPECT_EQ(feet, 50000);
  EXPECT_EQ(knots, 400);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(west, 270);
  EXPECT_EQ(north, 360);
  EXPECT_EQ(over, 90);
}

TEST_F(Setters, OnlyTheAltitudeIsSentAtOnce) {
  VT_REQUIRE_EXPORTS("fsWriteI", "fsWriteL", "fsRequest");
  ConnectNow();
  AcftRadAlt = 1000;
  sim_.ClearLog();
  SetHeading(90);
  SetAirspeed(250);
  SetPause(1);
  EXPECT_EQ(sim_.Log().size(), 0u);
  SetAltitude(1000);
  ASSERT_EQ(sim_.Log().size(), 1u);
  // The queued writes travel with it, ahead of the altitude.
  EXPECT_EQ(Writes().back(), Wr(0x0574, 4, 305));
  // Three writes for the heading (the heading and a level attitude), one for the airspeed, two for
  // the pause and one for the altitude.
  EXPECT_EQ(Writes().size(), 7u);
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x02BC), 32000);
}

TEST_F(Setters, RejectedDatesWriteNothing) {
  VT_REQUIRE_EXPORTS("fsWriteI", "fsRequest");
  // The day must be one the month has: day 0, day 99, 31 February and
  // 29 February of a common year are refused like month 13 or year 1970.
  const char* bad[] = {"01-03-2024", "1032024", "01131999", "01011970", "01012050", "00012024",
                       "99122024",   "31022024", "29022023", "31042024", "xx032024", ""};
  ConnectNow();
  sim_.ClearLog();
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Cleared for each text, so that the message of the row before cannot make this one pass.
    StatusText.clear();
    SetSimDate(text);
    EXPECT_EQ(StatusText, "INVALID DATE");
  }
  // Sends whatever is queued, so that a write made before the date was refused would show up here.
  ASSERT_EQ(LinkRequest(), 0);
  EXPECT_EQ(Writes(), Records{});
}

TEST_F(Setters, WhileTheLinkIsDownNothingIsSentButDatesAreStillChecked) {
  VT_REQUIRE_EXPORTS("fsRequest");
  ConnectNow();
  FsConnected = false;
  sim_.ClearLog();
  SetAltitude(1000);
  SetHeading(90);
  SetAirspeed(250);
  SetFreeze(1);
  SetPause(1);
  SetSimDate("01032024");
  EXPECT_EQ(StatusText, "");
  SetSimDate("01131999");
  EXPECT_EQ(StatusText, "INVALID DATE");
  // With the link up again a request goes through, which proves that the calls made while it was
  // down were dropped and not merely queued for later.
  FsConnected = true;
  ASSERT_EQ(LinkRequest(), 0);
  EXPECT_EQ(Writes(), Records{});
}

// Each value overflows once encoded: 40000 is above 32767, the largest 16-bit value; -1000 degrees
// is nearly three turns, about -11.9 thousand million against a 32-bit limit of about 2.1; and
// -1e12 ft is about -3e11 metres. RunStep returns false for a failed step, and the three failures
// match the count given to ExpectAbsorbed.
TEST_F(Setters, AValueTooLargeForItsFieldFailsTheStepAndWritesNothing) {
  VT_REQUIRE_EXPORTS("fsRequest");
  ConnectNow();
  sim_.ClearLog();
  ExpectAbsorbed expect(3);
  EXPECT_FALSE(RunStep([] { SetPause(40000); }));
  EXPECT_FALSE(RunStep([] { SetHeading(-1000); }));  // not reduced into one turn
  AcftRadAlt = 1000;
  EXPECT_FALSE(RunStep([] { SetAltitude(-1e12); }));
  ASSERT_EQ(LinkRequest(), 0);
  EXPECT_EQ(Writes(), Records{});
}

// The mode bit corrects two of the sums: 2 with the bit reads as 3, and 9 without it reads as 1.
// The other combinations listed come back unchanged.
TEST(SetterState, PauseState) {
  struct Row {
    double sum;
    bool modeBit;
    double expected;
  } rows[] = {{2, true, 3}, {2, false, 2}, {9, true, 9}, {9, false, 1}, {0, true, 0}, {3, false, 3}};
  for (const Row& r : rows) {
    SimPauseState = r.sum;
    SimModeBit = r.modeBit;
    EXPECT_EQ(PauseState(), r.expected) << r.sum << " " << r.modeBit;
  }
  // These are globals shared with other tests, so they are left at their resting values.
  SimPauseState = 0;
  SimModeBit = false;
}

// Each quadrant reaches 45 degrees to either side of its direction and includes its lower bound:
// 44.99 is still north, 45 is east. North spans the wrap, from 315 through 360, and takes -10 too.
TEST(SetterState, HeadingQuadrantBoundaries) {
  struct Row {
    double hdg;
    const char* q;
  } rows[] = {{-10, "N"}, {0, "N"},    {44.99, "N"}, {45, "E"}, {134.9, "E"},
              {135, "S"}, {225, "W"}, {314.9, "W"}, {315, "N"}, {360, "N"}};
  for (const Row& r : rows) {
    AcftHdg = r.hdg;
    EXPECT_EQ(HeadingQuadrant(), r.q) << r.hdg;
  }
  AcftHdg = 0;
}

// With no pushback running, the result depends on where the nose points relative to the wanted
// direction: the same quadrant gives 2, a quarter turn clockwise of it 3, a quarter turn the other
// way 1, and the opposite 0. Heading 100 is east, clockwise of north, hence 3. A call while a
// pushback runs gives -1 instead, and a further call replaces that -1 with a new start.
TEST(SetterState, CountTurnsStartsAndStopsAPushback) {
  struct Row {
    const char* name;
    double hdg;
    int32_t before;
    const char* dir;
    int32_t after;
  } rows[] = {
      {"nose east, wanted north: tail right", 100, 0, "N", 3},
      {"a pushback runs: stop", 100, 3, "N", -1},
      {"nose south, wanted north: opposite", 190, 0, "N", 0},
      {"nose north, wanted north: straight", 10, 0, "N", 2},
      {"nose west, wanted north: tail left", 270, 0, "N", 1},
      {"nose north, wanted east: tail left", 10, 0, "E", 1},
      {"nose south, wanted east: tail right", 180, 0, "E", 3},
      {"nose west, wanted south: tail right", 260, 0, "S", 3},
      {"nose north, wanted west: tail right", 0, 0, "W", 3},
      {"a stop pending is replaced", 10, -1, "N", 2},
      {"lower case is no direction", 10, 0, "n", 0},
      {"empty text is no direction", 10, 0, "", 0},
  };
  for (const Row& r : rows) {
    AcftHdg = r.hdg;
    // The count is both input and output of CountTurns, so it is set for each row rather than
    // carried over from the last.
    TurnCount = r.before;
    CountTurns(r.dir);
    EXPECT_EQ(TurnCount, r.after) << r.name;
  }
  AcftHdg = 0;
  TurnCount = 0;
}

}  // namespace
