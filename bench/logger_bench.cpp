// The LOGGER page's graphs, drawn every frame while the page is shown:
// a 4-hour log at 8 samples a second (115,200 samples) with six channels,
// the whole log (thinned to about 200 segments a channel) and a window of
// the last 3600 s (drawn sample by sample); and the extremes kept over a
// long recording (one widening before every appended sample).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "app/core/flight_logger_state.h"
#include "app/core/settings_state.h"
#include "app/ui/list_choice_state.h"
#include "app/instructor/logger/logger_channels.h"
#include "app/instructor/logger/logger_page.h"
#include "app/gfx/dialog_state.h"
#include "tests/support/gl_harness.h"

namespace {

constexpr int kFourHours = 4 * 3600 * 8;

void FillLog(int samples) {
  LogData.assign(static_cast<size_t>(samples) + 2, LogValues{});
  LogData[0].LogTime = 36000;
  for (int i = 2; i < samples + 2; ++i) {
    LogValues& s = LogData[static_cast<size_t>(i)];
    s.LogTime = static_cast<float>(i - 1) / 8;
    s.LogIAS = 120.0f + static_cast<float>(i % 400) / 10;
    s.LogAlt = 3000 + (i % 2000);
    s.LogVS = (i % 300) - 150;
    s.LogN1 = 60;
    s.LogPitch = 2;
    s.LogBank = static_cast<float>(i % 60) - 30;
  }
  LogCursor = samples + 1;
  LoggerMinMax(0);
  LoggerMinMax(1);
}

void DrawPage(benchmark::State& state, const char* range) {
  vt::test::GlHarness gl(256, 256);
  if (!gl.ok()) {
    state.SkipWithError(gl.error().c_str());
    return;
  }
  FillLog(kFourHours);
  const char* names[] = {"", "IAS", "ALT", "VS", "N1", "PITCH", "BANK"};
  for (int k = 1; k <= 6; ++k) LogChannel[k] = names[k];
  LogDataSet = range;
  MouseGLX = 10;
  for (auto _ : state) {
    LoggerPage(-4, 0);
    glFinish();
  }
}

void BM_LoggerPageComplete(benchmark::State& state) { DrawPage(state, "COMPLETE"); }
BENCHMARK(BM_LoggerPageComplete)->Unit(benchmark::kMicrosecond);

void BM_LoggerPageLastHour(benchmark::State& state) { DrawPage(state, "3600 SECONDS"); }
BENCHMARK(BM_LoggerPageLastHour)->Unit(benchmark::kMillisecond);

// Appending n samples with a widening before each, as the main cycle does.
void BM_WidenWhileRecording(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    LogData.assign(2, LogValues{});
    LogCursor = 1;
    LoggerMinMax(0);
    for (int i = 0; i < n; ++i) {
      LoggerMinMax(1);
      LogData.emplace_back().LogIAS = static_cast<float>(i % 300);
      ++LogCursor;
    }
    benchmark::DoNotOptimize(LogMax.LogIAS);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WidenWhileRecording)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
