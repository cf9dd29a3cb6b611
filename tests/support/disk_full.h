// A full disk for a test: writes beyond a size fail as they do when the
// disk is full (the process's file size limit; the signal it raises is
// ignored meanwhile). Limit 0: no byte can be written to any file.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace vt_test {

class DiskFullAt {
 public:
  explicit DiskFullAt(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit l = old_;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~DiskFullAt() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

// What the program writes to stderr meanwhile, through a pipe (a file, as
// gtest's capture uses, would be cut by the limit above). At most 64 KB.
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    saved_ = dup(2);
    if (pipe(fds_) == 0) {
      fcntl(fds_[0], F_SETFL, O_NONBLOCK);
      dup2(fds_[1], 2);
    }
  }
  ~StderrCapture() { Finish(); }
  std::string Finish() {
    if (saved_ < 0) return text_;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
    close(fds_[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(fds_[0], buf, sizeof buf)) > 0) text_.append(buf, size_t(n));
    close(fds_[0]);
    return text_;
  }

 private:
  int saved_ = -1;
  int fds_[2] = {-1, -1};
  std::string text_;
};

}  // namespace vt_test
