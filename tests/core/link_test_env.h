// A program core linked to an in-process stand-in through the real
// libzq.so, on virtual time, in a working folder of its own (the run log
// lands there). Used by the main-cycle, value-cache and wrapper tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/link_api.h"
#include "app/core/run_log.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/cache_state.h"
#include "app/core/value_cache.h"
#include "app/core/map_frame_state.h"
#include "platform/clock.h"
#include "tests/support/standin_fixture.h"
#include "tests/support/temp_folder.h"

namespace vt_test {

// The exports of the list that the loaded library lacks, joined by blanks
// ("" when it has them all).
inline std::string LackingExports(std::initializer_list<const char*> names) {
  std::string out;
  for (const char* n : names) {
    for (const auto& m : MissingLinkExports()) {
      if (m == n) out += std::string(out.empty() ? "" : " ") + n;
    }
  }
  return out;
}

class LinkedCore : public ::testing::Test {
 protected:
  // Noon on a working day; tests that need midnight set their own start.
  static plat::LocalTime Noon() { return {2026, 3, 2, 12, 0, 0, 0}; }

  void SetUp() override {
    plat::SetVirtualClock(StartTime());
    ResetLinkState();
    ResetValueCache();
    ResetStartupState();
    MapPanned = false;
    // The poll's two 5 ms sleeps happen inside the library, on its own
    // (real) clock: switched off, so that the tests run at full speed.
    setenv("VELTRANE_LINK_SLEEPS", "off", 1);
    std::string error;
    ASSERT_TRUE(LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libzq.so", &error)) << error;
  }
  void TearDown() override {
    UnloadLinkLibrary();
    ResetLinkState();
    ResetValueCache();
    ResetStartupState();
    plat::SetRealClock();
  }
  virtual plat::LocalTime StartTime() { return Noon(); }

  // Connects the library as the connect step does and marks the link up.
  void ConnectNow() {
    ASSERT_EQ(zq::fsInitialize(0.0), 0);
    ASSERT_EQ(zq::fsInitialize(1.0), 0);
    FsConnected = true;
  }

  // Lines of the run log that end with the text.
  std::vector<std::string> LogLinesEnding(const std::string& text) const {
    std::vector<std::string> out;
    std::string all = folder_.read(RunLogFileName());
    size_t pos = 0;
    while (pos < all.size()) {
      size_t end = all.find("\r\n", pos);
      if (end == std::string::npos) end = all.size();
      std::string line = all.substr(pos, end - pos);
      if (line.size() >= text.size() &&
          line.compare(line.size() - text.size(), text.size(), text) == 0)
        out.push_back(line);
      pos = end + 2;
    }
    return out;
  }

  // The exchanges logged since the last ClearLog, as record lists.
  std::vector<std::vector<std::string>> Exchanges(bool withBytes = false) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& x : sim_.Log()) out.push_back(StandinFixture::Records(x, withBytes));
    return out;
  }
  // True when the exchange is a poll (the position block goes with every poll).
  static bool IsPoll(const std::vector<std::string>& records) {
    for (const auto& r : records) {
      if (r.rfind("R 0560/36", 0) == 0) return true;
    }
    return false;
  }

  TempFolder folder_{true};
  StandinFixture sim_;
};

}  // namespace vt_test

// The project's own libzq.so must export what a test needs: a test whose
// export is missing fails, saying which (it is never skipped).
#define VT_REQUIRE_EXPORTS(...)                                                     \
  do {                                                                              \
    std::string lacking_ = ::vt_test::LackingExports({__VA_ARGS__});                \
    if (!lacking_.empty()) GTEST_FAIL() << "libzq.so does not export " << lacking_; \
  } while (0)
