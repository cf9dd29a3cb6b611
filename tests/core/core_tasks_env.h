// The main cycle's sub-tasks (logger, housekeeping, conflict traffic,
// approach monitor) against the in-process stand-in through libzq.so, on
// virtual time, with the link up. The sub-tasks' own variables start from
// their process-start values, and the calls into owners not built yet
// (cycle_seams.h) are recorded.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/approach_state.h"
#include "app/core/conflict_state.h"
#include "app/core/cycle_seams.h"
#include "app/core/flight_logger_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/sim_status_state.h"
#include "tests/core/link_test_env.h"

namespace vt_test {

// Puts the sub-tasks' variables back to their start values.
inline void ResetCoreTaskState() {
  LogData.assign(1, LogValues{});
  LogCursor = 0;
  LogMin = LogMax = LogValues{};
  LoggerRate = 0;
  LastLogSample = 0;
  LogStartTick = 0;
  LogStartTickOf = -1;
  EngOut1 = EngOut2 = EngOut3 = AngleOut1 = AngleOut2 = AngleOut3 = AngleOut4 = 0;
  SimPauseState = 0;
  OnGround = false;
  AcftTrueAlt = ApSpeed = ApVS = 0;
  ApAltitude = 0;
  AltitudeLock = SystemsWanted = CommandKeys = AtaMode = LoadPageMode = false;
  SystemsSince = SystemsIdleSince = MapRebuildAt = 0;
  LastRepositionTarget.clear();
  LastAircraftTitle.clear();
  RepositionTarget.clear();
  RefRunway.clear();
  RefAirport.clear();
  AircraftTitle.clear();
  LastConfigCheck = TankWriteTime = MagVarUpdateTime = 0;
  ControlFileDate = FailFileDate = -1;
  TankPercent = {};
  Conflict = {};
  ConflictTick = 0;
  ConflictTickOf = -1;
  ApproachPoints.assign(1, ApproachPoint{});
  ApproachStamp = 0;
  IlsLat = IlsLon = IlsAlt = IlsCourse = IlsGlideSlope = IlsGsLat = IlsGsLon = 0;
  NavsOut1 = NavsOut7 = 0;
  Seams() = {};
}

class CoreTasks : public LinkedCore {
 protected:
  void SetUp() override {
    LinkedCore::SetUp();
    ResetCoreTaskState();
  }
  void TearDown() override {
    ResetCoreTaskState();
    LinkedCore::TearDown();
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
