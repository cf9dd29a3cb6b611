// Outline fonts on the software rasteriser (a relative baseline; re-check
// on the cockpit PC's GPU): building every glyph list of the start-up, and
// a head-up display's worth of text per frame.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/gfx/fonts.h"
#include "app/gfx/text.h"
#include "platform/outline_font.h"
#include "tests/support/gl_harness.h"

namespace {

vt::test::GlHarness& Gl() {
  static vt::test::GlHarness gl(1280, 720);
  return gl;
}

void BuildAll() {
  int32_t base = 0;
  std::string face = "duvad";
  MakeOutlineFont(base, face, 24, 200, 0, 16777215);
  MakeConsoleFont(base, face, 24, 200, 0, 16777215);
  face = "Tahoma";
  MakeOutlineFont2(base, face, 24, 200, 0, 16777215);
  int32_t created = 0;
  Create3dFont3(created);
}

// All four fonts of the start-up: 3 x 170 x 2 lists plus the editor's
// 2 x 198.
void BM_BuildAllFontLists(benchmark::State& state) {
  if (!Gl().ok()) return state.SkipWithError(Gl().error().c_str());
  for (auto _ : state) {
    BuildAll();
    glFinish();
  }
  state.counters["lists"] = 3 * 170 * 2 + 2 * 198;
}
BENCHMARK(BM_BuildAllFontLists)->Unit(benchmark::kMillisecond);

// Triangles and outline vertices per glyph of each font (32..201).
void BM_GlyphComplexity(benchmark::State& state) {
  if (!Gl().ok()) return state.SkipWithError(Gl().error().c_str());
  const struct {
    const char* face;
    double deviation;
  } fonts[] = {{"duvad", 0}, {"Lucida Console", 0}, {"Tahoma", 1.0}, {"Tahoma", 0}};
  const auto& f = fonts[state.range(0)];
  double triangles = 0, vertices = 0;
  for (auto _ : state) {
    plat::UseFontOutlines(f.face, 32, 170, 5032, f.deviation, plat::GlyphFormat::kPolygons);
    plat::UseFontOutlines(f.face, 32, 170, 6032, f.deviation, plat::GlyphFormat::kLines);
    glFinish();
  }
  Gl().SetPixelOrtho();
  glPushMatrix();
  glTranslatef(10, 10, 0);  // one pixel per em: every glyph inside the window
  for (int c = 32; c <= 201; ++c) {
    triangles += vt::test::PolygonsOf(Gl().CaptureFeedback([&] { glCallList(5000 + c); })).size();
    vertices += vt::test::LinesOf(Gl().CaptureFeedback([&] { glCallList(6000 + c); })).size();
  }
  glPopMatrix();
  state.SetLabel(std::string(f.face) + (f.deviation > 0 ? " coarse" : ""));
  state.counters["triangles/glyph"] = triangles / 170;
  state.counters["outline vertices/glyph"] = vertices / 170;
}
BENCHMARK(BM_GlyphComplexity)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One HUD-like frame: 80 texts, 250 glyphs, half from a point and half
// centred, at a readable size on a 1280 x 720 window; by FontSmooth.
void BM_DrawHudText(benchmark::State& state) {
  if (!Gl().ok()) return state.SkipWithError(Gl().error().c_str());
  static bool built = false;
  if (!built) BuildAll(), built = true;
  Settings.FontSmooth = static_cast<int16_t>(state.range(0));
  std::vector<std::string> texts;
  int glyphs = 0;
  for (int i = 0; glyphs < 250; ++i) {
    texts.push_back(i % 3 == 0 ? "1200" : (i % 3 == 1 ? "GS" : "355"));
    glyphs += static_cast<int>(texts.back().size());
  }
  texts.back().resize(texts.back().size() - (glyphs - 250));
  Gl().SetPixelOrtho();
  glColor3f(0, 1, 0);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    for (size_t i = 0; i < texts.size(); ++i) {
      const float x = 40 + (i % 10) * 120.0f, y = 40 + (i / 10) * 80.0f;
      if (i % 2)
        glTextCenter(texts[i], x, y, 0, 16);
      else
        glgText(texts[i], x, y, 0, 16);
    }
    glFinish();
  }
  Settings.FontSmooth = 0;
  state.counters["glyphs/frame"] = 250;
  state.counters["glyphs/s"] =
      benchmark::Counter(250.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawHudText)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
