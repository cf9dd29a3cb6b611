// A call that might wait for ever (an open of a named pipe, a write to a
// device), run in a child process so that it fails a test row instead of
// hanging the test program. The bound guards against a hang; it measures
// nothing.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace vt_test {

// Runs body in a forked child that then ends; true when the child ended of
// itself within the bound (it is killed otherwise). What the child did is
// read back from the files it left.
template <class Body>
bool EndsInChild(Body body, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    body();
    _exit(0);
  }
  const auto until = std::chrono::steady_clock::now() + bound;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs a save in a forked child that the system stops in mid-write, as a
// kill would stop the program: past a file size limit of kCutAt bytes, with
// the signal's default action, so the save's temporary file stays behind
// with its first bytes. True when the child was stopped so.
inline constexpr rlim_t kCutAt = 64;
template <class Body>
bool StoppedInMidWrite(Body body) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    rlimit small{kCutAt, kCutAt};
    setrlimit(RLIMIT_FSIZE, &small);
    body();
    _exit(0);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

}  // namespace vt_test
