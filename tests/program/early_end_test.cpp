// The real program, started as its own process, ended early: a start that
// cannot go on leaves with exit code 1 through an orderly end, and a
// termination request at any point of the start never costs the user's
// settings files. The program runs on the offscreen video driver with no
// simulator to find; the test reads its exit from the system and the files
// it left.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/core/settings_record.h"
#include "tests/program/startup_harness.h"
#include "tests/support/never_accepting.h"
#include "tests/support/program_process.h"

namespace {

using startup_test::LogMessages;
using startup_test::PrepareWorkingFolder;
using vt_test::ProgramProcess;
using vt_test::TempFolder;

constexpr std::chrono::seconds kPatience{120};  // a guard against a hang, never a measurement

std::vector<std::string> ProgramEnv(const TempFolder& ipc) {
  // An empty runtime folder: no simulator to connect to.
  return {"SDL_VIDEODRIVER=offscreen", "VELTRANE_IPC_DIR=" + ipc.path()};
}

bool Logged(const TempFolder& work, const std::string& line) {
  auto l = LogMessages(work.read("Veltrane.log"));
  return std::find(l.begin(), l.end(), line) != l.end();
}

TEST(EarlyEnd, AStartThatCannotGoOnEndsWithCodeOneAndNoAbort) {
  TempFolder ipc, logs;
  // A program folder without the link library beside the executable.
  TempFolder lonely;
  std::filesystem::copy_file(std::string(VT_BIN_DIR) + "/Veltrane", lonely.at("Veltrane"));
  std::filesystem::permissions(lonely.at("Veltrane"), std::filesystem::perms::owner_all);
  struct Case {
    const char* name;
    std::string exe;
    bool data;            // the working folder holds the data files
    std::string lastLog;  // the last line of the run log; "" none written
  } cases[] = {
      {"an empty working folder", std::string(VT_BIN_DIR) + "/Veltrane", false, ""},
      {"no link library beside the program", lonely.at("Veltrane"), true,
       "link library not loaded " + lonely.at("libzq.so")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder work;
    if (c.data) PrepareWorkingFolder(work, "Veltrane");
    ProgramProcess p(c.exe, {}, work.path(), ProgramEnv(ipc), logs.at("out.txt"));
    ASSERT_TRUE(p.started());
    auto end = p.Wait(kPatience);
    ASSERT_TRUE(end.ended) << "still running";
    std::string out = logs.read("out.txt");
    EXPECT_TRUE(end.exited) << "ended by signal " << end.code << "\n" << out;
    EXPECT_EQ(end.code, 1) << out;
    EXPECT_EQ(out.find("free()"), std::string::npos) << out;
    if (c.lastLog.empty()) {
      // The wrong folder: the program leaves nothing behind there.
      EXPECT_TRUE(std::filesystem::is_empty(work.path()));
      continue;
    }
    EXPECT_EQ(LogMessages(work.read("Veltrane.log")).back(), c.lastLog);
  }
}

// Under a file-size limit (ulimit -f) a write past it fails as on a full
// disk: the display font's private copy (680 KB) is not made, its temporary
// file goes, the font is taken from duvad.ttf itself, and the program runs
// on and ends in order.
TEST(EarlyEnd, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
  TempFolder ipc, logs, work;
  PrepareWorkingFolder(work, "Veltrane");
  std::filesystem::copy_file(std::string(VT_SOURCE_DIR) + "/data/duvad.ttf", work.at("duvad.ttf"));
  // 256 blocks: 128 KB in the shell's 512-byte blocks.
  ProgramProcess p("/bin/sh", {"-c", "ulimit -f 256 && exec \"$0\"", std::string(VT_BIN_DIR) + "/Veltrane"},
                   work.path(), ProgramEnv(ipc), logs.at("out.txt"));
  ASSERT_TRUE(p.started());
  const bool started = vt_test::WaitUntil(
      [&] { return Logged(work, "main setup done, flag true") || p.Poll().ended; }, kPatience);
  ASSERT_TRUE(started) << work.read("Veltrane.log");
  p.Signal(SIGTERM);
  auto end = p.Wait(kPatience);
  ASSERT_TRUE(end.ended);
  EXPECT_TRUE(end.exited) << "ended by signal " << end.code << "\n" << logs.read("out.txt");
  EXPECT_EQ(end.code, 0) << logs.read("out.txt");
  const auto lines = LogMessages(work.read("Veltrane.log"));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("pfd.dat not written: ") &&
           l.ends_with("; left as it is, the font is read from duvad.ttf");
  })) << work.read("Veltrane.log");
  EXPECT_TRUE(Logged(work, "font result  1"));  // from duvad.ttf
  for (const auto& e : std::filesystem::directory_iterator(work.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  EXPECT_FALSE(std::filesystem::exists(work.at("pfd.dat")));
}

// The user's settings as the start-up reads them: the record and the file
// agree on the keys they share.
SettingsRecord UserRecord() {
  SettingsRecord r;
  SetDisplayDefaults(r);
  r.ShowName = true;
  r.FontSize = 1.5f;
  r.Zoom = -350;
  r.WindowWidth = 9000;
  r.WindowHeight = 6000;
  r.Top = 450;
  r.Left = 1500;
  r.RefAirportCode = "EGLL";
  r.RefAirportPos1 = 51.4775;
  r.RefAirportPos2 = -0.4614;
  r.SmoothLines = 1;
  r.FontSmooth = 1;
  return r;
}
const char* const kUserIni = "[Veltrane INI file]\r\nShowName=On\r\nFontSize=1.5\r\nZoom=-350\r\n";

// A display server that takes the connection and never answers (stopped,
// or hung): the window system library waits for it for ever. Listens on
// the name the X11 client library tries first for display :number.
class SilentDisplay {
 public:
  SilentDisplay() {
    for (number_ = 700 + getpid() % 200; number_ < 1000; ++number_) {
      const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      const std::string name = "/tmp/.X11-unix/X" + std::to_string(number_);
      std::memcpy(addr.sun_path + 1, name.data(), name.size());  // abstract: no file
      const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
      if (bind(fd, reinterpret_cast<sockaddr*>(&addr), length) == 0 && listen(fd, 4) == 0) {
        fd_ = fd;
        return;
      }
      close(fd);
    }
  }
  ~SilentDisplay() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  std::string Name() const { return ":" + std::to_string(number_); }
  // A client has connected (and waits for the server's first answer).
  bool Connected() const {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }

 private:
  int fd_ = -1;
  int number_ = 0;
};

// A termination request (as a session's end or Ctrl+C sends it) at every
// moment of the start, before the event loop runs: the run ends within
// seconds with exit code 0 and the user's settings files stay exactly as
// they were, whatever the start was doing (the loading screen, a display
// font meeting a named pipe, a call held by a display that never answers).
// Once the start is over, the record written back holds the user's values.
TEST(EarlyEnd, ATerminationRequestDuringTheStartKeepsTheSettingsFiles) {
  SilentDisplay silent;
  ASSERT_TRUE(silent.ok());
  struct Point {
    const char* name;
    const char* afterLine;  // sent once the run log holds this line; "" at once
    bool untouched;         // the record stays byte for byte as it was
    void (*prepare)(const TempFolder&) = nullptr;
    bool silentDisplay = false;  // shown on the display that never answers; sent once connected
  };
  const Point points[] = {
      {"at once", "", true},
      {"during the loading screen", "activate", true},
      {"while the main window is made", "main start x", true},
      // The copy refuses the pipe, and the font is never looked for there.
      {"while the display font is added, pfd.dat a named pipe", "adding font", true,
       [](const TempFolder& w) {
         std::filesystem::copy_file(std::string(VT_SOURCE_DIR) + "/data/duvad.ttf",
                                    w.at("duvad.ttf"));
         ASSERT_EQ(mkfifo(w.at("pfd.dat").c_str(), 0644), 0);
       }},
      {"held by a display that never answers", "", true, nullptr, true},
      {"once the start-up is done", "main setup done, flag true", false},
  };
  const std::string record = EncodeSettingsRecord(UserRecord());
  TempFolder ipc, logs;
  struct Run {
    std::unique_ptr<TempFolder> work;
    std::unique_ptr<ProgramProcess> process;
    bool signalled = false;
  };
  std::vector<Run> runs;
  // All points at once, each in its own folder: the program's start and its
  // exit take seconds of real time.
  for (const Point& pt : points) {
    Run r;
    r.work = std::make_unique<TempFolder>();
    PrepareWorkingFolder(*r.work, "Veltrane");
    r.work->write("Veltrane.Set", record);
    r.work->write("Veltrane.ini", kUserIni);
    if (pt.prepare) pt.prepare(*r.work);
    std::vector<std::string> env = ProgramEnv(ipc);
    if (pt.silentDisplay)
      env = {"SDL_VIDEODRIVER=x11", "DISPLAY=" + silent.Name(), "VELTRANE_IPC_DIR=" + ipc.path()};
    r.process = std::make_unique<ProgramProcess>(std::string(VT_BIN_DIR) + "/Veltrane",
                                                 std::vector<std::string>{}, r.work->path(), env,
                                                 logs.at(std::string(pt.name)));
    ASSERT_TRUE(r.process->started());
    runs.push_back(std::move(r));
  }
  bool allEnded = vt_test::WaitUntil(
      [&] {
        bool all = true;
        for (size_t i = 0; i < runs.size(); ++i) {
          Run& r = runs[i];
          const Point& pt = points[i];
          const bool due = pt.silentDisplay ? silent.Connected()
                                            : (*pt.afterLine == 0 || Logged(*r.work, pt.afterLine));
          if (!r.signalled && due) {
            r.process->Signal(SIGTERM);
            r.signalled = true;
          }
          all = r.process->Poll().ended && all;
        }
        return all;
      },
      kPatience);
  if (!allEnded) {
    for (size_t i = 0; i < runs.size(); ++i)
      if (!runs[i].process->Poll().ended)
        ADD_FAILURE() << points[i].name << ": still running"
                      << (runs[i].signalled ? "" : ", never asked to end") << "\n"
                      << runs[i].work->read("Veltrane.log");
    return;
  }

  const SettingsRecord want = UserRecord();
  for (size_t i = 0; i < runs.size(); ++i) {
    const Point& pt = points[i];
    const TempFolder& work = *runs[i].work;
    SCOPED_TRACE(pt.name);
    auto end = runs[i].process->Poll();
    std::string out = logs.read(pt.name);
    // Asked before the program listens for the request, the system ends it.
    if (!(*pt.afterLine == 0 && !pt.silentDisplay && !end.exited && end.code == SIGTERM)) {
      EXPECT_TRUE(end.exited) << "ended by signal " << end.code << "\n" << out;
      EXPECT_EQ(end.code, 0) << out;
    }
    // Held in a call, the start cannot end the run itself: it is ended
    // from beside it, and says so.
    if (pt.silentDisplay) {
      EXPECT_NE(out.find("termination requested during the start, which did not answer"),
                std::string::npos)
          << out;
    }
    EXPECT_EQ(work.read("Veltrane.ini"), kUserIni);
    std::string bytes = work.read("Veltrane.Set");
    if (pt.untouched) {
      EXPECT_EQ(bytes, record) << work.read("Veltrane.log");
      continue;
    }
    SettingsRecord got;
    ASSERT_TRUE(DecodeSettingsRecord(bytes, got)) << bytes.size() << " bytes";
    EXPECT_EQ(got.ShowName, want.ShowName);
    EXPECT_EQ(got.FontSize, want.FontSize);
    EXPECT_EQ(got.Zoom, want.Zoom);
    EXPECT_EQ(got.RefAirportCode, want.RefAirportCode);
    EXPECT_EQ(got.RefAirportPos1, want.RefAirportPos1);
    EXPECT_EQ(got.RefAirportPos2, want.RefAirportPos2);
    EXPECT_NE(got.WindowWidth, 0);
  }
}

// An interface module that never accepts a connection (stopped, its listen
// queue full): the start goes through its connection attempts, and a
// termination request then ends the program at once, as without one.
TEST(EarlyEnd, AServerThatNeverAcceptsHoldsUpNeitherTheStartNorTheEnd) {
  TempFolder ipc, logs, work;
  vt_test::NeverAccepting server(ipc.path() + "/UIPCMAIN");
  ASSERT_TRUE(server.full());
  PrepareWorkingFolder(work, "Veltrane");
  ProgramProcess p(std::string(VT_BIN_DIR) + "/Veltrane", {}, work.path(), ProgramEnv(ipc),
                   logs.at("out.txt"));
  ASSERT_TRUE(p.started());
  const bool started = vt_test::WaitUntil(
      [&] { return Logged(work, "main setup done, flag true") || p.Poll().ended; }, kPatience);
  if (!started) server.Release();  // lets a connect that waits for it go, so the run can end
  ASSERT_TRUE(started) << "the start waits for the server\n" << work.read("Veltrane.log");
  p.Signal(SIGTERM);
  // A guard against a hang, well above the time the end takes.
  auto end = p.Wait(std::chrono::seconds(10));
  ASSERT_TRUE(end.ended) << "the end waits for the server";
  EXPECT_TRUE(end.exited) << "ended by signal " << end.code << "\n" << logs.read("out.txt");
  EXPECT_EQ(end.code, 0) << logs.read("out.txt");
}

}  // namespace
