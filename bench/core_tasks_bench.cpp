// The main cycle's sub-tasks against the in-process stand-in through
// libzq.so, sleeps off:
//   - one flight-logger sample, into a fresh log and into a 10-hour log
//     (288,000 samples): the append must stay cheap as the log grows;
//   - one main cycle with every throttled sub-task due: the configuration
//     check, the tank levels, the magnetic-variation grid, the systems
//     tick, the conflict traffic (its own exchange), a logger sample and an
//     approach point, besides the poll and the frame; with argument 1 also
//     the event-driven ones: a deferred map rebuild and a logbook line.
// Compare with BM_MainCycleLinked (main_cycle_bench), the cycle without them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/approach_state.h"
#include "app/core/cache_state.h"
#include "app/core/conflict_state.h"
#include "app/core/fault_slots_state.h"
#include "app/core/flight_logger.h"
#include "app/core/flight_logger_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_api.h"
#include "app/core/map_frame_state.h"
#include "app/core/radio_state.h"
#include "app/core/settings_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/core/value_cache.h"
#include "app/program/main_cycle.h"
#include "platform/clock.h"
#include "tests/support/standin_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// A linked program core on virtual time, the aircraft placed at 51.5 N
// 7.25 E, an ILS 5 NM north of it.
class LinkedCore {
 public:
  bool Start(benchmark::State& state) {
    plat::SetVirtualClock({2026, 3, 2, 12, 0, 0, 0});
    plat::SetSleepsDisabled(true);
    setenv("VELTRANE_LINK_SLEEPS", "off", 1);
    ResetLinkState();
    ResetValueCache();
    std::string error;
    if (!LoadLinkLibrary(&error)) {
      state.SkipWithError(("libzq.so: " + error).c_str());
      return false;
    }
    auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 4294967296.0)); };
    sim_.SeedValue<int64_t>(0x0560, fixed(51.5 * 10001750.0 / 90.0));
    sim_.SeedValue<int64_t>(0x0568, fixed(7.25 * 4294967296.0 / 360.0));
    sim_.SeedValue<int32_t>(
        0x085C,
        static_cast<int32_t>(std::llround((51.5 + 5.0 / 60) / (0.5 * 1.7996850691729345e-05))));
    sim_.SeedValue<uint32_t>(
        0x0864, static_cast<uint32_t>(std::llround(7.25 / (0.00390625 * 2.1457671599556263e-05))));
    sim_.SeedValue<uint16_t>(0x0870, 32768);  // localiser course 360
    zq::fsInitialize(0.0);
    if (zq::fsInitialize(1.0) != 0) {
      state.SkipWithError("stand-in not reachable");
      return false;
    }
    FsConnected = true;
    LastConnectTry = plat::SecondsSinceMidnight();
    LoggerActive = 1;
    return true;
  }
  ~LinkedCore() {
    UnloadLinkLibrary();
    plat::SetSleepsDisabled(false);
    plat::SetRealClock();
  }
  vt_test::StandinFixture& sim() { return sim_; }

 private:
  vt_test::TempFolder folder_{true};
  vt_test::StandinFixture sim_{[] {
    vt_test::StandinFixture::Options o;
    o.logBytes = false;
    return o;
  }()};
};

void BM_LoggerSample(benchmark::State& state) {
  LinkedCore core;
  if (!core.Start(state)) return;
  MapLat = 51.5;
  MapLon = 7.25;
  LogData.assign(1, LogValues{});
  LogCursor = 0;
  if (state.range(0) > 0) {
    // A log of that many samples already recorded.
    LogData.resize(static_cast<size_t>(state.range(0)) + 2);
    LogCursor = static_cast<int32_t>(state.range(0)) + 1;
  }
  for (auto _ : state) {
    plat::AdvanceVirtualMs(200);
    FlightLoggerSample();
  }
  state.counters["samples"] = double(LogCursor - 1);
  state.counters["MB"] = double(LogData.capacity() * sizeof(LogValues)) / 1e6;
  LogData.assign(1, LogValues{});
  LogCursor = 0;
}
BENCHMARK(BM_LoggerSample)->Arg(0)->Arg(288000)->Unit(benchmark::kMicrosecond);

void BM_MainCycleEverySubTaskDue(benchmark::State& state) {
  LinkedCore core;
  if (!core.Start(state)) return;
  SetupDone = true;
  WorldReady = 1;
  LogoDone = true;
  CacheValue v;
  for (int32_t offset : {0x0B00, 0x3100, 0x5500, 0x5F00}) fsReadGen(offset, 2, v);
  for (int i = 0; i < 10; ++i) GPS_Timer();
  if (!FsConnected) {
    state.SkipWithError("link did not stay up");
    return;
  }
  // Every sub-task with work: systems wanted, a map rebuild asked for, the
  // load page writing tanks, a conflict target armed, an ILS tuned.
  SystemsWanted = true;
  LoadPageMode = true;
  TankPercent.fill(50);
  NavsOut1 = 1;
  FaultBlock = {0, 5, 0, 7};
  CommandLinePage = "MAP";
  InhibitMenus = "fail";
  Conflict[0] = {plat::SecondsSinceMidnight(), 51.6, 7.3, 5000, 90, 300, 0, 10};
  uint64_t before = core.sim().ExchangeCount();
  size_t pointsBefore = ApproachPoints.size();
  int32_t samplesBefore = LogCursor;
  int n = 0;
  for (auto _ : state) {
    // 2.1 s on, and the 10 s and 100 s stamps back to "never run": every
    // throttle (0.125 s to 100 s) is due. The map's own quiet-time rebuild
    // is kept out (it belongs to the frame, and the baseline has it too).
    plat::AdvanceVirtualMs(2100);
    LastConfigCheck = 0;
    MagVarUpdateTime = 0;
    LastInputTime = plat::SecondsSinceMidnight();
    if (state.range(0)) {
      MapRebuildAt = plat::SecondsSinceMidnight() - 3;
      AircraftTitle = (++n & 1) ? "ACME JET 800" : "ACME TWIN 320";  // a logbook line
    }
    GPS_Timer();
  }
  const double it = double(state.iterations());
  state.counters["exchanges/cycle"] = double(core.sim().ExchangeCount() - before) / it;
  state.counters["points/cycle"] = double(ApproachPoints.size() - pointsBefore) / it;
  state.counters["samples/cycle"] = double(LogCursor - samplesBefore) / it;
  ResetLinkState();
}
BENCHMARK(BM_MainCycleEverySubTaskDue)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
