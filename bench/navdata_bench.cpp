// Navigation data at start-up:
//  - loading a world-size navaid database (400,000 generated records, about
//    30 MB) into Navaids() with its index lists, next to a plain read of the
//    same file; BM_LoadOverPlainRead runs the two alternately in one loop
//    and its counter "ratio" is the goal's figure (1.5 at most);
//  - building the coastline list: the shipped files, and the 50m coastline
//    with every record taken as a polygon, so that all of it passes through
//    the tessellator once.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "app/navdata/navaid_db.h"
#include "app/navdata/navaid_record.h"
#include "app/navdata/navdata_state.h"
#include "app/gfx/world_shapes.h"
#include "platform/files.h"
#include "tests/support/gl_harness.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for the generated files and the run log, removed at
// exit (through a copy of its name that outlives every static).
std::string* removeAtExit = nullptr;

const std::string& WorkDir() {
  static const std::string dir = [] {
    std::string d =
        (fs::temp_directory_path() / ("navdata_bench_" + std::to_string(getpid()))).string();
    fs::create_directories(d + "/data");
    fs::current_path(d);
    removeAtExit = new std::string(d);
    std::atexit([] {
      std::error_code ec;
      fs::current_path(fs::temp_directory_path(), ec);
      fs::remove_all(*removeAtExit, ec);
    });
    return d;
  }();
  return dir;
}

// 400,000 records in ascending latitude with the kind mix of a world
// database: fixes, runways and runway ends, airports, navaids, localisers.
const std::string& DatabaseFile() {
  static const std::string path = [] {
    const std::string p = WorkDir() + "/data/world.dat";
    const size_t n = 400000;
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> lon(-180, 180), len(1000, 13000);
    std::string bytes(n * kNavaidRecordSize, '\0');
    static const char* kinds[] = {"FIX", "FIX", "FIX", "FIX", "RWE", "RWE",
                                  "RWY", "ICA", "VOR", "NDB", "ILS"};
    for (size_t i = 0; i < n; ++i) {
      NavaidRecord r;
      r.Kind.Set(kinds[rng() % 11]);
      r.Name.Set("GENERATED NAVAID " + std::to_string(i));
      r.Ident.Set("G" + std::to_string(i % 10000));
      r.Lat = -90.0 + 180.0 * i / n;
      r.Lon = lon(rng);
      r.Freq = 113.1f;
      r.Heading = 90;
      r.Value1 = static_cast<float>(len(rng));
      r.Value2 = static_cast<float>(len(rng));
      EncodeNavaidRecord(r, reinterpret_cast<unsigned char*>(bytes.data()) + i * kNavaidRecordSize);
    }
    plat::WriteFileAtomic(p, bytes);
    return p;
  }();
  return path;
}

// Both start from fresh memory, as the program does at start-up: the read
// into a new buffer, the load into a new table (the old one given back).
void BM_NavaidFilePlainRead(benchmark::State& state) {
  const std::string& path = DatabaseFile();
  size_t size = 0;
  for (auto _ : state) {
    std::string bytes;
    plat::ReadFileBytes(path, bytes);
    benchmark::DoNotOptimize(bytes.data());
    size = bytes.size();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
BENCHMARK(BM_NavaidFilePlainRead)->Unit(benchmark::kMillisecond);

void BM_LoadNavaids400k(benchmark::State& state) {
  const std::string& path = DatabaseFile();
  for (auto _ : state) {
    Navaids = std::vector<NavaidRecord>(1);
    LoadNavaidsFrom(path, 3000);
    benchmark::DoNotOptimize(Navaids.data());
  }
  state.counters["records"] = double(Navaids.size() - 1);
  state.SetBytesProcessed(int64_t(state.iterations()) *
                          int64_t((Navaids.size() - 1) * kNavaidRecordSize));
}
BENCHMARK(BM_LoadNavaids400k)->Unit(benchmark::kMillisecond);

// The two side by side, alternating in one loop, so that a loaded machine
// weighs on both alike.
void BM_LoadOverPlainRead(benchmark::State& state) {
  const std::string& path = DatabaseFile();
  using Clock = std::chrono::steady_clock;
  Clock::duration load{}, read{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    {
      std::string bytes;
      plat::ReadFileBytes(path, bytes);
      benchmark::DoNotOptimize(bytes.data());
    }
    auto t1 = Clock::now();
    Navaids = std::vector<NavaidRecord>(1);
    LoadNavaidsFrom(path, 3000);
    benchmark::DoNotOptimize(Navaids.data());
    auto t2 = Clock::now();
    read += t1 - t0;
    load += t2 - t1;
  }
  const double n = double(state.iterations() ? state.iterations() : 1);
  state.counters["read_ms"] = std::chrono::duration<double, std::milli>(read).count() / n;
  state.counters["load_ms"] = std::chrono::duration<double, std::milli>(load).count() / n;
  state.counters["ratio"] = read.count() ? double(load.count()) / double(read.count()) : 0;
}
BENCHMARK(BM_LoadOverPlainRead)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

std::string SourceDir() {
  return fs::path(__FILE__).parent_path().parent_path().string();
}

// The 50m coastline with its line records made polygons (the tessellator's
// work for a world file of that size).
const std::string& Coastline50mAsPolygons() {
  static const std::string dir = [] {
    const std::string d = WorkDir() + "/poly50m";
    fs::create_directories(d);
    std::string bytes;
    plat::ReadFileBytes(SourceDir() + "/third_party/naturalearth/ne_50m_coastline.shp", bytes);
    for (size_t pos = 100; pos + 12 <= bytes.size();) {
      uint32_t words = (uint32_t(uint8_t(bytes[pos + 4])) << 24) |
                       (uint32_t(uint8_t(bytes[pos + 5])) << 16) |
                       (uint32_t(uint8_t(bytes[pos + 6])) << 8) | uint32_t(uint8_t(bytes[pos + 7]));
      if (bytes[pos + 8] == 3) bytes[pos + 8] = 5;
      pos += 8 + 2 * size_t(words);
    }
    plat::WriteFileAtomic(d + "/world1.wshp", bytes);
    return d;
  }();
  return dir;
}

void BuildWorldShapes(benchmark::State& state, const std::string& folder) {
  vt::test::GlHarness gl(64, 64);
  if (!gl.ok()) {
    state.SkipWithError(gl.error().c_str());
    return;
  }
  glNewList(kLandColourList, GL_COMPILE);
  glColor3f(0.5f, 0.5f, 0.5f);
  glEndList();
  for (auto _ : state) {
    glDeleteLists(kWorldShapesList, 1);
    LoadWorldShapesFrom(folder);
    glFinish();
  }
}

void BM_WorldShapesShipped(benchmark::State& state) {
  // The build puts them beside bin/: build/data/data.
  BuildWorldShapes(state,
                   (fs::read_symlink("/proc/self/exe").parent_path() / "../data/data").string());
}
BENCHMARK(BM_WorldShapesShipped)->Unit(benchmark::kMillisecond);

void BM_Tessellate50mCoastline(benchmark::State& state) {
  BuildWorldShapes(state, Coastline50mAsPolygons());
}
BENCHMARK(BM_Tessellate50mCoastline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
