// veltrane-standin: serves a simulator offset space over the link transport,
// so that Veltrane and its link library can run without a simulator.
//
//   veltrane-standin [--name UIPCMAIN|FS98MAIN] [--title TEXT] [--seed FILE]
//                    [--fault "timeout 3"]... [--log FILE]
//                    [--demo-flight LAT,LON[,NM]] [--ipc-dir DIR]
//
// Prints "ready <endpoint>" once it serves (the socket path here, the server
// window's class on Windows), then reads control lines from stdin (see
// control.h) and answers each on stdout. Ends on "quit" or a stop request
// (SIGINT, SIGTERM; Ctrl+C); the end of stdin alone does not end it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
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
  // A log past a file-size limit fails as on a full disk, said below.
  plat::FailWritesPastFileSizeLimit();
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
      plat::SetEnvironment(plat::ipc::kRuntimeDirVariable, v);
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

  // Only the newest exchanges stay in memory, for the "log" control line;
  // a log file gets every one as it happens.
  options.logLimit = standin::kExchangesKept;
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
  // Opened so that no program started later inherits it ("e": close on
  // exec; "N" on Windows).
#ifdef _WIN32
  constexpr const char* kAppendOwn = "aN";
#else
  constexpr const char* kAppendOwn = "ae";
#endif
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> logFile(nullptr, &std::fclose);
  if (!logPath.empty()) {
    logFile.reset(std::fopen(logPath.c_str(), kAppendOwn));
    if (!logFile) {
      std::fprintf(stderr, "veltrane-standin: cannot write log %s\n", logPath.c_str());
      return 1;
    }
    s.SetLogSink([&logFile, logPath](const standin::LoggedExchange& x) {
      if (!logFile) return;
      const std::string line = standin::FormatExchange(x) + "\n";
      if (std::fwrite(line.data(), 1, line.size(), logFile.get()) == line.size() &&
          std::fflush(logFile.get()) == 0)
        return;
      // A full disk (or a file-size limit): said once; the exchanges go on
      // and the "log" control line still shows the newest.
      std::fprintf(stderr, "veltrane-standin: cannot write log %s (disk full?): logging stopped\n",
                   logPath.c_str());
      logFile.reset();
    });
  }

  // Stop requests go to the control loop only (taken over before the
  // server's threads start).
  plat::ConsoleSession console;

  std::string error;
  if (!s.Start(&error)) {
    std::fprintf(stderr, "veltrane-standin: %s\n", error.c_str());
    return 1;
  }
  std::printf("ready %s\n", s.endpointPath().c_str());
  std::fflush(stdout);

  console.Run([&s](const std::string& line) {
    bool quit = false;
    for (const auto& out : standin::HandleControlLine(s, line, &quit)) std::printf("%s\n", out.c_str());
    std::fflush(stdout);
    return !quit;
  });
  s.Stop();
  return 0;
}
