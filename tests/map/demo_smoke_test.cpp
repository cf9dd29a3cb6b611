// Smoke run of the demo under Xvfb, as run.sh starts it: the stand-in with
// its demo flight and Veltrane in a working folder prepared from the built
// data, on a display of its own. A screenshot of the map window is taken
// (xwd, kept as map_smoke.png in the build folder) and must show a drawn
// map with the own-aircraft symbol's light grey in it.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/standin_fixture.h"
#include "tests/support/standin_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string all = path ? path : "/usr/bin:/bin";
  size_t at = 0;
  while (at <= all.size()) {
    size_t end = all.find(':', at);
    if (end == std::string::npos) end = all.size();
    if (access((all.substr(at, end - at) + "/" + tool).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

// A child process, ended (TERM, then KILL) with the object.
class Child {
 public:
  // env: variables to set, or to remove when the value is empty.
  Child(const std::vector<std::string>& argv, const std::string& cwd,
        const std::vector<std::pair<std::string, std::string>>& env, int keepFd = -1) {
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in a copy of a threaded process.
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      bool replaced = false;
      for (const auto& kv : env)
        if (v.rfind(kv.first + "=", 0) == 0) replaced = true;
      if (!replaced) vars.push_back(v);
    }
    for (const auto& [k, v] : env)
      if (!v.empty()) vars.push_back(k + "=" + v);
    std::vector<char*> envp, args;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& a : argCopy) args.push_back(a.data());
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd) close(fd);
      execvpe(args[0], args.data(), envp.data());
      _exit(127);
    }
  }
  ~Child() { End(); }
  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    return true;
  }
  void End() {
    if (!Running()) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      if (!Running()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// An RGB picture read from a binary PPM.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};
bool ReadPpm(const std::string& bytes, Picture* pic) {
  // Header: "P6", width, height, maximum, separated by blanks; "#" starts a
  // comment to the end of its line (convert puts the window's name there).
  size_t at = 0;
  auto token = [&]() -> std::string {
    for (;;) {
      while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
      if (at < bytes.size() && bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
        continue;
      }
      break;
    }
    const size_t from = at;
    while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    return bytes.substr(from, at - from);
  };
  if (token() != "P6") return false;
  const int w = std::atoi(token().c_str()), h = std::atoi(token().c_str());
  if (token() != "255" || w <= 0 || h <= 0) return false;
  const size_t start = at + 1;
  if (bytes.size() < start + size_t(w) * h * 3) return false;
  pic->width = w;
  pic->height = h;
  pic->rgb.assign(bytes.begin() + start, bytes.begin() + start + size_t(w) * h * 3);
  return true;
}

TEST(DemoSmoke, MapWindowShowsTheDemoFlight) {
  for (const char* tool : {"Xvfb", "xwd", "convert", "xdotool"})
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  const std::string bin = VT_BIN_DIR;
  const fs::path build = fs::path(bin).parent_path();
  ASSERT_TRUE(fs::exists(bin + "/Veltrane")) << "the program is not built";
  ASSERT_TRUE(fs::exists(build / "data/data/Veltrane.dat")) << "the demo database is not built";

  // A display of its own: Xvfb picks a free number and reports it.
  int pipeFd[2];
  ASSERT_EQ(pipe(pipeFd), 0);
  Child xvfb({"Xvfb", "-displayfd", std::to_string(pipeFd[1]), "-screen", "0", "1024x768x24",
              "-nolisten", "tcp"},
             "", {}, pipeFd[1]);
  close(pipeFd[1]);
  std::string number;
  char c;
  while (read(pipeFd[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFd[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  const std::string display = ":" + number;

  // A working folder like the one run.sh prepares, with settings of this
  // test's own (run.sh's first-run settings are tested with run.sh itself,
  // in tests/core).
  vt_test::TempFolder work;
  fs::create_directories(work.at("data"));
  for (const auto& f : fs::directory_iterator(build / "data/data"))
    fs::copy_file(f.path(), work.at("data/" + f.path().filename().string()));
  work.write("Veltrane.ini",
             "[Veltrane INI file]\r\n[Instructor]\r\nLocationName=kasmoor\r\n[Display]\r\n"
             "ShowVOR=On\r\nShowNDB=On\r\nShowILS=On\r\nShowAirp=On\r\nShowRwy=On\r\n"
             "ShowID=On\r\nAircraftHeading=Off\r\nZoom=-60\r\n");

  vt_test::IpcRuntimeFolder ipc;
  vt_test::StandinProcess standin(ipc.path(), {"--demo-flight", "51.4775,-0.4614,10"});
  ASSERT_TRUE(standin.ready());
  Child program({bin + "/Veltrane"}, work.path(),
                {{"DISPLAY", display}, {"VELTRANE_IPC_DIR", ipc.path()}, {"SDL_VIDEODRIVER", ""}});

  // The map window, sized 800 x 600 by the test; then screenshots until
  // the aircraft shows.
  const std::string x = "DISPLAY=" + display + " ";
  std::string window;
  const std::string shot = (build / "map_smoke.png").string();
  const std::string tmp = work.at("map.png");
  Picture pic;
  int grey = 0, lit = 0;
  std::set<int> colours;
  bool connected = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(program.Running()) << "Veltrane ended; its run log is in " << work.path();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Only a map that follows the stand-in's aircraft counts: the link
    // connects a few seconds after the start (the run log says so).
    if (!connected) {
      connected = work.read("Veltrane.log").find("connected to fs") != std::string::npos;
      if (!connected) continue;
      std::this_thread::sleep_for(std::chrono::seconds(2));  // a few polls and frames
    }
    if (window.empty()) {
      // The main window's caption: "Brelune Veltrane - Build ...".
      window = Shell(x + "xdotool search --onlyvisible --name 'Veltrane - Build' 2>/dev/null");
      if (window.find('\n') != std::string::npos) window.resize(window.find('\n'));
      if (window.empty()) continue;
      Shell(x + "xdotool windowsize " + window + " 800 600");
      continue;
    }
    if (Shell(x + "xwd -silent -id " + window + " | convert xwd:- png:" + tmp + " && echo ok")
            .find("ok") == std::string::npos)
      continue;
    if (!ReadPpm(Shell("convert " + tmp + " ppm:-"), &pic)) continue;
    grey = lit = 0;
    colours.clear();
    for (size_t i = 0; i + 2 < pic.rgb.size(); i += 3) {
      const int r = pic.rgb[i], g = pic.rgb[i + 1], b = pic.rgb[i + 2];
      if (r + g + b > 60) ++lit;
      // The symbol's light grey (0.9, 0.9, 0.9).
      if (std::abs(r - 230) <= 8 && std::abs(g - 230) <= 8 && std::abs(b - 230) <= 8) ++grey;
      colours.insert((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
    }
    fs::copy_file(tmp, shot, fs::copy_options::overwrite_existing);
    if (grey >= 20 && colours.size() >= 4) break;
  }
  ASSERT_TRUE(connected) << "the program never connected to the stand-in";
  ASSERT_FALSE(window.empty()) << "no map window appeared";
  std::printf("screenshot: %s (%dx%d)\n", shot.c_str(), pic.width, pic.height);
  EXPECT_GT(lit, 200) << "the map window is blank";
  EXPECT_GE(colours.size(), 4u) << "the map window holds hardly any colours";
  EXPECT_GE(grey, 20) << "no own-aircraft symbol (light grey) in the map window: the map does "
                         "not show the aircraft where the stand-in flies it";
}

}  // namespace
