// One frame of the head-up display view and of the standby instrument on
// the software rasteriser (a relative baseline; re-check on the cockpit
// PC's GPU), drawn as the instructor page draws them: a 1280 x 720 window
// with the painter's square viewport, the page frustum and the page
// translation, the display font's glyph lists built, blending and smooth
// lines on. Each iteration clears, draws one frame and waits for it
// (glFinish). "CPU" is the drawing thread's own time (our code and the
// driver's command handling); the *_process variants count the
// rasteriser's worker threads too.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/gfx/hud.h"
#include "app/gfx/standby_instrument.h"
#include "platform/outline_font.h"
#include "tests/support/gl_harness.h"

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

}  // namespace

BENCHMARK_MAIN();
