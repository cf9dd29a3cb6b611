// Reading and drawing 96 traffic targets.
//
//   ReadTraffic/cycle       the reader's share of one main cycle (one slot
//                           through each channel, the list rebuild every
//                           fourth call averaged in), the poll exchange
//                           itself left out of the timing
//   ReadTraffic+poll/cycle  the same with the poll that carries its reads
//   RebuildTrafficList      one compile of the traffic list with 96 labelled symbols
//   DrawTrafficList/frame   the map frame's call of the traffic list with the real
//                           display font, 1024 x 768, to glFinish (llvmpipe:
//                           indicative only; a GPU rasterises it)
//   TraceTick               one Trace timer tick with the 96 targets' trends
//                           (every 15 s)
// All against the in-process stand-in through libzq.so, on virtual time.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/core/link_api.h"
#include "app/program/link_poll.h"
#include "app/core/aircraft_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/fonts.h"
#include "app/core/state_registry.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/list_numbers.h"
#include "app/gfx/plot_trace_state.h"
#include "app/core/map_frame_state.h"
#include "app/map/trace_dots.h"
#include "app/map/traffic_display.h"
#include "app/map/traffic_reader.h"
#include "app/map/traffic_state.h"
#include "platform/clock.h"
#include "tests/support/gl_harness.h"
#include "tests/support/standin_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kTargets = 96;
constexpr double kLat = 51.5, kLon = -0.5;

vt::test::GlHarness& Gl() {
  static vt::test::GlHarness gl(1024, 768);
  return gl;
}

// The stand-in with 96 aircraft within 80 NM of the own aircraft, the link
// connected and asking for the traffic header, and two walks done so that
// the table holds all 96.
struct TrafficScene {
  vt_test::TempFolder folder{true};
  vt_test::StandinFixture sim;
  bool ok = false;
  std::string error;

  TrafficScene() {
    plat::SetVirtualClock({2026, 3, 2, 12, 0, 0, 0});
    setenv("VELTRANE_LINK_SLEEPS", "off", 1);
    ResetLinkState();
    ResetTrafficState();
    ResetPlotTraceState();
    TcasChanges = -1;
    if (!Gl().ok()) {
      error = Gl().error();
      return;
    }
    if (!LoadLinkLibrary(&error)) return;  // libzq.so beside the program
    auto& s = sim.server();
    s.EnableAircraft(true);
    auto a = s.AircraftState();
    a.latDeg = kLat;
    a.lonDeg = kLon;
    a.altFt = 6000;
    a.onGround = false;
    a.iasKt = 250;
    s.SetAircraftState(a);
    sim.SeedValue<uint16_t>(0xF004, kTargets);
    sim.SeedValue<uint16_t>(0x5520, 1);
    for (int k = 0; k < kTargets; ++k) {
      uint8_t slot[40] = {};
      const uint32_t id = 1000 + static_cast<uint32_t>(k);
      const double bearing = k * 3.75 * M_PI / 180, nm = 5 + (k % 16) * 4.7;
      const float lat = static_cast<float>(kLat + nm * std::cos(bearing) / 60);
      const float lon = static_cast<float>(kLon + nm * std::sin(bearing) / 60 / 0.62);
      const float alt = static_cast<float>(2000 + 400 * k);
      const uint16_t hdg = static_cast<uint16_t>(k * 683), gs = static_cast<uint16_t>(140 + k * 3);
      const int16_t vs = static_cast<int16_t>((k % 3 - 1) * 1200);
      std::memcpy(slot, &id, 4);
      std::memcpy(slot + 4, &lat, 4);
      std::memcpy(slot + 8, &lon, 4);
      std::memcpy(slot + 12, &alt, 4);
      std::memcpy(slot + 16, &hdg, 2);
      std::memcpy(slot + 18, &gs, 2);
      std::memcpy(slot + 20, &vs, 2);
      const std::string label = "AIR" + std::to_string(1000 + k);
      std::memcpy(slot + 22, label.data(), label.size());
      sim.server().Set(0xF080 + 40 * static_cast<uint32_t>(k), slot, sizeof slot);
    }
    zq::fsInitialize(0.0);
    if (zq::fsInitialize(1.0) != 0) {
      error = "stand-in not reachable";
      return;
    }
    FsConnected = true;
    double pause = 0, gsOut = 0;
    zq::fsProgSet(513, pause, gsOut);
    for (int i = 0; i < 2 * (kTargets + 1) + 2; ++i) Cycle(true);
    ok = Traffic.size() - 1 == kTargets;
    if (!ok) error = "the table did not fill: " + std::to_string(Traffic.size() - 1);
  }
  ~TrafficScene() {
    UnloadLinkLibrary();
    ResetLinkState();
    plat::SetRealClock();
  }
  static void Poll() {
    int16_t status = 0;
    PollStep(status);
  }
  static void Cycle(bool withPoll) {
    if (withPoll) Poll();
    ReadTraffic();
    plat::AdvanceVirtualMs(15);
  }
};

void BM_ReadTrafficPerCycle(benchmark::State& state) {
  TrafficScene scene;
  if (!scene.ok) return state.SkipWithError(scene.error.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    TrafficScene::Poll();
    plat::AdvanceVirtualMs(15);
    state.ResumeTiming();
    ReadTraffic();
  }
  glFinish();
  state.counters["targets"] = static_cast<double>(Traffic.size() - 1);
}
BENCHMARK(BM_ReadTrafficPerCycle)->Unit(benchmark::kMicrosecond);

void BM_ReadTrafficWithPollPerCycle(benchmark::State& state) {
  TrafficScene scene;
  if (!scene.ok) return state.SkipWithError(scene.error.c_str());
  for (auto _ : state) TrafficScene::Cycle(true);
  glFinish();
  state.counters["targets"] = static_cast<double>(Traffic.size() - 1);
}
BENCHMARK(BM_ReadTrafficWithPollPerCycle)->Unit(benchmark::kMicrosecond);

void BM_RebuildTrafficList(benchmark::State& state) {
  TrafficScene scene;
  if (!scene.ok) return state.SkipWithError(scene.error.c_str());
  for (auto _ : state) RebuildTrafficList();
  glFinish();
}
BENCHMARK(BM_RebuildTrafficList)->Unit(benchmark::kMicrosecond);

void BM_DrawTrafficListPerFrame(benchmark::State& state) {
  TrafficScene scene;
  if (!scene.ok) return state.SkipWithError(scene.error.c_str());
  static bool fonts = false;
  if (!fonts) {
    int32_t base = 0;
    std::string face = "duvad";
    MakeOutlineFont(base, face, 24, 200, 0, 16777215);
    fonts = true;
  }
  // Map frame of 90 NM half-width round the own aircraft; labels 1.5 NM high.
  glNewList(6, GL_COMPILE);
  glScaled(1.5, 1.5, 0);
  glEndList();
  RebuildTrafficList();
  const auto frame = [] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(kLon * 60 - 90, kLon * 60 + 90, kLat * 60 - 67.5, kLat * 60 + 67.5, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glCallList(kTrafficList);
    glFinish();
  };
  for (auto _ : state) frame();
}
BENCHMARK(BM_DrawTrafficListPerFrame)->Unit(benchmark::kMicrosecond);

void BM_TraceTickWithTrends(benchmark::State& state) {
  TrafficScene scene;
  if (!scene.ok) return state.SkipWithError(scene.error.c_str());
  ShowTrafficTrend = true;
  AcftTAS = 250;
  for (auto _ : state) {
    Trace_Timer();
    plat::AdvanceVirtualMs(15000);
  }
  glFinish();
  ShowTrafficTrend = false;
}
BENCHMARK(BM_TraceTickWithTrends)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
