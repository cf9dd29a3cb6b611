// A real executable run as a child process (posix_spawn: a new program, not
// a copy of the test process), in a working folder of its own, with its
// output in a file. Its exit is read from the system, so what the program
// does at its end (exit handlers, destructors of its statics) runs as it
// would for a user.
//
//   vt_test::ProgramProcess p(VT_BIN_DIR "/Veltrane", {}, work.path(),
//                             {"SDL_VIDEODRIVER=offscreen"}, logs.at("out.txt"));
//   auto end = p.Wait(std::chrono::seconds(60));   // end.exited, end.code
#pragma once
#include <spawn.h>
#include <sys/types.h>
#include <time.h>

#include <chrono>
#include <string>
#include <vector>

namespace vt_test {

// The test's environment with the given "NAME=value" entries put over it.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& env);
// A child started with attr begins with no signal blocked and every signal
// at its default, whatever the test runner did with its own.
void SignalsAtDefault(posix_spawnattr_t* attr);

struct ProcessEnd {
  bool ended = false;   // false: still running when the wait gave up
  bool exited = false;  // ended through exit (else by a signal)
  int code = -1;        // exit code, or the signal's number
};

class ProgramProcess {
 public:
  // env: "NAME=value" entries put over the test's own environment.
  ProgramProcess(const std::string& exe, const std::vector<std::string>& args,
                 const std::string& workFolder, const std::vector<std::string>& env,
                 const std::string& outputFile);
  ~ProgramProcess();  // a child still running is killed
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool started() const { return pid_ > 0; }
  void Signal(int sig) const;
  // Waits for the end, at most `limit` (a guard against a hung child, never
  // a measurement).
  ProcessEnd Wait(std::chrono::milliseconds limit);
  // The end, if it came already; does not wait.
  ProcessEnd Poll();

 private:
  pid_t pid_ = -1;
  ProcessEnd end_;
};

// Polls until cond() holds or the limit passes; true when it held.
template <class F>
bool WaitUntil(F cond, std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!cond()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    const timespec fiveMs = {0, 5 * 1000 * 1000};
    nanosleep(&fiveMs, nullptr);
  }
  return true;
}

}  // namespace vt_test
