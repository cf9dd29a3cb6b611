// Cost of the navaid step of the map's full rebuild (about every 2 s while
// the map is idle): selecting the navaids around the map centre from a
// database of 400,000 records in ascending latitude, and compiling the nine
// class lists and the ILS, runway and airport lists from the selection.
//
//   wide:    a radius that takes in more than 150,000 records, so the
//            selection is cut at its cap of 150,000
//   typical: the default navaid range of 50 NM (a few hundred records)
//
// BM_NavaidStep is the whole work of a build from nothing (every slice);
// BM_NavaidStepHold is what a user sees: the longest single hold of the
// user interface, the goal being one frame (16 ms).
//
// The glyph lists of the labels are not built here, so a label costs its
// list calls as compiled, not the glyphs' geometry (which is replayed, not
// copied, when a list calls another).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/map/navaid_layers.h"
#include "app/map/navaid_pieces.h"
#include "app/map/runway_lists.h"
#include "app/navdata/navdata_state.h"
#include "platform/timers.h"
#include "tests/support/gl_harness.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kRecords = 400000;

// Records spread evenly over 20 x 20 degrees around 0/0, every kind the
// layers draw, sorted by latitude as the database file is.
void MakeDatabase() {
  static std::vector<NavaidRecord> db;
  if (db.empty()) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(-10, 10);
    const char* kinds[] = {"FIX", "FIX", "FIX", "VOR", "NDB", "ILS", "RWE", "RWY", "ICA"};
    db.resize(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      NavaidRecord& r = db[static_cast<size_t>(i)];
      r.Kind.Set(kinds[i % 9]);
      r.Ident.Set("ID" + std::to_string(i % 1000));
      r.Name.Set("NAVAID NAME " + std::to_string(i));
      r.Lat = pos(rng);
      r.Lon = pos(rng);
      r.Freq = 113.9f;
      r.Heading = (i * 37) % 360;
      r.Value1 = 9000;
      r.Value2 = static_cast<float>((i * 53) % 250);
    }
    std::sort(db.begin(), db.end(),
              [](const NavaidRecord& a, const NavaidRecord& b) { return a.Lat < b.Lat; });
  }
  Navaids.assign(1, NavaidRecord{});
  Navaids.insert(Navaids.end(), db.begin(), db.end());
}

void Setup(int16_t range) {
  MakeDatabase();
  MapLat = 0;
  MapLon = 0;
  AcftLat = 0;
  AcftLon = 0;
  Settings.NavaidRange = range;
  Settings.Zoom = -std::max<double>(1000, range);  // the zoom never narrows the range
  Settings.ShowVOR = Settings.ShowNDB = Settings.ShowFIX = true;
  Settings.ShowILS = Settings.ShowRwy = Settings.ShowAirp = true;
  Settings.ShowID = Settings.ShowName = Settings.ShowFreq = true;
  MinRwyLen = 0;
  SetupDone = true;  // the program runs: the lists are built in slices
}

// 430 NM around 0/0 covers about 161,000 of the 400,000 records; 3200 NM
// (the widest range a user sets) all of them.
constexpr int16_t kWideRange = 430, kTypicalRange = 50, kWidestRange = 3200;

void BM_SelectPicked(benchmark::State& state) {
  vt_test::TempFolder folder(true);
  Setup(static_cast<int16_t>(state.range(0)));
  for (auto _ : state) {
    SelectPicked();
    benchmark::DoNotOptimize(Picked.data());
  }
  state.counters["picked"] = static_cast<double>(Picked.size() - 1);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Picked.size() - 1));
}
BENCHMARK(BM_SelectPicked)->Arg(kWideRange)->Arg(kTypicalRange)->Unit(benchmark::kMillisecond);

// Runs the continuation slices of the navaid lists until the lists change
// over; the longest slice (ms) goes to *longest.
void FinishSlices(double* longest) {
  using Clock = std::chrono::steady_clock;
  while (NavaidPiecesPending()) {
    const auto t0 = Clock::now();
    const int fired = plat::RunDueTimers();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (fired > 0) *longest = std::max(*longest, ms);
  }
}

// The navaid step as the user meets it: the longest hold of the user
// interface (the step's own call, or a later slice) and the whole time until
// the lists change over. cold: every list from nothing (a first build, a new
// range); same: the periodic rebuild with nothing changed; moved: the centre
// a few miles on (most pieces are kept).
enum class Rebuild { kCold, kSame, kMoved };

void BM_NavaidStepHold(benchmark::State& state) {
  vt_test::TempFolder folder(true);
  vt::test::GlHarness gl(64, 64);
  if (!gl.ok()) {
    state.SkipWithError(gl.error().c_str());
    return;
  }
  Setup(static_cast<int16_t>(state.range(0)));
  const auto kind = static_cast<Rebuild>(state.range(1));
  using Clock = std::chrono::steady_clock;
  double longest = 0, whole = 0;
  int n = 0;
  double ignored = 0;
  BuildNavaidLayers();
  FinishSlices(&ignored);
  for (auto _ : state) {
    if (kind == Rebuild::kCold) ForgetNavaidPieces();
    if (kind == Rebuild::kMoved) MapLat = (n % 2) ? 0.0 : 0.05;  // 3 NM north and back
    const auto t0 = Clock::now();
    ClearNearRunways();
    BuildNavaidLayers();
    double hold = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    FinishSlices(&hold);
    glFinish();
    whole += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    longest = std::max(longest, hold);
    ++n;
  }
  state.counters["longest_hold_ms"] = longest;
  state.counters["until_changed_over_ms"] = n ? whole / n : 0;
  state.counters["picked"] = static_cast<double>(Picked.size() - 1);
}
BENCHMARK(BM_NavaidStepHold)
    ->Args({kWideRange, int(Rebuild::kCold)})
    ->Args({kWideRange, int(Rebuild::kSame)})
    ->Args({kWideRange, int(Rebuild::kMoved)})
    ->Args({kTypicalRange, int(Rebuild::kCold)})
    ->Args({kWidestRange, int(Rebuild::kCold)})
    ->Args({kWidestRange, int(Rebuild::kMoved)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

void BM_NavaidStep(benchmark::State& state) {
  vt_test::TempFolder folder(true);  // the run log's progress words land here
  vt::test::GlHarness gl(64, 64);
  if (!gl.ok()) {
    state.SkipWithError(gl.error().c_str());
    return;
  }
  Setup(static_cast<int16_t>(state.range(0)));
  double longest = 0;
  for (auto _ : state) {
    ForgetNavaidPieces();  // every list from nothing
    ClearNearRunways();    // as every full rebuild does first
    BuildNavaidLayers();
    FinishSlices(&longest);
    glFinish();
  }
  state.counters["picked"] = static_cast<double>(Picked.size() - 1);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Picked.size() - 1));
}
BENCHMARK(BM_NavaidStep)->Arg(kWideRange)->Arg(kTypicalRange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
