// Cost of loading a large 3-D object file, which holds the user-interface
// thread: parsing a model of n vertices (with its index and triangle lines)
// and compiling its display lists.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <string>

#include "app/gfx/object_file.h"
#include "app/gfx/object_lists.h"
#include "app/gfx/objects_state.h"
#include "tests/support/gl_harness.h"

namespace {

// n vertices, n / 10 lines of ten indices, one triangle run: about 1.1 n lines.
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
BENCHMARK(BM_ParseObjectFile)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_CompileObjectModel)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
