// Whether 32-bit wine is installed and used is decided by running a 32-bit
// program once (scripts/wine_host.sh), so that a host whose kernel refuses
// 32-bit programs ("Exec format error") gets no wine32 and still passes the
// Windows subset. The hosts are played by stand-in loaders: an ELF file the
// kernel will not execute, and a small script that runs. The package
// managers are stand-ins too, logging what they were asked to install.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_process.h"
#include "tests/support/temp_folder.h"

namespace {

struct ScriptRun {
  int code = -1;
  std::string out;
};

class WineHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ELF header for a machine no kernel knows: execve fails with
    // ENOEXEC, as an i386 program does where 32-bit programs do not run.
    std::string elf = std::string("\x7f" "ELF\x01\x01\x01", 7) + std::string(9, '\0');
    elf += std::string("\x02\x00\xff\xff", 4) + std::string(48, '\0');
    Executable("refusing-loader", elf);
    Executable("running-loader", "#!/bin/sh\necho 'loader 1.0'\n");
    // Package managers that only log: root, and every package installed but
    // those the test asks about.
    Executable("bin/id", "#!/bin/sh\necho 0\n");
    Executable("bin/dpkg-query", "#!/bin/sh\necho 'install ok installed'\n");
    Executable("bin/dpkg",
               "#!/bin/sh\necho \"dpkg $*\" >>\"$STUB_LOG\"\n"
               "[ \"$1\" = --print-foreign-architectures ] && [ -n \"$STUB_I386\" ] && echo i386\n"
               "exit 0\n");
    Executable("bin/apt-get",
               "#!/bin/sh\necho \"apt-get $*\" >>\"$STUB_LOG\"\n"
               // Installing the i386 C library brings its loader.
               "case \"$*\" in *libc6:i386*)\n"
               "  mkdir -p \"$(dirname \"$VT_LOADER32\")\"; cp \"$STUB_LIBC_LOADER\" \"$VT_LOADER32\";;\n"
               "esac\n"
               "exit 0\n");
    Executable("bin/cmake", "#!/bin/sh\nexit 0\n");
  }

  void Executable(const std::string& rel, const std::string& text) {
    dir_.write(rel, text);
    chmod(dir_.at(rel).c_str(), 0755);
  }

  // bash -c script in the source tree, with the stand-ins first on the path.
  ScriptRun Bash(const std::string& script, std::vector<std::string> env) {
    env.push_back("PATH=" + dir_.at("bin") + ":" + getenv("PATH"));
    env.push_back("STUB_LOG=" + dir_.at("apt.log"));
    ScriptRun r;
    vt_test::ProgramProcess p("/bin/bash", {"-c", script}, VT_SOURCE_DIR, env, dir_.at("out.txt"));
    if (!p.started()) return r;
    const auto end = p.Wait(std::chrono::minutes(1));
    r.code = end.ended && end.exited ? end.code : -1;
    r.out = dir_.read("out.txt");
    return r;
  }

  std::string Log() const {
    const std::string log = dir_.read("apt.log");
    return log == "<missing>" ? "" : log;
  }

  // Whether an "apt-get install" line of the log names one of the packages.
  bool Installed(const std::vector<std::string>& packages) const {
    std::istringstream lines(Log());
    std::string line;
    while (std::getline(lines, line)) {
      if (line.rfind("apt-get install", 0) != 0) continue;
      std::istringstream words(line);
      std::string w;
      while (words >> w)
        for (const auto& p : packages)
          if (w == p) return true;
    }
    return false;
  }

  vt_test::TempFolder dir_;
};

TEST_F(WineHostTest, TheProbeRunsA32BitProgramToDecide) {
  struct Case {
    const char* name;
    std::string loader32, wine32;
    int code;
    std::vector<std::string> why;
  };
  const std::vector<Case> cases = {
      {"a host that refuses 32-bit programs, wine32 installed", "refusing-loader",
       "running-loader", 1, {"does not run 32-bit programs", "Exec format error"}},
      {"a host that runs them, wine32 not installed", "running-loader", "no-such-loader", 1,
       {"wine32 is not installed"}},
      {"a host that runs them, wine32 that does not start", "running-loader", "refusing-loader",
       1, {"32-bit loader does not start"}},
      {"a host that runs them, wine32 installed", "running-loader", "running-loader", 0, {}},
      {"no 32-bit C library", "no-such-loader", "running-loader", 1, {"no 32-bit C library"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptRun r = Bash(". scripts/wine_host.sh; wine32_runs; echo \"rc=$? $WINE_HOST_WHY\"",
                       {"VT_LOADER32=" + dir_.at(c.loader32), "VT_WINE32_LOADER=" + dir_.at(c.wine32)});
    EXPECT_EQ(r.out.substr(0, 4), "rc=" + std::to_string(c.code)) << r.out;
    for (const auto& w : c.why) EXPECT_NE(r.out.find(w), std::string::npos) << r.out;
  }
}

TEST_F(WineHostTest, SetupInstallsWine32OnlyWhereItRuns) {
  struct Case {
    const char* name;
    bool loaderThere;          // the i386 C library's loader already installed
    std::string libcLoader;    // what installing libc6:i386 brings
    std::string wine32;        // wine's 32-bit loader
    bool installsWine32;
    std::string line;          // the one line saying why not
  };
  const std::vector<Case> cases = {
      {"a fresh host that refuses 32-bit programs", false, "refusing-loader", "no-such-loader",
       false, "wine32 left out: this host does not run 32-bit programs"},
      {"a fresh host that runs them", false, "running-loader", "no-such-loader", true, ""},
      {"wine32 installed earlier on a host that refuses them", true, "refusing-loader",
       "running-loader", false, "wine32 is installed but cannot be used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string loader = dir_.at("lib/ld-linux.so.2");
    std::remove(loader.c_str());
    std::remove(dir_.at("apt.log").c_str());
    if (c.loaderThere) Executable("lib/ld-linux.so.2", dir_.read(c.libcLoader));
    const ScriptRun r = Bash("scripts/setup.sh --windows-tools",
                       {"VT_LOADER32=" + loader, "STUB_LIBC_LOADER=" + dir_.at(c.libcLoader),
                        "VT_WINE32_LOADER=" + dir_.at(c.wine32)});
    EXPECT_EQ(r.code, 0) << r.out;
    const std::string log = Log();
    EXPECT_EQ(Installed({"wine32", "wine32:i386"}), c.installsWine32) << log;
    if (!c.line.empty()) {
      EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
      if (!c.loaderThere) {
        EXPECT_NE(r.out.find("Exec format error"), std::string::npos) << r.out;
        // The architecture and its C library come first: the probe needs them.
        EXPECT_NE(log.find("dpkg --add-architecture i386"), std::string::npos) << log;
        EXPECT_NE(log.find("libc6:i386"), std::string::npos) << log;
      }
    }
  }
}

TEST_F(WineHostTest, PackagingInstallsTheCrossCompilersAndNoWine) {
  // Nothing installed yet; the builds are stand-ins too, so the script stops
  // at "not built yet" after installing.
  Executable("bin/dpkg-query", "#!/bin/sh\nexit 1\n");
  const ScriptRun r = Bash("scripts/windows_package.sh --no-zip --out \"$T/out\"",
                     {"T=" + dir_.path(), "WIN64_BUILD_DIR=" + dir_.at("w64"),
                      "WIN32_BUILD_DIR=" + dir_.at("w32"), "BUILD_DIR=" + dir_.at("linux"),
                      "VT_LOADER32=" + dir_.at("running-loader"),
                      "VT_WINE32_LOADER=" + dir_.at("no-such-loader")});
  EXPECT_NE(r.out.find("not built yet"), std::string::npos) << r.out;
  const std::string log = Log();
  EXPECT_TRUE(Installed({"mingw-w64"})) << log;
  EXPECT_FALSE(Installed({"wine", "wine64", "wine32", "wine32:i386"})) << log;
}

}  // namespace
