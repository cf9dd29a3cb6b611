// veltrane-standin: serves a simulator offset space over the link transport,
// so that Veltrane and its link library can run without a simulator.
//
//   veltrane-standin [--name UIPCMAIN|FS98MAIN] [--title TEXT] [--seed FILE]
//                    [--fault "timeout 3"]... [--log FILE]
//                    [--demo-flight LAT,LON[,NM]] [--ipc-dir DIR]
//
// Prints "ready <socket path>" once it serves, then reads control lines from
// stdin (see control.h) and answers each on stdout. Ends on "quit", SIGINT or
// SIGTERM; the end of stdin alone does not end it.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/ipc/runtime_dir.h"
#include "standin/control.h"
#include "standin/standin.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: veltrane-standin [--name UIPCMAIN|FS98MAIN] [--title TEXT] [--seed FILE]\n"
               "                        [--fault SPEC]... [--log FILE] [--demo-flight LAT,LON[,NM]]\n"
               "                        [--ipc-dir DIR]\n"
               "  SPEC: refuse|timeout|late|drop|corrupt [n], or reply <word> [n]\n");
}

bool ParseDemo(const std::string& text, double* lat, double* lon, double* nm) {
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = ' ';
  char* end = nullptr;
  const char* p = t.c_str();
  double v[3] = {0, 0, 10};
  int n = 0;
  while (n < 3) {
    while (*p == ' ') ++p;
    if (!*p) break;
    v[n++] = std::strtod(p, &end);
    if (end == p) return false;
    p = end;
  }
  while (*p == ' ') ++p;
  if (n < 2 || *p) return false;
  *lat = v[0], *lon = v[1], *nm = v[2];
  return *lat >= -85 && *lat <= 85 && *lon >= -180 && *lon <= 180 && *nm > 0 && *nm <= 500;
}

}  // namespace

int main(int argc, char** argv) {
  standin::StandinOptions options;
  std::string seed, logPath, demo;
  std::vector<standin::Fault> faults;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--name" && value(&v) && (v == "UIPCMAIN" || v == "FS98MAIN")) {
      options.endpoint = v;
    } else if (a == "--title" && value(&v)) {
      options.title = v;
    } else if (a == "--seed" && value(&v)) {
      seed = v;
    } else if (a == "--log" && value(&v)) {
      logPath = v;
    } else if (a == "--demo-flight" && value(&v)) {
      demo = v;
    } else if (a == "--ipc-dir" && value(&v)) {
      setenv(plat::ipc::kRuntimeDirVariable, v.c_str(), 1);
    } else if (a == "--fault" && value(&v)) {
      auto f = standin::ParseFault(v);
      if (!f) {
        std::fprintf(stderr, "veltrane-standin: not a fault: %s\n", v.c_str());
        return 2;
      }
      faults.push_back(*f);
    } else {
      Usage();
      return 2;
    }
  }

  // Every exchange is kept while they go to a log file; otherwise only the
  // newest, for the "log" control line.
  if (logPath.empty()) options.logLimit = standin::kExchangesKeptWithoutLogFile;
  standin::Standin s(options);
  if (!seed.empty()) {
    std::string error;
    if (!standin::LoadSeedFile(seed, s, &error)) {
      std::fprintf(stderr, "veltrane-standin: %s\n", error.c_str());
      return 1;
    }
  }
  if (!demo.empty()) {
    double lat, lon, nm;
    if (!ParseDemo(demo, &lat, &lon, &nm)) {
      std::fprintf(stderr, "veltrane-standin: --demo-flight wants LAT,LON[,NM]\n");
      return 2;
    }
    s.StartDemoFlight(lat, lon, nm);
  }
  for (const auto& f : faults) s.InjectFault(f);
  std::ofstream logFile;
  if (!logPath.empty()) {
    logFile.open(logPath, std::ios::app);
    if (!logFile) {
      std::fprintf(stderr, "veltrane-standin: cannot write log %s\n", logPath.c_str());
      return 1;
    }
    s.SetLogSink([&logFile](const standin::LoggedExchange& x) {
      logFile << standin::FormatExchange(x) << '\n' << std::flush;
    });
  }

  // Signals arrive as readable data beside stdin.
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, SIGINT);
  sigaddset(&mask, SIGTERM);
  sigprocmask(SIG_BLOCK, &mask, nullptr);
  signal(SIGPIPE, SIG_IGN);
  int sigFd = signalfd(-1, &mask, SFD_CLOEXEC);

  std::string error;
  if (!s.Start(&error)) {
    std::fprintf(stderr, "veltrane-standin: %s\n", error.c_str());
    return 1;
  }
  std::printf("ready %s\n", s.endpointPath().c_str());
  std::fflush(stdout);

  bool quit = false, stdinOpen = true;
  std::string pending;
  while (!quit) {
    pollfd fds[2] = {{sigFd, POLLIN, 0}, {stdinOpen ? 0 : -1, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[0].revents) break;
    if (!fds[1].revents) continue;
    char buf[4096];
    ssize_t n = read(0, buf, sizeof buf);
    if (n <= 0) {
      stdinOpen = false;  // keep serving until a signal
      continue;
    }
    pending.append(buf, size_t(n));
    size_t nl;
    while (!quit && (nl = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      for (const auto& out : standin::HandleControlLine(s, line, &quit)) std::printf("%s\n", out.c_str());
      std::fflush(stdout);
    }
  }
  s.Stop();
  return 0;
}
