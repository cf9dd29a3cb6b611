#include "app/core/run_log.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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
  EXPECT_EQ(dir_.read("zqInst.log"), "");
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

// What stands where a log belongs stays there. A link to a file elsewhere
// is followed: the file it names takes the lines (the run log's fresh start
// empties that file), and the link stays. What is no file (a named pipe,
// read or not, a socket, a folder, a link to a device) is neither replaced
// by the run log's fresh start nor written: the call returns at once, the
// line is lost and nothing else, and the refusal is named once: in the run
// log for a flight log, on stderr for the run log itself (it cannot hold
// its own).
TEST_F(RunLogTest, WhatStandsAtALogsNameStaysAndWhatIsNoFileIsNamedOnce) {
  struct Place {
    const char* name;
    // Makes it; a descriptor to close afterwards (a pipe's reader) or -1.
    int (*make)(const std::string& path);
    const char* why;  // nullptr: the lines are written, to kept/elsewhere.log
  } places[] = {
      {"a named pipe nobody reads",
       [](const std::string& p) { return mkfifo(p.c_str(), 0644), -1; },
       "a named pipe, not a file"},
      {"a named pipe a reader holds open",
       [](const std::string& p) {
         return mkfifo(p.c_str(), 0644) == 0 ? open(p.c_str(), O_RDONLY | O_NONBLOCK) : -1;
       },
       "a named pipe, not a file"},
      {"a socket",
       [](const std::string& p) {
         const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", p.c_str());
         (void)!bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
         return sock;
       },
       "a socket, not a file"},
      {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0755), -1; },
       "a folder, not a file"},
      {"a link to a device",
       [](const std::string& p) { return (void)!symlink("/dev/full", p.c_str()), -1; },
       "a device, not a file"},
      {"a link to a file elsewhere",
       [](const std::string& p) {
         mkdir("kept", 0755);
         std::FILE* f = std::fopen("kept/elsewhere.log", "wb");
         if (f) std::fputs("old\r\n", f), std::fclose(f);
         return (void)!symlink("kept/elsewhere.log", p.c_str()), -1;
       },
       nullptr},
  };
  struct Log {
    const char* file;
    void (*write)();
    const char* written;  // what the file a link names holds afterwards
  } logs[] = {
      // A start: the fresh start, then the first line.
      {"zqInst.log",
       [] {
         RestartRunLog();
         WriteLog("line");
       },
       "07/03/26 09:05:03 line\r\n"},
      {"logbook.txt", [] { LogFlight("line", false); },
       "old\r\n07/03/26 09:05:03 line\r\n07/03/26 09:05:03 line\r\n"},
      {"flights.txt", [] { LogFlight("line", true); },
       "old\r\n07/03/26 09:05:03 line\r\n07/03/26 09:05:03 line\r\n"},
  };
  for (const Place& p : places) {
    for (const Log& l : logs) {
      SCOPED_TRACE(std::string(l.file) + " as " + p.name);
      TempFolder work(/*enter=*/true);
      const int held = p.make(l.file);
      struct stat before;
      ASSERT_EQ(lstat(l.file, &before), 0);
      // Twice: said once all the same.
      ASSERT_TRUE(vt_test::EndsInChild([&] {
        if (!freopen("stderr.txt", "w", stderr)) return;
        l.write();
        l.write();
        std::fflush(stderr);
      })) << "the write did not return";
      const bool runLog = std::string(l.file) == "zqInst.log";
      if (!p.why) {
        EXPECT_EQ(work.read("kept/elsewhere.log"), l.written);
        EXPECT_EQ(work.read("stderr.txt"), "");
      } else if (runLog) {
        EXPECT_EQ(work.read("stderr.txt"),
                  "cannot write the run log zqInst.log: " + std::string(p.why) +
                      "\n07/03/26 09:05:03 line\n07/03/26 09:05:03 line\n");
      } else {
        const std::string refused = std::string("cannot write ") + l.file + ": " + p.why;
        EXPECT_EQ(work.read("zqInst.log"), "07/03/26 09:05:03 " + refused + "\r\n");
        EXPECT_EQ(work.read("stderr.txt"), "");
      }
      // The same thing stands there: never removed, never replaced.
      struct stat after;
      ASSERT_EQ(lstat(l.file, &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
      EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
      if (held >= 0) {
        char got[8];
        // A pipe's reader got nothing.
        if (S_ISFIFO(before.st_mode)) {
          EXPECT_LE(read(held, got, sizeof got), 0);
        }
        close(held);
      }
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
