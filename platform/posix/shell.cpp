#include "platform/shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace plat {
namespace {
std::vector<std::vector<std::string>>* gRecord = nullptr;
}

void SetShellOpenRecorder(std::vector<std::vector<std::string>>* record) { gRecord = record; }

bool ShellOpen(const std::string& path) {
  std::vector<std::string> args{"xdg-open", path};
  if (gRecord) {
    gRecord->push_back(args);
    return true;
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The opener runs as a grandchild, so that it never needs reaping here
  // and no process-wide signal setting changes. A pipe closed on exec
  // tells whether the program started.
  int pipeFd[2];
  if (pipe2(pipeFd, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(pipeFd[0]);
    close(pipeFd[1]);
    return false;
  }
  if (child == 0) {
    close(pipeFd[0]);
    if (fork() == 0) {
      execvp(argv[0], argv.data());
      char failed = 1;
      ssize_t ignored = write(pipeFd[1], &failed, 1);
      (void)ignored;
      _exit(127);
    }
    _exit(0);
  }
  close(pipeFd[1]);
  int status = 0;
  waitpid(child, &status, 0);
  char failed = 0;
  ssize_t n;
  do {
    n = read(pipeFd[0], &failed, 1);
  } while (n < 0 && errno == EINTR);
  close(pipeFd[0]);
  return n == 0;
}

}  // namespace plat
