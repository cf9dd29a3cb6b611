// The moving map's two costs that matter for the 15 ms main cycle: one map
// frame (FormPaint) with every layer on, and the full list rebuild
// (glData mode 2) that follows every 2 s of quiet, plus the recentre
// (glData mode 1: the world layer with a world-size outline), and a frame at
// a wide navaid range with the labels and their smoothing on and off.
//
// Data: a generated navaid database of 400,000 records (sorted by
// latitude, a quarter of them in a European box, the rest spread over the
// world) loaded from its file by the program's loader, a generated world
// outline of 153,456 records in 851 polylines, and the coastline shapes
// shipped in the build's data folder when present.
// Window 1280 x 1024 on Mesa's software rasteriser: the real time includes
// llvmpipe drawing and is only indicative; the CPU time is this thread's.
// Peak memory is the process's maximum resident set size (counter peak_MB;
// setup_peak_MB: the same once the scene is built, before the first timed
// frame: llvmpipe's rasteriser threads add their own per-frame memory
// after it). Three steps of the set-up's resident size are counted apart,
// so that the renderer's own start-up is not charged to the lists built
// next: first_draw_MB, the first primitive drawn (llvmpipe compiles its
// shaders with LLVM and starts its threads); fonts_MB, the display font's
// two glyph sets; shapes_MB, the coastline list (what stays resident once
// its build is over).
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/gfx/compass_lists.h"
#include "app/gfx/fonts.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/list_numbers.h"
#include "app/map/map_frame.h"
#include "app/map/map_lists.h"
#include "app/core/map_frame_state.h"
#include "app/map/world_layer.h"
#include "app/navdata/navaid_db.h"
#include "app/navdata/navaid_record.h"
#include "app/navdata/navdata_state.h"
#include "app/gfx/world_shapes.h"
#include "platform/clock.h"
#include "tests/support/gl_harness.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kWidth = 1280, kHeight = 1024;
constexpr size_t kNavaids = 400000;
constexpr double kLat = 50.0, kLon = 8.5;  // the map centre, in the dense box

double PeakMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// The resident size now, in MB.
double ResidentMB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

std::vector<NavaidRecord> GenerateNavaids() {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> u(0, 1);
  struct Kind {
    const char* kind;
    double share;
  };
  const Kind kinds[] = {{"FIX", 0.45}, {"VOR", 0.08}, {"NDB", 0.08}, {"ICA", 0.09},
                        {"RWE", 0.20}, {"ILS", 0.05}, {"ARP", 0.05}};
  std::vector<NavaidRecord> v(kNavaids);
  for (size_t i = 0; i < kNavaids; ++i) {
    NavaidRecord& r = v[i];
    double pick = u(rng), acc = 0;
    const char* kind = "FIX";
    for (const Kind& k : kinds) {
      acc += k.share;
      if (pick < acc) {
        kind = k.kind;
        break;
      }
    }
    r.Kind.Set(kind);
    const std::string id = "N" + std::to_string(i % 99999);
    r.Ident.Set(id);
    r.Name.Set("NAVAID " + id);
    if (i % 4 == 0) {  // Europe
      r.Lat = 35 + 35 * u(rng);
      r.Lon = -10 + 40 * u(rng);
    } else {
      r.Lat = -60 + 130 * u(rng);
      r.Lon = -180 + 360 * u(rng);
    }
    r.Freq = static_cast<float>(kind[0] == 'N' ? 200 + 300 * u(rng) : 108 + 10 * u(rng));
    r.Heading = 360 * u(rng);
    r.Value1 = static_cast<float>(100 + 12000 * u(rng));
    r.Value2 = static_cast<float>(kind[0] == 'R' ? 3000 + 10000 * u(rng) : 200 * u(rng));
  }
  std::sort(v.begin(), v.end(),
            [](const NavaidRecord& a, const NavaidRecord& b) { return a.Lat < b.Lat; });
  return v;
}

// The generated database as the program's file, written a slice at a time,
// so that the table reaches Navaids() through the program's own loader, as
// at start-up, and no second copy of it stays behind.
void WriteNavaidFile(const std::string& path) {
  const std::vector<NavaidRecord> records = GenerateNavaids();
  std::ofstream out(path, std::ios::binary);
  std::string slice(1024 * kNavaidRecordSize, '\0');
  for (size_t i = 0; i < records.size(); i += 1024) {
    const size_t n = std::min<size_t>(1024, records.size() - i);
    for (size_t k = 0; k < n; ++k)
      EncodeNavaidRecord(records[i + k],
                         reinterpret_cast<unsigned char*>(slice.data()) + k * kNavaidRecordSize);
    out.write(slice.data(), static_cast<std::streamsize>(n * kNavaidRecordSize));
  }
}

// 851 polylines over the world: 153,456 records with the separators.
std::string GenerateOutline() {
  std::string s;
  auto put = [&](int16_t code, int16_t lat, int16_t lon) {
    for (int16_t x : {code, lat, lon}) {
      s += static_cast<char>(static_cast<uint16_t>(x) & 0xFF);
      s += static_cast<char>(static_cast<uint16_t>(x) >> 8);
    }
  };
  put(0, 0, 0);
  const int lines = 851, points = (153456 - 2) / lines;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> start(-5000, 5000), startLon(-10700, 10700), step(-3, 3);
  for (int k = 0; k < lines; ++k) {
    int lat = start(rng), lon = startLon(rng);
    put(static_cast<int16_t>(1001 + k % 199), static_cast<int16_t>(lat), static_cast<int16_t>(lon));
    for (int p = 1; p < points; ++p) {
      lat = std::clamp(lat + step(rng), -5400, 5400);
      lon = std::clamp(lon + step(rng) + 1, -10800, 10800);
      put(1, static_cast<int16_t>(lat), static_cast<int16_t>(lon));
    }
  }
  while (s.size() < 153456 * 6) put(0, 0, 0);
  return s;
}

std::string ShippedShapesDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path().parent_path() / "data" / "data").string();
}

// The program's state for a map frame with every layer on, set up once.
struct MapScene {
  vt::test::GlHarness gl{kWidth, kHeight};
  vt_test::TempFolder folder{true};
  bool ok = false;
  std::string error;
  double setupPeakMB = 0;
  double firstDrawMB = 0, fontsMB = 0, shapesMB = 0;  // resident-size steps

  MapScene() {
    if (!gl.ok()) {
      error = gl.error();
      return;
    }
    plat::SetVirtualClock({2026, 3, 1, 10, 0, 0, 0});  // time stands still: no rebuild in a frame
    glViewport(0, 0, kWidth, kHeight);
    BaseName = "Veltrane";
    ClientWidth = kWidth;
    ClientHeight = kHeight;
    folder.write("Veltrane.wrl", GenerateOutline());
    const std::string shapes = ShippedShapesDir();
    std::error_code ec;
    std::filesystem::create_directories(folder.at("data"), ec);
    for (const char* f : {"world1.wshp", "world2.wshp", "world3.wshp"})
      std::filesystem::copy_file(shapes + "/" + f, folder.at(std::string("data/") + f), ec);

    WriteNavaidFile(folder.at("data/Veltrane.dat"));
    Navaids.assign(1, NavaidRecord{});
    LoadNavaidsFrom(folder.at("data/Veltrane.dat"), 0);

    double before = ResidentMB();
    glBegin(GL_TRIANGLES);  // the renderer's start-up, before any list
    glVertex2f(-1, -1);
    glVertex2f(0, -1);
    glVertex2f(-1, 0);
    glEnd();
    glFinish();
    firstDrawMB = ResidentMB() - before;

    before = ResidentMB();
    int32_t base = 0;
    std::string face = "duvad";
    MakeOutlineFont(base, face, 0, 400, 0, 0);
    fontsMB = ResidentMB() - before;

    Settings.Zoom = -200;
    Settings.FontSize = 12;
    Settings.NavaidRange = 50;
    Settings.MapSize = 640;
    Settings.ShowVOR = Settings.ShowNDB = Settings.ShowFIX = Settings.ShowAirp = true;
    Settings.ShowILS = Settings.ShowRwy = Settings.ShowID = Settings.ShowName = true;
    Settings.ShowFreq = Settings.Showgrid = Settings.ShowRose = true;
    BackGroundWorld = true;  // the coastlines drawn
    SetupDone = LogoDone = FsConnected = true;
    MapLat = AcftLat = LastMapLat = kLat;
    MapLon = AcftLon = LastMapLon = kLon;
    MapCentreX = kLon * 60;
    MapCentreY = kLat * 60;
    RecentreLat = kLat;
    RecentreLon = kLon;
    GfxCallbacks().glData = &glData;

    FormPaint();  // first frame: the world layer
    LastInputTime = 0;
    glData(2);  // the layers
    BuildLat = kLat;
    BuildLon = kLon;
    before = ResidentMB();
    LoadWorldShapes();  // as the next frame would, counted apart
    shapesMB = ResidentMB() - before;
    FormPaint();  // the coastline lists
    LastInputTime = plat::SecondsSinceMidnight();
    setupPeakMB = PeakMB();
    ok = true;
  }
};

MapScene& Scene() {
  static auto* scene = new MapScene();  // kept for the process: one GL context
  return *scene;
}

// Argument 1: the coastline polygons under the map (the world background);
// 0: the outline list instead; 2: neither (both lists emptied for the run),
// which leaves the frame's own work and the navaid layers: llvmpipe
// transforms every vertex of the world lists on this thread, which a GPU
// would not.
void BM_FormPaint(benchmark::State& state) {
  MapScene& s = Scene();
  if (!s.ok) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  const int64_t variant = state.range(0);
  BackGroundWorld = variant != 0;
  if (variant == 2) {
    for (unsigned list : {kWorldOutlineList, kWorldShapesList}) {
      glNewList(list, GL_COMPILE);
      glEndList();
    }
  }
  for (auto _ : state) {
    FormPaint();
  }
  if (variant == 2) {  // the world lists back
    glDeleteLists(kWorldShapesList, 1);
    LoadWorldShapes();
    LastInputTime = plat::SecondsSinceMidnight();
    crtWorld(1);
  }
  BackGroundWorld = true;
  state.counters["picked"] = static_cast<double>(Picked.size() - 1);
  state.counters["peak_MB"] = PeakMB();
  state.counters["setup_peak_MB"] = s.setupPeakMB;
  state.counters["first_draw_MB"] = s.firstDrawMB;
  state.counters["fonts_MB"] = s.fontsMB;
  state.counters["shapes_MB"] = s.shapesMB;
}
BENCHMARK(BM_FormPaint)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Argument: the navaid range in nautical miles (the zoom follows it, since
// the selection radius is the smaller of the two): 50 is the default.
void BM_GlDataFullRebuild(benchmark::State& state) {
  MapScene& s = Scene();
  if (!s.ok) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  Settings.NavaidRange = static_cast<int16_t>(state.range(0));
  Settings.Zoom = -std::max<double>(200, static_cast<double>(state.range(0)));
  for (auto _ : state) {
    glData(2);
    glFinish();
  }
  state.counters["picked"] = static_cast<double>(Picked.size() - 1);
  state.counters["peak_MB"] = PeakMB();
  state.counters["setup_peak_MB"] = s.setupPeakMB;
  Settings.NavaidRange = 50;
  Settings.Zoom = -200;
}
BENCHMARK(BM_GlDataFullRebuild)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GlDataRecentre(benchmark::State& state) {
  MapScene& s = Scene();
  if (!s.ok) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  for (auto _ : state) {
    LastInputTime = plat::SecondsSinceMidnight();  // no nested full rebuild
    glData(1);
    glFinish();
  }
  state.counters["outline_records"] = WorldCount;
  state.counters["peak_MB"] = PeakMB();
  state.counters["setup_peak_MB"] = s.setupPeakMB;
}
BENCHMARK(BM_GlDataRecentre)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A frame at a wide navaid range, every kind on, the lists built whole
// first. Arguments: the navaid range and |Zoom| in nautical miles (the
// class lists shown depend on the zoom, the selection on the smaller of the
// two), the font smoothing (the program runs with 1 or 2: its main cycle
// turns 0 into 1; 1 adds a grey outline pass over every label) and whether
// the labels (ident, name, frequency) are on. The navaid labels are outline
// glyphs, one list call per character and pass: their count, not the
// program's own work, sets the frame time and llvmpipe's memory here.
void BM_FormPaintWide(benchmark::State& state) {
  MapScene& s = Scene();
  if (!s.ok) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  const auto build = [] {
    LastInputTime = 0;
    SetupDone = false;  // the pieces compiled in one go, as at start-up
    glData(2);
    SetupDone = true;
    LastInputTime = plat::SecondsSinceMidnight();
  };
  Settings.NavaidRange = static_cast<int16_t>(state.range(0));
  Settings.Zoom = -static_cast<double>(state.range(1));
  Settings.FontSmooth = static_cast<int16_t>(state.range(2));
  Settings.ShowID = Settings.ShowName = Settings.ShowFreq = state.range(3) != 0;
  build();
  FormPaint();
  for (auto _ : state) {
    FormPaint();
    glFinish();
  }
  state.counters["picked"] = static_cast<double>(Picked.size() - 1);
  state.counters["peak_MB"] = PeakMB();
  state.counters["resident_MB"] = ResidentMB();
  Settings.NavaidRange = 50;
  Settings.Zoom = -200;
  Settings.FontSmooth = 0;
  Settings.ShowID = Settings.ShowName = Settings.ShowFreq = true;
  build();
}
BENCHMARK(BM_FormPaintWide)
    ->ArgNames({"range", "zoom", "smooth", "labels"})
    ->Args({200, 199, 1, 1})
    ->Args({200, 199, 0, 1})
    ->Args({200, 199, 1, 0})
    ->Args({3200, 1299, 1, 1})
    ->Args({3200, 1299, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
