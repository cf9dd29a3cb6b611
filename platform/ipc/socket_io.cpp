#include "platform/ipc/socket_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/time.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat::ipc::detail {

int64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

int ConnectEndpoint(const std::string& path, uint32_t waitMs, bool* notAccepting) {
  if (notAccepting) *notAccepting = false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof addr.sun_path) return -1;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  // Non-blocking while it connects: a server that is stopped or never
  // accepts fills its listen queue, and a blocking connect would then wait
  // for it, with the window, the keys and the exit.
  int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  const int64_t deadline = MonotonicMs() + waitMs;
  for (;;) {
    int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    if (rc == 0) break;
    const int why = errno;
    const int64_t left = deadline - MonotonicMs();
    if (why == EINTR) continue;
    if (why == EINPROGRESS) {  // completes later: wait for it, within the bound
      pollfd p{fd, POLLOUT, 0};
      int err = 0;
      socklen_t len = sizeof err;
      if (left > 0 && ::poll(&p, 1, int(left)) == 1 &&
          getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0)
        break;
      ::close(fd);
      return -1;
    }
    // A full listen queue (EAGAIN) may drain: tried again every 10 ms.
    if (why != EAGAIN || left <= 0) {
      if (why == EAGAIN && notAccepting) *notAccepting = true;
      ::close(fd);
      return -1;
    }
    const timespec pause = {0, int64_t(left < 10 ? left : 10) * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  // Blocking again for the exchange, whose waits have their own bounds; a
  // send to a peer that stopped reading gives up after the same time.
  const int flags = fcntl(fd, F_GETFL);
  timeval tv{time_t(waitMs / 1000), suseconds_t((waitMs % 1000) * 1000)};
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
      setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool PeerIsTrusted(int fd, uint32_t* peerPid) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  if (peerPid) *peerPid = uint32_t(cred.pid);
  return cred.uid == geteuid() || cred.uid == 0;
}

bool SendPacket(int fd, const void* data, size_t size, int passFd) {
  if (fd < 0) return false;
  ssize_t n;
  if (passFd < 0) {  // a plain send: the kernel has no message header to copy in
    do {
      n = ::send(fd, data, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n == ssize_t(size);
  }
  iovec iov{const_cast<void*>(data), size};
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
  std::memset(control, 0, sizeof control);
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  cmsghdr* c = CMSG_FIRSTHDR(&msg);
  c->cmsg_level = SOL_SOCKET;
  c->cmsg_type = SCM_RIGHTS;
  c->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(c), &passFd, sizeof(int));
  do {
    n = ::sendmsg(fd, &msg, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return n == ssize_t(size);
}

SendStatus SendPacketNow(int fd, const void* data, size_t size) {
  if (fd < 0) return SendStatus::kFailed;
  ssize_t n;
  do {
    n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  if (n == ssize_t(size)) return SendStatus::kSent;
  return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? SendStatus::kFull : SendStatus::kFailed;
}

namespace {

// One receive of a packet that may carry no descriptor we want: a plain
// recv, with no message header to copy in and out. Descriptors that came
// along are closed by the kernel, as for any receive without room for them;
// MSG_TRUNC makes it give the packet's whole length, so a long one is seen.
RecvStatus ReceiveData(int fd, uint8_t* buf, size_t capacity, size_t* size, int flags) {
  ssize_t n = ::recv(fd, buf, capacity, flags | MSG_TRUNC);
  if (n < 0 && errno == EINTR) return RecvStatus::kTimeout;  // the caller decides to go on
  if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? RecvStatus::kTimeout : RecvStatus::kError;
  if (n == 0) return RecvStatus::kClosed;
  *size = size_t(n) > capacity ? 0 : size_t(n);
  return RecvStatus::kPacket;
}

// One recvmsg; descriptors that came along go to *passedFd (the first) or are closed.
RecvStatus ReceiveOnce(int fd, uint8_t* buf, size_t capacity, size_t* size, int flags,
                       int* passedFd) {
  if (!passedFd) return ReceiveData(fd, buf, capacity, size, flags);
  iovec iov{buf, capacity};
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(4 * sizeof(int))];
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  ssize_t n = ::recvmsg(fd, &msg, flags | MSG_CMSG_CLOEXEC);
  if (n < 0 && errno == EINTR) return RecvStatus::kTimeout;  // the caller decides to go on
  for (cmsghdr* c = CMSG_FIRSTHDR(&msg); n >= 0 && c; c = CMSG_NXTHDR(&msg, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
    size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (size_t i = 0; i < count; ++i) {
      int got;
      std::memcpy(&got, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
      if (*passedFd < 0)
        *passedFd = got;
      else
        ::close(got);
    }
  }
  if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? RecvStatus::kTimeout : RecvStatus::kError;
  if (n == 0) return RecvStatus::kClosed;
  *size = (msg.msg_flags & MSG_TRUNC) ? 0 : size_t(n);
  return RecvStatus::kPacket;
}

}  // namespace

RecvStatus RecvPacket(int fd, uint8_t* buf, size_t capacity, size_t* size, int64_t deadlineMs,
                      int* passedFd) {
  if (passedFd) *passedFd = -1;
  *size = 0;
  if (fd < 0) return RecvStatus::kError;
  for (;;) {
    RecvStatus st = ReceiveOnce(fd, buf, capacity, size, MSG_DONTWAIT, passedFd);
    if (st != RecvStatus::kTimeout) return st;
    int64_t left = deadlineMs - MonotonicMs();
    if (left <= 0) return RecvStatus::kTimeout;
    pollfd p{fd, POLLIN, 0};
    int rc = ::poll(&p, 1, int(left > 0x7fffffff ? 0x7fffffff : left));
    if (rc < 0 && errno != EINTR) return RecvStatus::kError;
  }
}

RecvStatus RecvPacketTimed(int fd, uint8_t* buf, size_t capacity, size_t* size, int64_t deadlineMs,
                           int64_t nowMs, int64_t* timeoutSetMs) {
  *size = 0;
  if (fd < 0) return RecvStatus::kError;
  for (;; nowMs = MonotonicMs()) {
    int64_t left = deadlineMs - nowMs;
    if (left <= 0) return ReceiveOnce(fd, buf, capacity, size, MSG_DONTWAIT, nullptr);
    if (left != *timeoutSetMs) {
      timeval tv{time_t(left / 1000), suseconds_t((left % 1000) * 1000)};
      if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) return RecvStatus::kError;
      *timeoutSetMs = left;
    }
    RecvStatus st = ReceiveOnce(fd, buf, capacity, size, 0, nullptr);
    if (st != RecvStatus::kTimeout) return st;
    // Woken early (a signal) or timed out: the loop looks at the clock again.
    if (deadlineMs - MonotonicMs() <= 0) return RecvStatus::kTimeout;
  }
}

}  // namespace plat::ipc::detail
