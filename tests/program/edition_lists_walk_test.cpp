// What each edition offers in its lists, as a user opens them against the
// stand-in: the EXIT question (the map edition's bar EXIT, the instructor
// main page's EXIT) lists its rows in one order in both, and its first row
// stays; the keyboard help (h) names under COMMAND BAR only the buttons the
// bar in front of the user shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/overlay_state.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndHandler;
using vt_test::TracedFrame;
using vt_test::TypeH;
using vt_test::UserWalk;

UserWalk::Options Edition(const char* exe) {
  UserWalk::Options o;
  o.exe = exe;
  return o;
}

// The EXIT question's rows from the top of the drawn list down.
std::vector<std::string> DrawnExitRows(UserWalk& w) {
  std::vector<TextTraceEntry> rows;
  for (const TextTraceEntry& t : TracedFrame(w))
    if (t.text == "NO - RETURN TO PROGRAM" || t.text == "QUIT - PROGRAM ONLY" ||
        t.text == "YES - PROCEED WITH SIM SHUTDOWN")
      rows.push_back(t);
  std::sort(rows.begin(), rows.end(),
            [](const TextTraceEntry& a, const TextTraceEntry& b) { return a.winY > b.winY; });
  std::vector<std::string> out;
  for (const TextTraceEntry& t : rows) out.push_back(t.text);
  return out;
}

TEST(EditionListsWalk, BothEditionsAskTheExitInOneOrderAndTheFirstRowStays) {
  struct Case {
    const char* exe;
    bool bar;  // the bar's EXIT, else the main page's
  } cases[] = {{"Veltrane", true}, {"zqInst", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    EndHandler ending;  // a quit would end the test program with a line
    UserWalk walk(Edition(c.exe));
    walk.Resize(1024, 768);
    ASSERT_TRUE(c.bar ? walk.PressBar("EXIT") : walk.PressPageItem("EXIT"));
    walk.Ticks(2);
    ASSERT_TRUE(MessageActive);
    EXPECT_EQ(DrawnExitRows(walk),
              (std::vector<std::string>{"NO - RETURN TO PROGRAM", "QUIT - PROGRAM ONLY",
                                        "YES - PROCEED WITH SIM SHUTDOWN"}));
    // The first row, pressed where it is drawn: the program goes on.
    ASSERT_TRUE(walk.ChooseOption("NO - RETURN TO PROGRAM"));
    walk.Ticks(5);
    EXPECT_FALSE(MessageActive);
    EXPECT_TRUE(DrawnExitRows(walk).empty());
  }
}

// The rows of the help under COMMAND BAR as drawn: each row's pieces
// (a key name after "$" is a piece of its own) joined, rows taken down
// each column in turn.
std::vector<std::string> HelpBarRows(UserWalk& w) {
  // The panel's texts are drawn into its display list as it opens.
  TextTraceLog.clear();
  TextTraceOn = true;
  TypeH(w);
  TextTraceOn = false;

  std::map<std::pair<double, double>, std::map<int, std::string>> pieces;  // (x, -y): offset
  for (const TextTraceEntry& t : TextTraceLog)
    if (t.proc == "glMarkText") pieces[{t.x, -t.y}][t.offset] = t.text;
  TextTraceLog.clear();
  TypeH(w);
  std::vector<std::string> rows;
  bool inBar = false;
  for (const auto& [place, row] : pieces) {
    std::string text;
    for (const auto& [offset, piece] : row) text += piece;
    if (inBar) rows.push_back(text);
    inBar = inBar || text == "COMMAND BAR";
  }
  return rows;
}

// The help is drawn over the instructor pages (the map edition draws none).
// Full-screen, as the instructor edition starts, its bar shows neither MENU
// nor MIN and EXIT; windowed (the options menu's FULL SCREEN MAP) it shows
// INST and MENU.
TEST(EditionListsWalk, TheHelpNamesTheBarButtonsTheInstructorBarShows) {
  const std::vector<std::string> common = {
      "ZOOM+ ZOOM-  zoom",         "AIRCR  heading up",
      "FONT+ FONT-  text size",    "NAVID...PLAN  map layers",
      "A/P  steer autopilot heading", "to the picked navaid",
      "FIND  find navaid/airport", "PLOT  flight path plot"};
  EndHandler ending;
  UserWalk walk(Edition("zqInst"));
  walk.Resize(1024, 768);
  EXPECT_EQ(HelpBarRows(walk), common) << "full-screen";
  walk.Key(SDLK_ESCAPE);
  ASSERT_TRUE(walk.PressMenuRow(8));  // FULL SCREEN MAP
  walk.Key(SDLK_ESCAPE);
  ASSERT_FALSE(FullScreenMode);
  std::vector<std::string> windowed = common;
  windowed.push_back("MENU  options menu");
  EXPECT_EQ(HelpBarRows(walk), windowed) << "windowed";
}

}  // namespace
