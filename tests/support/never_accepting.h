// An interface module that listens but never accepts (stopped, or hung in
// its own start), its listen queue full: a connect that blocks would wait
// for it as long as it stays so.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace vt_test {

class NeverAccepting {
 public:
  explicit NeverAccepting(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    listen_ = fd;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 0) != 0)
      return;
    for (;;) {
      int c = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      if (::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        full_ = errno == EAGAIN;
        ::close(c);
        break;
      }
      queued_.push_back(c);
    }
  }
  ~NeverAccepting() {
    Release();
    for (int c : queued_) ::close(c);
  }
  bool full() const { return full_; }
  // Closing the listener wakes a connect that waits on it.
  void Release() {
    if (int fd = listen_.exchange(-1); fd >= 0) ::close(fd);
  }

 private:
  std::atomic<int> listen_{-1};
  std::vector<int> queued_;
  bool full_ = false;
};

}  // namespace vt_test
