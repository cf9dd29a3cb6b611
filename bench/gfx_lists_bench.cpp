// Cost of the symbol-list rebuild that runs at the end of every map frame
// and at the start of every list build: the compass card (73 ticks, 12
// labels) and the top-view aircraft outline are recompiled each time.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "app/gfx/compass_lists.h"
#include "app/gfx/globe_list.h"
#include "app/core/map_frame_state.h"
#include "tests/support/gl_harness.h"

namespace {

void BM_Relist(benchmark::State& state) {
  vt::test::GlHarness gl(64, 64);
  if (!gl.ok()) {
    state.SkipWithError(gl.error().c_str());
    return;
  }
  Relist();
  for (auto _ : state) {
    Relist();
    glFinish();
  }
}
BENCHMARK(BM_Relist)->Unit(benchmark::kMicrosecond);

// The globe list over an outline of the size the world file holds (about
// 150,000 records): polylines of 50 points.
void BM_GlobeList(benchmark::State& state) {
  vt::test::GlHarness gl(64, 64);
  if (!gl.ok()) {
    state.SkipWithError(gl.error().c_str());
    return;
  }
  const int n = static_cast<int>(state.range(0));
  WorldPoints.assign(static_cast<size_t>(n) + 2, WorldPoint{});
  for (int i = 1; i <= n; ++i) {
    auto& p = WorldPoints[static_cast<size_t>(i)];
    p.code = static_cast<int16_t>(i % 50 == 1 ? 5001 : 1);
    p.lat = static_cast<int16_t>((i * 7) % 10000 - 5000);
    p.lon = static_cast<int16_t>((i * 13) % 20000 - 10000);
  }
  WorldCount = n + 1;
  for (auto _ : state) {
    LastInputTime = 0;  // keep the rebuild trigger quiet
    make3dlist();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GlobeList)->Arg(150000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
