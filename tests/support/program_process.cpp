/*
 * Merges the environment, starts the executable with posix_spawn and follows it with waitpid. If
 * the spawn fails, pid_ stays -1 and the later calls have nothing to act on. Poll collects the end
 * and keeps it in end_, because a collected pid may be given to another process and must not be
 * signalled or waited for again. Wait repeats Poll until the end or the limit.
 */
#include "tests/support/program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace vt_test {

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& env) {
  std::vector<std::string> vars = env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // The name keeps its '=', so that whole names are compared: an override "PATHEXT=x" does not
    // match the inherited "PATH=".
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const auto& v : env) replaced = replaced || v.compare(0, name.size(), name) == 0;
    if (!replaced) vars.push_back(entry);
  }
  return vars;
}

void SignalsAtDefault(posix_spawnattr_t* attr) {
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(attr, &none);
  posix_spawnattr_setsigdefault(attr, &all);
  posix_spawnattr_setflags(attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

ProgramProcess::ProgramProcess(const std::string& exe, const std::vector<std::string>& args,
                               const std::string& workFolder, const std::vector<std::string>& env,
                               const std::string& outputFile) {
  std::vector<std::string> argv = {exe};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // These pointers reach into the strings of argv, which must not grow or change until the spawn
  // is done.
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  std::vector<std::string> vars = EnvironmentWith(env);
  std::vector<char*> cenv;
  for (auto& v : vars) cenv.push_back(v.data());
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
  if (!outputFile.empty()) {
    // File actions run in the order they were added, so a relative output name is looked up inside
    // workFolder.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  SignalsAtDefault(&attr);
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), &actions, &attr, cargv.data(), cenv.data()) == 0) pid_ = pid;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
}

ProgramProcess::~ProgramProcess() {
  if (pid_ > 0 && !end_.ended) {
    // The child cannot catch SIGKILL, so the blocking waitpid that collects it comes back.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ProgramProcess::Signal(int sig) const {
  if (pid_ > 0 && !end_.ended) kill(pid_, sig);
}

ProcessEnd ProgramProcess::Poll() {
  if (pid_ <= 0 || end_.ended) return end_;
  int status = 0;
  // With WNOHANG, waitpid gives 0 while the child runs. An exit(3) is stored as exited with code
  // 3, a SIGKILL as not exited with code 9.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    end_.ended = true;
    end_.exited = WIFEXITED(status);
    end_.code = end_.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  }
  return end_;
}

ProcessEnd ProgramProcess::Wait(std::chrono::milliseconds limit) {
  WaitUntil([&] { return Poll().ended || pid_ <= 0; }, limit);
  return end_;
}

}  // namespace vt_test
