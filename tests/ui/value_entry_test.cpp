// The value entry drawn by MessageProc, the full-screen scratchpad variant,
// the submission that runs its command exactly once two frames after the
// key press, the position chain across its three entries, and the status
// banner's timing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/program/entry_commands.h"
#include "app/core/aircraft_state.h"
#include "app/gfx/fonts.h"
#include "app/gfx/text.h"
#include "app/core/config_text.h"
#include "app/core/settings_state.h"
#include "app/core/status_line.h"
#include "app/core/startup_state.h"
#include "app/core/text_case.h"
#include "app/ui/reposition_state.h"
#include "app/ui/dialog_open.h"
#include "app/ui/input_handlers.h"
#include "tests/ui/dialog_fixture.h"

namespace {

using uitest::DialogTest;

void Key(int16_t code, int16_t shift = 0) {
  Form_KeyDown(code, shift);
}
void Type(const std::string& keys) {
  for (char c : keys) Key(c);
}

class ValueEntry : public DialogTest {};

TEST_F(ValueEntry, BoxWidthFollowsTheLongestValue) {
  struct Case {
    int16_t maxLen;
    double halfWidth;
  } cases[] = {{0, 50}, {4, 50}, {5, 50}, {20, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxLen);
    AskForValue("FIND", "FIND NAVAID/AIRPORT", c.maxLen);
    double left = 1e9, right = -1e9, low = 1e9, high = -1e9;
    for (const auto& p : vt::test::PolygonsOf(gl().CaptureFeedback(MessageProc)))
      for (const auto& v : p.v) {
        left = std::min(left, PageX(v.x));
        right = std::max(right, PageX(v.x));
        low = std::min(low, PageY(v.y));
        high = std::max(high, PageY(v.y));
      }
    EXPECT_NEAR(left, -c.halfWidth, 0.01);
    EXPECT_NEAR(right, c.halfWidth, 0.01);
    EXPECT_NEAR(low, -20, 0.01);
    EXPECT_NEAR(high, 20, 0.01);
  }
}

TEST_F(ValueEntry, PromptTextAndCursor) {
  // The display font's glyphs, whose widths place the dash.
  int32_t base = 0;
  std::string face = "duvad";
  MakeOutlineFont(base, face, 24, 200, 0, 0xFFFFFF);
  AskForValue("SETALTITUDE", "SET ALTITUDE#", 5, "12");
  Frame();
  ASSERT_EQ(TextTraceLog.size(), 3u);
  EXPECT_EQ(TextTraceLog[0].text, "SET ALTITUDE#");
  EXPECT_EQ(TextTraceLog[0].proc, "glgText");
  EXPECT_NEAR(PageX(TextTraceLog[0].winX), -45, 0.01);
  EXPECT_NEAR(PageY(TextTraceLog[0].winY), 6, 0.01);
  EXPECT_EQ(TextTraceLog[0].color, (std::array<float, 4>{1.5f, 0, 1, 1}));  // purple, as set
  EXPECT_EQ(Texts("glTextCenter"), (std::vector<std::string>{"12 "}));
  // The dash stands under the place of the next character: right where
  // the drawn "12" ends, below it (a dash among blanks would stand under
  // the text).
  ASSERT_EQ(TextTraceLog[2].text, "-");
  const TextTraceEntry& text = TextTraceLog[1];
  const double end = text.winX + text.winWidth * TextWidthEm("12") / TextWidthEm("12 ");
  EXPECT_NEAR(TextTraceLog[2].winX, end, 0.5);
  EXPECT_GT(text.winY, TextTraceLog[2].winY);

  // An entry that is closed draws nothing.
  EntryOpen = false;
  Frame();
  EXPECT_TRUE(TextTraceLog.empty());
}

TEST_F(ValueEntry, SubmissionRunsOnceTwoFramesAfterEnter) {
  FsConnected = true;  // a simulator to take the moves
  AskForValue("SETALTITUDE", "SET ALTITUDE#", 5);
  Type("3000");
  Key(13);
  EXPECT_FALSE(EntryOpen);
  EXPECT_TRUE(EntryEnter);
  std::vector<int> requests;
  for (int frame = 1; frame <= 4; ++frame) {
    Frame();
    requests.push_back(RepositionRequest);
    if (frame == 1) {
      EXPECT_TRUE(TextTraceLog.empty());  // neither box nor list in between
    }
    RepositionRequest = 0;
  }
  EXPECT_EQ(requests, (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(PendingAlt, 3000);
  EXPECT_FALSE(EntryEnter);
  EXPECT_FALSE(EntryArmed);
  EXPECT_EQ(EntryText, "");
  // The opener's settings stay for the next time.
  EXPECT_EQ(EntryCommand, "SETALTITUDE");
  EXPECT_EQ(EntryMaxLen, 5);
}

TEST_F(ValueEntry, EscapeRunsNothing) {
  OpenMessageList("SETPOSITION", "SET ACFT POS/ALT&");
  AskForValue("SETALTITUDE", "SET ALTITUDE#", 5, "3000");
  Key(27);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(MessageActive);
  EXPECT_FALSE(EntryOpen);
  EXPECT_EQ(EntryText, "");
  EXPECT_EQ(RepositionRequest, 0);
}

// Accepts the proposal of the open entry (or types a value over it).
void Accept(const char* typed = nullptr) {
  if (typed) {
    EntryText.clear();
    Type(typed);
  }
  Key(13);
  MessageProc();
  MessageProc();
}

TEST_F(ValueEntry, PositionChainAsksAltitudeHeadingAndAirspeed) {
  FsConnected = true;  // a simulator to take the moves
  AcftHdg = 123.6;
  AcftIAS = 180.5;
  PendingLat = 52.3;
  AskForValue("SETPAHI1", "SET ALTITUDE#", 5);
  Accept("3000");
  EXPECT_TRUE(EntryOpen);
  EXPECT_EQ(EntryCommand, "SETPAHI2");
  EXPECT_EQ(EntryPrompt, "SET HEADING");
  EXPECT_EQ(EntryText, "124");
  EXPECT_EQ(EntryMaxLen, 5);
  Accept();
  EXPECT_EQ(EntryCommand, "SETPAHI3");
  EXPECT_EQ(EntryPrompt, "SET IAS");
  EXPECT_EQ(EntryText, "180.5");
  EXPECT_EQ(RepositionRequest, 0);
  Accept("150");
  EXPECT_FALSE(EntryOpen);
  EXPECT_EQ(RepositionRequest, 1);
  EXPECT_EQ(PendingAlt, 3000);
  EXPECT_FLOAT_EQ(PendingHdg, 124);
  EXPECT_EQ(PendingIas, 150);
  EXPECT_EQ(PendingLat, 52.3);  // the opener's position is kept
}

TEST_F(ValueEntry, PositionChainRangesAndProposals) {
  struct Case {
    const char* name;
    double acftHdg, acftIas;
    const char* heading;  // typed at the heading step; nullptr accepts the proposal
    bool goesOn;
    float pendingHdg;
    const char* iasProposal;
  } cases[] = {
      {"heading 360 stays 360", 90, 200, "360", true, 360, "200"},
      {"heading 370 becomes 10", 90, 200, "370", true, 10, "200"},
      {"heading 500 ends the chain", 90, 200, "500", false, 0, ""},
      {"heading 0 ends the chain", 90, 200, "0", false, 0, ""},
      {"north is proposed as 360 and accepted", 0.3, 200, nullptr, true, 360, "200"},
      {"a slow aircraft is proposed 250 kt", 90, 60, "90", true, 90, "250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcftHdg = c.acftHdg;
    AcftIAS = c.acftIas;
    PendingHdg = 0;
    AskForValue("SETPAHI1", "SET ALTITUDE#", 5);
    Accept("3000");
    if (!c.heading) {
      EXPECT_EQ(EntryText, "360");
    }
    Accept(c.heading);
    EXPECT_EQ(EntryOpen, c.goesOn);
    EXPECT_FLOAT_EQ(PendingHdg, c.pendingHdg);
    if (c.goesOn) {
      EXPECT_EQ(EntryText, c.iasProposal);
    }
    EntryOpen = false;
    EntryText.clear();
  }
}

TEST_F(ValueEntry, AltitudeOutOfRangeEndsTheChain) {
  for (const char* alt : {"500", "50000", ""}) {
    SCOPED_TRACE(alt);
    AskForValue("SETPAHI1", "SET ALTITUDE#", 5);
    Accept(alt);
    EXPECT_FALSE(EntryOpen);
    EXPECT_EQ(EntryCommand, "SETPAHI1");
    EXPECT_EQ(RepositionRequest, 0);
  }
}

TEST_F(ValueEntry, FullScreenScratchpadOfTheInstructorEdition) {
  InstructorStation = true;
  ScratchPadFull = true;
  CurrentPage = "LOAD/FUEL";
  AskForValue("SETALTITUDE", "SET ALTITUDE#", 5);
  Frame();
  EXPECT_TRUE(TextTraceLog.empty());  // the SCRATCHPAD page draws the entry
  EXPECT_EQ(CurrentPage, "SCRATCHPAD");
  EXPECT_EQ(ReturnPage, "LOAD/FUEL");
  Frame();
  EXPECT_EQ(ReturnPage, "LOAD/FUEL");
  Key(13);
  EXPECT_EQ(CurrentPage, "LOAD/FUEL");
  EXPECT_EQ(ReturnPage, "");

  CurrentPage.clear();
  AskForValue("SETALTITUDE", "SET ALTITUDE#", 5);
  Frame();
  EXPECT_EQ(ReturnPage, "MAIN");
  Key(27);
  EXPECT_EQ(CurrentPage, "MAIN");

  // The map edition has no scratchpad page: the box, and no page change.
  InstructorStation = false;
  CurrentPage = "MAP";
  AskForValue("SETALTITUDE", "SET ALTITUDE#", 5);
  Frame();
  EXPECT_EQ(Texts("glgText"), (std::vector<std::string>{"SET ALTITUDE#", "-"}));
  Key(13);
  EXPECT_EQ(CurrentPage, "MAP");
}

TEST_F(ValueEntry, StatusBannerShowsForItsSeconds) {
  struct Case {
    const char* name;
    int seconds;        // given to ShowStatus
    double shownUntil;  // seconds
  } cases[] = {{"default", 0, 1}, {"five seconds", 5, 5}, {"below one", -2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowStatus("NOT FOUND", c.seconds);
    std::vector<int> drawn;
    // Frames every 0.1 s from the first.
    for (int i = 0; i <= 10 * c.shownUntil + 2; ++i) {
      Frame();
      drawn.push_back(static_cast<int>(TextTraceLog.size()));
      plat::AdvanceVirtualMs(100);
    }
    const auto shown = std::count(drawn.begin(), drawn.end(), 1);
    // Drawn up to the frame that finds the time up (that one included).
    EXPECT_EQ(shown, 10 * c.shownUntil + 2);
    EXPECT_EQ(StatusText, "");
    EXPECT_EQ(StatusTime, 0);
  }
}

// A line that replaces another is timed from its own first frame; the same
// line shown again keeps its time.
TEST_F(ValueEntry, StatusBannerTimesANewLineFromItsOwnStart) {
  struct Case {
    const char* name;
    const char* second;  // shown 3 s into the first line, for 4 s
    double gone;         // seconds after the second ShowStatus
  } cases[] = {{"another line", "POSITION NOT SET: LINK LOST", 4},
               {"the same line again", "FREEZE: NO SIMULATOR", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowStatus("FREEZE: NO SIMULATOR", 4);
    Frame();
    plat::AdvanceVirtualMs(3000);
    ShowStatus(c.second, 4);
    double last = -1;  // seconds: the last frame that drew the line
    for (int i = 0; i <= 60; ++i) {
      Frame();
      if (!TextTraceLog.empty()) last = i / 10.0;
      plat::AdvanceVirtualMs(100);
    }
    EXPECT_NEAR(last, c.gone, 0.15);
    ShowStatus("", 0);
  }
}

TEST_F(ValueEntry, StatusBannerTextAndPlace) {
  ShowStatus("Saved keyboard.txt", 3);
  Frame();
  ASSERT_EQ(TextTraceLog.size(), 1u);
  EXPECT_EQ(TextTraceLog[0].text, "SAVED KEYBOARD.TXT");
  EXPECT_EQ(StatusTime, uitest::kStartOfDay);
  // Centred on (-5, -10): the text's middle lies there.
  const double width = 18 * 11 / 2.3 * gl().width() / 700.0;
  EXPECT_NEAR(PageX(TextTraceLog[0].winX + width / 2), -5, 0.5);
  // Not while an option list is shown.
  OpenMessageList("TEST", "A&");
  Frame();
  EXPECT_EQ(Texts("glTextCenter"), std::vector<std::string>{});
}

// A status text holding a path, or a "/" of its own, is shown whole, for
// the time given apart from it.
TEST_F(ValueEntry, StatusBannerShowsTextsWithSlashesWhole) {
  const char* const texts[] = {"REPORT NOT OPENED: /srv/work/reports/ILSReport.html",
                               "F/O PFD 1/2"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    ShowStatus(text, 2);
    for (int i = 0; i < 19; ++i) {  // up to 1.8 s, a frame every 0.1 s
      Frame();
      ASSERT_EQ(Texts("glTextCenter"), std::vector<std::string>{UpperCaseText(text)}) << i;
      plat::AdvanceVirtualMs(100);
    }
    plat::AdvanceVirtualMs(1000);
    Frame();  // the frame that finds the time up still draws it
    Frame();
    EXPECT_EQ(Texts("glTextCenter"), std::vector<std::string>{});
    EXPECT_EQ(StatusText, "");
  }
}

}  // namespace
