// Building the terrain lists of a 1200 x 1500 .de2 tile (a 40 x 50 degree
// area at decimation 4, 3.6 MB), compiled in slices between frames; and
// the lists' memory, since every vertex carries its own colour. Strips 1
// to 1009 are compiled (what list 8888 calls): 1009 x 1198 quads, 2.4
// million triangles.
//
// The time is until the last slice; longest_hold_ms is the longest single
// slice, what the display and the main cycle wait at most (goal: 16 ms).
//
// Counters: lists_MB, the process's resident memory grown by the first
// build (what the lists hold); peak_MB, its peak resident size afterwards.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/gfx/terrain_lists.h"
#include "app/core/startup_state.h"
#include "app/navdata/terrain_state.h"
#include "platform/timers.h"
#include "tests/support/gl_harness.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kColumns = 1200, kRows = 1500;

// Resident memory now, in kB.
long ResidentKb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return resident * 4;  // 4 kB pages
}

long PeakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// A relief that runs through every colour band: sea, lowlands, mountains
// and snow.
std::string BigTile() {
  TileHeader h;
  h.Columns = kColumns;
  h.Rows = kRows;
  h.Decimation = 4;
  h.NorthLat = 60;
  h.SouthLat = 10;
  h.WestLon = -20;
  h.EastLon = 20;
  h.CoverSouth = h.SouthLat;
  h.CoverNorth = h.NorthLat;
  h.CoverWest = h.WestLon;
  h.CoverEast = h.EastLon;
  std::string s;
  s.reserve(size_t(kColumns) * kRows * 2 + kTileTrailerSize);
  for (int r = 0; r < kRows; ++r)
    for (int k = 0; k < kColumns; ++k) {
      const auto e = static_cast<uint16_t>((r * 7 + k * 13) % 6200 - 200);
      s += static_cast<char>(e & 0xFF);
      s += static_cast<char>(e >> 8);
    }
  TerrainHeader = h;
  return s + EncodeTileTrailer(h);
}

void BM_TerrainLists1200x1500(benchmark::State& state) {
  vt::test::GlHarness gl(64, 64);
  if (!gl.ok()) {
    state.SkipWithError(gl.error().c_str());
    return;
  }
  vt_test::TempFolder folder(true);
  ResetTerrainState();
  SetupDone = true;  // the program runs: tile changes are sliced
  folder.write("terrain/big.de2", BigTile());
  TerrainFile = TerrainFileAsListed = ".\\terrain\\big.de2";

  using Clock = std::chrono::steady_clock;
  double longest = 0;
  // The build's first slice, then the others from the event loop's timers;
  // the longest of them is the longest the display stands still.
  auto build = [&] {
    auto t0 = Clock::now();
    BuildTerrainLists();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    while (TerrainBuilding) {
      t0 = Clock::now();
      const int fired = plat::RunDueTimers();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      if (fired > 0) longest = std::max(longest, ms);
    }
    glFinish();
  };
  const long before = ResidentKb();
  build();
  const long lists = ResidentKb() - before;
  if (TerrainLoaded != TerrainFile || TerrainTile) {
    state.SkipWithError("the build did not run");
    return;
  }
  longest = 0;
  for (auto _ : state) {
    TerrainLoaded.clear();
    build();
  }
  state.counters["longest_hold_ms"] = longest;
  state.counters["lists_MB"] = double(lists) / 1024;
  state.counters["peak_MB"] = double(PeakKb()) / 1024;
  state.counters["triangles"] = 2.0 * 1009 * (kColumns - 2);
}
BENCHMARK(BM_TerrainLists1200x1500)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
