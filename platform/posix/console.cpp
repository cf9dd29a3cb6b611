/*
 * Polls stdin and a signal descriptor together, passing input lines to a callback until it returns
 * false or SIGINT or SIGTERM arrives.
 */
#include "platform/console.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace plat {

ConsoleSession::ConsoleSession() {
  // Signals arrive as readable data beside stdin; threads started later
  // inherit the mask, so none of them is interrupted.
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, SIGINT);
  sigaddset(&mask, SIGTERM);
  sigprocmask(SIG_BLOCK, &mask, nullptr);
  // A write to a closed pipe now fails with EPIPE instead of ending the process.
  signal(SIGPIPE, SIG_IGN);
  stopFd_ = signalfd(-1, &mask, SFD_CLOEXEC);
}

ConsoleSession::~ConsoleSession() {
  if (stopFd_ >= 0) close(stopFd_);
}

void ConsoleSession::Run(const std::function<bool(const std::string& line)>& onLine) {
  bool stdinOpen = true;
  LineSplitter lines;
  std::string line;
  for (;;) {
    // poll skips a negative descriptor; without the -1, stdin at its end would wake the loop
    // endlessly.
    pollfd fds[2] = {{stopFd_, POLLIN, 0}, {stdinOpen ? 0 : -1, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    // Tested before stdin, so a stop wins over waiting input. The signal stays unread, so another
    // Run would return at once.
    if (fds[0].revents) return;
    if (!fds[1].revents) continue;
    char buf[4096];
    ssize_t n = read(0, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      stdinOpen = false;  // keep serving until a signal
      while (lines.Finish(&line))
        if (!onLine(line)) return;
      continue;
    }
    lines.Add(std::string_view(buf, size_t(n)));
    while (lines.Next(&line))
      if (!onLine(line)) return;
  }
}

// The 1 replaces an existing value.
void SetEnvironment(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

}  // namespace plat
