#include "app/core/run_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "app/core/run_log_state.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "tests/support/bounded_child.h"
#include "tests/support/disk_full.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::DiskFullAt;
using vt_test::TempFolder;

class RunLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetExePathOverride("/opt/veltrane/zqInst.exe");
    plat::SetVirtualClock({2026, 3, 7, 9, 5, 3, 0});
    LoggedOnce.clear();
    RunLogFailing = false;
  }
  void TearDown() override {
    LoggedOnce.clear();
    RunLogFailing = false;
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
      {"message kept as given, blanks and case", "  Time To Access ",
       "07/03/26 09:05:03   Time To Access "},
      {"Windows-1252 letters and signs as UTF-8", "TEMP\xC9RATURE 5\xB0 \x80",
       "07/03/26 09:05:03 TEMP\xC3\x89RATURE 5\xC2\xB0 \xE2\x82\xAC"},
      {"a UTF-8 name from the file system as it is", "/home/jos\xC3\xA9/\xE2\x82\xAC",
       "07/03/26 09:05:03 /home/jos\xC3\xA9/\xE2\x82\xAC"},
      {"line breaks and controls escaped", "a\r\nb\x01\x7f\x81",
       "07/03/26 09:05:03 a\\x0D\\x0Ab\\x01\\x7F\\x81"},
      {"a long message cut, its length said", std::string(kMaxLogMessage, 'x') + "tail",
       "07/03/26 09:05:03 " + std::string(kMaxLogMessage, 'x') + " ... (404 bytes)"},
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
  LogFlight("Aircraft: TRAINER", true);
  LogFlight("Positioning: RWY EDDF 25C", false);
  EXPECT_EQ(dir_.read("flights.txt"), "07/03/26 09:06:04 Aircraft: TRAINER\r\n");
  EXPECT_EQ(dir_.read("logbook.txt"),
            "07/03/26 09:05:03 Program Start\r\n07/03/26 09:06:04 Positioning: RWY EDDF 25C\r\n");
}

TEST_F(RunLogTest, LogbookOfAnotherCaseIsTheSameFile) {
  dir_.write("LogBook.TXT", "kept\r\n");
  LogFlight("next", false);
  EXPECT_EQ(dir_.read("LogBook.TXT"), "kept\r\n07/03/26 09:05:03 next\r\n");
}

// What stands where a log belongs is no file (a named pipe nobody reads,
// a folder, a link to a device): the call returns at once, the line is lost
// and nothing else, and the refusal is named once: in the run log for a
// flight log, on stderr for the run log itself (it cannot hold its own).
TEST_F(RunLogTest, AFileThatIsNoFileLosesTheLineAndIsNamedOnce) {
  struct Place {
    const char* name;
    void (*make)(const std::string& path);
    const char* why;
  } places[] = {
      {"a named pipe nobody reads", [](const std::string& p) { mkfifo(p.c_str(), 0644); },
       "a named pipe, not a file"},
      {"a folder", [](const std::string& p) { mkdir(p.c_str(), 0755); }, "a folder, not a file"},
      {"a link to a device", [](const std::string& p) { (void)!symlink("/dev/null", p.c_str()); },
       "a device, not a file"},
  };
  struct Log {
    const char* file;
    void (*write)();
  } logs[] = {
      {"zqInst.log", [] { WriteLog("lost"); }},
      {"logbook.txt", [] { LogFlight("lost", false); }},
      {"flights.txt", [] { LogFlight("lost", true); }},
  };
  for (const Place& p : places) {
    for (const Log& l : logs) {
      SCOPED_TRACE(std::string(l.file) + " as " + p.name);
      TempFolder work(/*enter=*/true);
      p.make(l.file);
      // Twice: said once all the same.
      ASSERT_TRUE(vt_test::EndsInChild([&] {
        if (!freopen("stderr.txt", "w", stderr)) return;
        l.write();
        l.write();
        std::fflush(stderr);
      })) << "the write did not return";
      const std::string refused = std::string("cannot write ") + l.file + ": " + p.why;
      if (std::string(l.file) == "zqInst.log") {
        EXPECT_EQ(work.read("stderr.txt"),
                  "cannot write the run log zqInst.log: " + std::string(p.why) +
                      "\n07/03/26 09:05:03 lost\n07/03/26 09:05:03 lost\n");
      } else {
        EXPECT_EQ(work.read("zqInst.log"), "07/03/26 09:05:03 " + refused + "\r\n");
        EXPECT_EQ(work.read("stderr.txt"), "");
      }
      struct stat st;
      EXPECT_EQ(lstat(l.file, &st), 0);
      EXPECT_FALSE(S_ISREG(st.st_mode)) << "replaced by a file";
    }
  }
}

// The disk fills during a run, half-way through a line: the file keeps its
// whole lines only, stderr says once that the run log cannot be written and
// then carries each line lost; once there is room the log goes on.
TEST_F(RunLogTest, AFullDiskLeavesNoHalfLineAndTheLinesGoToStderr) {
  WriteLog("before");
  const std::string before = dir_.read("zqInst.log");
  vt_test::StderrCapture capture;
  {
    DiskFullAt full(before.size() + 10);
    WriteLog("a line longer than the room left");
    WriteLog("cannot write Veltrane.Set");
  }
  const std::string err = capture.Finish();
  EXPECT_EQ(dir_.read("zqInst.log"), before);
  EXPECT_EQ(err,
            "cannot write the run log zqInst.log: file too large\n"
            "07/03/26 09:05:03 a line longer than the room left\n"
            "07/03/26 09:05:03 cannot write Veltrane.Set\n");
  WriteLog("room again");
  EXPECT_EQ(dir_.read("zqInst.log"), before + "07/03/26 09:05:03 room again\r\n");
}

// A fault found at every rebuild of a layer is said once for the file as it
// is, and again when the file changed.
TEST_F(RunLogTest, AFaultIsSaidOncePerContent) {
  EXPECT_TRUE(WriteLogOnce("route file r.bin: 3 bytes after the last whole record", "abc"));
  EXPECT_FALSE(WriteLogOnce("route file r.bin: 3 bytes after the last whole record", "abc"));
  EXPECT_TRUE(WriteLogOnce("route file r.bin: 3 bytes after the last whole record", "abd"));
  EXPECT_EQ(dir_.read("zqInst.log"),
            "07/03/26 09:05:03 route file r.bin: 3 bytes after the last whole record\r\n"
            "07/03/26 09:05:03 route file r.bin: 3 bytes after the last whole record\r\n");
}

}  // namespace
