// Embedding into a host window needs a real X server: this test starts its
// own Xvfb (skipped where there is none) and checks the window tree.
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool, Status) would break its headers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/window.h"

namespace {

class Xvfb {
 public:
  Xvfb() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen",
            "0", "800x600x24", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display number, then a newline, once it accepts
    // connections; the pipe stays open until it ends (a closed pipe would
    // make its second write fail and end it).
    readFd_ = fds[0];
    std::string got;
    char c;
    while (read(readFd_, &c, 1) == 1 && c != '\n') got += c;
    if (!got.empty()) display_ = ":" + got;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (readFd_ >= 0) close(readFd_);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
  std::string display_;
};

uint64_t X11Id(SDL_Window* w) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

// The parent of an X11 window, asked of the server through Xlib (loaded
// here as the window code loads it).
uint64_t ParentOf(SDL_Window* w) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!x11) return 0;
  using QueryTreeFn = int (*)(Display*, ::Window, ::Window*, ::Window*, ::Window**, unsigned*);
  using FreeFn = int (*)(void*);
  auto queryTree = reinterpret_cast<QueryTreeFn>(dlsym(x11, "XQueryTree"));
  auto xfree = reinterpret_cast<FreeFn>(dlsym(x11, "XFree"));
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  if (queryTree && queryTree(info.info.x11.display, info.info.x11.window, &root, &parent,
                             &children, &n) == 0)
    parent = 0;
  if (children && xfree) xfree(children);
  dlclose(x11);
  return parent;
}

TEST(Reparent, EmbedsIntoAHostX11Window) {
  Xvfb server;
  if (server.display().empty()) GTEST_SKIP() << "no Xvfb here";
  std::string oldDriver = getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "";
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  {
    plat::WindowOptions o;
    o.openGL = false;
    std::string error;
    auto host = plat::Window::Create(o, &error);
    ASSERT_NE(host, nullptr) << error;
    auto embedded = plat::Window::Create(o, &error);
    ASSERT_NE(embedded, nullptr) << error;
    uint64_t hostId = X11Id(SDL_GetWindowFromID(host->Id()));
    ASSERT_NE(hostId, 0u);

    EXPECT_TRUE(embedded->ReparentInto(hostId, &error)) << error;
    EXPECT_EQ(ParentOf(SDL_GetWindowFromID(embedded->Id())), hostId);

    // A host id that names no window fails cleanly (no Xlib abort).
    EXPECT_FALSE(embedded->ReparentInto(0x7ffffff0, &error));
    EXPECT_NE(error.find("no host window"), std::string::npos) << error;
  }
  setenv("SDL_VIDEODRIVER", oldDriver.c_str(), 1);
}

}  // namespace
