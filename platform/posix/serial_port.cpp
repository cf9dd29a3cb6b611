// Serial ports on termios. Descriptors are opened non-blocking, so that
// every read and write waits only as long as its time-out allows (poll),
// in real time whatever clock the program runs on: a device that stops
// answering, or disappears, never holds the UI thread longer than that.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <map>
#include <mutex>

#include "platform/serial_port.h"

namespace plat {
namespace {

std::mutex gMutex;
std::map<int32_t, SerialTimeouts> gTimeouts;  // per open handle

// The longest a flush waits for the output to leave, ms: a device that
// stops taking bytes must not hold the UI thread.
constexpr int64_t kFlushLimitMs = 10;

int64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

SerialTimeouts TimeoutsOf(int32_t handle) {
  std::lock_guard<std::mutex> lock(gMutex);
  auto it = gTimeouts.find(handle);
  return it == gTimeouts.end() ? SerialTimeouts{} : it->second;
}

// Waits for the event until the deadline; >0 ready, 0 timed out, <0 error
// (the port hung up or failed; *error set).
int WaitFor(int fd, short event, int64_t deadlineMs, int* error) {
  for (;;) {
    int64_t left = deadlineMs - NowMs();
    if (left < 0) left = 0;
    pollfd p{fd, event, 0};
    int r = poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      if (error) *error = errno;
      return -1;
    }
    if (r == 0) return 0;
    if (p.revents & event) return 1;
    if (error) *error = (p.revents & POLLNVAL) ? EBADF : EIO;
    return -1;
  }
}

bool SpeedOf(int32_t baud, speed_t& speed) {
  static const std::pair<int32_t, speed_t> kSpeeds[] = {
      {50, B50},         {75, B75},         {110, B110},       {134, B134},
      {150, B150},       {200, B200},       {300, B300},       {600, B600},
      {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
      {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
      {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
  };
  for (auto [b, s] : kSpeeds) {
    if (b == baud) {
      speed = s;
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t SerialOpen(std::string_view portName, int* error) {
  std::string path = SerialDevicePath(portName);
  if (path.empty()) {
    if (error) *error = ENOENT;
    return -1;
  }
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = errno;
    return -1;
  }
  // A terminal device only, and ours alone: another program that holds the
  // port (or a later one that tries) is refused.
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || !isatty(fd)) {
    if (error) *error = ENOTTY;
    close(fd);
    return -1;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
    if (error) *error = EBUSY;
    close(fd);
    return -1;
  }
  std::lock_guard<std::mutex> lock(gMutex);
  gTimeouts[fd] = SerialTimeouts{};
  return fd;
}

bool SerialSetTimeouts(int32_t handle, const SerialTimeouts& timeouts, int* error) {
  termios t{};
  if (tcgetattr(handle, &t) != 0) {
    if (error) *error = errno;
    return false;
  }
  std::lock_guard<std::mutex> lock(gMutex);
  gTimeouts[handle] = timeouts;
  return true;
}

bool SerialApplySettings(int32_t handle, const SerialSettings& s, int* error) {
  termios t{};
  if (tcgetattr(handle, &t) != 0) {
    if (error) *error = errno;
    return false;
  }
  speed_t speed{};
  tcflag_t size = 0;
  switch (s.dataBits) {
    case 5: size = CS5; break;
    case 6: size = CS6; break;
    case 7: size = CS7; break;
    case 8: size = CS8; break;
    default: break;
  }
  if (!SpeedOf(s.baud, speed) || size == 0) {
    if (error) *error = EINVAL;
    return false;
  }
  cfmakeraw(&t);
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  t.c_cflag |= size | CLOCAL | CREAD;
  switch (s.parity) {
    case 'E': t.c_cflag |= PARENB; break;
    case 'O': t.c_cflag |= PARENB | PARODD; break;
    case 'M': t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 'S': t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (s.stopTenths > 10) t.c_cflag |= CSTOPB;
  // Reads return what has arrived; the waiting is done by poll.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0 ||
      tcsetattr(handle, TCSANOW, &t) != 0) {
    if (error) *error = errno;
    return false;
  }
  return true;
}

int32_t SerialRead(int32_t handle, void* buffer, int32_t size, int* error) {
  if (size <= 0) return 0;
  const SerialTimeouts to = TimeoutsOf(handle);
  const int64_t deadline =
      NowMs() + int64_t(to.readPerByteMs) * size + int64_t(to.readConstantMs);
  auto* out = static_cast<uint8_t*>(buffer);
  int32_t got = 0;
  for (;;) {
    ssize_t r = read(handle, out + got, size_t(size - got));
    if (r > 0) {
      got += int32_t(r);
      if (got == size) return got;
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      // End of the line (hang-up) or a failing device.
      if (got > 0) return got;
      if (error) *error = r == 0 ? EIO : errno;
      return -1;
    }
    int64_t until = deadline;
    if (got > 0 && to.readIntervalMs > 0) until = std::min(until, NowMs() + to.readIntervalMs);
    int w = WaitFor(handle, POLLIN, until, error);
    if (w == 0) return got;
    if (w < 0) return got > 0 ? got : -1;
  }
}

int32_t SerialWrite(int32_t handle, const void* data, int32_t size, int* error) {
  if (size <= 0) return 0;
  const SerialTimeouts to = TimeoutsOf(handle);
  const int64_t deadline =
      NowMs() + int64_t(to.writePerByteMs) * size + int64_t(to.writeConstantMs);
  const auto* in = static_cast<const uint8_t*>(data);
  int32_t put = 0;
  while (put < size) {
    ssize_t r = write(handle, in + put, size_t(size - put));
    if (r > 0) {
      put += int32_t(r);
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      if (put > 0) return put;
      if (error) *error = errno;
      return -1;
    }
    int w = WaitFor(handle, POLLOUT, deadline, error);
    if (w == 0) break;
    if (w < 0) return put > 0 ? put : -1;
  }
  return put;
}

bool SerialFlush(int32_t handle) {
  const int64_t deadline = NowMs() + kFlushLimitMs;
  for (;;) {
    int queued = 0;
    if (ioctl(handle, TIOCOUTQ, &queued) != 0) return false;
    if (queued == 0) return true;
    if (NowMs() >= deadline) return false;
    usleep(1000);
  }
}

bool SerialClose(int32_t handle) {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    gTimeouts.erase(handle);
  }
  return close(handle) == 0;
}

}  // namespace plat
