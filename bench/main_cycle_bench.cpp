// One main cycle with the link up, against the in-process stand-in through
// libzq.so, sleeps off: what the UI thread spends per cycle on the poll
// exchange, the getters, the value-cache page and the frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/link_api.h"
#include "app/program/main_cycle.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/cache_state.h"
#include "app/core/value_cache.h"
#include "platform/clock.h"
#include "tests/support/standin_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

void BM_MainCycleLinked(benchmark::State& state) {
  vt_test::TempFolder folder(true);
  vt_test::StandinFixture sim;
  plat::SetVirtualClock({2026, 3, 2, 12, 0, 0, 0});
  plat::SetSleepsDisabled(true);
  setenv("VELTRANE_LINK_SLEEPS", "off", 1);  // the poll's sleeps inside the library
  ResetLinkState();
  ResetValueCache();
  std::string error;
  if (!LoadLinkLibrary(&error)) {  // libzq.so beside the program, as at start-up
    state.SkipWithError(("libzq.so: " + error).c_str());
    return;
  }
  auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 4294967296.0)); };
  sim.SeedValue<int64_t>(0x0560, fixed(51.5 * 10001750.0 / 90.0));
  sim.SeedValue<int64_t>(0x0568, fixed(7.25 * 4294967296.0 / 360.0));
  SetupDone = true;
  WorldReady = 1;
  // Connected as the connect step leaves it, with a few pages subscribed as
  // an instructor page would.
  zq::fsInitialize(0.0);
  if (zq::fsInitialize(1.0) != 0) {
    state.SkipWithError("stand-in not reachable");
    return;
  }
  FsConnected = true;
  LastConnectTry = plat::SecondsSinceMidnight();
  CacheValue v;
  for (int32_t offset : {0x0B00, 0x3100, 0x5500, 0x5F00}) fsReadGen(offset, 2, v);
  for (int i = 0; i < 10; ++i) GPS_Timer();  // demand flags raised, pages fetched once
  if (!FsConnected) {
    state.SkipWithError("link did not stay up");
    return;
  }
  if (!MissingLinkExports().empty()) {
    std::string missing;
    for (const auto& m : MissingLinkExports()) missing += " " + m;
    std::fprintf(stderr, "note: libzq.so lacks%s\n", missing.c_str());
  }
  uint64_t before = sim.ExchangeCount();
  for (auto _ : state) {
    GPS_Timer();
    plat::AdvanceVirtualMs(15);
  }
  state.counters["exchanges/cycle"] =
      double(sim.ExchangeCount() - before) / double(state.iterations());
  UnloadLinkLibrary();
  plat::SetSleepsDisabled(false);
  plat::SetRealClock();
}
BENCHMARK(BM_MainCycleLinked)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
