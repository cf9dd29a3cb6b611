/*
 * Starts child programs with posix_spawn to host a virtual X display and to find, drive and read
 * back a window on it. XServer holds one Xvfb child for its lifetime, and XWindow::Find keeps the
 * DISPLAY entry from its Env() in env_. Click, Keys and Screen reuse that entry and the id Find
 * stored, so Find has to succeed before them. They go through RunTool, which gathers standard
 * output from a pipe and the exit code from waitpid.
 */
#include "tests/support/x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

#include "tests/support/program_process.h"

namespace vt_test {

namespace {

// The pointers borrow the strings' own buffers, so texts must outlive the result unchanged; the
// closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// Starts argv with its standard output on fd `out` (or /dev/null when -1),
// fd `extra` as its fd 3 when not -1, standard input and errors on
// /dev/null or errorFile; -1 when it could not start.
pid_t Start(std::vector<std::string> argv, const std::vector<std::string>& env, int out, int extra,
            const std::string& errorFile = "") {
  std::vector<std::string> vars = EnvironmentWith(env);
  std::vector<char*> cargv = Pointers(argv), cenv = Pointers(vars);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (out >= 0) {
    // dup2 leaves close-on-exec off on the copy, so a pipe end opened with O_CLOEXEC reaches the
    // program only under its new number.
    posix_spawn_file_actions_adddup2(&actions, out, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  if (errorFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  if (extra >= 0) posix_spawn_file_actions_adddup2(&actions, extra, 3);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  SignalsAtDefault(&attr);
  pid_t pid = -1;
  if (posix_spawn(&pid, cargv[0], &actions, &attr, cargv.data(), cenv.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Ends a child: TERM, then KILL when it is still there after `grace`.
void Stop(pid_t pid, std::chrono::milliseconds grace) {
  // kill() with 0 or -1 would signal a whole process group or every process it may reach.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  const bool ended = WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, grace);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
}

// Needs four bytes from at on. The uint8_t casts keep a signed char of 0x80 or more from spreading
// its sign upwards. Bytes 00 00 05 00 give 1280.
uint32_t Big32(const std::string& b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
         (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// The lowest set bit's place and the width of a colour mask.
int Shift(uint32_t mask) {
  int s = 0;
  while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++s;
  return s;
}

}  // namespace

std::string FindTool(const std::string& name) {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const std::string p = std::string(dir) + "/" + name;
    if (access(p.c_str(), X_OK) == 0) return p;
  }
  return "";
}

XServer::XServer(const std::string& logFile) {
  const std::string xvfb = FindTool("Xvfb");
  if (xvfb.empty()) return;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  pid_ = Start({xvfb, "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
               -1, fds[1], logFile);
  // With the parent's copy closed, the server's exit closes the last write end, and read() returns
  // 0 instead of leaving the loop to wait out its 30 seconds.
  close(fds[1]);
  // The server writes its number once it takes connections.
  std::string number;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[32];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, size_t(n));
    if (number.find('\n') != std::string::npos) break;
  }
  close(fds[0]);
  if (!number.empty() && number[0] >= '0' && number[0] <= '9') {
    display_ = std::stoi(number);
  } else {
    Stop(pid_, std::chrono::seconds(5));
    // The child is reaped, so its id may be reused; -1 keeps the destructor from signalling it.
    pid_ = -1;
  }
}

XServer::~XServer() {
  Stop(pid_, std::chrono::seconds(10));
}

// A code of -1 covers a failed start, a run past the limit and an end by signal; output read
// before a timeout is still returned.
ToolRun RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                std::chrono::milliseconds limit) {
  ToolRun r;
  int fds[2];
  if (argv.empty() || pipe2(fds, O_CLOEXEC) != 0) return r;
  const pid_t pid = Start(argv, env, fds[1], -1);
  close(fds[1]);
  if (pid <= 0) {
    close(fds[0]);
    return r;
  }
  const auto until = std::chrono::steady_clock::now() + limit;
  bool open = true;
  while (open && std::chrono::steady_clock::now() < until) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buf[65536];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) {
      open = false;
    } else {
      r.out.append(buf, size_t(n));
    }
  }
  close(fds[0]);
  int status = 0;
  // A pipe still open means the limit has run out, so no more time is granted; after end of file
  // the tool gets up to five seconds to exit.
  if (!WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; },
                 open ? std::chrono::milliseconds(0) : std::chrono::seconds(5))) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return r;
  }
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::optional<Picture> ParseXwd(const std::string& b) {
  // The header: 25 big-endian 32-bit fields, then the window's name.
  if (b.size() < 100) return std::nullopt;
  const uint32_t headerSize = Big32(b, 0), version = Big32(b, 4), format = Big32(b, 8);
  const uint32_t width = Big32(b, 16), height = Big32(b, 20), byteOrder = Big32(b, 28);
  const uint32_t bitsPerPixel = Big32(b, 44), bytesPerLine = Big32(b, 48);
  const uint32_t redMask = Big32(b, 56), greenMask = Big32(b, 60), blueMask = Big32(b, 64);
  const uint32_t colours = Big32(b, 76);
  // Rows may be padded, so bytesPerLine is only held to a minimum: 1280 pixels at 32 bits need
  // 5120. The 16384 cap also keeps that product within 32 bits.
  if (version != 7 || format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 ||
      height == 0 || width > 16384 || height > 16384 || bytesPerLine < width * bitsPerPixel / 8)
    return std::nullopt;
  // A colour map of 12 bytes an entry lies between header and pixels: a header of 107 bytes and
  // 256 colours put the first pixel at 107 + 3072 = 3179.
  const size_t data = size_t(headerSize) + size_t(colours) * 12;
  if (data + size_t(bytesPerLine) * height > b.size()) return std::nullopt;
  Picture p;
  p.width = int(width);
  p.height = int(height);
  p.rgb.resize(size_t(width) * height * 3);
  const int bytes = int(bitsPerPixel / 8);
  const int rs = Shift(redMask), gs = Shift(greenMask), bs = Shift(blueMask);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row =
        reinterpret_cast<const uint8_t*>(b.data()) + data + size_t(y) * bytesPerLine;
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* px = row + size_t(x) * bytes;
      uint32_t v = 0;
      // byteOrder 0 means the lowest byte comes first: 10 20 30 00 (hex) becomes 0x00302010, from
      // which a red mask of 0xff0000, shifted by 16, takes 0x30.
      for (int k = 0; k < bytes; ++k)
        v |= uint32_t(px[k]) << (8 * (byteOrder == 0 ? k : bytes - 1 - k));
      uint8_t* out = p.rgb.data() + (size_t(y) * width + x) * 3;
      out[0] = uint8_t((v & redMask) >> rs);
      out[1] = uint8_t((v & greenMask) >> gs);
      out[2] = uint8_t((v & blueMask) >> bs);
    }
  }
  return p;
}

bool XWindow::Find(const XServer& x, const std::string& caption, std::chrono::milliseconds limit,
                   const std::function<bool()>& givingUp) {
  env_ = x.Env();
  const std::string xdotool = FindTool("xdotool");
  WaitUntil(
      [&] {
        // True here only ends the wait; the result still comes from found(), so giving up before a
        // window was stored yields false.
        if (givingUp && givingUp()) return true;
        const ToolRun ids = RunTool({xdotool, "search", "--onlyvisible", "--name", caption}, env_);
        std::istringstream list(ids.out);
        int best = 0;
        for (std::string id; list >> id;) {
          const ToolRun g = RunTool({xdotool, "getwindowgeometry", "--shell", id}, env_);
          int w = 0, h = 0;
          std::istringstream lines(g.out);
          for (std::string l; std::getline(lines, l);) {
            if (l.rfind("WIDTH=", 0) == 0) w = std::stoi(l.substr(6));
            if (l.rfind("HEIGHT=", 0) == 0) h = std::stoi(l.substr(7));
          }
          // The strict comparison passes over windows whose size could not be read (0 x 0) and
          // keeps the first of equal ones; of 200 x 100 and 800 x 600 the second is kept.
          if (w * h > best) {
            best = w * h;
            id_ = id;
            width_ = w;
            height_ = h;
          }
        }
        return best > 0;
      },
      limit);
  return found();
}

bool XWindow::Click(int x, int y) const {
  return RunTool({FindTool("xdotool"), "mousemove", "--window", id_, std::to_string(x),
                  std::to_string(y), "sleep", "0.1", "click", "1"},
                 env_)
             .code == 0;
}

bool XWindow::Keys(const std::vector<std::string>& names) const {
  // key without a window of its own types at whatever has the focus, so windowfocus must come
  // first in the chain.
  std::vector<std::string> argv = {FindTool("xdotool"), "windowfocus", id_, "key",
                                   "--delay",           "100"};
  argv.insert(argv.end(), names.begin(), names.end());
  return RunTool(argv, env_).code == 0;
}

std::optional<Picture> XWindow::Screen() const {
  const ToolRun dump = RunTool({FindTool("xwd"), "-silent", "-id", id_}, env_);
  if (dump.code != 0) return std::nullopt;
  return ParseXwd(dump.out);
}

}  // namespace vt_test
