// The main cycle's sub-tasks (logger, housekeeping, conflict traffic,
// approach monitor) against the in-process stand-in through libzq.so, on
// virtual time, with the link up. The sub-tasks' own variables start from
// their process-start values, and the calls into upper layers
// (cycle_callbacks.h) are recorded.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/approach_state.h"
#include "app/core/conflict_state.h"
#include "app/core/cycle_callbacks.h"
#include "app/core/flight_logger_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/page_lines_state.h"
#include "app/core/settings_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/state_registry.h"
#include "app/gfx/map_layer_state.h"
#include "tests/core/link_test_env.h"

namespace vt_test {

// Puts the sub-tasks' variables (and every other variable of the process)
// back to their start values, and unhooks the recorders.
inline void ResetCoreTaskState() {
  ResetProcessState();
  CycleCallbacks() = {};
}

class CoreTasks : public LinkedCore {
 protected:
  void SetUp() override {
    ResetCoreTaskState();
    LinkedCore::SetUp();
  }
  void TearDown() override {
    LinkedCore::TearDown();
    ResetCoreTaskState();
  }

  // One poll exchange, as the main cycle's poll makes it: it carries the
  // queued writes and fetches what the getters demanded. Its outputs are
  // not kept, so the aircraft variables stay as the test set them.
  void Poll() {
    double o[13];
    ASSERT_EQ(zq::fsReadData(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10],
                             o[11], o[12]),
              0);
  }
  void Advance(uint32_t ms) { plat::AdvanceVirtualMs(ms); }

  // The write records of every exchange logged so far with their bytes
  // ("W 1F80/4=0C000000"), in order.
  std::vector<std::string> Writes() const {
    std::vector<std::string> out;
    for (const auto& x : Exchanges(true)) {
      for (const auto& r : x) {
        if (r.rfind("W ", 0) == 0) out.push_back(r);
      }
    }
    return out;
  }
};

// Position words of the ILS station as the simulator keeps them.
inline int32_t IlsLatWord(double deg) {
  return static_cast<int32_t>(std::llround(deg / (0.5 * 1.7996850691729345e-05)));
}
inline uint32_t IlsLonWord(double deg) {
  if (deg < 0) deg += 360;
  return static_cast<uint32_t>(std::llround(deg / (0.00390625 * 2.1457671599556263e-05)));
}

}  // namespace vt_test
