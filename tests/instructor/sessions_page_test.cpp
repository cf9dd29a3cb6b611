// The SESSIONS page: choosing a session and trainee from the file's lines,
// the starting state, and session.bin with the 5001 request as the stand-in
// and the shared folder receive them.
#include <gtest/gtest.h>

#include "app/program/install_callbacks.h"
#include "app/core/config_files_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/setters_state.h"
#include "app/core/startup_state.h"
#include "app/instructor/item_selection.h"
#include "app/instructor/page_frame.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/pages/page_sections.h"
#include "app/instructor/training/sessions_grid.h"
#include "app/instructor/training/sessions_page.h"
#include "app/instructor/training/sessions_state.h"
#include "platform/files.h"
#include "tests/instructor/instructor_fixture.h"

namespace instest {
namespace {

using Lines = std::vector<std::string>;

class SessionsPageTest : public InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    InstallInstructorCallbacks();  // the program's wiring, as at start-up
    CurrentPage = "SESSIONS";
    SessionLines = {"",         "[SESSION]", "ALPHA",     "[TRAINEE]",           "PILOT1",
                    "WPT1=KJFK", "[SESSION OBJECTIVES]", "HOLD AT ABC", "[TRAINEE]", "PILOT2",
                    "WPT1=KBOS", "WPT2=KLGA", "[ENDSESSION]", "[SESSION]", "BRAVO",
                    "[TRAINEE]", "PILOT1",    "WPT1=EGLL", "[ENDSESSION]"};
  }
  static void Choose(const char* label) {
    std::string item;
    IMenuSel(item, 0, label);
  }
};

TEST_F(SessionsPageTest, LabelsSelectTheTraineesItemsOfThatSession) {
  struct Case {
    const char* label;
    const char* loaded;
    Lines items;
  };
  const Case cases[] = {
      {"ALPHA=/PILOT1@", "ALPHA|PILOT1", {"", "WPT1=KJFK"}},  // objectives are no items
      {"ALPHA=/PILOT2@", "ALPHA|PILOT2", {"", "WPT1=KBOS", "WPT2=KLGA"}},
      {"BRAVO=/PILOT1@", "BRAVO|PILOT1", {"", "WPT1=EGLL"}},  // only the second session's
      {"alpha=/pilot1@", "", {""}},                           // the file's lines are upper case
      {"ALPHA=/PILOT9@", "", {""}},
      {"COLD/DARK@", "", {""}},  // a session-mode label in list mode: nothing
  };
  for (const Case& c : cases) {
    SessionsLoaded.clear();
    SessionList.assign(1, "x");
    SessionStartState.clear();
    Choose(c.label);
    EXPECT_EQ(SessionsLoaded, c.loaded) << c.label;
    if (std::string(c.label) != "COLD/DARK@") {
      EXPECT_EQ(SessionList, c.items) << c.label;
    }
    EXPECT_EQ(SessionStartState, "") << c.label;
  }
  EXPECT_EQ(SessionObjectives, "HOLD AT ABC\r\n");
}

TEST_F(SessionsPageTest, SessionModeChoosesTheStartAndEnds) {
  Choose("ALPHA=/PILOT1@");
  Choose("APU/ONLY");  // a page cell's text comes without its "@"
  EXPECT_EQ(SessionStartState, "APUONLY");
  Choose("ALPHA=/PILOT2@");  // list-mode labels are not acted on now
  EXPECT_EQ(SessionsLoaded, "ALPHA|PILOT1");
  Choose("END/SESSION@");
  EXPECT_EQ(SessionsLoaded, "");
  EXPECT_EQ(SessionList, (Lines{"", "WPT1=KJFK"}));  // kept until the next selection
}

// The file lands inside the network folder whether or not the simulator
// names it with its trailing separator, never beside it.
TEST_F(SessionsPageTest, InitFmcWritesTheFileThenSignalsIt) {
  plat::SetMountPoints({{"C:\\", folder_.path()}});
  const std::string netDirs[] = {folder_.path() + "/share/", folder_.path() + "/share",
                                 "C:\\share\\", "C:\\share", "c:/share"};
  for (const std::string& netDir : netDirs) {
    SCOPED_TRACE(netDir);
    plat::MakeDir(folder_.path() + "/share");
    NetDir = netDir;
    folder_.write("share/session.bin", "OLD CONTENT THAT IS LONGER\r\n");
    Choose("ALPHA=/PILOT2@");
    sim_.ClearLog();
    Choose("INIT/FMC@");
    EXPECT_EQ(folder_.read("share/session.bin"), "WPT1=KBOS\r\nWPT2=KLGA\r\n");
    EXPECT_EQ(folder_.read("sharesession.bin"), "<missing>");
    LinkRequest();
    EXPECT_EQ(Writes(), Lines{Wr(0x5432, 2, 5001)});
  }
  plat::SetMountPoints({});
}

TEST_F(SessionsPageTest, InitFmcWithoutAFolderSendsNothing) {
  Choose("ALPHA=/PILOT1@");
  sim_.ClearLog();
  NetDir.clear();
  Choose("INIT/FMC@");
  EXPECT_EQ(StatusText, "NO NETWORK FOLDER");  // says why
  // A folder that is gone (with or without its trailing separator), one
  // whose drive no mount point maps, one whose session.bin cannot be
  // replaced: nothing is written beside it, and the simulator is not told.
  plat::SetMountPoints({{"C:\\", folder_.path()}});
  folder_.write("held/session.bin/inside", "");
  struct Row {
    std::string netDir;
    std::string says;
  } rows[] = {
      {folder_.path() + "/missing/",
       "SESSION NOT SENT, NO SUCH FILE OR DIRECTORY: " + folder_.path() + "/missing/session.bin"},
      {folder_.path() + "/missing",
       "SESSION NOT SENT, NO SUCH FILE OR DIRECTORY: " + folder_.path() + "/missing/session.bin"},
      {"C:\\missing", "SESSION NOT SENT, NO SUCH FILE OR DIRECTORY: C:\\missing\\session.bin"},
      {"E:\\NET", "SESSION NOT SENT, NO MOUNT POINT FOR THE FOLDER: E:\\NET\\session.bin"},
      {"C:\\held", "SESSION NOT SENT, A FOLDER, NOT A FILE: C:\\held\\session.bin"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.netDir);
    sim_.ClearLog();
    NetDir = r.netDir;
    Choose("INIT/FMC@");
    LinkRequest();
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(StatusText, r.says);
    EXPECT_EQ(folder_.read("missing/session.bin"), "<missing>");
    EXPECT_EQ(folder_.read("missingsession.bin"), "<missing>");
    EXPECT_EQ(folder_.read("heldsession.bin"), "<missing>");
  }
  plat::SetMountPoints({});
}

TEST(SessionLabels, OneButtonPerTraineeOfASession) {
  struct Row {
    const char* name;
    Lines lines;
    Lines labels;
  } rows[] = {
      {"two sessions",
       {"", "[SESSION]", "ALPHA", "[TRAINEE]", "PILOT1", "A=1", "[TRAINEE]", "PILOT2", "A=2",
        "[ENDSESSION]", "[SESSION]", "BRAVO", "[TRAINEE]", "PILOT1", "[ENDSESSION]"},
       {"ALPHA=/PILOT1@", "ALPHA=/PILOT2@", "BRAVO=/PILOT1@"}},
      {"blank and comment lines before the names",
       {"", "[SESSION]", "", "  ALPHA  ", "[TRAINEE]", "", "PILOT1"},
       {"ALPHA=/PILOT1@"}},
      {"a trainee outside any session", {"", "[TRAINEE]", "PILOT1", "A=1"}, {}},
      {"a session without trainees", {"", "[SESSION]", "ALPHA", "A=1", "[ENDSESSION]"}, {}},
      {"objectives are no names",
       {"", "[SESSION]", "ALPHA", "[TRAINEE]", "PILOT1", "[SESSION OBJECTIVES]", "HOLD",
        "[TRAINEE]", "PILOT2"},
       {"ALPHA=/PILOT1@", "ALPHA=/PILOT2@"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(SessionLabels(r.lines), r.labels);
  }
}

// The page reached from the main page lists the file's sessions; one chosen
// shows its items and the session buttons.
TEST_F(SessionsPageTest, ThePageOffersTheSessionsOfTheFile) {
  folder_.write("configs/sessions.txt",
                "// training\r\n[SESSION]\r\nCircuits\r\n[TRAINEE]\r\nPilot1\r\n"
                "  orig=EDDF\r\ndest=EDDK // home\r\n[TRAINEE]\r\nPilot2\r\nORIG=EGLL\r\n"
                "[ENDSESSION]\r\n");
  SessionLines.assign(1, "");
  CurrentPage = "";
  InstructorProcExtra();
  MainIndexClick(SlotAt(1, 15));
  ASSERT_EQ(CurrentPage, "SESSIONS");
  InstructorProcExtra();
  EXPECT_EQ(PageSlot[SlotAt(0, 3)], "CIRCUITS=/PILOT1@");
  EXPECT_EQ(PageSlot[SlotAt(0, 5)], "CIRCUITS=/PILOT2@");
  EXPECT_EQ(PageSlot[SlotAt(8, 2)], "RELOAD FILE@");

  Choose("CIRCUITS=/PILOT1");  // as the grid hands on a button: its text up to "@"
  EXPECT_EQ(SessionsLoaded, "CIRCUITS|PILOT1");
  Choose("COLD/DARK");
  InstructorProcExtra();
  EXPECT_EQ(PageSlot[SlotAt(0, 1)], "CIRCUITS - PILOT1&");
  EXPECT_EQ(PageSlot[SlotAt(0, 3)], "ORIG=EDDF");
  EXPECT_EQ(PageSlot[SlotAt(0, 4)], "DEST=EDDK ");  // the blank before the comment stays
  EXPECT_EQ(PageSlot[SlotAt(8, 6)], "COLD/DARK@$");
  EXPECT_EQ(PageSlot[SlotAt(8, 14)], "INIT/FMC@");
  Choose("END/SESSION");
  InstructorProcExtra();
  EXPECT_EQ(PageSlot[SlotAt(0, 3)], "CIRCUITS=/PILOT1@");
}

}  // namespace
}  // namespace instest
