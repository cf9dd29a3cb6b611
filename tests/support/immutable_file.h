// A file made immutable for a test (as chattr +i makes it): no rename can
// replace it and nobody can remove or change it, root included. Only root
// can set the flag, and only on a file system that keeps it: Why() says
// what stopped it, for the test to skip with. The flag goes with the guard,
// so that the test's folder can be removed.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vt_test {

class ImmutableFile {
 public:
  explicit ImmutableFile(std::string path) : path_(std::move(path)) {
    if (geteuid() != 0) {
      why_ = "making a file immutable needs root";
      return;
    }
    why_ = SetFlag(true);
    set_ = why_.empty();
  }
  ~ImmutableFile() {
    if (set_) SetFlag(false);
  }
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;

  // "" while the file is immutable; else why it could not be made so.
  const std::string& Why() const { return why_; }

 private:
  std::string SetFlag(bool on) const {
    const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return path_ + ": " + std::strerror(errno);
    int flags = 0;
    std::string why;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
      why = std::string("the file system keeps no file flags: ") + std::strerror(errno);
    } else {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      if (ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
        why = std::string("the immutable flag cannot be set here: ") + std::strerror(errno);
    }
    close(fd);
    return why;
  }

  std::string path_;
  std::string why_;
  bool set_ = false;
};

}  // namespace vt_test
