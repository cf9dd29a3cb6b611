#include "tests/support/standin_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/library.h"

namespace vt_test {

namespace {
constexpr int kPatienceMs = 10000;  // a guard against a hung child, never a measurement
}

StandinProcess::StandinProcess(const std::string& ipcDir, const std::vector<std::string>& args,
                               const std::string& errorFile) {
  // A child that ended must not take the test down when we write to it.
  signal(SIGPIPE, SIG_IGN);
  int toChild[2], fromChild[2];
  // Close-on-exec keeps the child from inheriting these descriptors under their own numbers; the
  // copies made by dup2 do not carry the flag and stay open.
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]), close(toChild[1]);
    return;
  }
  std::string exe = plat::ExeFolder() + "/veltrane-standin";
  std::vector<std::string> argv = {exe, "--ipc-dir", ipcDir};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    if (!errorFile.empty()) {
      int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err >= 0) dup2(err, 2);
    }
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execv(exe.c_str(), cargv.data());
    // Reached when execv fails. _exit skips the exit handlers and output buffers copied from the
    // test process, and the parent then reads an end of output instead of a ready line.
    _exit(127);
  }
  close(toChild[0]);
  // While the parent held this write end, reading would never report the end of the child's
  // output.
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  std::string line;
  if (pid_ > 0 && ReadLine(&line) && line.rfind("ready ", 0) == 0) {
    ready_ = true;
    socketPath_ = line.substr(6);
  }
}

StandinProcess::~StandinProcess() { Finish(); }

bool StandinProcess::ReadLine(std::string* line) {
  for (;;) {
    size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      *line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return true;
    }
    pollfd p{out_, POLLIN, 0};
    // The limit applies to each wait for more bytes, not to the whole line.
    if (poll(&p, 1, kPatienceMs) <= 0) return false;
    char buf[4096];
    ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    buffer_.append(buf, size_t(n));
  }
}

std::vector<std::string> StandinProcess::Command(const std::string& line) {
  return Send(line + "\n");
}

std::vector<std::string> StandinProcess::Send(const std::string& bytes, int answers) {
  std::vector<std::string> out;
  if (in_ < 0) return out;
  if (write(in_, bytes.data(), bytes.size()) != ssize_t(bytes.size())) return out;
  std::string answer;
  while (answers > 0 && ReadLine(&answer)) {
    out.push_back(answer);
    // Other lines are kept without being counted: with answers at 1, the lines "a" and "ok" return
    // both and stop there.
    if (answer.rfind("ok", 0) == 0 || answer.rfind("error", 0) == 0) --answers;
  }
  return out;
}

void StandinProcess::CloseInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

int StandinProcess::Finish() {
  // A second call, such as the destructor's after an explicit Finish, just returns the stored
  // status.
  if (pid_ <= 0) return status_;
  Command("quit");
  if (in_ >= 0) close(in_);
  in_ = -1;
  for (int waited = 0; waited < kPatienceMs; waited += 10) {
    if (waitpid(pid_, &status_, WNOHANG) == pid_) break;
    usleep(10000);
    // True on the last round (9990 + 10), when the child has used up its time and is killed.
    if (waited + 10 >= kPatienceMs) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
    }
  }
  if (out_ >= 0) close(out_);
  out_ = -1;
  pid_ = -1;
  return status_;
}

}  // namespace vt_test
