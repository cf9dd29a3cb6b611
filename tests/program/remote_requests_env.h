// Main cycles one by one against the stand-in, with the stand-in playing
// the product family's other cockpit programs through its control lines,
// and recorders in the instructor station's hooks.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "app/core/action_callbacks.h"
#include "app/core/state_registry.h"
#include "standin/control.h"
#include "tests/program/main_cycle_env.h"

namespace vt_test {

class SiblingCycles : public MainCycle {
 protected:
  void SetUp() override {
    ResetProcessState();
    MainCycle::SetUp();
    VT_REQUIRE_EXPORTS("fsReadData", "fsRead256", "zqInstData", "fsStandAlone", "zqKeyIn");
    auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 4294967296.0)); };
    sim_.SeedValue<int64_t>(0x0560, fixed(51.5 * 10001750.0 / 90.0));  // an aircraft somewhere
    ASSERT_TRUE(RunUntilConnected(1, 12000));
    GpsTimer().SetEnabled(false);  // cycles run one by one from here
    ActionCallbacks() = {};
    ActionCallbacks().IMenuSel = [this](const std::string& item) { calls.push_back("IMenuSel " + item); };
    ActionCallbacks().SetGear = [this](int lever) { calls.push_back("SetGear " + std::to_string(lever)); };
    ActionCallbacks().ClearWeather = [this] { calls.push_back("ClearWeather"); };
    ActionCallbacks().ApplyWeatherPreset = [this](const std::string& l) { calls.push_back("Preset " + l); };
    ActionCallbacks().RunPageAction = [this] { calls.push_back("RunPageAction"); };
    ActionCallbacks().BuildPageLines = [this](const std::string& i) { calls.push_back("Build " + i); };
  }
  void TearDown() override {
    ActionCallbacks() = {};
    MainCycle::TearDown();
    ResetProcessState();
  }
  // One control line of the stand-in; it must be taken.
  void Sibling(const std::string& line) {
    auto out = standin::HandleControlLine(sim_.server(), line, nullptr);
    ASSERT_FALSE(out.empty());
    ASSERT_EQ(out.back(), "ok") << line;
  }
  void Cycles(int n) {
    for (int i = 0; i < n; ++i) GPS_Timer();
  }
  // The aircraft on the ground (autopilot hold word 0x0366) with no
  // pushback running (status 3), as the cycles will see it.
  void OnTheGround() {
    sim_.SeedValue<uint16_t>(0x0366, 1);
    sim_.SeedValue<int32_t>(0x31F0, 3);
    Cycles(3);
  }

  std::vector<std::string> calls;
};

}  // namespace vt_test
