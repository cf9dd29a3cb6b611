// Cost of loading a large 3-D object file: parsing a model of n vertices
// (with its index and triangle lines) and compiling its display lists in
// one piece, and the whole load as the program runs it, in slices on the
// event loop, with the longest slice (the longest the display is held).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/program/main_cycle.h"
#include "app/gfx/object_file.h"
#include "app/gfx/object_lists.h"
#include "app/gfx/objects_state.h"
#include "app/gfx/object_load.h"
#include "app/gfx/object_load_state.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "tests/support/gl_harness.h"
#include "tests/support/temp_folder.h"

namespace {

// n vertices, n / 10 lines of ten indices, one triangle run: about 1.1 n
// lines (n = 227272 makes 250,000).
std::string Model(int n) {
  std::string t = "POINT_COUNTS " + std::to_string(n - 1) + " 0 0 " + std::to_string(n - 1) + "\r\n";
  for (int i = 0; i < n; ++i)
    t += "VT " + std::to_string(i % 997) + ".25 " + std::to_string(i % 331) + ".5 " +
         std::to_string(i % 17) + "\r\n";
  for (int i = 0; i + 10 <= n; i += 10) {
    t += "IDX10";
    for (int k = 0; k < 10; ++k) t += " " + std::to_string((i + k * 7) % n);
    t += "\r\n";
  }
  t += "TRIS 0 " + std::to_string(n - n % 3) + "\r\n";
  return t;
}

void BM_ParseObjectFile(benchmark::State& state) {
  const std::string text = Model(static_cast<int>(state.range(0)));
  ObjectFile = "bench.obj";
  for (auto _ : state) {
    ClearObjects();
    ParseObjectText(text);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseObjectFile)->Arg(10000)->Arg(227272)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_CompileObjectModel(benchmark::State& state) {
  vt::test::GlHarness gl(64, 64);
  if (!gl.ok()) {
    state.SkipWithError(gl.error().c_str());
    return;
  }
  ObjectFile = "bench.obj";
  ClearObjects();
  ParseObjectText(Model(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    CompileObjectAxes();
    CompileObjectModel();
    glFinish();
  }
}
BENCHMARK(BM_CompileObjectModel)->Arg(10000)->Arg(227272)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Scenery of about n lines: placements that change definition at every
// line (a label each), and two-point outlines.
std::string Scenery(int n) {
  std::string t = "OBJECT_DEF tower\r\nOBJECT_DEF mast\r\nPOLYGON_DEF field\r\nPOLYGON_DEF lake\r\n";
  for (int i = 0; i * 5 < n; ++i) {
    const std::string at = std::to_string(10 + (i % 997) * 0.0001) + " " + std::to_string(45 + (i % 331) * 0.0001);
    t += "OBJECT " + std::to_string(i % 2) + " " + at + " 0\r\n";
    t += "BEGIN_POLYGON " + std::to_string(i % 2) + "\r\nPOLYGON_POINT " + at + " 0 0\r\nPOLYGON_POINT " + at +
         " 1 0\r\nEND_POLYGON\r\n";
  }
  return t;
}

// The load as the OBJECTS page starts it, the rest of it driven by the
// event loop on the real clock (the main cycle's own timer held off, its
// frames are not the load's). The benchmark's time is the whole load;
// first_call_ms the call that starts it (the last frame before the load,
// reading the file and the first slice), max_slice_ms the longest later
// pass of the event loop, that is the longest slice. One load before the
// measured ones warms the file cache and the allocator.
void SlicedLoad(benchmark::State& state, const std::string& text, const char* name) {
  vt::test::GlHarness gl(64, 64);
  if (!gl.ok()) {
    state.SkipWithError(gl.error().c_str());
    return;
  }
  vt_test::TempFolder folder(true);
  folder.write(std::string("objects/") + name, text);
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
  };
  double firstCall = 0, longest = 0;
  const auto load = [&] {
    LoadObjectFile("CLOSE OBJECT");
    auto start = Clock::now();
    LoadObjectFile(name);
    firstCall = std::max(firstCall, ms(start));
    GpsTimer().SetEnabled(false);
    while (ObjectLoading) {
      start = Clock::now();
      plat::PumpEventsOnce();
      longest = std::max(longest, ms(start));
    }
  };
  load();
  firstCall = longest = 0;
  for (auto _ : state) load();
  state.counters["first_call_ms"] = firstCall;
  state.counters["max_slice_ms"] = longest;
  state.counters["model_lists"] = static_cast<double>(ObjectModelPieces.size());
  state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\r'));
}

void BM_SlicedModelLoad(benchmark::State& state) {
  SlicedLoad(state, Model(static_cast<int>(state.range(0) / 1.1)), "bench.obj");
}
BENCHMARK(BM_SlicedModelLoad)->Arg(250000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SlicedSceneryLoad(benchmark::State& state) {
  SlicedLoad(state, Scenery(static_cast<int>(state.range(0))), "bench.txt");
}
BENCHMARK(BM_SlicedSceneryLoad)->Arg(250000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
