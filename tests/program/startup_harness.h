// Helpers of the start-up and shutdown tests: a prepared working folder, the
// program started in-process against the in-process stand-in (offscreen
// video, virtual time), its teardown, and runs that must end the process
// (the missing-files end, the exit procedure) in a forked child whose exit
// status the test reads.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/core/link_api.h"
#include "app/program/loading_screen.h"
#include "app/program/main_cycle.h"
#include "app/program/main_window.h"
#include "app/program/shutdown.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/message_box.h"
#include "platform/outline_font.h"
#include "platform/timers.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"

namespace startup_test {

// The program as the executable of that name beside the link library.
inline void UseExecutable(const std::string& name) {
  plat::SetExePathOverride(std::string(VT_BIN_DIR) + "/" + name);
}

using vt_test::ResetProgramState;

// A working folder as a user's installation holds it: the program's data
// in .\data\ and the configuration folder.
inline void PrepareWorkingFolder(const vt_test::TempFolder& dir, const std::string& base) {
  dir.write("data/" + base + ".dat", std::string(3 * 74, '\0'));
  dir.write("data/" + base + ".apd", "NAM,TEST\r\n");
  dir.write("configs/.keep", "");
}

// The messages of a run log, without their date and time.
inline std::vector<std::string> LogMessages(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    out.push_back(line.size() >= 18 ? line.substr(18) : line);
    at = end + 2;
  }
  return out;
}

// True when `wanted` occur in `lines` in this order (others may lie between).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& wanted) {
  size_t i = 0;
  for (const auto& l : lines)
    if (i < wanted.size() && l == wanted[i]) ++i;
  if (i == wanted.size()) return ::testing::AssertionSuccess();
  std::string all;
  for (const auto& l : lines) all += "  " + l + "\n";
  return ::testing::AssertionFailure() << "missing in order: \"" << wanted[i] << "\"\n" << all;
}

// Message boxes of the run, and the clock and executable the program sees.
class ProgramRun {
 public:
  explicit ProgramRun(const std::string& exeName) {
    ResetProgramState();
    UseExecutable(exeName);
    plat::SetVirtualClock({2026, 4, 10, 14, 30, 0, 0});
    plat::SetMessageBoxSink([this](const plat::MessageBoxCall& c) {
      boxes.push_back(c);
      return int(plat::kIdOk);
    });
  }
  ~ProgramRun() { Stop(); }

  // The loading screen's two handlers; the main window's start-up runs
  // inside the second.
  void Start(const std::string& commandLine = "") {
    frmLoad_Load(commandLine);
    frmLoad_Activate();
  }

  // Takes down what a run left, without the exit procedure (which ends the
  // process): windows, the link, timers, fonts, state.
  void Stop() {
    if (stopped_) return;
    stopped_ = true;
    vt_test::TakeDownProgram();
    plat::SetMessageBoxSink(nullptr);
    plat::SetExePathOverride("");
    plat::SetRealClock();
  }

  std::vector<plat::MessageBoxCall> boxes;

 private:
  bool stopped_ = false;
};

// Runs body in a forked child that ends through the program's own end
// (EndProgram, here with _exit); returns the child's exit code, or -1 when
// it did not exit normally (a crash) and 99 when body returned.
inline int RunInChild(const std::function<void()>& body) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    SetProgramEndHandler([](int code) { _exit(code); });
    body();
    _exit(99);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace startup_test
