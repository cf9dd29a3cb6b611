// Smoke run of the real program under Xvfb: the Veltrane executable against
// the veltrane-standin executable (flying its demo flight), in a prepared
// working folder, on a display of its own. It must come up with its caption
// on a real X window, connect, and end cleanly when the system asks it to
// (the exit procedure saves and tells the simulator). Skipped only where
// Xvfb is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/program/startup_harness.h"
#include "tests/support/standin_fixture.h"
#include "tests/support/standin_process.h"
#include "tests/support/x_display.h"

namespace {

using startup_test::InOrder;
using startup_test::LogMessages;
using vt_test::TempFolder;

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& cwd, const std::string& output) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
  for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
  if (FILE* f = std::fopen(output.c_str(), "w")) {
    dup2(fileno(f), 1);
    dup2(fileno(f), 2);
  }
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

// Waits for a child to end; its exit code, or -1 (signal) / -2 (still running).
int WaitFor(pid_t pid, std::chrono::seconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -2;
}

// Polls until cond() holds or the limit passes; a smoke run waits for a
// real process to reach a state, never for a time to pass.
template <class F>
bool Eventually(F cond, std::chrono::seconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return cond();
}

TEST(StartupSmokeTest, RealProgramUnderXvfbStartsConnectsAndEndsCleanly) {
  if (vt_test::FindTool("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  TempFolder logs;
  vt_test::XServer x(logs.at("xvfb.txt"));
  ASSERT_GE(x.display(), 0) << logs.read("xvfb.txt");
  std::string display = ":" + std::to_string(x.display());

  vt_test::IpcRuntimeFolder ipc;
  vt_test::StandinProcess sim(ipc.path(), {"--demo-flight", "51.47,-0.46,10"});
  ASSERT_TRUE(sim.ready());

  TempFolder work;
  startup_test::PrepareWorkingFolder(work, "Veltrane");
  pid_t program =
      Spawn({std::string(VT_BIN_DIR) + "/Veltrane"},
            {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "VELTRANE_IPC_DIR=" + ipc.path()},
            work.path(), logs.at("program.txt"));
  auto log = [&] { return LogMessages(work.read("Veltrane.log")); };
  auto logged = [&](const std::string& line) {
    auto l = log();
    return std::find(l.begin(), l.end(), line) != l.end();
  };
  bool up =
      Eventually([&] { return logged("main setup done, flag true"); }, std::chrono::seconds(60));
  if (!up) {
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
  }
  ASSERT_TRUE(up) << work.read("Veltrane.log") << logs.read("program.txt");
  EXPECT_TRUE(Eventually([&] { return logged("connected to fs"); }, std::chrono::seconds(30)))
      << work.read("Veltrane.log");

  // The caption is on a real X window.
  std::string xdotool = vt_test::FindTool("xdotool");
  if (!xdotool.empty()) {
    std::string cmd = "DISPLAY=" + display + " " + xdotool +
                      " search --name 'Brelune Veltrane - Build 154' 2>/dev/null";
    bool found = Eventually(
        [&] {
          FILE* p = popen(cmd.c_str(), "r");
          char buf[64] = {};
          bool any = p && std::fgets(buf, sizeof buf, p) != nullptr;
          if (p) pclose(p);
          return any;
        },
        std::chrono::seconds(10));
    EXPECT_TRUE(found);
  }

  // The system asks it to end: the exit procedure runs and the process ends.
  kill(program, SIGTERM);
  int code = WaitFor(program, std::chrono::seconds(60));
  if (code == -2) {
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
  }
  EXPECT_EQ(code, 0) << logs.read("program.txt");
  auto lines = log();
  EXPECT_TRUE(InOrder(lines, {"main setup done, flag true", "connected to fs", "program end",
                              "close all", "context deleted"}));
  EXPECT_EQ(work.read("Veltrane.Set").size(), 430u);

  // The shutdown told the stand-in: 20005 at 0x5552, then 0.
  auto exchanges = sim.Command("log");
  std::string all;
  for (const auto& l : exchanges) all += l + "\n";
  size_t shut = all.find("W 5552/2=254E");
  EXPECT_NE(shut, std::string::npos) << all.substr(all.size() > 4000 ? all.size() - 4000 : 0);
  EXPECT_NE(all.find("W 5552/2=0000", shut == std::string::npos ? 0 : shut), std::string::npos);
}

}  // namespace
