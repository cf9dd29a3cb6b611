// The cost of the rule for a press made while no simulator is connected
// (app/ui/simulator_press.h): a copy of every registered variable taken
// before the press, and put back when the press is refused. Argument: the
// navaid database's records held in memory (0, and 40,000 as a large
// world's database holds), the biggest variable the copy takes.
#include <benchmark/benchmark.h>

#include "app/core/state_registry.h"
#include "app/core/state_snapshot.h"
#include "app/navdata/navdata_state.h"

namespace {

void BM_SnapshotTaken(benchmark::State& state) {
  ResetProcessState();
  Navaids.assign(static_cast<size_t>(state.range(0)), NavaidRecord{});
  for (auto _ : state) {
    StateSnapshot before;
    benchmark::DoNotOptimize(before.SimWorkQueued());
  }
  ResetProcessState();
}
BENCHMARK(BM_SnapshotTaken)->Arg(0)->Arg(40000)->Unit(benchmark::kMicrosecond);

void BM_SnapshotTakenAndRestored(benchmark::State& state) {
  ResetProcessState();
  Navaids.assign(static_cast<size_t>(state.range(0)), NavaidRecord{});
  for (auto _ : state) {
    StateSnapshot before;
    before.Restore();
  }
  ResetProcessState();
}
BENCHMARK(BM_SnapshotTakenAndRestored)->Arg(0)->Arg(40000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
