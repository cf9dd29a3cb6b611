#include "app/core/run_log.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/library.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::TempFolder;

class RunLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetExePathOverride("/opt/veltrane/zqInst.exe");
    plat::SetVirtualClock({2026, 3, 7, 9, 5, 3, 0});
  }
  void TearDown() override {
    plat::SetRealClock();
    plat::SetExePathOverride("");
  }
  TempFolder dir_{/*enter=*/true};
};

TEST_F(RunLogTest, LinesHaveDateTimeAndMessageAndEndInCrLf) {
  EXPECT_EQ(RunLogFileName(), "zqInst.log");
  struct Case {
    const char* name;
    std::string message;
    std::string line;
  } cases[] = {
      {"progress word", "program start", "07/03/26 09:05:03 program start"},
      {"empty message keeps both blanks", "", "07/03/26 09:05:03 "},
      {"message kept as given", "  Time To Access \xb0 ", "07/03/26 09:05:03   Time To Access \xb0 "},
      {"own line breaks kept", "a\r\nb", "07/03/26 09:05:03 a\r\nb"},
  };
  std::string expectFile;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteLog(c.message), c.line);
    expectFile += c.line + "\r\n";
  }
  EXPECT_EQ(dir_.read("zqInst.log"), expectFile);
}

TEST_F(RunLogTest, ClockFieldsAreTwoDigitsAndFollowTheClock) {
  plat::SetVirtualClock({2009, 12, 31, 23, 59, 59, 500});
  EXPECT_EQ(LogLine("x"), "31/12/09 23:59:59 x");
  plat::AdvanceVirtualMs(600);  // over midnight and the year end
  EXPECT_EQ(LogLine("x"), "01/01/10 00:00:00 x");
}

TEST_F(RunLogTest, RestartAndDeletionStartTheFileAfresh) {
  WriteLog("old run");
  RestartRunLog();
  EXPECT_EQ(dir_.read("zqInst.log"), "<missing>");
  WriteLog("one");
  ::remove("zqInst.log");  // deleted while the program runs
  WriteLog("two");
  EXPECT_EQ(dir_.read("zqInst.log"), "07/03/26 09:05:03 two\r\n");
}

TEST_F(RunLogTest, FlightLogChoosesTheFileByTheFlag) {
  EXPECT_EQ(LogFlight("Program Start", false), "07/03/26 09:05:03 Program Start");
  EXPECT_EQ(dir_.read("logbook.txt"), "07/03/26 09:05:03 Program Start\r\n");
  EXPECT_EQ(dir_.read("flights.txt"), "<missing>");
  plat::AdvanceVirtualMs(61000);
  LogFlight("Aircraft: C172", true);
  LogFlight("Positioning: RWY EDDF 25C", false);
  EXPECT_EQ(dir_.read("flights.txt"), "07/03/26 09:06:04 Aircraft: C172\r\n");
  EXPECT_EQ(dir_.read("logbook.txt"),
            "07/03/26 09:05:03 Program Start\r\n07/03/26 09:06:04 Positioning: RWY EDDF 25C\r\n");
}

TEST_F(RunLogTest, LogbookOfAnotherCaseIsTheSameFile) {
  dir_.write("LogBook.TXT", "kept\r\n");
  LogFlight("next", false);
  EXPECT_EQ(dir_.read("LogBook.TXT"), "kept\r\n07/03/26 09:05:03 next\r\n");
}

// The files cannot be opened (here: folders stand where they belong, which
// stops root as well as anyone): the calls return normally, nothing written.
TEST_F(RunLogTest, UnopenableFilesLoseTheLineQuietly) {
  mkdir("zqInst.log", 0755);
  mkdir("flights.txt", 0755);
  EXPECT_EQ(WriteLog("lost"), "07/03/26 09:05:03 lost");
  EXPECT_EQ(LogFlight("lost", true), "07/03/26 09:05:03 lost");
  EXPECT_EQ(dir_.read("logbook.txt"), "<missing>");
}

}  // namespace
