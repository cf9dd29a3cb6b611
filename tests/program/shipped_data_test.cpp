// The shipped data as a user gets it: the working folder that ./run.sh
// fills (the files of data/ and what the build made from public data), the
// stand-in's aircraft at the demo airport, and a fresh start of either
// edition. Every shipped file is read by the program's own readers as a
// user reaches it (the instructor's pages with the mouse), and the run log
// must hold no line that reports input as damaged, skipped or left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/config_text.h"
#include "app/core/run_log.h"
#include "app/core/text_case.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/objects_state.h"
#include "app/map/airport_diagram_state.h"
#include "app/navdata/navdata_state.h"
#include "app/program/shutdown.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::UserWalk;
using vt_test::EndIsAFault;

// The demo flies round London Heathrow.
constexpr double kDemoLat = 51.4775, kDemoLon = -0.4614;

UserWalk::Options AtTheDemoAirport(const char* exe) {
  UserWalk::Options o;
  o.exe = exe;
  o.builtData = true;
  o.lat = kDemoLat;
  o.lon = kDemoLon;
  return o;
}

// Words by which the program's readers report input they could not take.
bool ReportsBadInput(const std::string& line) {
  static const char* const kWords[] = {"skipped", "damaged",  "left out",   "not a number",
                                       "out of range", "not readable", "cannot read", "ignored",
                                       "not understood", "not found in sysvar", "loaded as empty",
                                       "not loaded"};
  for (const char* w : kWords)
    if (line.find(w) != std::string::npos) return true;
  return false;
}

std::vector<std::string> BadInputLines(const UserWalk& walk) {
  std::vector<std::string> out;
  for (const std::string& l : startup_test::LogMessages(walk.folder().read(RunLogFileName())))
    if (ReportsBadInput(l)) out.push_back(l);
  return out;
}

// Runs ticks until done() holds, at most n.
template <class F>
bool TicksUntil(UserWalk& walk, int n, F done) {
  for (int i = 0; i < n && !done(); ++i) walk.Ticks(1);
  return done();
}

TEST(ShippedData, TheMapEditionStartsWithoutABadInputLine) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(AtTheDemoAirport("Veltrane"));
  // The reference airport is chosen near the aircraft, then its diagram,
  // gates included, is read.
  ASSERT_TRUE(TicksUntil(walk, 300, [] { return RefAirport == "EGLL" && ApdPoints.size() > 1; }))
      << "reference airport " << RefAirport;
  walk.Ticks(150);  // the terrain check and the other timed readers
  EXPECT_GT(Navaids.size(), 1000u) << "the navaid database";
  EXPECT_EQ(BadInputLines(walk), std::vector<std::string>{});
  SetProgramEndHandler(nullptr);
}

// The instructor edition, and the files its pages read: the failure pages
// built from the type's ATA table, the control pages, the sessions, the
// weather presets and the shipped objects.
TEST(ShippedData, TheInstructorEditionAndItsPagesReadWithoutABadInputLine) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(AtTheDemoAirport("zqInst"));
  ASSERT_TRUE(TicksUntil(walk, 300, [] { return RefAirport == "EGLL" && ApdPoints.size() > 1; }))
      << "reference airport " << RefAirport;
  walk.Ticks(150);
  // Every gate of the example file is in the diagram.
  int gates = 0;
  for (size_t i = 1; i < ApdPoints.size(); ++i) gates += ApdPoints[i].Name.starts_with("G2");
  EXPECT_EQ(gates, 8);
  for (const char* page : {"FAIL", "CONTROL", "SESSIONS", "ENVIRON-/MENT"}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(walk.PressPageItem(page));
    walk.Ticks(5);
    ASSERT_TRUE(walk.PressPageItem("MAIN"));
  }
  // The objects page offers the shipped object files; each is loaded.
  ASSERT_TRUE(walk.PressPageItem("OBJECTS"));
  std::vector<std::string> files;
  for (int s = 0; s < kPageSlots; ++s) {
    const std::string label = UserWalk::Label(PageSlot[s]);
    if (UpperCaseText(label) == "AIRFIELD.TXT" || UpperCaseText(label) == "HANGAR.OBJ") files.push_back(label);
  }
  EXPECT_EQ(files.size(), 2u);
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(walk.PressPageItem(f));
    walk.Ticks(5);
    EXPECT_FALSE(ObjectFile.empty()) << "loaded";
    ASSERT_TRUE(walk.PressPageItem("CLOSE OBJECT"));
    walk.Ticks(2);
  }
  EXPECT_EQ(BadInputLines(walk), std::vector<std::string>{});
  SetProgramEndHandler(nullptr);
}

}  // namespace
