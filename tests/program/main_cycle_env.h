// The main cycle on virtual time: the GPS timer driven by the platform's
// timers, against the in-process stand-in through libzq.so.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/program/main_cycle.h"
#include "platform/clock.h"
#include "platform/timers.h"
#include "tests/core/link_test_env.h"

namespace vt_test {

class MainCycle : public LinkedCore {
 protected:
  void SetUp() override {
    LinkedCore::SetUp();
    // As the start-up leaves things: set-up done, the world layer drawn,
    // the GPS timer enabled.
    SetupDone = true;
    WorldReady = 1;
    CycleTrace.clear();
    CycleTraceOn = true;
    GpsTimer().SetInterval(100);
    GpsTimer().SetEnabled(true);
  }
  void TearDown() override {
    GpsTimer().SetEnabled(false);
    CycleTraceOn = false;
    CycleTrace.clear();
    SetWindowStateQuery(nullptr);
    LinkedCore::TearDown();
  }

  // Lets the timers run for ms of virtual time.
  void RunFor(uint32_t ms) {
    uint32_t until = plat::TickMs() + ms;
    for (;;) {
      auto next = plat::MsUntilNextTimer();
      if (!next || static_cast<int32_t>(until - (plat::TickMs() + *next)) < 0) break;
      plat::AdvanceVirtualMs(*next);
      plat::RunDueTimers();
    }
    int32_t rest = static_cast<int32_t>(until - plat::TickMs());
    if (rest > 0) plat::AdvanceVirtualMs(static_cast<uint32_t>(rest));
  }
  // Runs the timers until the run log says "connected to fs" `times` times
  // (at most `limitMs` of virtual time); true when it did.
  bool RunUntilConnected(size_t times, uint32_t limitMs) {
    for (uint32_t t = 0; t < limitMs; t += 100) {
      RunFor(100);
      if (LogLinesEnding("connected to fs").size() >= times && FsConnected) return true;
    }
    return false;
  }

  // The steps of every cycle traced so far, one list per cycle.
  std::vector<std::vector<std::string>> Cycles() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& s : CycleTrace) {
      if (s.step == "start") out.emplace_back();
      if (!out.empty() && s.step != "start") out.back().push_back(s.step);
    }
    return out;
  }
  static bool Has(const std::vector<std::string>& steps, const char* step) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
  }
  size_t CountSteps(const char* step) const {
    return std::count_if(CycleTrace.begin(), CycleTrace.end(),
                         [&](const CycleStep& s) { return s.step == step; });
  }
};

}  // namespace vt_test
