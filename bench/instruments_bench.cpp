// One frame of the head-up display view and of the standby instrument on
// the software rasteriser (a relative baseline; re-check on the cockpit
// PC's GPU), drawn as the instructor page draws them: a 1280 x 720 window
// with the painter's square viewport, the page frustum and the page
// translation, the display font's glyph lists built, blending and smooth
// lines on. Each iteration clears, draws one frame and waits for it
// (glFinish). "CPU" is the drawing thread's own time (our code and the
// driver's command handling); the *_process variants count the
// rasteriser's worker threads too.
//
// BM_PageFrame is a whole frame of an instructor page as the main cycle
// paints it (the main window's paint handler: the map behind, the page
// painter, the page's views, the command bar), in the instructor station
// at the first-run window size: the INSTRUMENTS page, and MAIN (the index
// page) beside it for comparison.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/gfx/hud.h"
#include "app/gfx/standby_instrument.h"
#include "app/program/main_window.h"
#include "platform/clock.h"
#include "platform/outline_font.h"
#include "platform/window.h"
#include "tests/support/gl_harness.h"
#include "tests/support/page_station.h"

namespace {

vt::test::GlHarness& Gl() {
  static vt::test::GlHarness gl(1280, 720);
  static bool ready = false;
  if (gl.ok() && !ready) {
    plat::UseFontOutlines("duvad", 32, 170, 1032, 0, plat::GlyphFormat::kPolygons);
    plat::UseFontOutlines("duvad", 32, 170, 2032, 0, plat::GlyphFormat::kLines);
    ready = true;
  }
  return gl;
}

// The instructor page frame at the start-up placement (iMenuZ -390).
void PageFrame() {
  const int w = 1280, h = 720;
  glViewport(0, -static_cast<int>((w - h) * 0.4), w, w);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1, 1, -1, 1, 1, 20000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(0, 0, -390);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_LINE_SMOOTH);
  glShadeModel(GL_SMOOTH);
}

void Cruise() {
  AcftAlt = 12345;
  AcftRadAlt = 12000;
  AcftIAS = 287.4;
  AcftHdg = 273.4;
  AcftPitch = 2.5;
  AcftBank = -12;
  AcftGS = 455;
  AcftVS = -1250;
  AcftMach = 0.782;
}

// range(0): font smoothing 0, 1 or 2.
void BM_HudFrame(benchmark::State& state) {
  if (!Gl().ok()) return state.SkipWithError(Gl().error().c_str());
  Settings.FontSmooth = static_cast<int16_t>(state.range(0));
  PageFrame();
  Cruise();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    crtHUD(0, 0);
    glFinish();
  }
  Settings.FontSmooth = 0;
}
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrame)->Name("BM_HudFrame_process")->Arg(0)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

void BM_StandbyFrame(benchmark::State& state) {
  if (!Gl().ok()) return state.SkipWithError(Gl().error().c_str());
  Settings.FontSmooth = static_cast<int16_t>(state.range(0));
  PageFrame();
  Cruise();
  crtISIS(0, 0, 1.5f, 0, AcftAlt, AcftIAS, AcftHdg, AcftMach, AcftPitch, AcftBank);  // lists
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    crtISIS(0, 0, 1.5f, 0, AcftAlt, AcftIAS, AcftHdg, AcftMach, AcftPitch, AcftBank);
    glFinish();
  }
  Settings.FontSmooth = 0;
}
BENCHMARK(BM_StandbyFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandbyFrame)->Name("BM_StandbyFrame_process")->Arg(0)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// range(0): 0 the INSTRUMENTS page, 1 MAIN; range(1): the window's width
// (1024: 1024 x 768, the first-run size; 1920: 1920 x 1080).
void BM_PageFrame(benchmark::State& state) {
  const char* page = state.range(0) == 0 ? "INSTRUMENTS" : "MAIN";
  const int width = static_cast<int>(state.range(1)), height = width == 1920 ? 1080 : 768;
  auto station = std::make_unique<vt_test::PageStation>(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  plat::Window* w = MainWindow();
  if (!station->started() || !w || !w->Handlers().paint)
    return state.SkipWithError("the instructor station did not start");
  station->Resize(width, height);
  Cruise();
  Settings.FontSmooth = 1;  // as the main cycle's first step leaves it (0 becomes 1)
  station->Paint(page);  // the page shown, past its fade
  for (auto _ : state) {
    w->Handlers().paint();
    glFinish();
    plat::AdvanceVirtualMs(15);  // one main cycle on
  }
  state.SetLabel(page);
  station.reset();
  Settings.FontSmooth = 0;
}
BENCHMARK(BM_PageFrame)->ArgsProduct({{0, 1}, {1024, 1920}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageFrame)->Name("BM_PageFrame_process")->ArgsProduct({{0, 1}, {1024, 1920}})
    ->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
